#pragma once

class UIMSYS;

namespace Ui {
class UIMSYS;
}

// What a click on a group button does.
enum EffMode { RecallMode = 0, SaveMode = 1, DeleteMode = 2 };

// The user groups on the system page: the mode buttons, the six group
// buttons with their captions (also items 1 to 6 of the follow boxes), the
// name asked for a save and the confirmation of a delete. The page keeps the
// mode and the group clicked last, and runs the click.
class SystemUserGroups final
{
public:
    SystemUserGroups(UIMSYS &page, Ui::UIMSYS *ui);

    void updateEffModeButtons();
    void updatePresetNames();
    void highlightGroup(int id);
    void askPresetName(int id);
    void confirmDelete(int id);

private:
    UIMSYS &page;
    Ui::UIMSYS *ui;
};

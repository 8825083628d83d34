#pragma once

class UIMSYS;

namespace Ui {
class UIMSYS;
}

// Firmware loading and the MCU upgrade on the system page: a loaded file
// is checked and kept in the page's firmware members, and the upgrade hands
// its image to the upgrade engine. The page keeps the log and the progress.
class SystemFirmware final
{
public:
    SystemFirmware(UIMSYS &page, Ui::UIMSYS *ui);

    void loadFirmware();
    void upgradeMcu();

private:
    UIMSYS &page;
    Ui::UIMSYS *ui;
};

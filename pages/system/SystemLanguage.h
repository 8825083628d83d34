#pragma once

#include <QtGlobal>

class UIMSYS;

namespace Ui {
class UIMSYS;
}

// The language column of the system page: the automatic, Chinese and
// English buttons and their marks. A choice is global; the page tells the
// main window, which stores it and shows it everywhere.
class SystemLanguage final
{
public:
    SystemLanguage(UIMSYS &page, Ui::UIMSYS *ui);

    void chooseAutomatic();
    void chooseLanguage(quint16 language);
    void updateLanguageButtons();

private:
    UIMSYS &page;
    Ui::UIMSYS *ui;
};

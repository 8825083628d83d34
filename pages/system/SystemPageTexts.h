#pragma once

#include <QList>

class QWidget;

namespace Ui {
class UIMSYS;
}

// The texts of the system page that its refresh sets again after a language
// change: a label's or button's text, or item 0 of a follow box.
class SystemPageTexts final
{
public:
    // The page's widgets, once its form is built.
    void collect(Ui::UIMSYS *ui);
    // Every text in the language of the moment, in the table's order.
    void translate() const;

private:
    struct PageText
    {
        QWidget *widget;
        const char *zh;
    };

    QList<PageText> pageTexts;
};

#pragma once

#include <QWidget>

namespace Ui {
class ViewEFFName;
}

// A name in a rounded dark box, "音效" at first, in a frameless clear edit the
// user may type in; nothing reads what is typed. The text is the form's own
// in every language.
class ViewEFFName final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(ViewEFFName)

public:
    explicit ViewEFFName(QWidget *parent = nullptr);
    ~ViewEFFName() override;

private:
    Ui::ViewEFFName *ui;
};

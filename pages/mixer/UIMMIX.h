#pragma once

#include <QWidget>

namespace Ui {
class UIMMIX;
}

// Page 1: the levels at which the 29 sources feed the outputs, and the
// notes of the sources and of the car.
class UIMMIX final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(UIMMIX)

public:
    explicit UIMMIX(QWidget *parent = nullptr);
    ~UIMMIX() override;

    // Shows the page again from the working record and the current language.
    void flashPage();

private:
    Ui::UIMMIX *ui;
};

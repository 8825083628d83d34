#pragma once

#include <QWidget>

namespace Ui {
class UIMDelay;
}

// Page 3: the delay of every output and the delay groups.
class UIMDelay final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(UIMDelay)

public:
    explicit UIMDelay(QWidget *parent = nullptr);
    ~UIMDelay() override;

    // Shows the page again from the working record and the current language.
    void flashPage();

private:
    Ui::UIMDelay *ui;
};

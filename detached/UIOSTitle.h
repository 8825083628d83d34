#pragma once

#include <QWidget>

namespace Ui {
class UIOSTitle;
}

// The caption strip at the left of the output settings dialog's channel
// table: channel, volume and phase, one above the other.
class UIOSTitle final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(UIOSTitle)

public:
    explicit UIOSTitle(QWidget *parent = nullptr);
    ~UIOSTitle() override;

    void updateLanguage();

private:
    Ui::UIOSTitle *ui;
};

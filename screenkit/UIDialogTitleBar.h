#pragma once

#include "WindowTitleBar.h"

namespace Ui {
class UIDialogTitleBar;
}

// The title bar at the top of every dialog: its title, minimise, maximise
// and close buttons, and a drag on its free parts that moves the dialog.
class UIDialogTitleBar final : public WindowTitleBar
{
    Q_OBJECT
    Q_DISABLE_COPY(UIDialogTitleBar)

public:
    explicit UIDialogTitleBar(QWidget *parent = nullptr);
    ~UIDialogTitleBar() override;

    void setTitle(const QString &text);
    void setMaxButtonHidden(bool hide);
    void setMinButtonHidden(bool hide);
    void setCloseButtonHidden(bool hide);
    void setAppButtonHidden(bool hide);

protected:
    QPushButton *maxButton() const override;
    void showWindowTitle(const QString &title) override;
    void showWindowIcon(const QIcon &icon) override;

private slots:
    void on_btnClose_clicked();

private:
    Ui::UIDialogTitleBar *ui;
};

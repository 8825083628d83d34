#pragma once

#include "TitleBarDrag.h"

#include <QWidget>

namespace Ui {
class UIDialogTitleBar;
}

// The title bar at the top of every dialog: its title, minimise, maximise
// and close buttons, and a drag on its free parts that moves the dialog.
class UIDialogTitleBar final : public QWidget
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
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private slots:
    void on_btnClose_clicked();
    void on_btnMax_clicked();
    void on_btnMin_clicked();

private:
    void updateMaximize();

    Ui::UIDialogTitleBar *ui;
    TitleBarDrag drag;
};

#pragma once

#include "screenkit/WindowTitleBar.h"

class QLabel;
class QPushButton;

// A title bar for a frameless window that wants one without a form: the
// window's icon and title on a dark strip, with minimise, maximise and close.
// It drags the window, toggles maximised on a double-click and fades the
// window out over a second before closing it. The window makes it its first
// child, puts it at the top of its layout and installs it as its event
// filter; the bar then follows the window's title, icon and state.
class QTitleBar final : public WindowTitleBar
{
    Q_OBJECT
    Q_DISABLE_COPY(QTitleBar)

public:
    explicit QTitleBar(QWidget *parent = nullptr);
    ~QTitleBar() override;

    // The maximise button for the window's state: its picture, its tooltip
    // and the property "maximizeProperty" ("maximize" or "restore") that a
    // style sheet may select on.
    void updateMaximize() override;

protected:
    QPushButton *maxButton() const override { return maximizeButton; }
    void showWindowTitle(const QString &title) override;
    void showWindowIcon(const QIcon &icon) override;

private slots:
    void onClicked();

private:
    QLabel *iconLabel;
    QLabel *titleLabel;
    QPushButton *minimizeButton;
    QPushButton *maximizeButton;
    QPushButton *closeButton;
};

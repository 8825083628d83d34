#pragma once

#include "screenkit/WindowTitleBar.h"

class DialogACK;
class QAction;
class QMenu;
class QPushButton;

namespace Ui {
class UITitleBar;
}

// The main window's title bar: program icon and name, the connection button
// and the window buttons. It drags the window, toggles maximised on a
// double-click and asks before the window fades out and closes. It also
// builds an options and a file menu whose entries report a command code;
// the buttons that open them stay hidden.
class UITitleBar final : public WindowTitleBar
{
    Q_OBJECT
    Q_DISABLE_COPY(UITitleBar)

public:
    explicit UITitleBar(QWidget *parent = nullptr);
    ~UITitleBar() override;

    void setConnected(bool connected);
    // The buttons' and the menu actions' texts in the current language.
    void updateLanguage();

signals:
    void send_Signals_Connect();
    void sendUITitleBar_Signals_MenuOpt(int opt);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    QPushButton *maxButton() const override;
    void showWindowTitle(const QString &title) override;
    void showWindowIcon(const QIcon &icon) override;

private slots:
    void on_btnClose_clicked();
    void on_btnConnect_clicked();
    void on_btnInputSource_clicked() {}
    void on_btnMenu_clicked() {}
    void on_btnOption_clicked();
    void on_btnFile_clicked();
    void actionsSlot();

private:
    void createMenus();
    void translateMenus();
    void closeWithFade();
    QMenu *newMenu();
    void popupBelow(QMenu *menu, const QPushButton *button);
    QAction *action(int code) const;

    static constexpr int actionCount = 10;

    Ui::UITitleBar *ui;
    DialogACK *ackDialog = nullptr;
    QAction *actions[actionCount] = {};
};

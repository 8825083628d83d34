#pragma once

#include <QDialog>

class PopupStacking;
class QGroupBox;
class QLabel;
class UIDialogTitleBar;

// The popup in which the program tells the user something: an icon, a title
// and a short text. It has no timer: its owner shows it, fills it and hides
// it again 2 s after the last message. It shows above the modal dialog open
// at the time, a window manager's stacking included.
class DialogShowMsg final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(DialogShowMsg)

public:
    explicit DialogShowMsg(QWidget *parent = nullptr);

    // Texts arrive translated; nothing is shown, hidden or moved here.
    void setMessage(int type, const QString &title, const QString &text);
    QString message() const;
    // Shows the popup, or keeps it shown, above every window of the program.
    void showOnTop();

private:
    UIDialogTitleBar *titleBar;
    QGroupBox *gbCon;
    QLabel *lbMsg;
    QLabel *lbImg;
    PopupStacking *stacking;
};

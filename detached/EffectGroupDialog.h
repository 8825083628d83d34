#pragma once

#include "screenkit/PopupTimer.h"

#include <QDialog>

#include <array>

class DialogShowMsg;
class QGroupBox;
class QLabel;
class QMouseEvent;
class QPushButton;
class QTimer;
class UIDialogTitleBar;

// What the effect-group recall and save dialogs share: the frame, the six
// group buttons captioned with the groups' names, a message popup that
// hides 2 s after its message, and the right-click deletion of a group
// after a question. A left click on a group button is each dialog's own.
//
// While no device is connected, a release that reaches the dialog itself
// only tells so; a left click on a group button is taken by the button.
class EffectGroupDialog : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(EffectGroupDialog)

public:
    static constexpr int groupCount = 6;

    ~EffectGroupDialog() override;

    // Title, hint and captions in the current language, with the groups'
    // stored names.
    void updateLanguage();

protected:
    // The widgets of a dialog's form that the frame works on.
    struct Form
    {
        UIDialogTitleBar *titleBar;
        QGroupBox *gbCon;
        std::array<QPushButton *, groupCount> buttons;
        QLabel *lbIndex;
    };

    // `title` is the Chinese title, translated wherever it shows.
    EffectGroupDialog(QWidget *parent, const char *title);

    // Frames the form once its setupUi ran, and starts the message timer.
    void setUpForm(const Form &form);

    void mouseReleaseEvent(QMouseEvent *event) override;

    // The group (1..6) whose button holds (x, y) in the dialog's
    // coordinates, right and bottom edges one pixel beyond the button
    // included; 255 for none.
    int buttonAt(int x, int y);
    void showMessage(int type, const QString &title, const QString &text);
    // "设备未连接！" when no device is connected; true while one is.
    bool connectedOrTold();

    DialogShowMsg *msgDialog;
    QTimer *msgTimer;

private slots:
    void timeoutSlot();

private:
    struct Rect
    {
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
    };

    void askDeletion(int group);

    const char *title;
    Form form{};
    PopupTimer msgTicks{nullptr};
    QPoint clickPos;
    std::array<Rect, groupCount + 1> buttonRects{};  // by group, 0 unused
};

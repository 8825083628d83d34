/*
 * Gives the effect-group dialogs their shared frame, captions, message popup and right-click
 * deletion. setUpForm must come first: it stores the widget pointers that updateLanguage and
 * buttonAt use and creates the popup and its timer. A mouse release passes the connection check,
 * is matched to a group by buttonAt, and for the right button leads to askDeletion, which rereads
 * the captions after a deletion.
 */
#include "EffectGroupDialog.h"

#include "screenkit/DialogFrame.h"
#include "screenkit/DialogShowMsg.h"
#include "screenkit/LanguagePairs.h"
#include "screenkit/PresetCaption.h"
#include "screenkit/Styles.h"
#include "screenkit/UIDialogTitleBar.h"

#include "device/DeviceCommands.h"
#include "device/GroupNames.h"
#include "device/LogCategories.h"
#include "device/MacData.h"

#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

namespace {

constexpr int tickMs = 100;
constexpr int noGroup = 255;
constexpr int connectionIcon = 2;
// The last group, 6, has a fixed caption instead of a stored name. Groups count from 1, so its
// button is at index 5.
constexpr int otgGroup = EffectGroupDialog::groupCount;
const QSize questionButtonSize(61, 23);

} // namespace

// Keeps the title pointer without copying the text, so the string must outlive the dialog, as a
// literal does.
EffectGroupDialog::EffectGroupDialog(QWidget *parent, const char *title)
    : QDialog(parent)
    , msgDialog(nullptr)
    , msgTimer(nullptr)
    , title(title)
{
}

EffectGroupDialog::~EffectGroupDialog() = default;

void EffectGroupDialog::setUpForm(const Form &widgets)
{
    form = widgets;
    applyDialogFrame(this, form.titleBar, form.gbCon);
    form.titleBar->setTitle(translateText(QString::fromUtf8(title)));
    for (QPushButton *button : form.buttons)
        button->setStyleSheet(topBarButtonStyle);

    msgDialog = new DialogShowMsg(this);
    // Replaces the ticker built around a null popup, so messages have a popup to show in only from
    // here on.
    msgTicks = PopupTimer(msgDialog);
    msgTimer = new QTimer(this);
    msgTimer->setInterval(tickMs);
    connect(msgTimer, &QTimer::timeout, this, &EffectGroupDialog::timeoutSlot);
    // Runs for the dialog's whole life, also while no message shows; at 100 ms a tick, two seconds
    // are 20 ticks.
    msgTimer->start();
}

void EffectGroupDialog::updateLanguage()
{
    form.titleBar->setTitle(translateText(QString::fromUtf8(title)));
    form.lbIndex->setText(translateText(QStringLiteral("*鼠标右键可删除预置音效")));
    // Covers groups 1 to 5 only; each caption is built from the stored name, so a deleted or
    // renamed group shows on the next call.
    for (int group = 1; group < otgGroup; ++group)
        form.buttons[size_t(group - 1)]->setText(presetCaption(group, storedGroupName(group)));
    form.buttons[otgGroup - 1]->setText(translateText(QStringLiteral("OTG音效")));
}

bool EffectGroupDialog::connectedOrTold()
{
    if (gMac.var.usbConnected)
        return true;
    showMessage(connectionIcon, tipTitle(), translateText(QStringLiteral("设备未连接！")));
    return false;
}

void EffectGroupDialog::mouseReleaseEvent(QMouseEvent *event)
{
    if (!connectedOrTold())
        return;
    event->accept();
    clickPos = event->localPos().toPoint();
    // Qt's buttons ignore the right mouse button, so that release travels up to the dialog, with
    // its position converted to the dialog's coordinates.
    const int group = buttonAt(clickPos.x(), clickPos.y());
    if (event->button() == Qt::LeftButton) {
        qCDebug(lcScreens).noquote() << "LeftButton :" << group;
    } else if (event->button() == Qt::RightButton) {
        qCDebug(lcScreens).noquote() << "RightButton :" << group;
        // Drops noGroup (255), so a right click beside the buttons asks nothing.
        if (group <= groupCount)
            askDeletion(group);
    }
}

// Pointer and rectangles both in the dialog's coordinates.
int EffectGroupDialog::buttonAt(int x, int y)
{
    // The first button's size stands for all six, so the test relies on equally large buttons.
    // Positions are read afresh on each call and follow a moved layout.
    const QSize size = form.buttons[0]->size();
    for (int group = 1; group <= groupCount; ++group) {
        const QPoint topLeft = form.buttons[size_t(group - 1)]->mapTo(this, QPoint(0, 0));
        // A 60 by 30 button at (10, 20) gives 10 to 70 across and 20 to 50 down, both ends
        // included below.
        buttonRects[size_t(group)] = Rect{topLeft.x(), topLeft.y(), topLeft.x() + size.width(),
                                          topLeft.y() + size.height()};
    }
    for (int group = 1; group <= groupCount; ++group) {
        const Rect &rect = buttonRects[size_t(group)];
        if (x >= rect.left && x <= rect.right && y >= rect.top && y <= rect.bottom)
            return group;
    }
    return noGroup;
}

// A plain box without a parent; 取消 is the default and Escape's answer.
void EffectGroupDialog::askDeletion(int group)
{
    QMessageBox box;
    box.setStyleSheet(effectQuestionStyle);
    box.setWindowTitle(tipTitle());
    box.setText(translateText(QStringLiteral("是否删除此组场景！")));
    QPushButton *confirm = box.addButton(translateText(QStringLiteral("确认")), QMessageBox::AcceptRole);
    QPushButton *cancel = box.addButton(translateText(QStringLiteral("取消")), QMessageBox::RejectRole);
    for (QPushButton *button : {confirm, cancel}) {
        button->setStyleSheet(buttonStyle);
        button->setMinimumSize(questionButtonSize);
    }
    box.setDefaultButton(confirm);
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    cancel->setFocus();
    box.exec();
    // Escape reports the cancel button, so nothing is deleted unless confirm itself was clicked.
    if (box.clickedButton() != confirm)
        return;
    deleteEffectGroup(group);
    updateLanguage();
}

void EffectGroupDialog::showMessage(int type, const QString &title, const QString &text)
{
    msgTicks.show(type, title, text);
}

void EffectGroupDialog::timeoutSlot()
{
    msgTicks.tick();
}

/*
 * Carries presses and slider moves into the stored master volume, mute, link and lock state, and
 * shows the result on the bar. Link and lock changes go through linkLock, which redraws the
 * buttons and announces the change through the callbacks it gets in the constructor, so the click
 * handlers do not repaint them. The dialogs are built once and reused. Volume and mute input is
 * refused while pageInputBlocked() holds, and the stored values are then shown again.
 */
#include "UITopFun.h"
#include "ui_UITopFun.h"

#include "AssistSourceDialog.h"
#include "DialogEffCall.h"
#include "DialogEffSave.h"
#include "DialogMixCh.h"
#include "InputSourceDialog.h"

#include "pages/eq/DialogOutLink.h"
#include "pages/eq/DialogOutSpeakType.h"

#include "screenkit/CachedIcons.h"
#include "screenkit/DialogACK.h"
#include "screenkit/LanguagePairs.h"
#include "screenkit/MuteIcons.h"
#include "screenkit/PageInput.h"
#include "screenkit/Styles.h"

#include "device/LogCategories.h"
#include "device/MacData.h"
#include "device/MasterVolume.h"
#include "device/SpeakerTypes.h"

#include <QEvent>

namespace {

constexpr int askType = 1;

const char *flagText(bool b)
{
    return b ? "true" : "false";
}

} // namespace

// linkLock is built before setupUi has created the buttons, so its callbacks, which use ui, must
// not run until the constructor body has started filling the form.
UITopFun::UITopFun(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::UITopFun)
    , linkLock(LinkLockSwitch::LinkOn::FlagsOnly,
               {[this] { showLinkButton(); }, [this] { showLockButton(); },
                [this] { emit sendSignalsUpdateChByUITopFun(); }})
{
    ui->setupUi(this);
    setAttribute(Qt::WA_StyledBackground);
    ui->gbFCon->setStyleSheet(topBarPanelStyle);

    // The dialogs must exist before the updateUI call at the end, which refreshes five of them.
    inputSourceDialog = new InputSourceDialog(this);
    assistSourceDialog = new AssistSourceDialog(this);
    effCallDialog = new DialogEffCall(this);
    effSaveDialog = new DialogEffSave(this);
    mixChDialog = new DialogMixCh(this);
    ackDialog = new DialogACK(this);
    speakTypeDialog = new DialogOutSpeakType(this);
    outLinkDialog = new DialogOutLink(this);

    // The link is switched on from here, when the direction dialog is accepted, and not by the
    // press on the link button.
    connect(outLinkDialog, &DialogOutLink::sendClickOK, this, &UITopFun::recDialogOutLinkRes);
    connect(speakTypeDialog, &DialogOutSpeakType::send_Signals_Fun_SpeakTypeChange, this,
            &UITopFun::recDialogOutSpeakType_Signals_Fun_SpeakTypeChange);
    connect(inputSourceDialog, &InputSourceDialog::updateSource, this, &UITopFun::updateMainSource);
    connect(assistSourceDialog, &AssistSourceDialog::updateSource, this, &UITopFun::updateMixSource);
    connect(effCallDialog, &DialogEffCall::callGroup, this, &UITopFun::recCallEff);
    connect(effSaveDialog, &DialogEffSave::saveGroup, this, &UITopFun::recSaveEff);

    for (QWidget *button : {ui->btnEffectCall, ui->btnEffectSave, ui->btnLink, ui->btnLock, ui->btnReset})
        button->setStyleSheet(topBarButtonStyle);
    ui->btnMainVol->installEventFilter(this);
    ui->lbMainVol->setFont(QFont(QStringLiteral("Microsoft YaHei"), 16, QFont::Bold));
    const QSize commandIconSize(16, 16);
    ui->btnEffectCall->setIconSize(commandIconSize);
    ui->btnEffectCall->setIcon(cachedIcon(QStringLiteral(":/images/effect_call.png")));
    ui->btnEffectSave->setIconSize(commandIconSize);
    ui->btnEffectSave->setIcon(cachedIcon(QStringLiteral(":/images/effect_save.png")));

    // The range comes before updateUI sets the value. A QSlider's default range ends at 99, so a
    // larger stored volume would be clamped and the handler would store the clamped number.
    ui->hsMainVol->setMaximum(gMac.maxMasterVolume);
    ui->hsMainVol->setMinimum(0);
    ui->hsMainVol->setSingleStep(1);
    ui->hsMainVol->setPageStep(1);
    ui->hsMainVol->setStyleSheet(stripSliderStyle);

    updateUI();
}

UITopFun::~UITopFun()
{
    delete ui;
}

// The slider is set with its signals live: its handler stores the volume
// and leaves the sound on.
void UITopFun::updateUI()
{
    const int volume = masterVolume();
    ui->lbMainVol->setNum(volume);
    ui->hsMainVol->setValue(volume);
    // The mute flag is read after the slider is set, because a move there may have lifted the
    // mute; read earlier, it could give an outdated icon.
    ui->btnMainVol->setIcon(muteIcon(masterMuteFlag()));

    ui->lbMainVolT->setText(translateText(QStringLiteral("总音量")));
    ui->btnEffectCall->setText(translateText(QStringLiteral("调用")));
    ui->btnEffectSave->setText(translateText(QStringLiteral("保存")));
    ui->btnLink->setText(translateText(QStringLiteral("联调")));
    ui->btnReset->setText(translateText(QStringLiteral("加密")));
    // The lock caption depends on the lock state, so it is set together with the icon rather than
    // in the list above.
    showLockButton();

    // The link dialog is left out because it is refreshed each time it opens, and the question
    // dialog because it gets its texts with each question.
    inputSourceDialog->updateLanguage();
    assistSourceDialog->updateLanguage();
    effCallDialog->updateLanguage();
    effSaveDialog->updateLanguage();
    mixChDialog->updateLanguage();
}

void UITopFun::on_hsMainVol_valueChanged(int value)
{
    if (pageInputBlocked()) {
        showStoredMaster();
        return;
    }
    // The icon is set only when this call reports a lifted mute, so an ordinary drag does not set
    // it again at every step.
    const bool unmuted = setMasterVolumeSoundOn(value);
    ui->lbMainVol->setNum(value);
    if (unmuted)
        ui->btnMainVol->setIcon(muteSoundOnIcon());
}

void UITopFun::on_btnMainVol_clicked()
{
    if (pageInputBlocked()) {
        showStoredMaster();
        return;
    }
    // The icon is drawn from the flag the toggle returns, so it shows the state just stored
    // without a second read.
    const quint8 flag = toggleMasterMute();
    qCDebug(lcScreens).noquote() << "MainvolMuteFlg" << flagText(flag != 0);
    ui->btnMainVol->setIcon(muteIcon(flag));
}

// A refused edit puts back what is stored, with the slider's signals blocked.
void UITopFun::showStoredMaster()
{
    const int volume = masterVolume();
    ui->lbMainVol->setNum(volume);
    showValue(ui->hsMainVol, volume);
    ui->btnMainVol->setIcon(muteIcon(masterMuteFlag()));
}

// Handles hover on the mute button. Returning true stops Enter and Leave from reaching the button,
// so its own hover handling does not replace the icon set here; other events take the normal way.
bool UITopFun::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::Enter && type != QEvent::Leave)
        return QWidget::eventFilter(watched, event);
    if (watched == ui->btnMainVol)
        showMuteHover(ui->btnMainVol, type == QEvent::Enter);
    return true;
}

// With the window centre at (500, 400) and a dialog of 300 by 200, the corner goes to (350, 300).
// With `above` it goes to (350, 100), so the dialog's middle lies one full height above the
// window's.
void UITopFun::showCentred(QWidget *dialog, bool above)
{
    const int w = dialog->width();
    const int h = dialog->height();
    dialog->show();
    dialog->move(gMac.var.winCenterX - w / 2, gMac.var.winCenterY - h / 2 - (above ? h : 0));
}

void UITopFun::on_btnEffectCall_clicked()
{
    // Both effect dialogs open at the same centre point, so the other one is hidden first. show()
    // returns at once; the chosen group arrives later through recCallEff or recSaveEff.
    effSaveDialog->hide();
    showCentred(effCallDialog, true);
    effCallDialog->updateLanguage();
}

void UITopFun::on_btnEffectSave_clicked()
{
    effCallDialog->hide();
    showCentred(effSaveDialog, true);
    effSaveDialog->updateLanguage();
}

// Placed first and run modally without being shown: a dialog shown before
// its modal run is not modal.
bool UITopFun::ask(const QString &text)
{
    ackDialog->move(gMac.var.winCenterX - ackDialog->width() / 2, gMac.var.winCenterY - ackDialog->height() / 2);
    ackDialog->setMessage(askType, translateText(QStringLiteral("提示")), text);
    // Any result other than Confirmed counts as a no. Callers that only give a notice ignore the
    // answer.
    return ackDialog->exec() == DialogACK::Confirmed;
}

void UITopFun::on_btnLink_clicked()
{
    // Switching off takes effect at once. Switching on only opens the dialog, and closing that
    // without accepting leaves the link off.
    switch (LinkLockSwitch::linkPress()) {
    case LinkLockSwitch::LinkPress::SwitchOff:
        setLinkState(false);
        break;
    case LinkLockSwitch::LinkPress::ChooseDirection:
        // The direction chosen there is not the bar's concern.
        showCentred(outLinkDialog);
        outLinkDialog->updateLanguage();
        break;
    case LinkLockSwitch::LinkPress::NoPair:
        ask(translateText(QStringLiteral("没有左右通道可以联调！")));
        break;
    }
}

void UITopFun::on_btnLock_clicked()
{
    // The press only selects which question to ask; the lock is changed after a yes, and a no
    // leaves everything as it was.
    switch (LinkLockSwitch::lockPress()) {
    case LinkLockSwitch::LockPress::ConfirmUnlock:
        if (ask(translateText(QStringLiteral("确定解锁输出配置吗?"))))
            linkLock.unlock();
        break;
    case LinkLockSwitch::LockPress::ConfirmLock:
        if (ask(translateText(QStringLiteral("确定锁定输出配置吗?"))))
            setLockState(true);
        break;
    case LinkLockSwitch::LockPress::NothingAssigned:
        ask(translateText(QStringLiteral("所有输出配置为空，输出配置不能锁定！?")));
        break;
    }
}

bool UITopFun::hasAssignedOutput() const
{
    return anyOutputAssigned();
}

void UITopFun::setLockState(bool on)
{
    linkLock.setLock(on);
}

// Off clears every link entry below OutMaxCh; on sets the flags alone.
void UITopFun::setLinkState(bool on)
{
    linkLock.setLink(on);
}

void UITopFun::showLinkButton()
{
    ui->btnLink->setIcon(cachedIcon(gMac.var.linkOn ? QStringLiteral(":/images/outlinkpress.png")
                                                    : QStringLiteral(":/images/outlinknormal.png")));
}

// The icon shows the present state but the caption names what the next press does: a locked bar
// reads "解锁", an unlocked one "锁定".
void UITopFun::showLockButton()
{
    const bool on = gMac.var.lockOn != 0;
    ui->btnLock->setIcon(cachedIcon(on ? QStringLiteral(":/images/outlockpress.png")
                                       : QStringLiteral(":/images/outlocknormal.png")));
    ui->btnLock->setText(on ? translateText(QStringLiteral("解锁")) : translateText(QStringLiteral("锁定")));
}

void UITopFun::logFlag(bool b)
{
    qCDebug(lcScreens).noquote() << flagText(b);
}

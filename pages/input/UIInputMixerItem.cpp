/*
 * Edits one channel's entry in the nuvira array of music channel 0: volume, delay, mute and phase.
 * Buttons, slider, typed text, keys and wheel write the record under its lock, and the widgets are
 * then shown from the stored result. setChannel has to come before refresh, as it picks the entry
 * but shows nothing. Strips share gMac.var: curNuviraCh is the current channel, and curPage
 * decides whether arrow keys act. The signal reports the channel being worked in, and highlighting
 * follows when setSelected is called.
 */
#include "UIInputMixerItem.h"
#include "ui_UIInputMixerItem.h"

#include "InputEditing.h"

#include "screenkit/LanguagePairs.h"
#include "screenkit/PageInput.h"
#include "screenkit/Styles.h"
#include "screenkit/ValueEditEvents.h"

#include "device/BoundedLookup.h"
#include "device/DelayUnits.h"
#include "device/LogCategories.h"
#include "device/MacData.h"
#include "device/OutputFields.h"

#include <QRegExpValidator>
#include <QWheelEvent>

#include <cmath>

namespace {

constexpr int nuviraChannelCount = 7;
// The raw volume counts tenths of a decibel from -60.0 dB: raw 0 is -60.0 dB, 600 is 0.0 dB and
// 655 is 5.5 dB.
constexpr int zeroDecibels = 600;

const char *const channelNames[nuviraChannelCount] = {
    langText("星穹环响前左"),   langText("星穹环响前右"),   langText("星穹环响中置"),   langText("星穹环响左环绕"),
    langText("星穹环响右环绕"), langText("星穹环响左超低"), langText("星穹环响右超低"),
};

// Returns a reference into the shared record and takes no lock itself, so the caller must hold the
// record lock for as long as it uses the reference.
NuviraCh &nuviraItem(int channel)
{
    return gMac.macRec.music[0].nuvira[boundedIndex(channel, nuviraChannelCount)];
}

// A typed level in dB as the raw volume: tenths rounded half away from zero.
int volumeFromDecibels(double decibels)
{
    // For example, -12.34 gives -123 + 600 = 477, shown as -12.3dB, and -70 gives -100, which is
    // raised to 0. The bounds are applied before the cast, so a huge number cannot overflow the
    // int.
    const double raw = std::round(decibels * 10) + zeroDecibels;
    return int(qBound(0.0, raw, double(gMac.maxNuviraVolume)));
}

} // namespace

UIInputMixerItem::UIInputMixerItem(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::UIInputMixerItem)
    , keyboard(this)
{
    // setupUi also connects the slots named on_ by their names; the slots of the two edits have
    // other names and are connected by hand below.
    ui->setupUi(this);
    // A subclass of QWidget does not paint a style sheet background without this attribute.
    setAttribute(Qt::WA_StyledBackground);

    ui->btnCH->setStyleSheet(stripNameStyle);
    for (QLineEdit *edit : {ui->leOutVol, ui->leDelayVal}) {
        edit->setStyleSheet(nuviraEditStyle);
        edit->setContextMenuPolicy(Qt::NoContextMenu);
        edit->installEventFilter(this);
    }
    ui->btnPhase->setStyleSheet(stripBlueButtonStyle);
    ui->btnMute->setStyleSheet(stripBlueButtonStyle);
    ui->sbOutVol->setStyleSheet(stripSliderStyle);
    // The slider runs on the raw volume, so its value is stored without conversion. Its step of 1
    // is 0.1 dB.
    ui->sbOutVol->setRange(0, gMac.maxNuviraVolume);
    ui->sbOutVol->setSingleStep(1);
    ui->sbOutVol->setPageStep(1);

    // Only the caption of the delay edit.
    ui->btnDelayType->setStyleSheet(clearStyle);
    ui->btnDelayType->setEnabled(false);
    ui->gbVol->setStyleSheet(clearStyle);
    ui->gbPM->setStyleSheet(clearStyle);

    // The letters d and B are allowed because the edit shows its own unit, and seven characters
    // just hold "-60.0dB". The order of characters is not checked here.
    ui->leOutVol->setValidator(new QRegExpValidator(QRegExp(QStringLiteral("[-dB.0-9]+$")), this));
    // There is no minus, so a negative delay cannot be typed. Text such as "1.2.3" passes here but
    // fails the conversion at commit, which brings the stored delay back.
    ui->leDelayVal->setValidator(new QRegExpValidator(QRegExp(QStringLiteral("[.0-9]+$")), this));
    ui->leOutVol->setMaxLength(7);
    ui->leDelayVal->setMaxLength(6);
    connect(ui->leOutVol, &QLineEdit::returnPressed, this, &UIInputMixerItem::leOutVol_returnPress);
    connect(ui->leDelayVal, &QLineEdit::returnPressed, this, &UIInputMixerItem::leDelayVal_returnPress);
    connect(ui->leOutVol, &QLineEdit::textChanged, this, &UIInputMixerItem::leOutVol_textChanged);
    connect(ui->leDelayVal, &QLineEdit::textChanged, this, &UIInputMixerItem::leDelayVal_textChanged);

    const int base = gMac.var.fontPixelSize;
    ui->btnCH->setFont(yaHeiFont(base + 2));
    for (QWidget *widget : {static_cast<QWidget *>(ui->btnPhase), static_cast<QWidget *>(ui->btnDelayType),
                            static_cast<QWidget *>(ui->leDelayVal), static_cast<QWidget *>(ui->leOutVol)})
        widget->setFont(yaHeiFont(base));

    soundOnIcon = QIcon(QStringLiteral(":/images/speakon.png"));
    mutedIcon = QIcon(QStringLiteral(":/images/speakoff.png"));
}

UIInputMixerItem::~UIInputMixerItem()
{
    delete ui;
}

void UIInputMixerItem::setChannel(int ch)
{
    channel = ch;
}

// ---------------------------------------------------------------- record

NuviraCh UIInputMixerItem::stored() const
{
    // Returns a copy, so the caller can fill the widgets after the lock is released and still use
    // values that belong together.
    const auto lock = gMac.lockRecords();
    return nuviraItem(channel);
}

void UIInputMixerItem::setVolume(int volume)
{
    const auto lock = gMac.lockRecords();
    nuviraItem(channel).volume = quint16(volume);
}

void UIInputMixerItem::setDelay(int delay)
{
    const auto lock = gMac.lockRecords();
    nuviraItem(channel).delay = quint16(delay);
}

quint8 UIInputMixerItem::toggleMute()
{
    const auto lock = gMac.lockRecords();
    // Reading and writing the flag under one lock keeps another writer from slipping in between.
    // The new value is returned so that the caller can show it without locking again.
    quint8 &flag = nuviraItem(channel).muteFlg;
    flag = toggledSwitch(flag);
    return flag;
}

quint8 UIInputMixerItem::togglePhase()
{
    const auto lock = gMac.lockRecords();
    quint8 &flag = nuviraItem(channel).phaseFlg;
    flag = toggledSwitch(flag);
    return flag;
}

// ---------------------------------------------------------------- showing

void UIInputMixerItem::refresh()
{
    // A channel outside 0 to 6 has no name in the table, and the button keeps its text.
    if (channel >= 0 && channel < nuviraChannelCount)
        ui->btnCH->setText(translateText(channelNames[channel]));
    showName(channel == gMac.var.curNuviraCh);
    const NuviraCh item = stored();
    showMute(item.muteFlg);
    showPhase(item.phaseFlg);
    showDelay(item.delay);
    showVolume(item.volume);
}

void UIInputMixerItem::refreshVolume()
{
    showVolume(stored().volume);
}

void UIInputMixerItem::refreshDelay()
{
    showDelay(stored().delay);
}

void UIInputMixerItem::showVolume(int volume)
{
    // The reverse of volumeFromDecibels: raw 455 is (455 - 600) / 10, shown as "-14.5dB".
    showText(ui->leOutVol, QString::asprintf("%.1fdB", (volume - zeroDecibels) / 10.0));
    showValue(ui->sbOutVol, volume);
}

// An unknown unit leaves the texts as they are.
void UIInputMixerItem::showDelay(int delay)
{
    const QString text = delayText(delay, gMac.var.delayUnit);
    if (text.isEmpty())
        return;
    showText(ui->leDelayVal, text);
    ui->btnDelayType->setText(translateText("延时"));
}

void UIInputMixerItem::showName(bool selected)
{
    showStyle(ui->btnCH, selected ? stripNameSelectedStyle : stripNameStyle);
}

void UIInputMixerItem::showMute(quint8 muteFlg)
{
    // Mind the sense of the flag: nonzero shows the sounding speaker, 0 the muted one.
    showIcon(ui->btnMute, muteFlg != 0 ? soundOnIcon : mutedIcon);
}

void UIInputMixerItem::showPhase(quint8 phaseFlg)
{
    if (phaseFlg != 0) {
        showStyle(ui->btnPhase, stripRedButtonStyle);
        ui->btnPhase->setText(translateText("反相"));
    } else {
        showStyle(ui->btnPhase, stripBlueButtonStyle);
        ui->btnPhase->setText(translateText("正相"));
    }
}

void UIInputMixerItem::setSelected(bool on)
{
    showName(on);
    showStyle(ui->gbAll, on ? stripFrameSelectedStyle : stripFrameStyle);
    // Each strip remembers the edit last pressed in it, so moving from strip to strip returns to
    // that edit, or to the volume if none was pressed.
    if (on && keyboard.mayTake())
        (activeEdit == DelayEdit ? ui->leDelayVal : ui->leOutVol)->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------- edits

void UIInputMixerItem::announce(int ch)
{
    // ch need not be this strip's own channel: the Left and Right keys announce the neighbour they
    // move to.
    emit sendNuviraItem_singals_Update(channelWorkedIn, ch);
}

void UIInputMixerItem::announceUnlessSelected()
{
    // Keeps a slider drag or a run of steps in the current strip from sending the signal each
    // time. curNuviraCh is not changed here, so the signal repeats until other code updates it.
    if (gMac.var.curNuviraCh != channel)
        announce(channel);
}

void UIInputMixerItem::stepVolume(bool up)
{
    {
        // The inner block releases the lock before refreshVolume, which takes it again. The sum is
        // done in int, so stepping down from 0 gives -1 and then 0, not 65535.
        const auto lock = gMac.lockRecords();
        quint16 &volume = nuviraItem(channel).volume;
        volume = up ? qMin<int>(volume + 1, gMac.maxNuviraVolume) : qMax(volume - 1, 0);
    }
    refreshVolume();
    announceUnlessSelected();
}

void UIInputMixerItem::stepDelay(bool up)
{
    {
        const auto lock = gMac.lockRecords();
        quint16 &delay = nuviraItem(channel).delay;
        // One step is one raw unit of the record, whatever unit the edit displays.
        delay = up ? qMin<int>(delay + 1, gMac.maxDelay) : qMax(delay - 1, 0);
    }
    refreshDelay();
}

void UIInputMixerItem::on_btnCH_clicked()
{
    if (pageInputBlocked())
        return;
    // Kept in a named variable so that it lives to the end of the slot, past the announcement; an
    // unnamed result would be gone before it.
    const auto clicked = keyboard.clicked();
    gMac.var.curPage = PAGE_FUN_INPUT;
    announce(channel);
}

void UIInputMixerItem::on_btnMute_clicked()
{
    if (pageInputBlocked())
        return;
    const auto clicked = keyboard.clicked();
    gMac.var.curPage = PAGE_FUN_INPUT;
    // The record is switched first and the icon follows the returned flag. The announcement is
    // sent even if this strip is already the current one.
    showMute(toggleMute());
    announce(channel);
}

void UIInputMixerItem::on_btnPhase_clicked()
{
    if (pageInputBlocked())
        return;
    const auto clicked = keyboard.clicked();
    gMac.var.curPage = PAGE_FUN_INPUT;
    qCDebug(lcScreens).noquote() << "on_btnPhase_clicked";
    showPhase(togglePhase());
    announce(channel);
}

void UIInputMixerItem::on_sbOutVol_valueChanged(int value)
{
    if (pageInputBlocked()) {
        // The slider has already moved when this slot runs, so a blocked change has to be undone
        // by showing the stored volume again.
        refreshVolume();
        return;
    }
    gMac.var.curPage = PAGE_FUN_INPUT;
    setVolume(value);
    refreshVolume();
    announceUnlessSelected();
}

void UIInputMixerItem::leOutVol_textChanged(const QString &edit)
{
    gMac.var.curPage = PAGE_FUN_INPUT;
    // Marks the text as not yet committed; eventFilter hands this flag to commitIfEdited.
    volumeEdited = true;
    qCDebug(lcScreens).noquote() << "leOutVol_textChanged:" << edit;
}

void UIInputMixerItem::leDelayVal_textChanged(const QString &edit)
{
    gMac.var.curPage = PAGE_FUN_INPUT;
    delayEdited = true;
    qCDebug(lcScreens).noquote() << "leDelayVal_textChanged:" << edit;
}

void UIInputMixerItem::leOutVol_returnPress()
{
    qCDebug(lcScreens).noquote() << "UIInputMixerItem::leOutVol_returnPress()";
    bool isNumber = false;
    const double decibels = numberCharacters(ui->leOutVol->text()).toDouble(&isNumber);
    if (!isNumber || pageInputBlocked()) {
        refreshVolume();
        return;
    }
    setVolume(volumeFromDecibels(decibels));
    refreshVolume();
    announceUnlessSelected();
}

void UIInputMixerItem::leDelayVal_returnPress()
{
    qCDebug(lcScreens).noquote() << "UIInputMixerItem::leDelayVal_returnPress()";
    bool isNumber = false;
    const double typed = ui->leDelayVal->text().toDouble(&isNumber);
    if (!isNumber || pageInputBlocked()) {
        refreshDelay();
        return;
    }
    // The typed figure is in the displayed unit, so this conversion and showDelay must use the
    // same delayUnit.
    setDelay(samplesForTypedDelay(typed, gMac.var.delayUnit));
    refreshDelay();
    announce(channel);
}

// ---------------------------------------------------------------- mouse and keys

bool UIInputMixerItem::eventFilter(QObject *watched, QEvent *event)
{
    auto *edit = qobject_cast<QLineEdit *>(watched);
    // The cast gives null for an object that is not a line edit, and null matches neither edit, so
    // such events go straight to the base class.
    if (edit != ui->leOutVol && edit != ui->leDelayVal)
        return QWidget::eventFilter(watched, event);

    routeValueEditEvent(
        event, [this, edit] { pressEdit(edit); }, [this, edit](int key) { pressKey(edit, key); },
        [this, edit] {
            // A pending edit is committed through the same slot as Return, so both ways parse,
            // limit and show the value alike.
            if (edit == ui->leOutVol)
                commitIfEdited(volumeEdited, [this] { leOutVol_returnPress(); });
            else
                commitIfEdited(delayEdited, [this] { leDelayVal_returnPress(); });
        });
    return QWidget::eventFilter(watched, event);
}

void UIInputMixerItem::pressEdit(QLineEdit *edit)
{
    const bool volume = edit == ui->leOutVol;
    // Must be set before the announcement: a receiver that answers with setSelected(true) puts the
    // focus on the edit named here.
    activeEdit = volume ? VolumeEdit : DelayEdit;
    qCDebug(lcScreens).noquote() << (volume ? "调节音量" : "调节延时");
    selectAllAfterPress(edit);
    gMac.var.curPage = PAGE_FUN_INPUT;
    announceUnlessSelected();
    edit->setFocus(Qt::OtherFocusReason);
}

void UIInputMixerItem::pressKey(QLineEdit *edit, int key)
{
    MacVar &var = gMac.var;
    if (var.curPage != PAGE_FUN_INPUT) {
        qCDebug(lcScreens).noquote() << "Not in PAGE_FUN_INPUT!->" << var.curPage;
        return;
    }
    const bool volume = edit == ui->leOutVol;
    switch (key) {
    case Qt::Key_Left:
        // Unlike the ring of UIInputMixer, the channels stop at the ends: Left on 0 stays at 0 and
        // Right on 6 stays at 6, though the signal is still sent.
        var.curNuviraCh = quint16(qMax(var.curNuviraCh - 1, 0));
        qCDebug(lcScreens).noquote() << "Key_Left";
        announce(var.curNuviraCh);
        break;
    case Qt::Key_Right:
        var.curNuviraCh = quint16(qMin(var.curNuviraCh + 1, nuviraChannelCount - 1));
        qCDebug(lcScreens).noquote() << "Key_Right";
        announce(var.curNuviraCh);
        break;
    case Qt::Key_Up:
    case Qt::Key_Down:
        // Up and Down change this strip's own channel, not curNuviraCh, and the edit that got the
        // key decides between volume and delay.
        if (volume)
            stepVolume(key == Qt::Key_Up);
        else
            stepDelay(key == Qt::Key_Up);
        break;
    default:
        break;
    }
}

void UIInputMixerItem::wheelEvent(QWheelEvent *event)
{
    event->accept();
    if (ctrlHeld(event) || pageInputBlocked())
        return;
    // The wheel follows the edit last pressed, not the one under the pointer; before any press it
    // steps the volume.
    if (activeEdit == VolumeEdit)
        stepVolume(wheelStepsUp(event));
    else
        stepDelay(wheelStepsUp(event));
}

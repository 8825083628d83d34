/*
 * Shows and edits one output: volume, delay, fine phase, mute, polarity, volume link and speaker
 * type. Values live in the shared record, not in the strip, so each edit writes there, shows the
 * stored value again and then, where other strips are concerned, reports to the row through
 * sendOutItem_singals_Update. The row answers by calling back into setSelected() and the show
 * methods. Typing, keys and wheel all end in commitField() or stepField(), which choose the value
 * by field code. Writes to the output values are held back while pageInputBlocked() is true.
 */
#include "UIOutChItem.h"
#include "ui_UIOutChItem.h"

#include "screenkit/CachedIcons.h"
#include "screenkit/LanguagePairs.h"
#include "screenkit/PageInput.h"
#include "screenkit/Styles.h"
#include "screenkit/ValueEditEvents.h"

#include "device/DelayUnits.h"
#include "device/LogCategories.h"
#include "device/MacData.h"
#include "device/OutputValues.h"

#include <QAction>
#include <QMenu>
#include <QRegExpValidator>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

// The raw volume that reads 0.0dB. One raw step is a tenth of a dB, so 540 reads -6.0dB and 0
// reads -60.0dB.
constexpr int unityVolume = 600;

// The menu's submenus and the speaker types each offers, in type order.
struct SpeakTypeGroup
{
    // Kept as UTF-8 source text and translated when the menu is built, so a change of language
    // needs no new table.
    const char *title;
    int first;
    int last;
};
// Both ends of a range are included and index spkActions. The ranges cover 1 to 35 without gaps;
// type 0 stands outside them, directly in the main menu.
constexpr SpeakTypeGroup speakTypeGroups[] = {
    {langText("前置"), 1, 10}, {langText("后置"), 11, 20}, {langText("中置"), 21, 26},
    {langText("超低"), 27, 31}, {langText("环绕"), 32, 35},
};

int shownDelayUnit()
{
    // A stored unit outside the known range is shown as milliseconds; the record itself is left as
    // it is.
    const int unit = gMac.var.delayUnit;
    return unit >= DelayMilliseconds && unit <= DelayInches ? unit : DelayMilliseconds;
}

QString delayUnitText(int unit)
{
    switch (unit) {
    case DelayCentimetres:
        return translateText(QStringLiteral("延时\ncm"));
    case DelayInches:
        return translateText(QStringLiteral("延时\nin"));
    default:
        return translateText(QStringLiteral("延时\nms"));
    }
}

QString volumeText(int volume)
{
    return QString::asprintf("%.1fdB", (volume - unityVolume) / 10.0);
}

// A typed level in dB as a raw volume: tenths in single precision, halves
// away from zero.
int volumeFromDecibels(double decibels)
{
    const long tenths = std::lround(float(decibels) * 10.0f);
    // The lower bound keeps the raw volume from going negative: -12.5 gives -125 and so 475, while
    // -80 gives -800, is raised to -600 and ends at 0. The strip's upper limit is not applied
    // here.
    return unityVolume + int(qBound<long>(-unityVolume, tenths, 0xFFFF));
}

// Arrow keys act only while the output strips are the active page part; clicks, typing and presses
// in the edits set that value.
bool ownsKeys()
{
    return gMac.var.curPage == PAGE_FUN_OUTPUT;
}

} // namespace

UIOutChItem::UIOutChItem(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::UIOutChItem)
    , keyboard(this)
{
    ui->setupUi(this);
    // A QWidget subclass does not paint the background from its style sheet without this
    // attribute.
    setAttribute(Qt::WA_StyledBackground);
    // Hidden, but still filled by refresh() and wired like the other two edits.
    ui->lePhaseVal->hide();

    ui->btnSpeakType->setStyleSheet(outSpeakTypeStyle);
    ui->btnCH->setStyleSheet(outChannelNormalStyle);
    ui->gbAll->setStyleSheet(outStripNormalStyle);
    for (QLineEdit *edit : {ui->leOutVol, ui->leDelayVal, ui->lePhaseVal}) {
        edit->setStyleSheet(outStripEditStyle);
        edit->setContextMenuPolicy(Qt::NoContextMenu);
        edit->installEventFilter(this);
    }
    ui->btnPhase->setStyleSheet(phaseNormalStyle);
    ui->btnMute->setStyleSheet(phaseNormalStyle);
    ui->btnMute->setIcon(cachedIcon(QStringLiteral(":/images/speakon.png")));
    ui->btnLink->setStyleSheet(outVolumeLinkOffStyle);
    ui->btnLink->setIcon(cachedIcon(QStringLiteral(":/images/ch_link_normal.png")));
    for (QWidget *clear : std::initializer_list<QWidget *>{ui->btnDelayType, ui->gbVol, ui->gbPM})
        clear->setStyleSheet(clearStyle);
    ui->sbOutVol->setStyleSheet(stripSliderStyle);

    QFont channelFont = yaHeiFont(gMac.var.fontPixelSize + 3);
    channelFont.setBold(true);
    ui->btnCH->setFont(channelFont);
    ui->leDelayVal->setFont(yaHeiFont(12));
    ui->lePhaseVal->setFont(yaHeiFont(12));
    ui->leOutVol->setFont(yaHeiFont(10));
    ui->btnDelayType->setFont(yaHeiFont(10));

    // The letters d and B are allowed because the edit shows its own unit; without them the text
    // that volumeText() writes would not pass and Return would emit nothing.
    ui->leOutVol->setValidator(new QRegExpValidator(QRegExp(QStringLiteral("[-dB.0-9]+$")), ui->leOutVol));
    // Seven characters hold the longest negative text in range, -60.0dB.
    ui->leOutVol->setMaxLength(7);
    ui->leDelayVal->setValidator(new QRegExpValidator(QRegExp(QStringLiteral("[.0-9]+$")), ui->leDelayVal));
    ui->leDelayVal->setMaxLength(6);
    ui->lePhaseVal->setValidator(new QRegExpValidator(QRegExp(QStringLiteral("[°0-9]+$")), ui->lePhaseVal));
    // Room for three digits and the degree sign.
    ui->lePhaseVal->setMaxLength(4);

    // The slider works in raw volumes, the same numbers as the record, so no conversion is needed
    // between them.
    ui->sbOutVol->setRange(0, gMac.maxChannelVolume);
    ui->sbOutVol->setSingleStep(1);
    ui->sbOutVol->setPageStep(1);

    connect(ui->leOutVol, &QLineEdit::returnPressed, this, &UIOutChItem::leOutVol_returnPress);
    connect(ui->leDelayVal, &QLineEdit::returnPressed, this, &UIOutChItem::leDelayVal_returnPress);
    connect(ui->lePhaseVal, &QLineEdit::returnPressed, this, &UIOutChItem::lePhaseVal_returnPress);
    connect(ui->leOutVol, &QLineEdit::textChanged, this, &UIOutChItem::leOutVol_textChanged);
    connect(ui->leDelayVal, &QLineEdit::textChanged, this, &UIOutChItem::leDelayVal_textChanged);
    connect(ui->lePhaseVal, &QLineEdit::textChanged, this, &UIOutChItem::lePhaseVal_textChanged);

    buildSpeakTypeActions();
}

UIOutChItem::~UIOutChItem()
{
    delete ui;
}

// Call this before the first refresh(): ch indexes volLink directly and selects the output in
// every read and write of the strip.
void UIOutChItem::setChannel(int ch)
{
    Q_ASSERT(ch >= 0 && ch < MacRec::channelCount);
    this->ch = ch;
}

// ---------------------------------------------------------------- showing

void UIOutChItem::refresh()
{
    // Outputs are counted from 0 inside and from 1 on screen: ch 0 shows OUT1.
    ui->btnCH->setText(QStringLiteral("OUT%1").arg(ch + 1));
    showStyle(ui->btnCH, gMac.var.curChannel == ch ? outChannelCurrentStyle : outChannelNormalStyle);
    showVolumeLink();
    showSpeakType();
    showMute();
    showPhase();
    showFinePhase();
    showDelay();
    refreshVolume();
    // The actions carry translated names, so they are rebuilt when the language differs from the
    // one noted at the last refresh, and left alone otherwise.
    if (gMac.var.language != actionLanguage) {
        buildSpeakTypeActions();
        actionLanguage = gMac.var.language;
    }
}

// Every refresh clears the edits' text selections, the current strip's too.
void UIOutChItem::setSelected(bool on)
{
    showStyle(ui->btnCH, on ? outChannelCurrentStyle : outChannelNormalStyle);
    showStyle(ui->gbAll, on ? outStripSelectedStyle : outStripNormalStyle);
    for (QLineEdit *edit : {ui->leOutVol, ui->leDelayVal, ui->lePhaseVal})
        edit->deselect();
    // A strip may become current by a refresh as well as by the user. Only when the keyboard guard
    // allows it does the selected strip pull the focus, so a refresh does not steal it from
    // another widget.
    if (!on || !keyboard.mayTake())
        return;
    // The focus returns to the value last pressed. Fine phase has no branch, as its edit is
    // hidden.
    if (activeField == VolumeField)
        ui->leOutVol->setFocus(Qt::OtherFocusReason);
    else if (activeField == DelayField)
        ui->leDelayVal->setFocus(Qt::OtherFocusReason);
}

void UIOutChItem::setPartnerMarked(bool on)
{
    // Only the channel button changes. The frame keeps its look, which tells the partner from the
    // selected strip.
    showStyle(ui->btnCH, on ? outChannelCurrentStyle : outChannelNormalStyle);
}

void UIOutChItem::setSpeakTypeLocked(bool locked)
{
    ui->btnSpeakType->setEnabled(!locked);
    showStyle(ui->btnSpeakType, locked ? outSpeakTypeLockedStyle : outSpeakTypeStyle);
}

void UIOutChItem::showSpeakType()
{
    ui->btnSpeakType->setText(speakerPositionName(outputSpeakerType(ch)));
}

void UIOutChItem::showVolumeText()
{
    showText(ui->leOutVol, volumeText(outputVolume(ch)));
}

void UIOutChItem::refreshVolume()
{
    showVolumeText();
    showValue(ui->sbOutVol, outputVolume(ch));
}

void UIOutChItem::showDelay()
{
    const int unit = shownDelayUnit();
    showText(ui->leDelayVal, delayText(outputDelay(ch), unit));
    ui->btnDelayType->setText(delayUnitText(unit));
}

void UIOutChItem::showFinePhase()
{
    showText(ui->lePhaseVal, QStringLiteral("%1°").arg(shownFinePhase(ch)));
}

void UIOutChItem::showVolumeLink()
{
    const bool linked = volumeLinked();
    showIcon(ui->btnLink, linked ? cachedIcon(QStringLiteral(":/images/ch_link_press.png"))
                                 : cachedIcon(QStringLiteral(":/images/ch_link_normal.png")));
    showStyle(ui->btnLink, linked ? outVolumeLinkOnStyle : outVolumeLinkOffStyle);
}

void UIOutChItem::showMute()
{
    // The flag reads as sound on: when it is set the speaker-on icon shows, when it is clear the
    // speaker-off icon.
    showIcon(ui->btnMute, outputFlag(ch, &OutputCh::muteFlg) ? cachedIcon(QStringLiteral(":/images/speakon.png"))
                                                             : cachedIcon(QStringLiteral(":/images/speakoff.png")));
}

void UIOutChItem::showPhase()
{
    const bool inverted = outputFlag(ch, &OutputCh::phaseFlg);
    showStyle(ui->btnPhase, inverted ? phaseInvertedStyle : phaseNormalStyle);
    ui->btnPhase->setText(inverted ? translateText(QStringLiteral("反相")) : translateText(QStringLiteral("正相")));
}

bool UIOutChItem::volumeLinked() const
{
    return gMac.var.volLink[ch] != 0;
}

// ---------------------------------------------------------------- buttons

void UIOutChItem::on_btnCH_clicked()
{
    if (pageInputBlocked())
        return;
    gMac.var.curPage = PAGE_FUN_OUTPUT;
    reportClick();
}

void UIOutChItem::on_btnMute_clicked()
{
    if (pageInputBlocked())
        return;
    gMac.var.curPage = PAGE_FUN_OUTPUT;
    toggleOutputFlag(ch, &OutputCh::muteFlg);
    // The strip draws its own change, because the row answers SelectChannel with the selection
    // only and does not show the mute state again.
    showMute();
    reportClick();
}

void UIOutChItem::on_btnLink_clicked()
{
    if (pageInputBlocked())
        return;
    gMac.var.curPage = PAGE_FUN_OUTPUT;
    quint8 &linked = gMac.var.volLink[ch];
    // Stores exactly 0 or 1, whatever nonzero value was there before.
    linked = linked != 0 ? 0 : 1;
    showVolumeLink();
    reportClick();
}

void UIOutChItem::on_btnPhase_clicked()
{
    if (pageInputBlocked())
        return;
    qCDebug(lcScreens).noquote() << "on_btnPhase_clicked";
    gMac.var.curPage = PAGE_FUN_OUTPUT;
    toggleOutputFlag(ch, &OutputCh::phaseFlg);
    showPhase();
    reportClick();
}

// The strip that the user clicks in becomes current and takes the keyboard.
void UIOutChItem::reportClick()
{
    // The result must stay in a named variable: it then lives until the emit has returned, and
    // during the emit the row calls setSelected(), which asks mayTake(). As a discarded temporary
    // it would be gone before that.
    const auto clicked = keyboard.clicked();
    emit sendOutItem_singals_Update(SelectChannel, ch);
}

void UIOutChItem::on_btnDelayType_clicked()
{
    if (pageInputBlocked())
        return;
    gMac.var.curPage = PAGE_FUN_OUTPUT;
    const int unit = gMac.var.delayUnit;
    // Steps to the next unit and wraps after inches; a stored value beyond inches also goes back
    // to milliseconds.
    gMac.var.delayUnit = quint16(unit >= DelayInches ? DelayMilliseconds : unit + 1);
    showDelay();
    // The unit is shared by all strips, so the others must show their delays again. The stored
    // delays do not change.
    emit sendOutItem_singals_Update(DelayUnitChanged, ch);
}

// ---------------------------------------------------------------- speaker type

void UIOutChItem::on_btnSpeakType_clicked()
{
    if (pageInputBlocked())
        return;
    gMac.var.curPage = PAGE_FUN_OUTPUT;
    // popup() returns at once, so the click is reported while the menu is open; the choice arrives
    // later in actionsSlot().
    showSpeakTypeMenu();
    reportClick();
}

void UIOutChItem::buildSpeakTypeActions()
{
    // speakerNames holds two blocks of speakerTypeCount names, language 0 first. In another
    // language, type 3 takes its name from index speakerTypeCount + 3.
    const int names = gMac.var.language == 0 ? 0 : speakerTypeCount;
    for (int type = 0; type < speakerTypeCount; ++type) {
        // Deleting an action takes it out of any menu that still holds it.
        delete spkActions[std::size_t(type)];
        // The strip owns the actions, not the menu, so they outlive each menu that deletes itself
        // on closing and can be offered again.
        auto *action = new QAction(speakerNames[names + type], this);
        connect(action, &QAction::triggered, this, &UIOutChItem::actionsSlot);
        spkActions[std::size_t(type)] = action;
    }
}

void UIOutChItem::showSpeakTypeMenu()
{
    auto *menu = new QMenu(this);
    // Built anew at every click, so that it offers what is free then.
    connect(menu, &QMenu::aboutToHide, menu, &QObject::deleteLater);
    menu->setStyleSheet(speakTypeMenuStyle);
    // Type 0 is offered without a test, since any number of outputs may have it.
    menu->addAction(spkActions[0]);
    for (const SpeakTypeGroup &group : speakTypeGroups) {
        QMenu *submenu = menu->addMenu(translateText(QString::fromUtf8(group.title)));
        for (int type = group.first; type <= group.last; ++type) {
            QAction *action = spkActions[std::size_t(type)];
            // The names are compared as shown, so the actions must be in the same language as
            // speakerPositionName() returns.
            if (isSpeakTypeFree(action->text()))
                submenu->addAction(action);
        }
    }
    // Opens at the lower left corner of the button.
    menu->popup(ui->btnSpeakType->mapToGlobal(QPoint(0, ui->btnSpeakType->height())));
}

bool UIOutChItem::isSpeakTypeFree(const QString &name) const
{
    if (name == speakerNames[0])
        return true;
    // This strip's own output is checked too, so the type it has now is missing from the menu.
    for (int i = 0; i < gMac.OutMaxCh; ++i) {
        if (speakerPositionName(outputSpeakerType(i)) == name)
            return false;
    }
    return true;
}

void UIOutChItem::actionsSlot()
{
    auto *action = qobject_cast<QAction *>(sender());
    // The position in spkActions is the speaker type, so finding the sender gives the type without
    // storing it in the action.
    const auto found = std::find(spkActions.begin(), spkActions.end(), action);
    if (!action || found == spkActions.end())
        return;
    qCDebug(lcScreens).noquote() << action->text() << "triggerred!";
    // Tested again, because input may have become blocked after the menu was opened.
    if (pageInputBlocked())
        return;
    const int type = int(found - spkActions.begin());
    setOutputSpeakerType(ch, type);
    ui->btnSpeakType->setText(action->text());
    // The record is written before the report: the row refreshes the other strips from it, and the
    // page then refreshes its panels.
    emit sendOutItem_singals_Update(SpeakTypeChanged, ch);
}

// ---------------------------------------------------------------- volume

void UIOutChItem::on_sbOutVol_valueChanged(int value)
{
    if (pageInputBlocked()) {
        // The slider has already moved by now, so it is put back to the stored volume.
        showValue(ui->sbOutVol, outputVolume(ch));
        return;
    }
    gMac.var.curPage = PAGE_FUN_OUTPUT;
    setLinkedOutputVolume(ch, value);
    // Only the text is updated, as the slider already stands at the new value.
    showVolumeText();
    reportVolumeChange();
}

void UIOutChItem::leOutVol_returnPress()
{
    qCDebug(lcScreens).noquote() << "UIOutChItem::leOutVol_returnPress()";
    bool isNumber = false;
    const double decibels = numberCharacters(ui->leOutVol->text()).toDouble(&isNumber);
    // Text that is not a finite number, such as an empty edit or a lone minus sign, changes
    // nothing and brings the stored volume back.
    if (!isNumber || !std::isfinite(decibels) || pageInputBlocked()) {
        refreshVolume();
        return;
    }
    setLinkedOutputVolume(ch, volumeFromDecibels(decibels));
    // Reads the record again, so the edit and slider show what was stored and not what was typed.
    refreshVolume();
    reportVolumeChange();
}

void UIOutChItem::stepVolume(bool up)
{
    if (pageInputBlocked())
        return;
    stepLinkedOutputVolume(ch, up);
    refreshVolume();
    reportVolumeChange();
}

// The strip's output becomes current, and the other linked strips show
// their volumes again, even when nothing moved.
void UIOutChItem::reportVolumeChange()
{
    // Selection is reported first, so this strip is current when the linked update arrives. The
    // row then skips it, which is right because it has already shown its own volume.
    selectUnlessCurrent();
    if (volumeLinked())
        emit sendOutItem_singals_Update(LinkedVolumeChanged, ch);
}

void UIOutChItem::selectUnlessCurrent()
{
    // Reporting a strip that is already current would run the whole selection again and clear the
    // text selections in its edits.
    if (gMac.var.curChannel != ch)
        emit sendOutItem_singals_Update(SelectChannel, ch);
}

// ---------------------------------------------------------------- delay and fine phase

void UIOutChItem::leDelayVal_returnPress()
{
    qCDebug(lcScreens).noquote() << "UIOutChItem::leDelayVal_returnPress()";
    bool isNumber = false;
    // Converted without numberCharacters(), since this edit admits only digits and dots. Empty
    // text or 1.2.3 fails here and the stored delay returns.
    const double typed = ui->leDelayVal->text().toDouble(&isNumber);
    if (!isNumber || pageInputBlocked()) {
        showDelay();
        return;
    }
    // The number is read in the unit on display, through the same shownDelayUnit() that
    // showDelay() uses; otherwise a typed value would come back changed.
    setOutputDelay(ch, samplesForTypedDelay(typed, shownDelayUnit()));
    showDelay();
    // Sent even when the strip is already current, so the row's selection is always shown again
    // after a typed delay.
    emit sendOutItem_singals_Update(SelectChannel, ch);
}

void UIOutChItem::stepDelay(bool up)
{
    if (pageInputBlocked())
        return;
    stepOutputDelay(ch, up);
    showDelay();
}

void UIOutChItem::lePhaseVal_returnPress()
{
    qCDebug(lcScreens).noquote() << "UIOutChItem::lePhaseVal_returnPress()";
    bool isNumber = false;
    const int typed = numberCharacters(ui->lePhaseVal->text()).toInt(&isNumber, 10);
    if (!isNumber || pageInputBlocked()) {
        showFinePhase();
        return;
    }
    // The degree sign may be part of the text, hence the filtering above; only whole degrees are
    // accepted.
    setFinePhase(ch, typed);
    showFinePhase();
    selectUnlessCurrent();
}

void UIOutChItem::stepFinePhase(bool up)
{
    if (pageInputBlocked())
        return;
    stepStoredFinePhase(ch, up);
    showFinePhase();
}

// ---------------------------------------------------------------- typing, keys and wheel

void UIOutChItem::leOutVol_textChanged(const QString &edit)
{
    qCDebug(lcScreens).noquote() << "leOutVol_textChanged:" << edit;
    // Notes that the text has changed, so that eventFilter() can tell an edit to commit from one
    // that was merely visited.
    volEdited = true;
    gMac.var.curPage = PAGE_FUN_OUTPUT;
}

void UIOutChItem::leDelayVal_textChanged(const QString &edit)
{
    qCDebug(lcScreens).noquote() << "leDelayVal_textChanged:" << edit;
    delayEdited = true;
    gMac.var.curPage = PAGE_FUN_OUTPUT;
}

void UIOutChItem::lePhaseVal_textChanged(const QString &edit)
{
    qCDebug(lcScreens).noquote() << "lePhaseVal_textChanged:" << edit;
    phaseEdited = true;
    gMac.var.curPage = PAGE_FUN_OUTPUT;
}

// An unknown code means the volume, here as in commitField() and stepField(). The three defaults
// must agree, or an edit would commit or step a different value from the one it shows.
QLineEdit *UIOutChItem::fieldEdit(int field) const
{
    switch (field) {
    case DelayField:
        return ui->leDelayVal;
    case FinePhaseField:
        return ui->lePhaseVal;
    default:
        return ui->leOutVol;
    }
}

int UIOutChItem::fieldOf(const QObject *watched) const
{
    for (int field : {VolumeField, DelayField, FinePhaseField}) {
        if (watched == fieldEdit(field))
            return field;
    }
    // Not one of the three edits; eventFilter() then leaves the event to the base class.
    return -1;
}

void UIOutChItem::commitField(int field)
{
    switch (field) {
    case DelayField:
        leDelayVal_returnPress();
        break;
    case FinePhaseField:
        lePhaseVal_returnPress();
        break;
    default:
        leOutVol_returnPress();
        break;
    }
}

void UIOutChItem::stepField(int field, bool up)
{
    switch (field) {
    case DelayField:
        stepDelay(up);
        break;
    case FinePhaseField:
        stepFinePhase(up);
        break;
    default:
        stepVolume(up);
        break;
    }
}

bool UIOutChItem::eventFilter(QObject *watched, QEvent *event)
{
    const int field = fieldOf(watched);
    if (field >= 0) {
        // Three callbacks serve each edit: a press, a key and the commit of changed text. They
        // capture field by value, so they do not depend on activeField, which may name another
        // edit.
        routeValueEditEvent(
            event, [this, field] { pressEdit(field); }, [this, field](int key) { keyInEdit(field, key); },
            [this, field] {
                // Bound to the member itself, so each edit keeps its own state and a commit in one
                // does not touch the others.
                bool &edited = field == DelayField ? delayEdited : field == FinePhaseField ? phaseEdited : volEdited;
                commitIfEdited(edited, [this, field] {
                    commitField(field);
                    fieldEdit(field)->deselect();
                });
            });
    }
    return QWidget::eventFilter(watched, event);
}

void UIOutChItem::pressEdit(int field)
{
    // Must be set before selectUnlessCurrent() below, because the selection it sets off gives the
    // focus to the edit of activeField. The wheel uses it too.
    activeField = field;
    if (field == VolumeField)
        qCDebug(lcScreens).noquote() << "调节音量";
    else if (field == DelayField)
        qCDebug(lcScreens).noquote() << "调节延时";
    // Delayed until the event loop runs again, because the edit's own handling of the press would
    // place the cursor and drop the selection. With the edit as context, nothing runs once it is
    // destroyed.
    QTimer::singleShot(0, fieldEdit(field), &QLineEdit::selectAll);
    gMac.var.eqFocus = PAGE_FUN_OUTPUT;
    gMac.var.curPage = PAGE_FUN_OUTPUT;
    selectUnlessCurrent();
}

void UIOutChItem::keyInEdit(int field, int key)
{
    MacVar &var = gMac.var;
    if (!ownsKeys()) {
        qCDebug(lcScreens).noquote() << "Not in PAGE_FUN_OUTPUT!->" << var.curPage;
        return;
    }
    // Stays at 0 even if no output is in use, so Key_Right cannot yield a negative channel.
    const int lastOutput = qMax(gMac.OutMaxCh - 1, 0);
    switch (key) {
    case Qt::Key_Left:
        // Computed as int before the cast: from channel 0 the result is -1, which is raised to 0
        // instead of wrapping round in quint16.
        var.curChannel = quint16(qMax(var.curChannel - 1, 0));
        qCDebug(lcScreens).noquote() << "Key_Left";
        // Reports the new current channel, not this strip's ch, so the row moves the selection to
        // the neighbour.
        emit sendOutItem_singals_Update(SelectChannel, var.curChannel);
        break;
    case Qt::Key_Right:
        var.curChannel = quint16(qMin(var.curChannel + 1, lastOutput));
        qCDebug(lcScreens).noquote() << "Key_Right";
        emit sendOutItem_singals_Update(SelectChannel, var.curChannel);
        break;
    case Qt::Key_Up:
        // Up and down step this strip's own value, the one whose edit received the key.
        stepField(field, true);
        break;
    case Qt::Key_Down:
        stepField(field, false);
        break;
    default:
        break;
    }
}

void UIOutChItem::wheelEvent(QWheelEvent *event)
{
    // Accepted before the tests, so that a blocked wheel turn, or one with Ctrl held, does not
    // reach the parent either.
    event->accept();
    if (pageInputBlocked() || ctrlHeld(event))
        return;
    // The wheel changes the value last pressed, wherever over the strip the pointer is.
    stepField(activeField, wheelDelta(event) > 0);
}

/*
 * Shows the crossover of the current output, takes edits to it, and starts the link, lock and
 * reset commands. An edit comes in through a list slot, Return, a focus loss, an arrow key or the
 * wheel. It is dropped while pageInputBlocked holds; otherwise it goes to the record through the
 * crossover commands and ends in afterEdit. Frequencies are then read back from the record, so the
 * edits show what was stored, not what was typed. A press in a frequency edit sets selectedEdit,
 * selectionCode and curPage, on which the keys and the wheel depend.
 */
#include "UIOutHLFilter.h"
#include "ui_UIOutHLFilter.h"

#include "DialogOutLink.h"
#include "DialogOutSpeakType.h"

#include "screenkit/CachedIcons.h"
#include "screenkit/DialogACK.h"
#include "screenkit/DialogShowMsg.h"
#include "screenkit/LanguagePairs.h"
#include "screenkit/PageInput.h"
#include "screenkit/Styles.h"
#include "screenkit/ValueEditEvents.h"

#include "device/CrossoverCommands.h"
#include "device/LogCategories.h"
#include "device/MacData.h"
#include "device/SpeakerTypes.h"

#include <QRegExpValidator>
#include <QTimer>
#include <QWheelEvent>

#include <iterator>

namespace {

constexpr int askType = 1;
constexpr int tickMs = 100;
// Position of the "关闭" entry in both slope lists. retranslate renames the entry at this index, so
// it has to match the order of entries in the form.
constexpr int slopeOffEntry = 8;

// In list order: the position here is the list index, and chooseEntry stores that index as the
// type byte. Choosing the third name stores 2, so reordering would change the meaning of stored
// settings.
const char *const typeNames[] = {langText(" 宁克-锐"), langText(" 贝塞尔"), langText(" 巴特沃斯")};

// Read afresh on each call, so an edit goes to the output that is current at that moment. The
// display follows a channel change only after refresh().
int currentChannel()
{
    return gMac.var.curChannel;
}

} // namespace

UIOutHLFilter::UIOutHLFilter(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::UIOutHLFilter)
    , linkDialog(nullptr)
    , resetDialog(nullptr)
    , msgDialog(nullptr)
    , ackDialog(nullptr)
    , timer(nullptr)
    , popupTime(nullptr)
    , linkLock(LinkLockSwitch::LinkOn::PairAndCopy,
               {[this] { showLinkButton(); }, [this] { showLockButton(); }, [this] { emit sendDataChange(); }})
{
    // setupUi also connects the on_<widget>_<signal> slots by name. Renaming a widget or such a
    // slot still compiles but loses the connection.
    ui->setupUi(this);
    setAttribute(Qt::WA_StyledBackground);
    setMouseTracking(true);

    // The pattern accepts H, z and digits in any order, so commitFrequency still has to pick out
    // the digits. Empty text does not satisfy it, and QLineEdit then emits no returnPressed. The
    // length of 7 just fits a value such as "20000Hz".
    auto *validator = new QRegExpValidator(QRegExp(QStringLiteral("[Hz0-9]+$")), this);
    for (QLineEdit *edit : {ui->leFreqH, ui->leFreqL}) {
        edit->setContextMenuPolicy(Qt::NoContextMenu);
        edit->setMaxLength(7);
        edit->setValidator(validator);
        edit->installEventFilter(this);
        edit->setStyleSheet(crossoverFieldStyle);
    }
    for (QWidget *group : {ui->gbH, ui->gbL, ui->gbO})
        group->setStyleSheet(crossoverGroupStyle);
    for (QWidget *list : {ui->cbTypeH, ui->cbDBH, ui->cbTypeL, ui->cbDBL})
        list->setStyleSheet(crossoverListStyle);
    for (QWidget *button : {ui->btnLink, ui->btnLock, ui->btnReset})
        button->setStyleSheet(crossoverFieldStyle);
    for (QWidget *label : {ui->lbHT, ui->lbHS, ui->lbHF, ui->lbLT, ui->lbLS, ui->lbLF})
        label->setStyleSheet(clearStyle);
    ui->btnReset->setIcon(cachedIcon(QStringLiteral(":/images/outreset.png")));

    connect(ui->leFreqH, &QLineEdit::returnPressed, this, &UIOutHLFilter::leFreqH_returnPress);
    connect(ui->leFreqL, &QLineEdit::returnPressed, this, &UIOutHLFilter::leFreqL_returnPress);
    connect(ui->leFreqH, &QLineEdit::textChanged, this, &UIOutHLFilter::leFreqH_textChanged);
    connect(ui->leFreqL, &QLineEdit::textChanged, this, &UIOutHLFilter::leFreqL_textChanged);

    linkDialog = new DialogOutLink(this);
    resetDialog = new DialogOutSpeakType(this);
    msgDialog = new DialogShowMsg(this);
    ackDialog = new DialogACK(this);
    timer = new QTimer(this);
    timer->setInterval(tickMs);
    // Assigned here rather than in the initializer list, because the popup and the timer it works
    // on exist only from this point.
    popupTime = PopupTimer(msgDialog, timer);
    connect(linkDialog, &DialogOutLink::sendClickOK, this, &UIOutHLFilter::recDialogOutLinkRes);
    connect(resetDialog, &DialogOutSpeakType::send_Signals_Fun_SpeakTypeChange, this,
            &UIOutHLFilter::recDialogOutSpeakType_Signals_Fun_SpeakTypeChange);
    connect(timer, &QTimer::timeout, this, &UIOutHLFilter::timeoutSlot);

    refresh();
}

UIOutHLFilter::~UIOutHLFilter()
{
    // Frees only the struct of widget pointers; the widgets and dialogs are children of this panel
    // and are deleted by Qt.
    delete ui;
}

// ---------------------------------------------------------------- showing

void UIOutHLFilter::refresh()
{
    // The texts come before the buttons: retranslate resets shownLock, and showLockButton below
    // then writes the lock text in the new language.
    if (gMac.var.language != shownLanguage) {
        shownLanguage = gMac.var.language;
        retranslate();
    }
    // The menu command switches the link and the lock too.
    showLinkButton();
    showLockButton();
    showLists();
    showFrequencies();
}

void UIOutHLFilter::recDataChange()
{
    refresh();
}

void UIOutHLFilter::retranslate()
{
    ui->gbH->setTitle(translateText(QStringLiteral("高通")));
    ui->gbL->setTitle(translateText(QStringLiteral("低通")));
    const QString type = translateText(QStringLiteral("类型:"));
    const QString slope = translateText(QStringLiteral("斜率:"));
    const QString frequency = translateText(QStringLiteral("频率:"));
    ui->lbHT->setText(type);
    ui->lbLT->setText(type);
    ui->lbHS->setText(slope);
    ui->lbLS->setText(slope);
    ui->lbHF->setText(frequency);
    ui->lbLF->setText(frequency);
    for (int i = 0; i < int(std::size(typeNames)); ++i) {
        const QString name = translateText(QString::fromUtf8(typeNames[i]));
        ui->cbTypeH->setItemText(i, name);
        ui->cbTypeL->setItemText(i, name);
    }
    // Renaming an entry keeps the selection and the stored slope.
    const QString off = translateText(QStringLiteral("关闭"));
    ui->cbDBH->setItemText(slopeOffEntry, off);
    ui->cbDBL->setItemText(slopeOffEntry, off);
    ui->btnLink->setText(translateText(QStringLiteral("联调")));
    ui->btnReset->setText(translateText(QStringLiteral("重置")));
    // The lock button's text depends on the state as well as the language, so it is left to
    // showLockButton, which this forces to redraw. The link button has one text for both states
    // and needs no reset.
    shownLock = -1;
}

void UIOutHLFilter::showLinkButton()
{
    // Reduced to 0 or 1 so that it compares with shownLink, whose -1 matches neither and makes the
    // first call draw.
    const int on = gMac.var.linkOn != 0;
    if (on == shownLink)
        return;
    shownLink = on;
    ui->btnLink->setIcon(on ? cachedIcon(QStringLiteral(":/images/outlinkpress.png"))
                            : cachedIcon(QStringLiteral(":/images/outlinknormal.png")));
}

void UIOutHLFilter::showLockButton()
{
    const int on = gMac.var.lockOn != 0;
    if (on == shownLock)
        return;
    shownLock = on;
    if (on) {
        ui->btnLock->setIcon(cachedIcon(QStringLiteral(":/images/outlockpress.png")));
        ui->btnLock->setText(translateText(QStringLiteral("解锁")));
    } else {
        ui->btnLock->setIcon(cachedIcon(QStringLiteral(":/images/outlocknormal.png")));
        ui->btnLock->setText(translateText(QStringLiteral("锁定")));
    }
}

// A type or slope byte without an entry shows none and stays as stored.
void UIOutHLFilter::showLists()
{
    const Crossover stored = outputCrossover(currentChannel());
    showIndex(ui->cbTypeL, stored.lpType);
    showIndex(ui->cbTypeH, stored.hpType);
    showIndex(ui->cbDBL, stored.lpSlope);
    showIndex(ui->cbDBH, stored.hpSlope);
}

void UIOutHLFilter::showFrequencies()
{
    const Crossover stored = outputCrossover(currentChannel());
    showText(ui->leFreqL, QString::asprintf("%dHz", stored.lpFreq));
    showText(ui->leFreqH, QString::asprintf("%dHz", stored.hpFreq));
}

// ---------------------------------------------------------------- type and slope

void UIOutHLFilter::on_cbTypeH_currentIndexChanged(int index)
{
    chooseEntry(setCrossoverType, PassFilter::High, index);
}

void UIOutHLFilter::on_cbTypeL_currentIndexChanged(int index)
{
    chooseEntry(setCrossoverType, PassFilter::Low, index);
}

void UIOutHLFilter::on_cbDBH_currentIndexChanged(int index)
{
    chooseEntry(setCrossoverSlope, PassFilter::High, index);
}

void UIOutHLFilter::on_cbDBL_currentIndexChanged(int index)
{
    chooseEntry(setCrossoverSlope, PassFilter::Low, index);
}

// A type or slope list's choice, stored as its index.
void UIOutHLFilter::chooseEntry(StoreEntry store, PassFilter filter, int index)
{
    // A list without a selection reports -1, which the cast below would turn into a stored 255.
    if (index < 0)
        return;
    // The list already displays the refused choice, so the stored entries are shown again.
    if (pageInputBlocked()) {
        showLists();
        return;
    }
    store(currentChannel(), filter, quint8(index));
    afterEdit();
}

// Call it after the record is written. The signal goes out before followLink, so a directly
// connected receiver sees the new value of this output but not yet the copy at the link partner.
void UIOutHLFilter::afterEdit()
{
    emit sendDataChange();
    followLink();
}

// ---------------------------------------------------------------- frequencies

void UIOutHLFilter::leFreqH_returnPress()
{
    qCDebug(lcScreens).noquote() << "UIOutHLFilter::leFreqH_returnPress()";
    commitFrequency(PassFilter::High);
}

void UIOutHLFilter::leFreqL_returnPress()
{
    qCDebug(lcScreens).noquote() << "UIOutHLFilter::leFreqL_returnPress()";
    commitFrequency(PassFilter::Low);
}

void UIOutHLFilter::leFreqH_textChanged(const QString &text)
{
    qCDebug(lcScreens).noquote() << "leFreqH_textChanged:" << text;
    // eventFilter hands this flag to commitIfEdited when the edit loses the focus.
    highEdited = true;
}

void UIOutHLFilter::leFreqL_textChanged(const QString &text)
{
    qCDebug(lcScreens).noquote() << "leFreqL_textChanged:" << text;
    lowEdited = true;
}

// The digits of the text, limited to the range and by the other filter; a
// text without digits shows the stored value again.
void UIOutHLFilter::commitFrequency(PassFilter filter)
{
    // "80Hz" becomes "80" and is stored as 80, while "Hz" alone leaves nothing and brings back the
    // stored value. Seven characters at most keep toInt far from overflow.
    QString digits = frequencyEdit(filter == PassFilter::High ? HighPassEdit : LowPassEdit)->text();
    digits.remove(QRegExp(QStringLiteral("[^0-9]")));
    if (digits.isEmpty() || pageInputBlocked()) {
        showFrequencies();
    } else {
        setCrossoverFrequency(currentChannel(), filter, digits.toInt());
        // Shown again after storing, because the stored value may differ from the typed one and
        // the "Hz" may have been deleted.
        showFrequencies();
        afterEdit();
    }
    // Sent for a refused text too, so the host hears of the selection after each commit attempt.
    emitSelection();
}

void UIOutHLFilter::stepHighPass(bool up)
{
    stepFrequency(PassFilter::High, up);
}

void UIOutHLFilter::stepLowPass(bool up)
{
    stepFrequency(PassFilter::Low, up);
}

// The input check here also covers the arrow keys, since keyInEdit has none of its own. The
// selection is not reported from here: keyInEdit and wheelEvent do that afterwards, stepHighPass
// and stepLowPass do not.
void UIOutHLFilter::stepFrequency(PassFilter filter, bool up)
{
    if (pageInputBlocked())
        return;
    stepCrossoverFrequency(currentChannel(), filter, up);
    showFrequencies();
    afterEdit();
}

void UIOutHLFilter::emitSelection()
{
    emit sendUIOutHLFilter_singals_Update(crossoverUpdate, selectionCode);
}

QLineEdit *UIOutHLFilter::frequencyEdit(int edit) const
{
    // Any value but HighPassEdit yields the low-pass edit, so callers rule out NoEdit first.
    return edit == HighPassEdit ? ui->leFreqH : ui->leFreqL;
}

void UIOutHLFilter::selectEdit(int edit)
{
    selectedEdit = edit;
    selectionCode = edit == HighPassEdit ? 0 : 1;
    QLineEdit *field = frequencyEdit(edit);
    field->setFocus(Qt::MouseFocusReason);
    // Claims the arrow keys and the wheel; keyInEdit and wheelEvent do nothing for this panel's
    // values under another page number.
    gMac.var.curPage = crossoverPage;
    // The event filter runs before the edit handles the press, which would place the cursor and
    // drop a selection made now. The zero timer selects once control is back in the event loop.
    QTimer::singleShot(0, field, &QLineEdit::selectAll);
    emitSelection();
}

void UIOutHLFilter::keyInEdit(int edit, int key)
{
    const int page = gMac.var.curPage;
    if (page != crossoverPage) {
        qCDebug(lcScreens).noquote() << "UIOutHLFilter KeyPress:" << key << "curPage:" << page;
        return;
    }
    qCDebug(lcScreens).noquote() << "UIOutHLFilter KeyPress:" << key;
    const PassFilter filter = edit == HighPassEdit ? PassFilter::High : PassFilter::Low;
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Right:
        stepFrequency(filter, true);
        break;
    case Qt::Key_Down:
    case Qt::Key_Left:
        stepFrequency(filter, false);
        break;
    // Other keys, digits among them, change no value here, but the focus and the selection report
    // below still follow.
    default:
        break;
    }
    frequencyEdit(edit)->setFocus(Qt::OtherFocusReason);
    emitSelection();
}

bool UIOutHLFilter::eventFilter(QObject *watched, QEvent *event)
{
    const int edit = watched == ui->leFreqH ? HighPassEdit : watched == ui->leFreqL ? LowPassEdit : NoEdit;
    if (edit != NoEdit) {
        routeValueEditEvent(
            event, [this, edit] { selectEdit(edit); }, [this, edit](int key) { keyInEdit(edit, key); },
            [this, edit] {
                const bool high = edit == HighPassEdit;
                qCDebug(lcScreens).noquote() << (high ? "UIOutHLFilter FocusOut leFreqH" : "UIOutHLFilter FocusOut leFreqL");
                commitIfEdited(high ? highEdited : lowEdited,
                               [this, high] { commitFrequency(high ? PassFilter::High : PassFilter::Low); });
            });
    }
    // The base returns false, so the edit also handles the event itself and typing works as usual.
    return QWidget::eventFilter(watched, event);
}

void UIOutHLFilter::wheelEvent(QWheelEvent *event)
{
    // Accepted before the checks, so that a turn ignored here does not travel on to the parent
    // widget.
    event->accept();
    if (pageInputBlocked() || ctrlHeld(event) || gMac.var.curPage != crossoverPage)
        return;
    const bool up = wheelDelta(event) > 0;
    // The edit pressed last is stepped, wherever the pointer is over the panel. Before the first
    // press nothing is stepped and 255 is reported.
    if (selectedEdit == HighPassEdit || selectedEdit == LowPassEdit) {
        stepFrequency(selectedEdit == HighPassEdit ? PassFilter::High : PassFilter::Low, up);
        frequencyEdit(selectedEdit)->setFocus(Qt::OtherFocusReason);
    }
    emitSelection();
}

// ---------------------------------------------------------------- link, lock and reset

void UIOutHLFilter::on_btnLink_clicked()
{
    if (pageInputBlocked())
        return;
    switch (LinkLockSwitch::linkPress()) {
    case LinkLockSwitch::LinkPress::SwitchOff:
        setLink(false);
        break;
    case LinkLockSwitch::LinkPress::ChooseDirection:
        // show() returns at once and nothing is linked yet; recDialogOutLinkRes sets the link when
        // the dialog sends sendClickOK.
        linkDialog->show();
        linkDialog->updateLanguage();
        break;
    case LinkLockSwitch::LinkPress::NoPair:
        showMessage(askType, tipTitle(), translateText(QStringLiteral("没有左右通道可以联调！")));
        break;
    }
}

void UIOutHLFilter::recDialogOutLinkRes()
{
    if (setLink(true))
        emit sendDataChange();
}

bool UIOutHLFilter::setLink(bool on)
{
    return linkLock.setLink(on);
}

void UIOutHLFilter::setLock(bool on)
{
    linkLock.setLock(on);
}

void UIOutHLFilter::on_btnLock_clicked()
{
    if (pageInputBlocked())
        return;
    switch (LinkLockSwitch::lockPress()) {
    case LinkLockSwitch::LockPress::ConfirmUnlock:
        if (confirm(translateText(QStringLiteral("确定解锁输出配置吗?"))))
            linkLock.unlock();
        break;
    case LinkLockSwitch::LockPress::ConfirmLock:
        if (confirm(translateText(QStringLiteral("确定锁定输出配置吗?"))))
            setLock(true);
        break;
    case LinkLockSwitch::LockPress::NothingAssigned:
        showMessage(askType, tipTitle(), translateText(QStringLiteral("所有输出配置为空，输出配置不能锁定。")));
        break;
    }
}

// Run modally without being shown first: a dialog shown before its modal run
// is not modal.
bool UIOutHLFilter::confirm(const QString &question)
{
    ackDialog->setMessage(askType, tipTitle(), question);
    // Blocks until the dialog closes. Any result other than Confirmed counts as a no, and the lock
    // stays as it is.
    return ackDialog->exec() == DialogACK::Confirmed;
}

void UIOutHLFilter::on_btnReset_clicked()
{
    if (pageInputBlocked())
        return;
    resetDialog->updateLanguage();
    resetDialog->exec();
    // Sent however the dialog was closed, in addition to the signals passed on by the slot below
    // while it is open.
    emit sendDataChange();
}

void UIOutHLFilter::recDialogOutSpeakType_Signals_Fun_SpeakTypeChange()
{
    emit sendDataChange();
}

void UIOutHLFilter::showMessage(int type, const QString &title, const QString &text)
{
    // The countdown has to start first, because exec() returns only when the popup closes. Its own
    // event loop keeps delivering the timer's ticks to timeoutSlot meanwhile.
    popupTime.restart(type, title, text);
    if (msgDialog->exec() == 0)
        popupTime.cancel();
}

void UIOutHLFilter::timeoutSlot()
{
    popupTime.tick();
}

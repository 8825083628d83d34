/*
 * Lets one slider, one number field, the arrow keys and the wheel edit either the master volume or
 * the sub-woofer volume; mainVolMode decides which. Each of these inputs is refused while busy()
 * holds; otherwise the value goes to the stored volume and the widgets are set from it with their
 * signals blocked, so no edit loops back. Sub-woofer volumes are stored at ten times the number
 * shown and pass through gMac.var.subVolume, which subwooferVolume() must refresh from the outputs
 * before it is read. Page buttons only change the highlight and emit their index for others to act
 * on.
 */
#include "UIMMainVol.h"
#include "ui_UIMMainVol.h"

#include "screenkit/LanguagePairs.h"
#include "screenkit/MuteIcons.h"
#include "screenkit/PageInput.h"
#include "screenkit/PresetCaption.h"
#include "screenkit/Styles.h"

#include "device/GroupNames.h"
#include "device/LogCategories.h"
#include "device/MacData.h"
#include "device/MasterVolume.h"
#include "device/SpeakerTypes.h"

#include <QKeyEvent>
#include <QRegExpValidator>
#include <QTimer>
#include <QWheelEvent>

namespace {


// The position is the page index: entry i labels button i of pageButtons(), so both lists must
// keep the same order and length.
const char *const pageTexts[] = {langText("输入"), langText("合频"), langText("EQ"), langText("延时"), langText("系统")};

QFont barFont(int pixelSize, bool bold = false)
{
    QFont font = yaHeiFont(pixelSize);
    font.setBold(bold);
    return font;
}

} // namespace

UIMMainVol::UIMMainVol(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::UIMMainVol)
{
    // setupUi also connects the on_..._clicked and on_..._valueChanged slots by object name, so
    // renaming a widget in the form silently cuts its slot off.
    ui->setupUi(this);
    const int base = gMac.var.fontPixelSize;
    ui->gbCon->setStyleSheet(barGroupStyle);
    for (QPushButton *button : pageButtons()) {
        button->setFont(barFont(base));
        button->setStyleSheet(funButtonStyle);
    }
    ui->btnMainVolTitle->setFont(barFont(base));
    ui->btnMainVolTitle->setStyleSheet(volumeTitleStyle);
    ui->btnMainVol->setStyleSheet(muteButtonStyle);
    // The range stays the same in both modes, because sub-woofer volumes are divided by ten before
    // they reach the slider.
    ui->sbMainVol->setRange(0, gMac.maxMasterVolume);
    ui->sbMainVol->setSingleStep(1);
    ui->sbMainVol->setPageStep(1);
    ui->sbMainVol->setStyleSheet(volumeSliderStyle);
    ui->lbMainVol->setFont(barFont(base + 8, true));
    ui->lbMainVol->setStyleSheet(valueLabelStyle);
    ui->lbMainVol->hide();
    ui->leVol->setFont(barFont(base + 8, true));
    ui->leVol->setStyleSheet(volumeEditStyle);
    // The validator lets only digits be typed. An empty field is not acceptable input, so Enter
    // does nothing there, but a focus loss can still bring empty text to leVol_returnPress().
    ui->leVol->setValidator(new QRegExpValidator(QRegExp(QStringLiteral("[0-9]+$")), ui->leVol));
    ui->lbCurEFFTitle->setFont(barFont(base));
    ui->lbCurEFFName->setStyleSheet(valueLabelStyle);

    // Both widgets send their events through eventFilter() first, which handles the mute click,
    // the arrow keys and the commit on focus loss.
    ui->btnMainVol->installEventFilter(this);
    ui->leVol->installEventFilter(this);
    connect(ui->leVol, &QLineEdit::textChanged, this, &UIMMainVol::leVol_textChanged);
    connect(ui->leVol, &QLineEdit::returnPressed, this, &UIMMainVol::leVol_returnPress);
    // lastLanguage starts at 255, so this first call normally finds a different language and puts
    // the texts on the buttons.
    updateUI();
    curFun = 1;
    setTabStyle(curFun);
}

UIMMainVol::~UIMMainVol()
{
    delete ui;
}

bool UIMMainVol::busy()
{
    return gMac.var.upgradeRunning || gMac.var.progressShown;
}

std::array<QPushButton *, UIMMainVol::pageCount> UIMMainVol::pageButtons() const
{
    return {ui->btnFun_0, ui->btnFun_1, ui->btnFun_2, ui->btnFun_3, ui->btnFun_4};
}

// Values are shown again on every call, but the texts are translated only when the language
// differs from the one last used.
void UIMMainVol::updateUI()
{
    showCurrentPreset();
    showVolume();
    showMuteIcon();
    qCDebug(lcScreens).noquote() << "UIMMainVol gMac.var.language：" << gMac.var.language;
    if (gMac.var.language != lastLanguage) {
        lastLanguage = gMac.var.language;
        translateTexts();
    }
}

void UIMMainVol::translateTexts()
{
    ui->btnMainVolTitle->setText(translateText(mainVolMode ? QStringLiteral("总音量") : QStringLiteral("超低音音量")));
    const auto pages = pageButtons();
    for (int i = 0; i < pageCount; ++i)
        pages[i]->setText(translateText(QString::fromUtf8(pageTexts[i])));
    ui->lbCurEFFTitle->setText(translateText(QStringLiteral("当前音效")));
}

void UIMMainVol::setTabStyle(int index)
{
    const auto pages = pageButtons();
    for (int i = 0; i < pageCount; ++i)
        showStyle(pages[i], i == index ? funButtonSelectedStyle : funButtonStyle);
}

// The highlight moves before the signal goes out, so a receiver that calls setTabStyle() itself
// has the last word.
void UIMMainVol::choosePage(int index)
{
    if (busy())
        return;
    curFun = index;
    setTabStyle(index);
    emit send_UIMMainVol_Signals_To_UpdateFuns(index);
}

// Values are shown with the widgets' signals blocked: only what the user does
// edits the record, so showing a value never writes it back.
void UIMMainVol::showText(int value)
{
    ui->lbMainVol->setNum(value);
    const QSignalBlocker blocker(ui->leVol);
    ui->leVol->setText(QString::number(value));
}

// Unlike showText(), this also moves the slider. It serves changes that did not come from the
// slider.
void UIMMainVol::showNumber(int value)
{
    showText(value);
    const QSignalBlocker blocker(ui->sbMainVol);
    ui->sbMainVol->setValue(value);
}

void UIMMainVol::showVolume()
{
    if (mainVolMode) {
        showNumber(masterVolume());
        return;
    }
    // Called for its side effect: it refreshes subVolume, which becomes 0 without a sub-woofer. A
    // raw 255 is then shown as 25, as the division drops the rest.
    subwooferVolume();
    showNumber(gMac.var.subVolume / 10);
}

void UIMMainVol::showMasterVolumeText()
{
    const QSignalBlocker blocker(ui->leVol);
    ui->leVol->setText(QString::number(masterVolume()));
}

void UIMMainVol::showMuteIcon()
{
    ui->btnMainVol->setIcon(muteIcon(masterMuteFlag()));
}

// Group 0 clears the name, 1 to 5 show a preset's caption and 6 the OTG text; any other number
// leaves the previous name standing.
void UIMMainVol::showCurrentPreset()
{
    const int group = gMac.var.curGroup;
    if (group == 0) {
        ui->lbCurEFFName->clear();
    } else if (group >= 1 && group <= 5) {
        ui->lbCurEFFName->setText(presetCaption(group, storedGroupName(group)));
    } else if (group == 6) {
        ui->lbCurEFFName->setText(translateText(QStringLiteral("OTG 音效")));
    }
}

bool UIMMainVol::subwooferVolume()
{
    const auto lock = gMac.lockRecords();
    // -1 marks that no sub-woofer was found yet, which keeps a real volume of 0 apart from none.
    // Volumes of 400, 250 and 300 give 250 and true.
    int smallest = -1;
    for (int ch = 0; ch < gMac.outputsInUse(); ++ch) {
        if (speakerGroup(gMac.macRec.system.spkType[ch]) != SpeakerGroup::Subwoofer)
            continue;
        const int volume = gMac.macRec.output[ch].volume;
        if (smallest < 0 || volume < smallest)
            smallest = volume;
    }
    gMac.var.subVolume = static_cast<quint16>(qMax(smallest, 0));
    return smallest >= 0;
}

// Takes the raw value, so 260 shows as 26. Outputs that had different volumes are all equal
// afterwards. The slider is left alone: either it caused the call, or the caller ends with
// showVolume().
void UIMMainVol::setSubwooferVolume(quint16 value)
{
    if (mainVolMode || gMac.OutMaxCh == 0)
        return;
    bool written = false;
    {
        // The lock ends with this block, before the signal is emitted, so receivers that lock the
        // records themselves do not run inside it.
        const auto lock = gMac.lockRecords();
        for (int ch = 0; ch < gMac.outputsInUse(); ++ch) {
            if (speakerGroup(gMac.macRec.system.spkType[ch]) == SpeakerGroup::Subwoofer) {
                gMac.macRec.output[ch].volume = value;
                written = true;
            }
        }
    }
    showText(value / 10);
    if (written)
        emit send_UIMMainVol_Signals_To_UpdateFuns(subwooferVolumesChanged);
}

void UIMMainVol::stepVolume(bool up)
{
    if (mainVolMode) {
        setMasterVolume(masterVolume() + (up ? 1 : -1));
    } else {
        // The step starts from the smallest sub-woofer volume as stored now, not from a subVolume
        // left by an earlier call.
        subwooferVolume();
        const int step = up ? 10 : -10;
        // Bounded as an int before the cast: a raw 5 stepped down gives -5 and becomes 0, where a
        // quint16 would wrap to 65531.
        gMac.var.subVolume = static_cast<quint16>(qBound(0, gMac.var.subVolume + step, int(gMac.maxChannelVolume)));
        setSubwooferVolume(gMac.var.subVolume);
    }
    showVolume();
}

void UIMMainVol::on_btnMainVolTitle_clicked()
{
    if (busy())
        return;
    if (mainVolMode) {
        // Without a sub-woofer the bar stays in master mode. The call has also refreshed subVolume
        // for the number shown below.
        if (!subwooferVolume())
            return;
        mainVolMode = false;
        showNumber(gMac.var.subVolume / 10);
        ui->btnMainVolTitle->setText(translateText(QStringLiteral("超低音音量")));
    } else {
        mainVolMode = true;
        showNumber(masterVolume());
        ui->btnMainVolTitle->setText(translateText(QStringLiteral("总音量")));
    }
}

void UIMMainVol::on_btnMainVol_clicked()
{
    if (busy())
        return;
    const quint8 flag = toggleMasterMute();
    showMuteIcon();
    qCDebug(lcScreens).noquote() << "MainvolMuteFlg" << flag;
}

// Runs for the user's moves only, since showNumber() blocks the slider's signals. In sub-woofer
// mode position 26 is written as 260.
void UIMMainVol::on_sbMainVol_valueChanged(int value)
{
    if (busy()) {
        // Refused: the slider goes back to what the record holds.
        showVolume();
        return;
    }
    if (!mainVolMode) {
        setSubwooferVolume(static_cast<quint16>(value * 10));
        return;
    }
    // Moving the slider can also lift the mute; the returned flag tells whether the icon has to be
    // drawn again.
    const bool unmuted = setMasterVolumeSoundOn(value);
    showText(value);
    if (unmuted)
        showMuteIcon();
}

void UIMMainVol::leVol_textChanged(const QString &edit)
{
    qCDebug(lcScreens).noquote() << "leVol_textChanged:" << edit;
    // Programmatic texts are set with signals blocked, so this flag rises only for the user's own
    // edits.
    volEdited = true;
}

// Commits the typed number, on Enter and, through eventFilter(), when an edited field loses the
// focus.
void UIMMainVol::leVol_returnPress()
{
    if (busy()) {
        // Refused like the slider: the field shows the stored value again.
        volEdited = false;
        showVolume();
        return;
    }
    qCDebug(lcScreens).noquote() << "UIMainVol:leVol_returnPress()";
    QString digits = ui->leVol->text();
    digits.remove(QRegExp(QStringLiteral("[^-0-9]")));
    bool isNumber = false;
    const int typed = digits.toInt(&isNumber);
    // Empty text and numbers too large for an int end here. Master mode shows the stored volume
    // again; sub-woofer mode writes the smallest stored volume to its outputs and shows that.
    if (!isNumber) {
        if (mainVolMode) {
            showMasterVolumeText();
        } else {
            subwooferVolume();
            setSubwooferVolume(gMac.var.subVolume);
        }
        return;
    }
    const int volume = qBound(0, typed, int(gMac.maxMasterVolume));
    if (mainVolMode) {
        setMasterVolume(volume);
    } else {
        subwooferVolume();
        gMac.var.subVolume = static_cast<quint16>(volume * 10);
        setSubwooferVolume(gMac.var.subVolume);
    }
    // Moves the slider too and replaces what was typed with what is stored, so an entry above the
    // maximum shows as the limited value.
    showVolume();
}

bool UIMMainVol::eventFilter(QObject *watched, QEvent *event)
{
    const bool onEdit = watched == ui->leVol;
    const bool onMute = watched == ui->btnMainVol;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (onEdit) {
            // Queued, so the selection is made after the focus change below has been handled.
            QTimer::singleShot(0, ui->leVol, &QLineEdit::selectAll);
            ui->leVol->setFocus();
        } else if (onMute) {
            // The press is swallowed, so the button never goes down and emits no clicked() for it;
            // the slot is called directly and the mute toggles on the press, not on the release.
            on_btnMainVol_clicked();
        }
        return true;
    case QEvent::KeyPress:
        if (onEdit && !busy()) {
            // A step starts from the stored volume and overwrites digits typed but not yet
            // committed. The key still goes on to the edit afterwards.
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Up || key == Qt::Key_Right)
                stepVolume(true);
            else if (key == Qt::Key_Left || key == Qt::Key_Down)
                stepVolume(false);
        }
        return false;
    case QEvent::FocusOut:
        // The edit still sees its focus loss, so its cursor stops blinking.
        if (onEdit && volEdited) {
            // Cleared before the commit, so a further focus loss without a new edit writes
            // nothing.
            volEdited = false;
            leVol_returnPress();
        }
        return false;
    case QEvent::Enter:
    case QEvent::Leave:
        if (onMute)
            showMuteHover(ui->btnMainVol, event->type() == QEvent::Enter);
        return true;
    default:
        return QWidget::eventFilter(watched, event);
    }
}

void UIMMainVol::wheelEvent(QWheelEvent *event)
{
    // Accepted even when refused below, so the wheel does not pass on to the parent widget.
    event->accept();
    if ((event->modifiers() & Qt::ControlModifier) || busy())
        return;
    // One event is one step, however large its angle.
    stepVolume(event->angleDelta().y() > 0);
}

/*
 * Shows the effect and subwoofer settings of music channel 0 and writes the user's changes back. A
 * button or subwoofer edit follows one path: its slot changes the field in gMac's record under the
 * lock, then a show method reads the field back, so the widget displays what is stored and not
 * what was typed. The three edits share one event filter that works by field number, and the wheel
 * steps the field pressed last. The channel strips report through a signal that sets curNuviraCh,
 * from which the highlight is derived.
 */
#include "UIMNUVIRAMA.h"
#include "ui_UIMNUVIRAMA.h"

#include "InputEditing.h"

#include "screenkit/LanguagePairs.h"
#include "screenkit/PageInput.h"
#include "screenkit/Styles.h"
#include "screenkit/StyledLayout.h"
#include "screenkit/ValueEditEvents.h"

#include "device/MacData.h"
#include "device/OutputFields.h"

#include <QKeyEvent>
#include <QRegExpValidator>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

// Limits in Hz for typed values and steps alike: typing 10 stores 20, and typing 300 stores 150.
constexpr int subFreqMin = 20;
constexpr int subFreqMax = 150;
constexpr int tenthsMin = 1;
constexpr int tenthsMax = 30;

// The position of a name is the list index that translateTexts() sets it on, and that index is the
// number stored in nuviraEff. Reordering the names would relabel effects already stored.
const char *const effectNames[] = {langText("舞曲"), langText("流行"), langText("广场"), langText("影院"),
                                   langText("歌厅"), langText("摇滚"), langText("爵士")};

// Fields of music channel 0, read and written under the record lock.
template<typename Field>
int stored(Field MusicCh::*field)
{
    const auto lock = gMac.lockRecords();
    return gMac.macRec.music[0].*field;
}

// The cast to the field's type checks no range, so callers pass a clamped value or a list index.
template<typename Field>
void store(Field MusicCh::*field, int value)
{
    const auto lock = gMac.lockRecords();
    gMac.macRec.music[0].*field = Field(value);
}

// A switch byte: any value but 0 is on, and a click stores 1 or 0.
void toggle(quint8 MusicCh::*field)
{
    // Reading and writing share one lock. With stored() followed by store(), the flag could change
    // in between.
    const auto lock = gMac.lockRecords();
    quint8 &flag = gMac.macRec.music[0].*field;
    flag = toggledSwitch(flag);
}

// One step from the stored value, kept at the limit it moves towards.
template<typename Field>
void step(Field MusicCh::*field, bool up, int low, int high)
{
    // Going up from 150 with a high of 150 gives qMin(151, 150), which is 150. Only the limit
    // ahead counts: a stored 10 steps up to 11, not to 20.
    const auto lock = gMac.lockRecords();
    Field &value = gMac.macRec.music[0].*field;
    value = Field(up ? qMin(value + 1, high) : qMax(value - 1, low));
}

QString tenthsText(int tenths, QChar letter)
{
    return QString::asprintf("%.1f", tenths / 10.0) + letter;
}

} // namespace

UIMNUVIRAMA::UIMNUVIRAMA(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::UIMNUVIRAMA)
{
    // The page's own sheet, which the window sets too, comes before its
    // children: set afterwards, it would restyle every one of them.
    setStyleSheet(pageStyle);
    // setupUi() also connects the on_..._clicked and on_..._currentIndexChanged slots by object
    // name. Renaming such a slot or its widget breaks the link without a compile error.
    ui->setupUi(this);
    ui->gbCon->setStyleSheet(nuviraPageFrameStyle);
    ui->gbTop->setStyleSheet(pageStyle);
    ui->sigWG_1->setChannel(0);
    ui->sigWG_2->setChannel(1);
    ui->sigWG_3->setChannel(2);
    ui->sigWG_4->setChannel(3);
    ui->lbNuviraTitle_2->hide();

    // A logo without an action.
    ui->pushButton->setAttribute(Qt::WA_TranslucentBackground);
    ui->pushButton->setIconSize(QSize(126, 38));
    ui->pushButton->setIcon(QIcon(QStringLiteral(":/images/InputLogo.png")));
    ui->pushButton->setStyleSheet(nuviraLogoStyle);
    ui->gbInput->setStyleSheet(pageStyle);
    ui->gbNuvira->setStyleSheet(pageStyle);
    ui->inputMixL->setSide(0);
    ui->inputMixR->setSide(1);
    ui->lbNuviraTitle_2->setStyleSheet(nuviraLogoStyle);
    for (QWidget *box : {ui->gbSig, ui->gbNVDLC, ui->gbDLCNV, ui->gbInputMixerItem, ui->gbCar})
        box->setStyleSheet(pageStyle);

    // The position in strips() becomes the channel number here, and selectStrip() uses the channel
    // as a position again, so the two must stay in step.
    const auto all = strips();
    for (int ch = 0; ch < int(all.size()); ++ch) {
        all[size_t(ch)]->setChannel(ch);
        connect(all[size_t(ch)], &UIInputMixerItem::sendNuviraItem_singals_Update, this,
                &UIMNUVIRAMA::RecOutItem_singals_Update);
    }

    // The car with its speaker marks on top; neither has an action.
    ui->lbBg->setPixmap(QPixmap(QStringLiteral(":images/nuvira_car.png")));
    ui->lbBg->setScaledContents(true);
    ui->lbBg->setStyleSheet(clearStyle);
    ui->lbBg->lower();
    const QIcon speakerMark(QStringLiteral(":images/nuvira_car_spkl.png"));
    for (QPushButton *speaker : {ui->btnSPK_1, ui->btnSPK_2, ui->btnSPK_3, ui->btnSPK_4, ui->btnSPK_5, ui->btnSPK_6,
                                 ui->btnSPK_7}) {
        speaker->setStyleSheet(clearStyle);
        speaker->setIcon(speakerMark);
    }

    ui->cbNuviraEff->setStyleSheet(nuviraEffectListStyle);
    for (QLineEdit *edit : {ui->leSubFreq, ui->leSubDepth, ui->leSubStr}) {
        edit->setStyleSheet(nuviraEditStyle);
        edit->setContextMenuPolicy(Qt::NoContextMenu);
    }
    connect(ui->leSubFreq, &QLineEdit::returnPressed, this, &UIMNUVIRAMA::leSubFreq_returnPress);
    connect(ui->leSubDepth, &QLineEdit::returnPressed, this, &UIMNUVIRAMA::leSubDepth_returnPress);
    connect(ui->leSubStr, &QLineEdit::returnPressed, this, &UIMNUVIRAMA::leSubStr_returnPress);
    connect(ui->leSubFreq, &QLineEdit::textChanged, this, &UIMNUVIRAMA::leSubFreq_textChanged);
    connect(ui->leSubDepth, &QLineEdit::textChanged, this, &UIMNUVIRAMA::leSubDepth_textChanged);
    connect(ui->leSubStr, &QLineEdit::textChanged, this, &UIMNUVIRAMA::leSubStr_textChanged);
    // H and z are allowed because showSubFreq() puts the unit into the text. QLineEdit sends
    // returnPressed only for text its validator accepts, so an empty edit does not commit through
    // Return.
    ui->leSubFreq->setValidator(new QRegExpValidator(QRegExp(QStringLiteral("[Hz0-9]+$")), this));
    auto *decimals = new QRegExpValidator(QRegExp(QStringLiteral("[.0-9]+$")), this);
    ui->leSubDepth->setValidator(decimals);
    ui->leSubStr->setValidator(decimals);
    // Room for the longest value in range with its unit: "150Hz" takes 5 characters, "3.0D" and
    // "3.0T" take 4.
    ui->leSubFreq->setMaxLength(5);
    ui->leSubDepth->setMaxLength(4);
    ui->leSubStr->setMaxLength(4);
    for (QLineEdit *edit : {ui->leSubFreq, ui->leSubDepth, ui->leSubStr})
        edit->installEventFilter(this);

    switchOffIcon = QIcon(QStringLiteral(":/images/switch1_normal.png"));
    switchOnIcon = QIcon(QStringLiteral(":/images/switch1_press.png"));
    const QIcon arrow(QStringLiteral(":images/dir.png"));
    ui->btnSubSW->setStyleSheet(clearStyle);
    for (QPushButton *direction : {ui->btnDir_1, ui->btnDir_2, ui->btnDir_3}) {
        direction->setStyleSheet(clearStyle);
        direction->setIcon(arrow);
    }
    const QFont titleFont = yaHeiFont(13);
    for (QLabel *title : {ui->lbEQTitle, ui->lbNuviraTitle, ui->lbNuviraEffTitle})
        title->setFont(titleFont);
    settleStyledLayout(this);
}

UIMNUVIRAMA::~UIMNUVIRAMA()
{
    delete ui;
}

std::array<UIInputMixerItem *, 7> UIMNUVIRAMA::strips() const
{
    return {ui->lyCH1, ui->lyCH2, ui->lyCH3, ui->lyCH4, ui->lyCH5, ui->lyCH6, ui->lyCH7};
}

// ---------------------------------------------------------------- refresh

void UIMNUVIRAMA::flashPage()
{
    for (UIEQSigLevel *bar : {ui->sigWG_1, ui->sigWG_2, ui->sigWG_3, ui->sigWG_4})
        bar->refresh();
    ui->inputMixL->refresh();
    ui->inputMixR->refresh();
    refreshStrips();
    showSubSwitch();
    showStrength();
    showSubFreq();
    showSubDepth();
    showSubStr();
    // A stored effect the list has no entry for shows none and stays.
    showIndex(ui->cbNuviraEff, stored(&MusicCh::nuviraEff));
    // The values above are shown on each call, the captions only after a change of language.
    // shownLanguage starts at 255, so the first call translates unless that is the current
    // language number.
    if (gMac.var.language == shownLanguage)
        return;
    shownLanguage = gMac.var.language;
    translateTexts();
}

// The text of the strength button is absent here because showStrength() translates it on each
// refresh.
void UIMNUVIRAMA::translateTexts()
{
    ui->lbEQTitle->setText(translateText("等响度配置"));
    ui->lbNuviraTitle->setText(translateText("星穹环响配置"));
    ui->lbNuviraTitle_2->setText(translateText("星穹环响处理器"));
    ui->lbNuviraEffTitle->setText(translateText("星穹环响音效"));
    ui->lbNuviraStrTitle->setText(translateText("星穹环响强度"));
    ui->lbSubSWTitle->setText(translateText("超低音开关"));
    ui->lbSubFreqTitle->setText(translateText("超低音频率"));
    ui->lbSubDepthTitle->setText(translateText("超低音深度"));
    ui->lbSubStrTitle->setText(translateText("超低音强度"));
    // Translated in place: refilling the list would change its index.
    for (int i = 0; i < ui->cbNuviraEff->count() && i < int(std::size(effectNames)); ++i)
        ui->cbNuviraEff->setItemText(i, translateText(effectNames[i]));
}

void UIMNUVIRAMA::refreshStrips()
{
    for (UIInputMixerItem *strip : strips())
        strip->refresh();
    selectCurrentStrip();
}

// ---------------------------------------------------------------- strips

// Channels 0 to 6; any other selects none.
void UIMNUVIRAMA::selectStrip(int ch)
{
    const auto all = strips();
    if (ch >= 0 && ch < int(all.size()))
        all[size_t(ch)]->setSelected(true);
}

// Each strip is set once to its look: the current one is not dressed as
// unselected first and restyled back on every refresh.
void UIMNUVIRAMA::selectCurrentStrip()
{
    // With 2 as the current channel, strips 0, 1 and 3 to 6 are deselected first and strip 2 is
    // selected last. With 9, all seven end up deselected.
    const int current = gMac.var.curNuviraCh;
    const auto all = strips();
    for (int ch = 0; ch < int(all.size()); ++ch) {
        if (ch != current)
            all[size_t(ch)]->setSelected(false);
    }
    selectStrip(current);
}

void UIMNUVIRAMA::RecOutItem_singals_Update(int signalsType, int ch)
{
    // Any report makes its channel current, but the highlight follows at once only for
    // channelWorkedIn; otherwise the next refreshStrips() moves it.
    gMac.var.curNuviraCh = quint16(ch);
    if (signalsType == UIInputMixerItem::channelWorkedIn)
        selectCurrentStrip();
}

// ---------------------------------------------------------------- effect and switches

void UIMNUVIRAMA::on_cbNuviraEff_currentIndexChanged(int index)
{
    // QComboBox uses -1 for no entry, as when the stored effect is not in the list. Storing it
    // would overwrite that effect.
    if (index < 0)
        return;
    // The list has already switched to the new entry by now, so a blocked change must be taken
    // back to the stored effect.
    if (pageInputBlocked()) {
        showIndex(ui->cbNuviraEff, stored(&MusicCh::nuviraEff));
        return;
    }
    store(&MusicCh::nuviraEff, index);
}

void UIMNUVIRAMA::on_btnNuviraStr_clicked()
{
    if (pageInputBlocked())
        return;
    toggle(&MusicCh::nuviraStr);
    showStrength();
}

void UIMNUVIRAMA::showStrength()
{
    const bool strong = stored(&MusicCh::nuviraStr) != 0;
    showStyle(ui->btnNuviraStr, strong ? nuviraStrongStyle : nuviraWeakStyle);
    ui->btnNuviraStr->setText(strong ? translateText("强") : translateText("弱"));
}

void UIMNUVIRAMA::on_btnSubSW_clicked()
{
    if (pageInputBlocked())
        return;
    toggle(&MusicCh::subSW);
    showSubSwitch();
}

void UIMNUVIRAMA::showSubSwitch()
{
    showIcon(ui->btnSubSW, stored(&MusicCh::subSW) != 0 ? switchOnIcon : switchOffIcon);
}

// ---------------------------------------------------------------- subwoofer fields

void UIMNUVIRAMA::showSubFreq()
{
    showText(ui->leSubFreq, QString::asprintf("%dHz", stored(&MusicCh::subFreq)));
}

void UIMNUVIRAMA::showSubDepth()
{
    showText(ui->leSubDepth, tenthsText(stored(&MusicCh::subDepth), QLatin1Char('D')));
}

void UIMNUVIRAMA::showSubStr()
{
    showText(ui->leSubStr, tenthsText(stored(&MusicCh::subStr), QLatin1Char('T')));
}

void UIMNUVIRAMA::stepSubFreq(bool up)
{
    step(&MusicCh::subFreq, up, subFreqMin, subFreqMax);
    showSubFreq();
}

void UIMNUVIRAMA::stepSubDepth(bool up)
{
    step(&MusicCh::subDepth, up, tenthsMin, tenthsMax);
    showSubDepth();
}

void UIMNUVIRAMA::stepSubStr(bool up)
{
    step(&MusicCh::subStr, up, tenthsMin, tenthsMax);
    showSubStr();
}

void UIMNUVIRAMA::stepSubField(int field, bool up)
{
    // The SubField numbers double as positions in the arrays of eventFilter(), so the enum and
    // both arrays must keep the same order.
    switch (field) {
    case SubFrequency:
        stepSubFreq(up);
        break;
    case SubDepth:
        stepSubDepth(up);
        break;
    case SubStrength:
        stepSubStr(up);
        break;
    default:
        break;
    }
}

void UIMNUVIRAMA::leSubFreq_textChanged(const QString &)
{
    // This page only sets the flag; eventFilter() hands it to commitIfEdited().
    freqEdited = true;
}

void UIMNUVIRAMA::leSubDepth_textChanged(const QString &)
{
    depthEdited = true;
}

void UIMNUVIRAMA::leSubStr_textChanged(const QString &)
{
    strEdited = true;
}

void UIMNUVIRAMA::leSubFreq_returnPress()
{
    bool isNumber = false;
    const int typed = numberCharacters(ui->leSubFreq->text()).toInt(&isNumber, 10);
    if (isNumber && !pageInputBlocked())
        store(&MusicCh::subFreq, qBound(subFreqMin, typed, subFreqMax));
    // Runs even if nothing was stored, so a refused entry gives way to the stored value and an
    // entry of 300 turns into 150Hz.
    showSubFreq();
}

// Depth and strength are typed as decimals and kept in tenths; digits after
// the first decimal are dropped.
void UIMNUVIRAMA::commitTenths(QLineEdit *edit, quint8 MusicCh::*field)
{
    bool isNumber = false;
    // "1.57" gives 15.7, cut to 15 and shown as 1.5. "5" gives 50 and is held at 30; "0" is raised
    // to 1. The clamp comes before the cast to int, so the stored number fits the quint8.
    const double typed = numberCharacters(edit->text()).toDouble(&isNumber);
    if (isNumber && !pageInputBlocked())
        store(field, int(qBound<double>(tenthsMin, std::trunc(typed * 10), tenthsMax)));
}

void UIMNUVIRAMA::leSubDepth_returnPress()
{
    commitTenths(ui->leSubDepth, &MusicCh::subDepth);
    showSubDepth();
}

void UIMNUVIRAMA::leSubStr_returnPress()
{
    commitTenths(ui->leSubStr, &MusicCh::subStr);
    showSubStr();
}

// ---------------------------------------------------------------- mouse and keys

bool UIMNUVIRAMA::eventFilter(QObject *watched, QEvent *event)
{
    const std::array<QLineEdit *, 3> fields = {ui->leSubFreq, ui->leSubDepth, ui->leSubStr};
    const auto found = std::find(fields.begin(), fields.end(), watched);
    if (found == fields.end())
        return QWidget::eventFilter(watched, event);
    const int field = int(found - fields.begin());

    bool *const edited[] = {&freqEdited, &depthEdited, &strEdited};
    routeValueEditEvent(
        event,
        [&] {
            // The wheel steps this field from now on; before the first press it steps the
            // frequency.
            wheelTarget = field;
            selectAllAfterPress(*found);
        },
        [&](int key) {
            // Left and Down lower the value by one step, Right and Up raise it: 1 Hz for the
            // frequency, 0.1 for the others.
            if (key == Qt::Key_Left || key == Qt::Key_Down)
                stepSubField(field, false);
            else if (key == Qt::Key_Right || key == Qt::Key_Up)
                stepSubField(field, true);
        },
        [&] {
            // Runs the same code as Return, so text typed but not confirmed is clamped, stored and
            // shown again by the same rules.
            commitIfEdited(*edited[field], [&] {
                if (field == SubFrequency)
                    leSubFreq_returnPress();
                else if (field == SubDepth)
                    leSubDepth_returnPress();
                else
                    leSubStr_returnPress();
            });
        });
    // The base filter returns false, so the edit still handles the event itself after the
    // callbacks.
    return QWidget::eventFilter(watched, event);
}

void UIMNUVIRAMA::wheelEvent(QWheelEvent *event)
{
    // Accepted even if no step follows, so that the event does not go on to the parent widget.
    event->accept();
    if (ctrlHeld(event) || pageInputBlocked())
        return;
    stepSubField(wheelTarget, wheelStepsUp(event));
}

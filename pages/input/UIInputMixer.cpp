/*
 * Shows and edits the levels that music channel 0 takes from its inputs, for the one side chosen
 * by setSide. The record in gMac is the source: value and setValue reach it under the record lock,
 * and showValue paints a level as text and switch icon. Typing just raises a flag in edited;
 * Return or the loss of focus then commits the text. The wheel and the Up and Down keys step the
 * input named by selected, which presses, switches, commits and the Left and Right keys set.
 */
#include "UIInputMixer.h"
#include "ui_UIInputMixer.h"

#include "InputEditing.h"

#include "screenkit/ItemKeyboard.h"
#include "screenkit/LanguagePairs.h"
#include "screenkit/PageInput.h"
#include "screenkit/Styles.h"

#include "device/MacData.h"
#include "device/MixLevels.h"

#include <QKeyEvent>
#include <QRegExpValidator>
#include <QWheelEvent>

namespace {

// First index is the side, second the input. The texts of the hidden inputs 6 to 8 must stay in
// the table, or the captions of 9 and 10 would slip out of place.
const char *const captions[2][UIInputMixer::inputCount] = {
    {langText("高电平1"), langText("高电平3"), langText("高电平5"), langText("高电平7"), langText("高电平9"),
     langText("高电平11/低电平左"), langText("高电平13"), langText("高电平15"), langText("低电平左"),
     langText("蓝牙/OTG左"), langText("数字左")},
    {langText("高电平2"), langText("高电平4"), langText("高电平6"), langText("高电平8"), langText("高电平10"),
     langText("高电平12/低电平右"), langText("高电平14"), langText("高电平16"), langText("低电平右"),
     langText("蓝牙/OTG右"), langText("数字右")},
};

// Inputs 6, 7 and 8 have bytes but no place on the page.
bool isHiddenInput(int i)
{
    return i >= 6 && i <= 8;
}

// Guards the index in value, setValue, showValue and setSelected. markEdited and commitValue index
// without it and rely on callers passing 0 to 10.
bool isInput(int i)
{
    return i >= 0 && i < UIInputMixer::inputCount;
}

// Left and Right visit the shown inputs 0, 1, 2, 3, 4, 5, 9, 10 in a ring.
int leftOf(int i)
{
    // These are the inputs whose plain left neighbour is hidden: 9 goes to 5, not 8. Otherwise 10
    // goes to 9, and 0 wraps to 10.
    if (i >= 7 && i <= 9)
        return 5;
    return i - 1 < 0 ? UIInputMixer::inputCount - 1 : i - 1;
}

int rightOf(int i)
{
    // Mirror of leftOf: 5 jumps over the hidden inputs to 9, 8 reaches 9 by the plain step below,
    // and 10 wraps to 0. Both functions must change together with isHiddenInput.
    if (i >= 5 && i <= 7)
        return 9;
    return i + 1 >= UIInputMixer::inputCount ? 0 : i + 1;
}

} // namespace

UIInputMixer::UIInputMixer(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::UIInputMixer)
{
    ui->setupUi(this);
    ui->gbCon->setStyleSheet(inputPanelStyle);
    for (int i = 0; i < inputCount; ++i) {
        if (isHiddenInput(i)) {
            captionLabels()[i]->hide();
            cells()[i]->hide();
        }
    }

    levelOffIcon = QIcon(QStringLiteral(":/images/switch_normal.png"));
    levelOnIcon = QIcon(QStringLiteral(":/images/switch_press.png"));
    // Three digits still allow 999, so the validator does not keep the level in range; that is
    // left to typedMixLevel at commit.
    auto *digits = new QRegExpValidator(QRegExp(QStringLiteral("[0-9]+$")), this);
    for (QLineEdit *edit : edits()) {
        edit->setFrame(false);
        edit->setContextMenuPolicy(Qt::NoContextMenu);
        edit->setStyleSheet(clearStyle);
        edit->setMaxLength(3);
        edit->setValidator(digits);
        edit->installEventFilter(this);
    }
    for (QPushButton *button : switches()) {
        button->setStyleSheet(clearStyle);
        button->setIcon(levelOffIcon);
        button->setIconSize(QSize(24, 24));
    }

    using Changed = void (UIInputMixer::*)(const QString &);
    using Pressed = void (UIInputMixer::*)();
    // Entry i must be the slot of input i, since the loop below pairs both tables with edits() by
    // index. The slot numbers start at 1, so leVal_1 is input 0.
    const Changed changed[inputCount] = {
        &UIInputMixer::leVal_1_textChanged, &UIInputMixer::leVal_2_textChanged, &UIInputMixer::leVal_3_textChanged,
        &UIInputMixer::leVal_4_textChanged, &UIInputMixer::leVal_5_textChanged, &UIInputMixer::leVal_6_textChanged,
        &UIInputMixer::leVal_7_textChanged, &UIInputMixer::leVal_8_textChanged, &UIInputMixer::leVal_9_textChanged,
        &UIInputMixer::leVal_10_textChanged, &UIInputMixer::leVal_11_textChanged,
    };
    const Pressed pressed[inputCount] = {
        &UIInputMixer::leVal_1_returnPress, &UIInputMixer::leVal_2_returnPress, &UIInputMixer::leVal_3_returnPress,
        &UIInputMixer::leVal_4_returnPress, &UIInputMixer::leVal_5_returnPress, &UIInputMixer::leVal_6_returnPress,
        &UIInputMixer::leVal_7_returnPress, &UIInputMixer::leVal_8_returnPress, &UIInputMixer::leVal_9_returnPress,
        &UIInputMixer::leVal_10_returnPress, &UIInputMixer::leVal_11_returnPress,
    };
    for (int i = 0; i < inputCount; ++i) {
        connect(edits()[i], &QLineEdit::returnPressed, this, pressed[i]);
        connect(edits()[i], &QLineEdit::textChanged, this, changed[i]);
    }

    for (QGroupBox *cell : cells())
        cell->setStyleSheet(inputMixerCellStyle);
    edited.fill(false);
    const QFont captionFont = yaHeiFont(gMac.var.fontPixelSize);
    for (QLabel *caption : captionLabels())
        caption->setFont(captionFont);
}

UIInputMixer::~UIInputMixer()
{
    // ui holds just the pointers to the widgets; the widgets themselves are children of this one
    // and go with it.
    delete ui;
}

// This and the next three accessors list the form's widgets in the same order, so one index finds
// the caption, cell, edit and switch of the same input. Form number n is index n - 1.
std::array<QLabel *, UIInputMixer::inputCount> UIInputMixer::captionLabels() const
{
    return {ui->lbMixer_1, ui->lbMixer_2, ui->lbMixer_3, ui->lbMixer_4, ui->lbMixer_5, ui->lbMixer_6,
            ui->lbMixer_7, ui->lbMixer_8, ui->lbMixer_9, ui->lbMixer_10, ui->lbMixer_11};
}

std::array<QGroupBox *, UIInputMixer::inputCount> UIInputMixer::cells() const
{
    return {ui->gbM_1, ui->gbM_2, ui->gbM_3, ui->gbM_4, ui->gbM_5, ui->gbM_6,
            ui->gbM_7, ui->gbM_8, ui->gbM_9, ui->gbM_10, ui->gbM_11};
}

std::array<QLineEdit *, UIInputMixer::inputCount> UIInputMixer::edits() const
{
    return {ui->leVal_1, ui->leVal_2, ui->leVal_3, ui->leVal_4, ui->leVal_5, ui->leVal_6,
            ui->leVal_7, ui->leVal_8, ui->leVal_9, ui->leVal_10, ui->leVal_11};
}

std::array<QPushButton *, UIInputMixer::inputCount> UIInputMixer::switches() const
{
    return {ui->btnSW_1, ui->btnSW_2, ui->btnSW_3, ui->btnSW_4, ui->btnSW_5, ui->btnSW_6,
            ui->btnSW_7, ui->btnSW_8, ui->btnSW_9, ui->btnSW_10, ui->btnSW_11};
}

// Finds the input by comparing pointers. The result -1 tells eventFilter that the object is not a
// level edit.
int UIInputMixer::inputOf(const QObject *edit) const
{
    const auto all = edits();
    for (int i = 0; i < inputCount; ++i) {
        if (all[i] == edit)
            return i;
    }
    return -1;
}

// ---------------------------------------------------------------- record

int UIInputMixer::value(int i) const
{
    if (!isInput(i) || (side != 0 && side != 1))
        return 0;
    // The lock lives until the byte has been copied into the returned int, so the caller holds a
    // plain number and no lock.
    const auto lock = gMac.lockRecords();
    const MusicCh &music = gMac.macRec.music[0];
    return side == 0 ? music.mixL(i) : music.mixR(i);
}

void UIInputMixer::setValue(int i, int level)
{
    // A bad index or side drops the write silently. The cast below keeps the low eight bits, so
    // level must already fit: 300 would be stored as 44.
    if (!isInput(i) || (side != 0 && side != 1))
        return;
    const auto lock = gMac.lockRecords();
    MusicCh &music = gMac.macRec.music[0];
    (side == 0 ? music.mixL(i) : music.mixR(i)) = quint8(level);
}

// ---------------------------------------------------------------- showing

void UIInputMixer::setSide(int newSide)
{
    // The side must be set before refresh, because value picks the left or right byte by it.
    side = newSide;
    refresh();
}

void UIInputMixer::refresh()
{
    // The keyboard is taken only from this mixer's own edits: the page
    // refreshes both mixers, and either would pull it from where the user
    // typed.
    if (itemWithKeyboard(this) == this)
        setSelected(selected);
    else
        showSelected(selected);
    // Hidden inputs are filled too. value takes the lock anew for each input, so the levels are
    // not one snapshot of the record.
    for (int i = 0; i < inputCount; ++i)
        showValue(i, value(i));
    // The levels above are shown on each call, while the captions are translated again just when
    // the language has changed since they were last set.
    if (gMac.var.language == shownLanguage)
        return;
    shownLanguage = gMac.var.language;
    if (side != 0 && side != 1)
        return;
    const auto labels = captionLabels();
    for (int i = 0; i < inputCount; ++i) {
        labels[i]->setText(translateText(captions[side][i]));
        showStyle(labels[i], inputCaptionStyle);
    }
}

void UIInputMixer::showValue(int i, int level)
{
    if (!isInput(i))
        return;
    // The switch has no state of its own: its icon follows from the level, on for any value but 0.
    // Text and icon therefore have to be set together here.
    showText(edits()[i], QString::number(level));
    showIcon(switches()[i], level != 0 ? levelOnIcon : levelOffIcon);
}

// An index outside the inputs leaves no cell highlighted.
void UIInputMixer::showSelected(int i)
{
    const auto all = cells();
    for (int k = 0; k < inputCount; ++k)
        showStyle(all[k], k == i ? inputMixerCellSelectedStyle : inputMixerCellStyle);
}

void UIInputMixer::setSelected(int i)
{
    // The member selected is not touched here. Moving the focus sends FocusOut to the edit that
    // had it, so text typed there can be committed from inside this call.
    showSelected(i);
    // The cell hands the focus on to its edit.
    if (isInput(i))
        edits()[i]->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------- edits

void UIInputMixer::markEdited(int i)
{
    // No range check: the slots pass 0 to 10, and the array has room for 16.
    edited[size_t(i)] = true;
}

void UIInputMixer::commitValue(int i)
{
    const QString text = edits()[i]->text();
    selected = i;
    // Text that gives no level, or a page whose input is blocked, leaves the record as it was.
    // Showing the stored level afterwards then replaces the rejected text.
    const auto typed = typedMixLevel(numberCharacters(text));
    if (typed && !pageInputBlocked())
        setValue(i, *typed);
    showValue(i, value(i));
}

void UIInputMixer::toggleInput(int i)
{
    if (pageInputBlocked())
        return;
    selected = i;
    setSelected(i);
    // The old level is not remembered: an input at 35 goes to 0 on the first click and to
    // maxMixLevel on the second, not back to 35.
    const int level = value(i) == 0 ? maxMixLevel : 0;
    setValue(i, level);
    showValue(i, level);
}

// A stored level above 100 steps from itself down, and up to 100.
void UIInputMixer::stepValue(bool up)
{
    // Reads and writes by selected, so the wheel steps the selected input and not the one under
    // the pointer.
    const int level = value(selected);
    const int stepped = steppedMixLevel(level, up);
    setValue(selected, stepped);
    showValue(selected, stepped);
}

void UIInputMixer::selectNeighbour(int key)
{
    // Any key other than Left counts as Right; eventFilter passes just these two.
    selected = key == Qt::Key_Left ? leftOf(selected) : rightOf(selected);
    setSelected(selected);
}

// The filter sees the events before the edit does. Each path ends in the base class, which returns
// false, so the edit still handles the event itself afterwards.
bool UIInputMixer::eventFilter(QObject *watched, QEvent *event)
{
    const int i = inputOf(watched);
    if (i < 0)
        return QWidget::eventFilter(watched, event);

    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (pageInputBlocked())
            break;
        selected = i;
        setSelected(i);
        // The edit handles the press after this filter and places its cursor then, which would
        // undo a selection made directly here.
        selectAllAfterPress(edits()[i]);
        break;
    case QEvent::FocusOut:
        // Without the flag, merely passing through an edit would write its text over a level that
        // may have changed in the record since it was shown.
        if (edited[size_t(i)]) {
            edited[size_t(i)] = false;
            commitValue(i);
        }
        break;
    case QEvent::KeyPress: {
        if (pageInputBlocked())
            break;
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Left || key == Qt::Key_Right)
            selectNeighbour(key);
        else if (key == Qt::Key_Up || key == Qt::Key_Down)
            stepValue(key == Qt::Key_Up);
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void UIInputMixer::wheelEvent(QWheelEvent *event)
{
    // Accepted even when nothing is stepped, so that the event does not travel on to the parent
    // widget and scroll or step something there.
    event->accept();
    if (ctrlHeld(event) || pageInputBlocked())
        return;
    stepValue(wheelStepsUp(event));
}

// ---------------------------------------------------------------- slots

void UIInputMixer::leVal_1_textChanged(const QString &) { markEdited(0); }
// textChanged also fires when a program sets the text, unlike textEdited, so a raised flag does
// not prove that the user typed.
void UIInputMixer::leVal_2_textChanged(const QString &) { markEdited(1); }
void UIInputMixer::leVal_3_textChanged(const QString &) { markEdited(2); }
void UIInputMixer::leVal_4_textChanged(const QString &) { markEdited(3); }
void UIInputMixer::leVal_5_textChanged(const QString &) { markEdited(4); }
void UIInputMixer::leVal_6_textChanged(const QString &) { markEdited(5); }
void UIInputMixer::leVal_7_textChanged(const QString &) { markEdited(6); }
void UIInputMixer::leVal_8_textChanged(const QString &) { markEdited(7); }
void UIInputMixer::leVal_9_textChanged(const QString &) { markEdited(8); }
void UIInputMixer::leVal_10_textChanged(const QString &) { markEdited(9); }
void UIInputMixer::leVal_11_textChanged(const QString &) { markEdited(10); }

// QLineEdit emits returnPressed just for text its validator accepts, so Return in an empty edit
// does not get here. The focus-out path has no such check.
void UIInputMixer::leVal_1_returnPress() { commitValue(0); }
void UIInputMixer::leVal_2_returnPress() { commitValue(1); }
void UIInputMixer::leVal_3_returnPress() { commitValue(2); }
void UIInputMixer::leVal_4_returnPress() { commitValue(3); }
void UIInputMixer::leVal_5_returnPress() { commitValue(4); }
void UIInputMixer::leVal_6_returnPress() { commitValue(5); }
void UIInputMixer::leVal_7_returnPress() { commitValue(6); }
void UIInputMixer::leVal_8_returnPress() { commitValue(7); }
void UIInputMixer::leVal_9_returnPress() { commitValue(8); }
void UIInputMixer::leVal_10_returnPress() { commitValue(9); }
void UIInputMixer::leVal_11_returnPress() { commitValue(10); }

// These slots have no connect call: setupUi connects them by name, so a renamed button or slot
// stops working without a compile error.
void UIInputMixer::on_btnSW_1_clicked() { toggleInput(0); }
void UIInputMixer::on_btnSW_2_clicked() { toggleInput(1); }
void UIInputMixer::on_btnSW_3_clicked() { toggleInput(2); }
void UIInputMixer::on_btnSW_4_clicked() { toggleInput(3); }
void UIInputMixer::on_btnSW_5_clicked() { toggleInput(4); }
void UIInputMixer::on_btnSW_6_clicked() { toggleInput(5); }
void UIInputMixer::on_btnSW_7_clicked() { toggleInput(6); }
void UIInputMixer::on_btnSW_8_clicked() { toggleInput(7); }
void UIInputMixer::on_btnSW_9_clicked() { toggleInput(8); }
void UIInputMixer::on_btnSW_10_clicked() { toggleInput(9); }
void UIInputMixer::on_btnSW_11_clicked() { toggleInput(10); }

/*
 * Shows and sets the bass and treble boost of one music source, with ten step buttons and a bypass
 * button for each side. A click runs through selectLevel, which lights the steps, stores the level
 * and styles the bypass button. refresh goes the other way and paints both sides from the stored
 * levels. The two record accessors take the lock for a single byte each and release it before any
 * painting. Level 0 is the bypass, 1 to 10 are the steps.
 */
#include "UIEQSigLevel.h"
#include "ui_UIEQSigLevel.h"

#include "InputEditing.h"

#include "screenkit/LanguagePairs.h"
#include "screenkit/PageInput.h"
#include "screenkit/Styles.h"

#include "device/BoundedLookup.h"
#include "device/MacData.h"

namespace {

// Indexed by the channel, so the order has to match that of the loud entries in the record.
const char *const sourceTitles[MusicCh::loudCount] = {
    langText("高电平"), langText("低电平"), langText("蓝牙/OTG"), langText("数字")};

} // namespace

// Sets the unlit looks only; levels and translated texts appear with the first refresh() or
// setChannel().
UIEQSigLevel::UIEQSigLevel(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::UIEQSigLevel)
{
    ui->setupUi(this);
    ui->gbCon->setStyleSheet(inputPanelStyle);
    for (Side side : {Treble, Bass}) {
        for (QPushButton *step : steps(side))
            step->setStyleSheet(boostStepStyle);
    }
    ui->btnByPassL->setStyleSheet(boostBypassStyle);
    ui->btnByPassH->setStyleSheet(boostBypassStyle);
    ui->lbSigTitle->setFont(yaHeiFont(gMac.var.fontPixelSize));
}

UIEQSigLevel::~UIEQSigLevel()
{
    delete ui;
}

void UIEQSigLevel::setChannel(int k)
{
    channel = k;
    refresh();
}

// ---------------------------------------------------------------- record

// loud k holds bass, then treble.
int UIEQSigLevel::level(Side side) const
{
    // The lock lasts until the level has been copied into the return value. boundedIndex keeps the
    // channel inside the table, and side picks the byte, so the Side values must match the
    // record's order.
    const auto lock = gMac.lockRecords();
    return gMac.macRec.music[0].loud[boundedIndex(channel, MusicCh::loudCount)][side];
}

void UIEQSigLevel::storeLevel(Side side, int n)
{
    const auto lock = gMac.lockRecords();
    // The cast keeps only the low eight bits; the click slots pass 0 to 10.
    gMac.macRec.music[0].loud[boundedIndex(channel, MusicCh::loudCount)][side] = quint8(n);
}

// ---------------------------------------------------------------- showing

UIEQSigLevel::Steps UIEQSigLevel::steps(Side side) const
{
    // Listed in step order, because showStep takes step n from index n - 1.
    if (side == Treble)
        return {ui->btnSigH_1, ui->btnSigH_2, ui->btnSigH_3, ui->btnSigH_4, ui->btnSigH_5,
                ui->btnSigH_6, ui->btnSigH_7, ui->btnSigH_8, ui->btnSigH_9, ui->btnSigH_10};
    return {ui->btnSigL_1, ui->btnSigL_2, ui->btnSigL_3, ui->btnSigL_4, ui->btnSigL_5,
            ui->btnSigL_6, ui->btnSigL_7, ui->btnSigL_8, ui->btnSigL_9, ui->btnSigL_10};
}

QPushButton *UIEQSigLevel::bypass(Side side) const
{
    return side == Treble ? ui->btnByPassH : ui->btnByPassL;
}

void UIEQSigLevel::showStep(Side side, int n, bool lit)
{
    // Level 0 and levels above 10 have no button. Step 3 is the element at index 2.
    if (n >= 1 && n <= stepCount)
        showStyle(steps(side)[size_t(n - 1)], lit ? boostStepLitStyle : boostStepStyle);
}

// Steps 1..n lit, the others not; a level above 10 lights all ten.
void UIEQSigLevel::showSteps(Side side, int n)
{
    // Goes through all ten steps, so lowering the level from 7 to 3 also puts out steps 4 to 7.
    for (int step = 1; step <= stepCount; ++step)
        showStep(side, step, step <= n);
}

void UIEQSigLevel::showBypass(Side side, int n)
{
    // The lit look goes with a level other than 0, the plain look with 0.
    showStyle(bypass(side), n != 0 ? boostBypassLitStyle : boostBypassStyle);
}

// Neither checks for blocked input nor repaints the steps; selectLevel does both before calling
// it.
void UIEQSigLevel::setLevel(Side side, int n)
{
    storeLevel(side, n);
    showBypass(side, n);
}

void UIEQSigLevel::selectLevel(Side side, int n)
{
    // Checked before any painting, so a refused click leaves the lit steps in agreement with the
    // record.
    if (pageInputBlocked())
        return;
    showSteps(side, n);
    setLevel(side, n);
}

void UIEQSigLevel::showLevel(Side side)
{
    const int n = level(side);
    showSteps(side, n);
    showBypass(side, n);
}

void UIEQSigLevel::refresh()
{
    showLevel(Treble);
    showLevel(Bass);
    // The levels above are painted on each call, the texts below only after a language change.
    if (gMac.var.language == shownLanguage)
        return;
    shownLanguage = gMac.var.language;
    ui->lbSigLTitle->setText(translateText("低音增强"));
    showStyle(ui->lbSigLTitle, inputCaptionStyle);
    ui->lbSigHTitle->setText(translateText("高音增强"));
    showStyle(ui->lbSigHTitle, inputCaptionStyle);
    // The title table is read without boundedIndex, so the channel is tested here; outside the
    // range the title stays as it was.
    if (channel >= 0 && channel < MusicCh::loudCount)
        ui->lbSigTitle->setText(translateText(sourceTitles[channel]));
    ui->btnByPassL->setText(translateText("直通"));
    ui->btnByPassH->setText(translateText("直通"));
}

// ---------------------------------------------------------------- slots

void UIEQSigLevel::on_btnByPassL_clicked()
{
    // Level 0 puts out all ten bass steps, stores 0 and gives the bypass button its plain look.
    selectLevel(Bass, 0);
}

void UIEQSigLevel::on_btnByPassH_clicked()
{
    selectLevel(Treble, 0);
}

// Each slot passes the number in its button's name: button 3 lights steps 1 to 3 and stores 3 as
// the bass level. Pressing the current step again stores the same level and does not switch it
// off.
void UIEQSigLevel::on_btnSigL_1_clicked() { selectLevel(Bass, 1); }
void UIEQSigLevel::on_btnSigL_2_clicked() { selectLevel(Bass, 2); }
void UIEQSigLevel::on_btnSigL_3_clicked() { selectLevel(Bass, 3); }
void UIEQSigLevel::on_btnSigL_4_clicked() { selectLevel(Bass, 4); }
void UIEQSigLevel::on_btnSigL_5_clicked() { selectLevel(Bass, 5); }
void UIEQSigLevel::on_btnSigL_6_clicked() { selectLevel(Bass, 6); }
void UIEQSigLevel::on_btnSigL_7_clicked() { selectLevel(Bass, 7); }
void UIEQSigLevel::on_btnSigL_8_clicked() { selectLevel(Bass, 8); }
void UIEQSigLevel::on_btnSigL_9_clicked() { selectLevel(Bass, 9); }
void UIEQSigLevel::on_btnSigL_10_clicked() { selectLevel(Bass, 10); }

// The same for treble, which uses the other byte of the source's entry and leaves the bass level
// alone.
void UIEQSigLevel::on_btnSigH_1_clicked() { selectLevel(Treble, 1); }
void UIEQSigLevel::on_btnSigH_2_clicked() { selectLevel(Treble, 2); }
void UIEQSigLevel::on_btnSigH_3_clicked() { selectLevel(Treble, 3); }
void UIEQSigLevel::on_btnSigH_4_clicked() { selectLevel(Treble, 4); }
void UIEQSigLevel::on_btnSigH_5_clicked() { selectLevel(Treble, 5); }
void UIEQSigLevel::on_btnSigH_6_clicked() { selectLevel(Treble, 6); }
void UIEQSigLevel::on_btnSigH_7_clicked() { selectLevel(Treble, 7); }
void UIEQSigLevel::on_btnSigH_8_clicked() { selectLevel(Treble, 8); }
void UIEQSigLevel::on_btnSigH_9_clicked() { selectLevel(Treble, 9); }
void UIEQSigLevel::on_btnSigH_10_clicked() { selectLevel(Treble, 10); }

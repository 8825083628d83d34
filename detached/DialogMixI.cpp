/*
 * Arranges the form's mixer cells as a grid of sources and outputs and keeps their highlight and
 * captions current. The constructor collects the cells first, since placeCells and the first
 * highlight both index that array. Later a cell's sendOpt moves the highlight through recOpt,
 * while updateLanguage refreshes the cells and renews the captions when the language differs.
 */
#include "DialogMixI.h"
#include "ui_DialogMixI.h"

#include "screenkit/DialogFrame.h"
#include "screenkit/DirectChild.h"
#include "screenkit/LanguagePairs.h"
#include "screenkit/Styles.h"
#include "screenkit/StyledLayout.h"

#include "device/MacData.h"
#include "pages/mixer/UIMixItemI.h"

namespace {

const char *const rowCaptions[DialogMixI::sourceCount] = {
    langText("高电平1"), langText("高电平2"), langText("高电平3"), langText("高电平4"),
    langText("高电平5"), langText("高电平6"), langText("高电平7"), langText("高电平8"),
    langText("高电平9"), langText("高电平10"), langText("蓝牙左"), langText("蓝牙右"),
};

} // namespace

DialogMixI::DialogMixI(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::DialogMixI)
{
    ui->setupUi(this);
    for (int r = 1; r <= sourceCount; ++r) {
        rowButtons[r - 1] = directChild<QPushButton>(ui->gbCon, QStringLiteral("btnMCH_%1").arg(r));
        // M11_CH_1, in the row captioned "蓝牙左", lands in cells[10][0]: source first, then output.
        for (int c = 1; c <= outputCount; ++c)
            cells[r - 1][c - 1] = directChild<UIMixItemI>(ui->gbCon, QStringLiteral("M%1_CH_%2").arg(r).arg(c));
    }
    applyDialogFrame(this);
    // Return commits a cell's level; in a dialog it would also click the
    // default button, a cell's switch.
    keepReturnInFields(this);
    ui->titleBar->setTitle(translateText(QStringLiteral("合频设置")));
    ui->titleBar->setMaxButtonHidden(false);
    ui->titleBar->setMinButtonHidden(false);
    ui->gbCon->setStyleSheet(panelStyle);
    placeCells();
    // Marks output 0, source 0 from the start, before the user has touched a cell.
    recOpt(0, 0);
    settleStyledLayout(this);
}

DialogMixI::~DialogMixI()
{
    delete ui;
}

// Output by output, as the cells' own bytes lie in the record.
void DialogMixI::placeCells()
{
    for (int output = 0; output < outputCount; ++output) {
        for (int source = 0; source < sourceCount; ++source) {
            cells[source][output]->setPosition(output, source);
            connect(cells[source][output], &UIMixItemI::sendOpt, this, &DialogMixI::recOpt);
        }
    }
}

void DialogMixI::updateLanguage()
{
    // Done at each call, whatever the language, because the levels may have changed without it.
    for (const auto &row : cells) {
        for (UIMixItemI *cell : row)
            cell->refresh();
    }
    if (gMac.var.language == shownLanguage)
        return;
    shownLanguage = gMac.var.language;
    showCaptions();
}

void DialogMixI::showCaptions()
{
    for (int r = 0; r < sourceCount; ++r)
        rowButtons[r]->setText(translateText(QString::fromUtf8(rowCaptions[r])));
    ui->titleBar->setTitle(translateText(QStringLiteral("合频设置")));
}

void DialogMixI::recOpt(int cch, int cid)
{
    // The cursor names a cell by output and source, the array by source and output, hence the
    // swapped indices in the callback.
    cursor.moveTo(cch, cid, [this](int output, int source, bool selected) {
        cells[source][output]->setSelected(selected);
    });
}

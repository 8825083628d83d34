/*
 * Binds the form's numbered widgets to a grid of mixing strips and keeps levels, captions and
 * highlight in step with gMac. The constructor looks the widgets up first, because placing and
 * hiding them goes through the arrays it fills. Columns are hidden once, at construction, while
 * updateLanguage works out the shown columns from OutMaxCh at each call. A strip's sendOpt leads
 * to recOpt, which moves the highlight; a preset button sets levels and then has updateLanguage
 * show them.
 */
#include "DialogMixCh.h"
#include "ui_DialogMixCh.h"

#include "UIMixChItem.h"

#include "screenkit/DirectChild.h"
#include "screenkit/LanguagePairs.h"
#include "screenkit/PageInput.h"
#include "screenkit/Styles.h"

#include "device/MacData.h"
#include "device/MixLevels.h"

namespace {

const char *const rowCaptions[DialogMixCh::inputCount] = {
    langText("高电平1"), langText("高电平2"), langText("高电平3"), langText("高电平4"), langText("低电平左"),
    langText("低电平右"), langText("蓝牙左"),  langText("蓝牙右"),  langText("播放器左"), langText("播放器右"),
};

constexpr int presetOff = 0;
constexpr int presetFull = 100;

// The columns by OutMaxCh: {outputs in use at most, the first and last
// output hidden then}. Each test stands on its own.
struct HiddenColumns
{
    int outputsAtMost;
    int first;
    int last;
};
// With OutMaxCh 8 the first entry does not apply (8 > 7) but the other three do, so outputs 8 to
// 15 hide. Keep the limits ascending and the ranges adjoining: shownOutputs stops at the first
// entry that applies.
constexpr HiddenColumns hiddenColumns[] = {{7, 6, 7}, {9, 8, 9}, {11, 10, 11}, {15, 12, 15}};

} // namespace

DialogMixCh::DialogMixCh(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::DialogMixCh)
{
    ui->setupUi(this);
    for (int r = 1; r <= inputCount; ++r) {
        rowButtons[r - 1] = directChild<QPushButton>(this, QStringLiteral("btnMCH_%1").arg(r));
        for (int c = 1; c <= outputCount; ++c) {
            // M3_CH_5 lands in strips[2][4]: the array takes the input first, while setPosition
            // and recOpt take the output first.
            strips[r - 1][c - 1] =
                directChild<UIMixChItem>(ui->scrollAreaWidgetContents, QStringLiteral("M%1_CH_%2").arg(r).arg(c));
        }
    }
    for (int c = 1; c <= outputCount; ++c)
        columnLabels[c - 1] = directChild<QLabel>(ui->scrollAreaWidgetContents, QStringLiteral("lbch_%1").arg(c));

    setWindowTitle(translateText(QStringLiteral("合频设置")));
    setWindowFlags(Qt::Dialog);
    setFixedSize(size());
    ui->btnA->setStyleSheet(outSettingsChosenStyle);
    ui->btnN->setStyleSheet(outSettingsPlainStyle);
    ui->scrollArea->setStyleSheet(clearStyle);
    placeStrips();
    hideColumns();
    // Return commits a strip's level; it must never press a preset.
    for (QPushButton *preset : {ui->btnA, ui->btnN}) {
        preset->setAutoDefault(false);
        preset->setDefault(false);
    }
}

DialogMixCh::~DialogMixCh()
{
    delete ui;
}

// Output by output, as the strips' bytes lie in the record; each shows its
// byte at once, the hidden ones too.
void DialogMixCh::placeStrips()
{
    for (int output = 0; output < outputCount; ++output) {
        for (int input = 0; input < inputCount; ++input) {
            strips[input][output]->setPosition(output, input);
            connect(strips[input][output], &UIMixChItem::sendOpt, this, &DialogMixCh::recOpt);
        }
    }
}

void DialogMixCh::hideColumns()
{
    const int outputs = gMac.OutMaxCh;
    for (const HiddenColumns &columns : hiddenColumns) {
        if (outputs > columns.outputsAtMost)
            continue;
        for (int output = columns.first; output <= columns.last; ++output) {
            for (int input = 0; input < inputCount; ++input)
                strips[input][output]->hide();
            columnLabels[output]->hide();
        }
    }
}

int DialogMixCh::shownOutputs()
{
    // Starts at 6 and moves past each range whose limit is exceeded: OutMaxCh 10 passes the limits
    // 7 and 9, reaching 8 and then 10, and stops at the limit 11.
    int shown = hiddenColumns[0].first;
    for (const HiddenColumns &columns : hiddenColumns) {
        if (gMac.OutMaxCh <= columns.outputsAtMost)
            break;
        shown = columns.last + 1;
    }
    return shown;
}

void DialogMixCh::updateLanguage()
{
    const int shown = shownOutputs();
    for (int output = 0; output < shown; ++output) {
        for (int input = 0; input < inputCount; ++input)
            strips[input][output]->refresh();
    }
    // The levels are refreshed before this test, so a call in an unchanged language still shows
    // new values.
    if (gMac.var.language == shownLanguage)
        return;
    shownLanguage = gMac.var.language;
    showCaptions();
}

// The form's captions of the presets are the other way round: from here on
// btnA reads "主动输入" and btnN "被动输入".
void DialogMixCh::showCaptions()
{
    for (int r = 0; r < inputCount; ++r)
        rowButtons[r]->setText(translateText(QString::fromUtf8(rowCaptions[r])));
    ui->btnN->setText(translateText(QStringLiteral("被动输入")));
    ui->btnA->setText(translateText(QStringLiteral("主动输入")));
    setWindowTitle(translateText(QStringLiteral("合频设置")));
}

void DialogMixCh::on_btnA_clicked()
{
    applyPreset(ui->btnA, ui->btnN, presetOff);
}

void DialogMixCh::on_btnN_clicked()
{
    applyPreset(ui->btnN, ui->btnA, presetFull);
}

void DialogMixCh::applyPreset(QPushButton *chosen, QPushButton *other, int level)
{
    // Leaves before the styles change, so blocked input does not mark a preset that was never
    // applied.
    if (pageInputBlocked())
        return;
    showStyle(chosen, outSettingsChosenStyle);
    showStyle(other, outSettingsPlainStyle);
    setChannelMixPreset(level);
    updateLanguage();
}

void DialogMixCh::recOpt(int cch, int cid)
{
    cursor.moveTo(cch, cid, [this](int output, int input, bool selected) {
        strips[input][output]->setSelected(selected);
    });
}

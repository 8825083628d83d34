#include "BenchFigures.h"
#include "PagesBench.h"

#include "screenkit/Styles.h"
#include "device/FactoryData.h"
#include "device/MacData.h"
#include "pages/mixer/UIMMIX.h"
#include "pages/mixer/UIMixItemI.h"

#include <QApplication>

namespace {

constexpr int runs = 21;

// The page as the main window holds it: styled and shown, everything painted.
void showPage(UIMMIX &page)
{
    page.setStyleSheet(pageStyle);
    page.resize(1260, 900);
    page.show();
    QApplication::processEvents();
}

// Every level of every output, so that a refresh changes every cell.
void fillLevels(int level)
{
    const auto lock = gMac.lockRecords();
    for (OutputCh &output : gMac.macRec.output) {
        for (int source = 0; source < OutputCh::mixCount; ++source)
            output.setMix(source, static_cast<quint8>(level));
    }
}

} // namespace

// Apart from the first flashPage figure, the times include the repaint that
// follows, as the user waits for it.
void runMixerBenchmarks()
{
    resetMacData();
    gMac.var.fontPixelSize = 12;

    printFigure("mixer page build and first show", medianMs(runs, [] {
                    UIMMIX page;
                    page.flashPage();
                    showPage(page);
                }),
                500);

    UIMMIX page;
    page.flashPage();
    showPage(page);
    int level = 0;
    printFigure("mixer flashPage, every level changed", medianMs(runs, [&] {
                    level = level == 0 ? 57 : 0;
                    fillLevels(level);
                    page.flashPage();
                }),
                16);
    QApplication::processEvents();
    // The same with the repaint of every cell shown, which is most of it: the
    // refresh as the user waits for it, within one frame with room to spare.
    printFigure("mixer refresh with every level changed, repaint included", medianMs(runs, [&] {
                    level = level == 0 ? 57 : 0;
                    fillLevels(level);
                    page.flashPage();
                    QApplication::processEvents();
                }),
                10);
    printFigure("mixer flashPage, no level changed", medianMs(runs, [&] {
                    page.flashPage();
                    QApplication::processEvents();
                }),
                16);

    // Between two cells of other rows and columns, as a press in a cell
    // moves it: two cells, two captions and two labels change their look.
    auto *first = page.findChild<UIMixItemI *>(QStringLiteral("M2_CH_3"));
    auto *second = page.findChild<UIMixItemI *>(QStringLiteral("M20_CH_9"));
    bool toFirst = false;
    printFigure("mixer cursor move", medianMs(runs, [&] {
                    toFirst = !toFirst;
                    UIMixItemI *cell = toFirst ? first : second;
                    emit cell->sendOpt(cell->channel(), cell->source());
                    QApplication::processEvents();
                }),
                16);
}

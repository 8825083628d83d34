// Times the pages' drawing and refreshing on the offscreen platform: run by
// hand, QT_QPA_PLATFORM=offscreen build/bench/talvek_pages_bench.
#include "PagesBench.h"

#include <QApplication>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    runEqBenchmarks();
    runMixerBenchmarks();
    return 0;
}

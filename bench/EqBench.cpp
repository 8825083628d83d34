#include "BenchFigures.h"
#include "PagesBench.h"

void runEqBenchmarks()
{
}

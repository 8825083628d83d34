#pragma once

// The figures of each page, printed by talvek_pages_bench.
void runEqBenchmarks();
void runMixerBenchmarks();

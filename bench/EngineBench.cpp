#include <benchmark/benchmark.h>
#include "BrumProcessor.h"

static void BM_BandCompressorProcessSample (benchmark::State& state)
{
    BrumProcessor engine (48000.0f);
    auto* band = engine.activeBands[0];
    float x = 0.25f;
    for (auto _ : state)
    {
        float l = x, r = -x;
        band->processSample (l, r, l, r);
        benchmark::DoNotOptimize (l);
        x = -x;
    }
}
BENCHMARK (BM_BandCompressorProcessSample);

BENCHMARK_MAIN();

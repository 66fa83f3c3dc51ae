// Engine benchmarks at 48 kHz on noise. Each reports nanoseconds per stereo sample and the
// real-time factor at 48 kHz (how many times faster than real time one instance runs).
//
//   BandCompressorProcessSample  one band compressor (lookahead band 0) per stereo sample
//   ChainBandLoad                the chain's compressor work: bands 0, 1 and 2 as band passes
//                                on their band inputs, then band 0 again as the final stage
//   ProcessBlock                 the whole chain as the plug-in runs it

#include <benchmark/benchmark.h>

#include "PerSampleTimer.h"

#include "BrumProcessor.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>
#include <vector>

namespace
{
constexpr double hostRate = 48000.0;
constexpr int blockSize = 512;
constexpr int tableLength = 48000; // one second of input, long enough not to repeat per block

// Gaussian noise at about -18 dBFS RMS: loud enough that the compressors work, with a crest
// factor that crosses every region of their curves.
std::vector<float> noise (unsigned seed)
{
    std::mt19937 rng (seed);
    std::normal_distribution<float> d (0.0f, 0.125f);
    std::vector<float> v (tableLength);
    for (auto& x : v)
        x = d (rng);
    return v;
}

// The engine as the plug-in has it after preparing at 48 kHz, with Threshold at its middle
// so that the band curves compress this input (the default Threshold barely touches it).
std::unique_ptr<BrumProcessor> makeEngine()
{
    auto engine = std::make_unique<BrumProcessor> (44100.0f);
    engine->setSampleRate ((float) hostRate);
    engine->setParameter (BrumProcessor::thresholdParam, 0.5f);
    engine->snapSmoothers();
    engine->updateBandSettings();
    return engine;
}

// Low, mid and high bands of a noise channel from two one-pole low-passes (about 150 Hz and
// 3 kHz), precomputed so that only the compressors are timed.
struct BandInputs
{
    std::vector<float> low, mid, high;

    explicit BandInputs (const std::vector<float>& x)
        : low (x.size()), mid (x.size()), high (x.size())
    {
        const float a = 0.02f, b = 0.33f;
        float lp1 = 0.0f, lp2 = 0.0f;
        for (size_t n = 0; n < x.size(); ++n)
        {
            lp1 += a * (x[n] - lp1);
            lp2 += b * (x[n] - lp2);
            low[n] = lp1;
            mid[n] = lp2 - lp1;
            high[n] = x[n] - lp2;
        }
    }
};
} // namespace

static void BandCompressorProcessSample (benchmark::State& state)
{
    const auto engine = makeEngine();
    BandCompressor& band = *engine->lookaheadBands[0];
    const auto inL = noise (1), inR = noise (2);

    int offset = 0;
    const PerSampleTimer timer (state, blockSize, hostRate);
    for (auto _ : state)
    {
        for (int n = 0; n < blockSize; ++n)
        {
            float l = inL[(size_t) (offset + n)], r = inR[(size_t) (offset + n)];
            band.processSample (l, r, l, r);
            benchmark::DoNotOptimize (l);
            benchmark::DoNotOptimize (r);
        }
        offset = (offset + blockSize) % (tableLength - blockSize);
    }
}
BENCHMARK (BandCompressorProcessSample);

static void ChainBandLoad (benchmark::State& state)
{
    const auto engine = makeEngine();
    BandCompressor* const* bands = engine->activeBands;
    const BandInputs left (noise (3)), right (noise (4));
    const std::vector<float> BandInputs::*bandOf[3] = { &BandInputs::low, &BandInputs::mid, &BandInputs::high };

    int offset = 0;
    const PerSampleTimer timer (state, blockSize, hostRate);
    for (auto _ : state)
    {
        for (int n = 0; n < blockSize; ++n)
        {
            const size_t i = (size_t) (offset + n);
            float sumL = 0.0f, sumR = 0.0f;
            for (int k = 0; k < 3; ++k)
            {
                const float sideL = (left.*bandOf[k])[i], sideR = (right.*bandOf[k])[i];
                float l = sideL, r = sideR;
                bands[k]->processSample (sideL, sideR, l, r);
                benchmark::DoNotOptimize (l);
                benchmark::DoNotOptimize (r);
                sumL += sideL;
                sumR += sideR;
            }
            float yL = sumL, yR = sumR;
            bands[0]->processSample (sumL, sumR, yL, yR);
            benchmark::DoNotOptimize (yL);
            benchmark::DoNotOptimize (yR);
        }
        offset = (offset + blockSize) % (tableLength - blockSize);
    }
}
BENCHMARK (ChainBandLoad);

static void ProcessBlock (benchmark::State& state)
{
    const auto engine = makeEngine();
    const auto inL = noise (5), inR = noise (6);
    std::vector<float> left (blockSize), right (blockSize);

    int offset = 0;
    const PerSampleTimer timer (state, blockSize, hostRate);
    for (auto _ : state)
    {
        std::copy (inL.begin() + offset, inL.begin() + offset + blockSize, left.begin());
        std::copy (inR.begin() + offset, inR.begin() + offset + blockSize, right.begin());
        engine->processBlock (left.data(), right.data(), blockSize);
        benchmark::DoNotOptimize (left.data());
        benchmark::DoNotOptimize (right.data());
        benchmark::ClobberMemory();
        offset = (offset + blockSize) % (tableLength - blockSize);
    }
}
BENCHMARK (ProcessBlock);

BENCHMARK_MAIN();

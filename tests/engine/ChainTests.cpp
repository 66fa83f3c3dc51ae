#include <gtest/gtest.h>

#include "BrumProcessor.h"
#include "support/LiteralChain.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace
{
using P = BrumProcessor;

// The first prepareToPlay of the plug-in: rate, then the smoothers snapped.
std::unique_ptr<BrumProcessor> makeEngine (float rate)
{
    auto e = std::make_unique<BrumProcessor> (44100.0f);
    e->setSampleRate (rate);
    e->snapSmoothers();
    return e;
}

bool sameBits (float a, float b) { return std::memcmp (&a, &b, sizeof (float)) == 0; }

std::vector<float> noise (int n, float level, unsigned seed)
{
    std::mt19937 rng (seed);
    std::uniform_real_distribution<float> d (-level, level);
    std::vector<float> v ((size_t) n);
    for (auto& x : v) x = d (rng);
    return v;
}

// Runs the engine's chain and the literal chain side by side on the same input and the same
// parameter changes, block by block, and requires every output, meter and ring to agree.
void expectIdenticalToLiteral (float rate, bool stereo, unsigned seed)
{
    auto fast = makeEngine (rate);
    auto slow = makeEngine (rate);
    std::mt19937 rng (seed);
    std::uniform_real_distribution<float> unit (0.0f, 1.0f);

    const int blockSize = 480;
    for (int block = 0; block < 60; ++block)
    {
        // Every few blocks some parameters move, switches included.
        if (block % 4 == 1)
        {
            for (int p = 0; p < P::numParameters; ++p)
            {
                if (unit (rng) < 0.3f)
                {
                    const float v = (p == P::lookaheadParam || p == P::maximizeParam || p == P::bypassParam)
                                        ? (unit (rng) < 0.5f ? 0.0f : 1.0f) : unit (rng);
                    fast->setParameter (p, v);
                    slow->setParameter (p, v);
                }
            }
        }

        // Loud noise, quiet noise, silence and a sine in turn.
        const int kind = block % 5;
        std::vector<float> l ((size_t) blockSize), r ((size_t) blockSize);
        for (int i = 0; i < blockSize; ++i)
        {
            const float t = (float) (block * blockSize + i);
            switch (kind)
            {
                case 0: l[(size_t) i] = (unit (rng) * 2 - 1) * 1.8f; r[(size_t) i] = (unit (rng) * 2 - 1) * 1.5f; break;
                case 1: l[(size_t) i] = (unit (rng) * 2 - 1) * 0.05f; r[(size_t) i] = (unit (rng) * 2 - 1) * 0.02f; break;
                case 2: l[(size_t) i] = r[(size_t) i] = 0.0f; break;
                default: l[(size_t) i] = 0.7f * std::sin (t * 0.01f); r[(size_t) i] = 0.5f * std::sin (t * 0.003f); break;
            }
        }
        auto l2 = l, r2 = r;

        fast->processBlock (l.data(), stereo ? r.data() : nullptr, blockSize);
        literal::processBlock (*slow, l2.data(), stereo ? r2.data() : nullptr, blockSize);

        for (int i = 0; i < blockSize; ++i)
        {
            ASSERT_TRUE (sameBits (l[(size_t) i], l2[(size_t) i])) << "left, block " << block << " sample " << i;
            ASSERT_TRUE (sameBits (r[(size_t) i], r2[(size_t) i])) << "right, block " << block << " sample " << i;
        }
        for (int i = 0; i < P::ringSize; ++i)
        {
            ASSERT_TRUE (sameBits (fast->inputRing[i], slow->inputRing[i])) << "input ring " << i;
            ASSERT_TRUE (sameBits (fast->compressedRing[i], slow->compressedRing[i])) << "compressed ring " << i;
            ASSERT_TRUE (sameBits (fast->outputRing[i], slow->outputRing[i])) << "output ring " << i;
        }
        for (int lane = 0; lane < 2; ++lane)
        {
            ASSERT_TRUE (sameBits (fast->inputMeter.peak[lane], slow->inputMeter.peak[lane]));
            ASSERT_TRUE (sameBits (fast->outputMeter.peak[lane], slow->outputMeter.peak[lane]));
        }
    }
}

// Index of the largest magnitude.
int peakIndex (const std::vector<float>& v)
{
    int best = 0;
    for (int i = 1; i < (int) v.size(); ++i)
        if (std::fabs (v[(size_t) i]) > std::fabs (v[(size_t) best]))
            best = i;
    return best;
}
} // namespace

TEST (Chain, MatchesTheLiteralChainBitForBit)
{
    struct Case { float rate; bool stereo; unsigned seed; };
    for (const auto& c : { Case { 44100.0f, true, 1 }, Case { 48000.0f, true, 2 }, Case { 96000.0f, true, 3 },
                           Case { 44100.0f, false, 4 }, Case { 88200.0f, false, 5 } })
    {
        SCOPED_TRACE (testing::Message() << c.rate << " Hz, " << (c.stereo ? "stereo" : "mono"));
        expectIdenticalToLiteral (c.rate, c.stereo, c.seed);
    }
}

TEST (Chain, DryAndWetPathsLineUpWithTheReportedLatency)
{
    // Defaults at 44,100 Hz: 3 samples of split plus the 441-sample dry delay, and the final
    // stage's own delay of D / 2 = 441 on the wet side.
    for (float mix : { 0.0f, 1.0f })
    {
        auto e = makeEngine (44100.0f);
        e->setParameter (P::mixParam, mix);
        e->mix.snap();
        EXPECT_EQ (e->dryDelaySamples(), 441);

        std::vector<float> l (2048, 0.0f), r (2048, 0.0f);
        l[100] = r[100] = 0.5f;
        e->processBlock (l.data(), r.data(), (int) l.size());
        EXPECT_EQ (peakIndex (l), 100 + 444) << "mix " << mix;
        EXPECT_EQ (peakIndex (r), 100 + 444) << "mix " << mix;
    }
}

TEST (Chain, MixZeroAndBypassGiveTheDryPathWhileMetersAndRingsRun)
{
    struct Case { const char* what; int param; float value; bool lookahead; int delay; };
    for (const auto& c : { Case { "mix 0, lookahead", P::mixParam, 0.0f, true, 444 },
                           Case { "mix 0, no lookahead", P::mixParam, 0.0f, false, 3 },
                           Case { "bypass, lookahead", P::bypassParam, 1.0f, true, 444 },
                           Case { "bypass at exactly 0.5", P::bypassParam, 0.5f, true, 444 } })
    {
        SCOPED_TRACE (c.what);
        auto e = makeEngine (44100.0f);
        e->setParameter (P::lookaheadParam, c.lookahead ? 1.0f : 0.0f);
        e->setParameter (c.param, c.value);
        e->snapSmoothers();

        const auto in = noise (4096, 0.5f, 7);
        auto l = in, r = in;
        e->processBlock (l.data(), r.data(), (int) l.size());
        for (int i = c.delay; i < (int) in.size(); ++i)
            ASSERT_NEAR (l[(size_t) i], in[(size_t) (i - c.delay)], 1e-6f) << i;
        for (int i = 0; i < c.delay - 3; ++i)
            ASSERT_EQ (l[(size_t) i], 0.0f);

        EXPECT_GT (e->inputMeter.peak[0], 0.1f);
        EXPECT_EQ (e->ringsFresh, 1);
        EXPECT_NE (e->outputRing[100], 0.0f);
    }
}

TEST (Chain, HostBypassDelaysByTheLatencyAndTouchesNothingElse)
{
    auto e = makeEngine (44100.0f);
    const auto in = noise (2048, 0.5f, 9);
    auto l = in, r = in;
    const float peakBefore = e->inputMeter.peak[0];
    const int ringIndexBefore = e->ringWriteIndex;

    e->processBypassed (l.data(), r.data(), (int) l.size());
    for (int i = 0; i < (int) in.size(); ++i)
        ASSERT_EQ (l[(size_t) i], i < 444 ? 0.0f : in[(size_t) (i - 444)]) << i;
    EXPECT_EQ (e->inputMeter.peak[0], peakBefore);
    EXPECT_EQ (e->ringWriteIndex, ringIndexBefore);
    EXPECT_EQ (e->outputRing[5], 0.0f);

    // Lookahead off: the split's three samples only, continuing from the samples before.
    e->setParameter (P::lookaheadParam, 0.0f);
    auto l2 = in;
    e->processBypassed (l2.data(), nullptr, (int) l2.size());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ (l2[(size_t) i], in[in.size() - 3 + (size_t) i]) << i;
    for (int i = 3; i < (int) in.size(); ++i)
        ASSERT_EQ (l2[(size_t) i], in[(size_t) (i - 3)]) << i;
}

TEST (Chain, SwitchingTheHostBypassKeepsTheDryPathUnbroken)
{
    // Lookahead on, Mix 0: the dry path of the chain and the host's bypass follow each other
    // with no gap, repeat or jump, block to block.
    auto e = makeEngine (48000.0f);
    e->setParameter (P::mixParam, 0.0f);
    e->snapSmoothers();

    const int block = 256, blocks = 12, latency = e->latencySamples (true);
    const auto in = noise (block * blocks, 0.5f, 31);
    auto out = in;
    for (int b = 0; b < blocks; ++b)
    {
        float* l = out.data() + b * block;
        if (b % 3 == 1)
            e->processBypassed (l, nullptr, block);
        else
            e->processBlock (l, nullptr, block);
    }
    for (int i = latency; i < (int) in.size(); ++i)
        ASSERT_NEAR (out[(size_t) i], in[(size_t) (i - latency)], 1e-6f) << i;
}

TEST (Chain, MakeupFactorFollowsMaximizeAndMakeUpGain)
{
    // Mono, so the rings carry no 0.707: the output ring over the compressed ring is the
    // makeup factor times the output gain (1), with the ceiling off.
    struct Case { float maximize, makeUp, threshold, factor; };
    for (const auto& c : { Case { 0.0f, 0.0f, 1.0f, 1.0f }, Case { 0.0f, 1.0f, 1.0f, 11.0f },
                           Case { 1.0f, 0.0f, 0.0f, 1.8f } })
    {
        SCOPED_TRACE (testing::Message() << "maximize " << c.maximize << " makeup " << c.makeUp << " threshold " << c.threshold);
        auto e = makeEngine (44100.0f);
        e->setParameter (P::maximizeParam, c.maximize);
        e->setParameter (P::makeUpGainParam, c.makeUp);
        e->setParameter (P::thresholdParam, c.threshold);
        e->setParameter (P::brickwallParam, 0.0f);
        e->snapSmoothers();
        e->updateBandSettings();

        auto l = noise (4096, 0.3f, 11);
        e->processBlock (l.data(), nullptr, (int) l.size());

        const int last = (e->ringWriteIndex + P::ringSize - 1) % P::ringSize;
        float compressed = e->compressedRing[last];
        if (c.maximize >= 0.5f)
            compressed *= e->activeBands[0]->sidechain.makeUpDb;
        ASSERT_NE (compressed, 0.0f);
        EXPECT_NEAR (e->outputRing[last] / compressed, c.factor, 1e-4f * c.factor);
    }
}

TEST (Chain, BrickwallCeiling)
{
    // With lookahead the ceiling is 1 whatever the output gain; without, sin(o * pi / 2).
    struct Case { bool lookahead; float outputGain; float ceiling; };
    for (const auto& c : { Case { true, 1.0f, 1.0f }, Case { true, 0.5f, 1.0f },
                           Case { false, 1.0f, 1.0f }, Case { false, 0.5f, std::sin ((float) (0.5 * 3.141592653589793 * 0.5)) } })
    {
        SCOPED_TRACE (testing::Message() << "lookahead " << c.lookahead << " output gain " << c.outputGain);
        auto e = makeEngine (44100.0f);
        e->setParameter (P::lookaheadParam, c.lookahead ? 1.0f : 0.0f);
        e->setParameter (P::outputGainParam, c.outputGain);
        e->setParameter (P::makeUpGainParam, 1.0f);
        e->setParameter (P::maximizeParam, 0.0f);
        e->snapSmoothers();

        auto l = noise (8192, 4.0f, 13), r = noise (8192, 4.0f, 14);
        e->processBlock (l.data(), r.data(), (int) l.size());
        float largest = 0.0f;
        for (float x : l) largest = std::max (largest, std::fabs (x));
        EXPECT_EQ (largest, c.ceiling);
    }
}

TEST (Chain, MonoPutsNoFactorIntoTheRingsAndWritesOneChannel)
{
    auto e = makeEngine (44100.0f);
    std::vector<float> l (600, 0.25f);
    e->processBlock (l.data(), nullptr, (int) l.size());
    // The input ring holds g * dryL + g * dryR; the right input is 0, so it is about
    // g * 0.25 with g = 0.35 * 1.99 + 0.01 and no 0.707.
    const int last = (e->ringWriteIndex + P::ringSize - 1) % P::ringSize;
    EXPECT_NEAR (e->inputRing[last], (0.35f * 1.99f + 0.01f) * 0.25f, 1e-5f);

    // The editor sees the rings' news once per block written.
    EXPECT_TRUE (e->takeRingsFresh());
    EXPECT_FALSE (e->takeRingsFresh());
}

TEST (Chain, RingIndexWrapsAfter512Samples)
{
    auto e = makeEngine (48000.0f);
    std::vector<float> l (512, 0.1f), r (512, 0.1f);
    e->processBlock (l.data(), r.data(), 100);
    const int start = e->ringWriteIndex;
    e->processBlock (l.data(), r.data(), 512);
    EXPECT_EQ (e->ringWriteIndex, start);
}

TEST (Chain, OddBandDelayStillGivesTheFullBand)
{
    // With an odd D the final stage must still return the full band, not the low band the band
    // pass wrote, (D - 1) / 2 samples late: at 44,120 Hz (D = 883) that is the dry delay of 441;
    // from 500 kHz up D is held at 9999 and the dry delay is longer.
    struct Case { float rate; int finalDelay; int dryDelay; };
    for (const auto& c : { Case { 44120.0f, 441, 441 }, Case { 768000.0f, 4999, 7680 } })
    {
        SCOPED_TRACE (c.rate);
        auto e = makeEngine (c.rate);
        ASSERT_EQ (e->activeBands[0]->delaySamples % 2, 1);
        EXPECT_EQ (e->dryDelaySamples(), c.dryDelay);

        std::vector<float> l ((size_t) c.finalDelay + 300, 0.0f), r (l.size(), 0.0f);
        l[50] = r[50] = 0.5f;
        e->processBlock (l.data(), r.data(), (int) l.size());

        // A lone sample is all high frequencies: through the low band alone it would come out
        // smeared and tiny.
        const int at = peakIndex (l);
        EXPECT_EQ (at, 50 + 3 + c.finalDelay);
        EXPECT_GT (std::fabs (l[(size_t) at]), 0.2f);
    }
}

TEST (Chain, ANonFiniteInputSampleDoesNotSilenceWhatFollows)
{
    for (float bad : { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity() })
    {
        SCOPED_TRACE (bad);
        auto e = makeEngine (48000.0f);
        auto clean = makeEngine (48000.0f);
        auto l = noise (48000, 0.3f, 21), r = noise (48000, 0.3f, 22);
        auto l2 = l, r2 = r;
        l[100] = bad;

        // Right after it, the other channel's split has not noticed.
        e->processBlock (l.data(), r.data(), 200);
        clean->processBlock (l2.data(), r2.data(), 200);
        for (int k = 0; k < 4; ++k)
        {
            EXPECT_EQ (e->splitRight.lowStages[k], clean->splitRight.lowStages[k]);
            EXPECT_EQ (e->splitRight.highStages[k], clean->splitRight.highStages[k]);
        }

        e->processBlock (l.data() + 200, r.data() + 200, (int) l.size() - 200);

        // After the delays have flushed it, the output is finite and alive again.
        for (int i = 24000; i < 48000; ++i)
            ASSERT_TRUE (std::isfinite (l[(size_t) i]) && std::isfinite (r[(size_t) i])) << i;
        float level = 0.0f;
        for (int i = 24000; i < 48000; ++i)
            level = std::max (level, std::fabs (l[(size_t) i]));
        EXPECT_GT (level, 0.05f);
    }
}

// The engine around the band compressors: parameter smoothing, meters, band settings from
// Threshold and Ratio, Maximize, the Lookahead switch and re-preparation for a new rate.

#include <gtest/gtest.h>

#include "BrumProcessor.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <numeric>

namespace
{
constexpr float notANumber = std::numeric_limits<float>::quiet_NaN();
constexpr float inf = std::numeric_limits<float>::infinity();
constexpr double pi = 3.141592653589793;

// Copying the float's bytes makes a comparison exact to the bit, so -0 and +0 differ and a NaN can
// equal itself, which EXPECT_EQ on floats cannot show.
uint32_t bitsOf (float x)
{
    uint32_t bits;
    std::memcpy (&bits, &x, sizeof bits);
    return bits;
}

// The engine as the first prepareToPlay leaves it: every ramp the defaults started is snapped.
struct Engine : ::testing::Test
{
    BrumProcessor engine { 44100.0f };
    // Snapping in SetUp finishes the ramps the default parameters started, so each test starts
    // from settled values.
    void SetUp() override { engine.snapSmoothers(); }

    // The Threshold value reaches the bands through the smoother's running value.
    void setThreshold (float v)
    {
        engine.setParameter (BrumProcessor::thresholdParam, v);
        // The snap must come before updateBandSettings. Without it, the bands would see only the
        // first step of the ramp, as the half-way check in the threshold test shows.
        engine.snapSmoothers();
        engine.updateBandSettings();
    }

    void fillDryLines (float value)
    {
        // 600 writes of the same value leave both buffers non-zero, so a later sum of zero can
        // only mean the line was cleared.
        for (int n = 0; n < 600; ++n)
        {
            engine.dryDelayLeft.process (value);
            engine.dryDelayRight.process (value);
        }
    }

    static double sumOf (const DelayLine& line)
    {
        // This sums all size slots in double. The rate-change test expects 600 × 0.5 = 300, so
        // every sample written there is still held.
        return std::accumulate (line.buffer.get(), line.buffer.get() + line.size, 0.0);
    }

    static int32_t readDistance (const DelayLine& line)
    {
        // Adding size before the modulo keeps the result non-negative when the read index is
        // ahead. For example, size 1000 with writeIndex 5 and readIndex 900 gives (5 - 900 + 1000)
        // % 1000 = 105.
        return (line.writeIndex - line.readIndex + line.size) % line.size;
    }
};

// Position k of band compressor k's threshold and ratio in bandSettings.
constexpr int thresholdSlot[4] = { 0, 1, 2, 6 };
// Ratios sit in slots 3 to 5 for bands 0 to 2, and in slot 7 for band 3, after band 3's threshold
// in slot 6.
constexpr int ratioSlot[4] = { 3, 4, 5, 7 };
} // namespace

//==============================================================================
TEST (LinearSmoother, RampsOver256SamplesAndEndsExactlyOnTheTarget)
{
    // Targets whose 256 accumulated steps miss the target by rounding, and one that hits it.
    const struct { float from, to; } rows[] = { { 0.8f, 0.35f }, { 1.0f, 0.3f }, { 0.35f, 1.403f }, { 0.0f, 1.0f } };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (::testing::Message() << row.from << " -> " << row.to);
        LinearSmoother ramp;
        // Setting current and target to the start value first leaves the smoother at rest, so
        // setTarget begins a full 256-step ramp from there.
        ramp.current = ramp.target = row.from;
        ramp.setTarget (row.to);

        // An equal target in the middle of the ramp must not restart it.
        LinearSmoother twin = ramp;
        for (int n = 0; n < 256; ++n)
        {
            // The twin gets the same target again part-way through. The bit-equal outputs show
            // that an unchanged target neither restarts nor alters the ramp.
            if (n == 100)
                twin.setTarget (row.to);
            const float value = ramp.next();
            ASSERT_EQ (bitsOf (twin.next()), bitsOf (value)) << "sample " << n;
            // After n + 1 of 256 steps, the value should be that fraction of the way from start to
            // target. The 1e-5 tolerance allows for drift in the summed steps.
            ASSERT_NEAR (value, row.from + (row.to - row.from) * (n + 1) / 256.0, 1e-5) << "sample " << n;
        }

        // After the ramp, next() returns the target exactly, but current keeps the summed value,
        // which may be off by rounding.
        const float lastOfRamp = ramp.current;
        for (int n = 0; n < 3; ++n)
            EXPECT_EQ (bitsOf (ramp.next()), bitsOf (row.to));
        EXPECT_EQ (bitsOf (ramp.current), bitsOf (lastOfRamp));
    }
}

//==============================================================================
TEST (LevelMeter, HoldsTheLargestMagnitudeAndIgnoresNaN)
{
    // The held peak is the larger of the held value and |pushed|. A NaN of either sign leaves it
    // unchanged, -inf raises it to +inf, and -0 does not beat the 1e-5 floor. The display peak
    // never moves here, because only takeFreshPeaks copies into it.
    const struct { float held, pushed, expected; } rows[] = {
        { 0.5f, 0.25f, 0.5f }, { 0.5f, -0.75f, 0.75f }, { 0.5f, 0.5f, 0.5f }, { 0.5f, -0.5f, 0.5f },
        { 0.5f, notANumber, 0.5f },   { 0.5f, -notANumber, 0.5f },    { 0.5f, -inf, inf }, { 1e-5f, -0.0f, 1e-5f },
    };

    for (const auto& row : rows)
    {
        LevelMeter meter;
        meter.resetTo (row.held);
        const float x[4] = { row.pushed, row.pushed, row.pushed, row.pushed };
        // The four-lane push writes the same sample into every lane.
        meter.push (x);
        meter.endBlock();
        for (int lane = 0; lane < 4; ++lane)
        {
            EXPECT_EQ (bitsOf (meter.peak[lane]), bitsOf (row.expected)) << "held " << row.held << ", pushed " << row.pushed << ", lane " << lane;
            EXPECT_EQ (meter.displayPeak[lane], row.held);
        }
    }

    // The stereo push feeds lanes 0 and 1.
    LevelMeter meter;
    meter.resetTo (1e-5f);
    // The stereo push stores magnitudes, so -0.6 is held as 0.6 in lane 1.
    meter.push (0.3f, -0.6f);
    meter.endBlock();
    EXPECT_EQ (meter.peak[0], 0.3f);
    EXPECT_EQ (meter.peak[1], 0.6f);
}

TEST (LevelMeter, TheEditorTakesFreshPeaksOnceAndResetsThem)
{
    LevelMeter meter;
    meter.resetTo (1e-5f);
    // resetTo marks the meter fresh, so the editor's first take shows the floor value.
    ASSERT_TRUE (meter.takeFreshPeaks()); // a (re)initialised meter is fresh
    EXPECT_EQ (meter.displayLevel (0), 1e-5f);

    // Pushes show only once their block has ended, and then once.
    meter.push (0.3f, -0.6f);
    // An unfinished block is not offered to the editor.
    EXPECT_FALSE (meter.takeFreshPeaks());
    meter.endBlock();
    ASSERT_TRUE (meter.takeFreshPeaks());
    EXPECT_EQ (meter.displayLevel (0), 0.3f);
    EXPECT_EQ (meter.displayLevel (1), 0.6f);
    // Taking the peaks drops the running peak back to the floor and clears fresh, so the next
    // block starts from 1e-5.
    EXPECT_EQ (meter.peak[0], 1e-5f);
    EXPECT_EQ (meter.fresh, 0);
    // A second take with nothing new returns false, and displayLevel keeps the last values taken.
    EXPECT_FALSE (meter.takeFreshPeaks());
    EXPECT_EQ (meter.displayLevel (1), 0.6f);

    // The next block starts from the floor, not from the peak already taken.
    meter.push (0.1f, 0.0f);
    meter.endBlock();
    ASSERT_TRUE (meter.takeFreshPeaks());
    EXPECT_EQ (meter.displayLevel (0), 0.1f);
    // Lane 1 received 0, so it shows the floor rather than the 0.6 from the earlier block.
    EXPECT_EQ (meter.displayLevel (1), 1e-5f);
}

//==============================================================================
TEST_F (Engine, ThresholdSetsTheFourBandThresholds)
{
    // Single-precision results of the documented order of evaluation: -48 dB at Threshold 0,
    // and -6.72, -7.68, -7.68 and -5.28 dB (each within a few units in the last place) at 1.
    const struct { float value; float expected[4]; } rows[] = {
        { 1.0f, { -6.720001220703125f, -7.680000305175781f, -7.680000305175781f, -5.279998779296875f } },
        { 0.5f, { -27.360000610351562f, -27.84000015258789f, -27.84000015258789f, -26.639999389648438f } },
        { 0.0f, { -48.0f, -48.0f, -48.0f, -48.0f } },
    };

    // Both settings are checked because activeBands points into a different band set for each, and
    // the thresholds must reach whichever set is active.
    for (bool lookahead : { true, false })
    {
        engine.setLookahead (lookahead ? 1.0f : 0.0f);
        for (const auto& row : rows)
        {
            setThreshold (row.value);
            for (int k = 0; k < 4; ++k)
            {
                SCOPED_TRACE (::testing::Message() << "Threshold " << row.value << ", band " << k << (lookahead ? ", lookahead" : ""));
                // Bit equality pins the exact single-precision results, not just values close to
                // them.
                EXPECT_EQ (bitsOf (engine.bandSettings[thresholdSlot[k]]), bitsOf (row.expected[k]));
                EXPECT_EQ (bitsOf (engine.activeBands[k]->sidechain.curve.thresholdDb), bitsOf (row.expected[k]));
            }
        }
    }

    setThreshold (1.0f);
    const float readable[4] = { -6.72f, -7.68f, -7.68f, -5.28f };
    for (int k = 0; k < 4; ++k)
        EXPECT_NEAR (engine.activeBands[k]->sidechain.curve.thresholdDb, readable[k], 2e-6f) << "band " << k;

    // Unsnapped, a new Threshold reaches the bands only as far as its ramp has run.
    engine.setParameter (BrumProcessor::thresholdParam, 0.0f);
    // Without a snap or updateBandSettings, bandSettings still holds the Threshold-1 values.
    EXPECT_EQ (bitsOf (engine.bandSettings[0]), bitsOf (rows[0].expected[0]));
    // 128 of the 256 ramp steps from 1 to 0 leave the running value at 0.5. The bands should then
    // match the Threshold 0.5 row, within 1e-4 for step rounding.
    for (int n = 0; n < 128; ++n)
        engine.threshold.next();
    engine.updateBandSettings();
    for (int k = 0; k < 4; ++k)
        EXPECT_NEAR (engine.bandSettings[thresholdSlot[k]], rows[1].expected[k], 1e-4f) << "half-way, band " << k;
}

TEST_F (Engine, RatioSelectsTheBandRatiosAndTheirMakeup)
{
    // The selector r is 0.2 below 0.33, 3 above 0.66 and 1 between, compared in double:
    // the single-precision 0.33 is not below 0.33 and the single-precision 0.66 is above 0.66.
    // At Threshold 1 the ratios are 19 r (0.14, 0.1, 0.13, 0.13) + 1 and the makeup is
    // (1/ratio - 1) * threshold / 2, as the single-precision order of evaluation gives them.
    struct Expected { float ratios[4], makeUpDb[4]; };
    const Expected gentle { { 1.531999945640564f, 1.380000114440918f, 1.49399995803833f, 1.49399995803833f },
                            { 1.1667885780334473f, 1.0573915243148804f, 1.269718885421753f, 0.8729314804077148f } };
    const Expected medium { { 3.6599998474121094f, 2.90000057220459f, 3.4699997901916504f, 3.4699997901916504f },
                            { 2.441967725753784f, 2.515862464904785f, 2.7333717346191406f, 1.879192590713501f } };
    const Expected hard { { 8.979999542236328f, 6.700001239776611f, 8.40999984741211f, 8.40999984741211f },
                          { 2.9858357906341553f, 3.2668657302856445f, 3.3834006786346436f, 2.326087474822998f } };

    // 0.3299 and 0.33 sit on either side of the lower boundary, and 0.6599 and 0.66 on either side
    // of the upper one. This follows the float-to-double comparison described above.
    const struct { float value; const Expected& expected; float timeFactor; } rows[] = {
        { 0.0f, gentle, 0.3f },   { 0.3299f, gentle, 0.3f }, { 0.33f, medium, 1.0f }, { 0.5f, medium, 1.0f },
        { 0.6599f, medium, 1.0f }, { 0.66f, hard, 2.4f },    { 1.0f, hard, 2.4f },
    };

    // The expected makeups depend on the Threshold-1 band thresholds. For example, band 0 gentle
    // has ratio 19 × 0.2 × 0.14 + 1 = 1.532 and makeup (1/1.532 − 1) × −6.72 / 2 ≈ 1.1668.
    setThreshold (1.0f);
    for (const auto& row : rows)
    {
        // No snap or updateBandSettings follows, so the checks show Ratio reaching bandSettings
        // and the active sidechains inside setParameter itself.
        engine.setParameter (BrumProcessor::ratioParam, row.value);
        for (int k = 0; k < 4; ++k)
        {
            SCOPED_TRACE (::testing::Message() << "Ratio " << row.value << ", band " << k);
            const auto& sidechain = engine.activeBands[k]->sidechain;
            EXPECT_EQ (bitsOf (engine.bandSettings[ratioSlot[k]]), bitsOf (row.expected.ratios[k]));
            EXPECT_EQ (bitsOf (sidechain.curve.ratio), bitsOf (row.expected.ratios[k]));
            EXPECT_EQ (bitsOf (sidechain.makeUpDb), bitsOf (row.expected.makeUpDb[k]));
        }
        // The attack/release factor follows the same three regions: 0.3, 1 and 2.4.
        EXPECT_EQ (BrumProcessor::timeFactor (row.value), row.timeFactor) << "Attack/Release " << row.value;
    }
}

TEST_F (Engine, MaximizeSwitchesAutomaticMakeupOfBands0To2InBothSets)
{
    const auto makeUpOf = [this] (bool lookaheadSet, int k) -> const BandSidechain& {
        return (lookaheadSet ? engine.lookaheadBands : engine.plainBands)[k]->sidechain;
    };

    // These are the makeups recorded just after setup. The rows below expect them back whenever
    // makeup is automatic. The array is indexed by the bool converted to 0 or 1.
    float onValue[2][4];
    for (bool set : { true, false })
        for (int k = 0; k < 4; ++k)
            onValue[set][k] = makeUpOf (set, k).makeUpDb;

    // Maximize counts as on from 0.5 upward; 0.4999 stays off.
    const struct { float value; bool on; } rows[] = { { 0.0f, false }, { 0.4999f, false }, { 0.5f, true }, { 1.0f, true } };
    for (const auto& row : rows)
    {
        // Turning Maximize off first makes every row a switch from off. An "on" row must then
        // restore the recorded makeup, not merely keep it.
        engine.setMaximize (0.0f);
        engine.setMaximize (row.value);
        EXPECT_EQ (engine.maximize, row.value);
        for (bool set : { true, false })
            for (int k = 0; k < 4; ++k)
            {
                SCOPED_TRACE (::testing::Message() << "Maximize " << row.value << (set ? ", lookahead" : ", plain") << " band " << k);
                // Band 3 keeps automatic makeup whatever Maximize is.
                const bool automatic = row.on || k == 3;
                EXPECT_EQ (makeUpOf (set, k).autoMakeUp, automatic ? 1 : 0);
                EXPECT_EQ (bitsOf (makeUpOf (set, k).makeUpDb), bitsOf (automatic ? onValue[set][k] : 0.0f));
            }
    }

    // With Maximize off a new threshold leaves bands 0..2 without makeup; band 3 follows it.
    engine.setMaximize (0.0f);
    const float band3Before = engine.activeBands[3]->sidechain.makeUpDb;
    // The new threshold changes band 3's makeup, while bands 0 to 2 stay at 0 dB.
    setThreshold (0.5f);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ (engine.activeBands[k]->sidechain.makeUpDb, 0.0f) << "band " << k;
    EXPECT_GT (engine.activeBands[3]->sidechain.makeUpDb, 0.0f);
    EXPECT_NE (engine.activeBands[3]->sidechain.makeUpDb, band3Before);
}

//==============================================================================
TEST_F (Engine, LookaheadClearsTheDryLinesOnlyWhenItCrossesOneHalf)
{
    // The lines are cleared only when the value crosses to the other side of 0.5, with 0.5 itself
    // counting as on. So 0.5 → 0.49 and 0.49 → 0.5 clear, while 0.7 → 0.8 does not.
    const struct { float from, to; bool cleared; } rows[] = {
        { 1.0f, 1.0f, false }, { 0.7f, 0.8f, false }, { 0.0f, 0.0f, false }, { 0.2f, 0.3f, false },
        { 1.0f, 0.0f, true },  { 0.0f, 1.0f, true },  { 0.5f, 0.49f, true }, { 0.49f, 0.5f, true },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (::testing::Message() << row.from << " -> " << row.to);
        engine.setLookahead (row.from);
        fillDryLines (0.5f);
        engine.setLookahead (row.to);

        EXPECT_EQ (engine.lookahead, row.to);
        EXPECT_EQ (sumOf (engine.dryDelayLeft) == 0.0, row.cleared);
        EXPECT_EQ (sumOf (engine.dryDelayRight) == 0.0, row.cleared);
        // Clearing leaves the read distance at 441 samples, which is 0.01 s at 44100 Hz.
        EXPECT_EQ (readDistance (engine.dryDelayLeft), 441);
        EXPECT_EQ (readDistance (engine.dryDelayRight), 441);

        // From 0.5 upward, the active pointers go to the lookahead set; below 0.5, to the plain
        // set.
        const auto& expectedSet = row.to >= 0.5f ? engine.lookaheadBands : engine.plainBands;
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ (engine.activeBands[k], expectedSet[k].get()) << "band " << k;
    }
}

//==============================================================================
TEST_F (Engine, RateChangeOfMoreThan1HzReprepares)
{
    // Changes of at most 1 Hz, and NaN, keep the old preparation. 44101.5 re-prepares. At 48000
    // Hz, the 0.02 s delay becomes 960 samples and the 0.01 s dry distance becomes 480.
    const struct { float rate; bool reprepared; int32_t d, h1, h2, dry; } rows[] = {
        { 44100.5f, false, 882, 406, 247, 441 }, { 44101.0f, false, 882, 406, 247, 441 },
        { 44099.0f, false, 882, 406, 247, 441 }, { notANumber, false, 882, 406, 247, 441 },
        { 44101.5f, true, 883, 406, 247, 441 },  { 48000.0f, true, 960, 442, 269, 480 },
        { 88200.0f, true, 1764, 812, 494, 882 },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (::testing::Message() << "rate " << row.rate);
        // A new engine for each row keeps one row's re-preparation from affecting the next.
        BrumProcessor fresh (44100.0f);

        // State that a re-preparation resets, and state that it must keep.
        for (auto* meter : { &fresh.inputMeter, &fresh.outputMeter })
        {
            meter->push (0.5f, 0.25f);
            meter->endBlock();
            // Display peaks of 0.75 and fresh at 0 can only return to 1e-5 and 1 if a
            // re-preparation resets them.
            std::fill (meter->displayPeak, meter->displayPeak + 4, 0.75f);
            meter->fresh = 0;
        }
        // These non-zero crossover states reveal whether the filters were cleared.
        fresh.splitLeft.lowStages[2] = fresh.splitRight.highStages[3] = fresh.splitLeft.history[0] = 0.25;
        for (int n = 0; n < 600; ++n)
        {
            fresh.dryDelayLeft.process (0.5f);
            fresh.dryDelayRight.process (-0.5f);
        }
        // This copy lets the no-change rows check that the running peaks are untouched.
        const LevelMeter meterBefore = fresh.inputMeter;

        EXPECT_EQ (fresh.setSampleRate (row.rate), row.reprepared);

        // On rejected rates, including NaN, the stored rate stays 44100.
        EXPECT_EQ (fresh.sampleRate, row.reprepared ? row.rate : 44100.0f);
        for (const auto* meter : { &fresh.inputMeter, &fresh.outputMeter })
        {
            for (int lane = 0; lane < 4; ++lane)
            {
                EXPECT_EQ (meter->peak[lane], row.reprepared ? 1e-5f : meterBefore.peak[lane].load()) << "lane " << lane;
                EXPECT_EQ (meter->displayPeak[lane], row.reprepared ? 1e-5f : 0.75f) << "lane " << lane;
            }
            EXPECT_EQ (meter->fresh, row.reprepared ? 1 : 0);
        }

        EXPECT_EQ (fresh.splitLeft.lowStages[2], row.reprepared ? 0.0 : 0.25);
        EXPECT_EQ (fresh.splitRight.highStages[3], row.reprepared ? 0.0 : 0.25);
        EXPECT_EQ (fresh.splitLeft.history[0], row.reprepared ? 0.0 : 0.25);
        // Coefficients and band rates use the rate truncated to a whole number, so 44101.5 acts as
        // 44101. Each crossover coefficient is 2 sin(π f / fs) for its frequency.
        const double fs = row.reprepared ? std::trunc ((double) row.rate) : 44100.0;
        EXPECT_NEAR (fresh.splitLeft.lowCoef, 2.0 * std::sin (pi * 1698.0 / fs), 1e-15);
        EXPECT_NEAR (fresh.splitRight.highCoef, 2.0 * std::sin (pi * 3510.0 / fs), 1e-15);

        // Both sets re-timed; the dry lines keep their contents at the new distance.
        const int32_t h[4] = { row.d, row.h1, row.h2, row.d };
        // Bands 0 and 3 look ahead by the whole delay, so their lookahead equals d.
        for (int k = 0; k < 4; ++k)
        {
            EXPECT_EQ (fresh.lookaheadBands[k]->delaySamples, row.d) << "band " << k;
            EXPECT_EQ (fresh.lookaheadBands[k]->lookaheadSamples, h[k]) << "band " << k;
            EXPECT_EQ (fresh.plainBands[k]->delaySamples, 0) << "band " << k;
            EXPECT_EQ (fresh.lookaheadBands[k]->sampleRate, (int32_t) fs) << "band " << k;
        }
        EXPECT_EQ (readDistance (fresh.dryDelayLeft), row.dry);
        EXPECT_EQ (readDistance (fresh.dryDelayRight), row.dry);
        // A sum of 600 × 0.5 = 300, and -300 on the right, shows the contents survive a move to
        // the new read distance.
        EXPECT_EQ (sumOf (fresh.dryDelayLeft), 300.0);
        EXPECT_EQ (sumOf (fresh.dryDelayRight), -300.0);
    }
}

// The band compressor and its parts: delay line, gain curve, detector high-pass, smoothing
// coefficients, delays of the two band sets, the gain path and the output limiter.

#include <gtest/gtest.h>

#include "BandCompressor.h"
#include "BrumProcessor.h"

#include <cfloat>
#include <cmath>
#include <complex>
#include <limits>
#include <vector>

namespace
{
constexpr float notANumber = std::numeric_limits<float>::quiet_NaN();
constexpr float inf = std::numeric_limits<float>::infinity();
constexpr double pi = 3.141592653589793;

// A prepared compressor at 44.1 kHz with no delay and a 20 Hz detector high-pass.
std::unique_ptr<BandCompressor> makeBand (float ratio, float thresholdDb, float kneeDb,
                                          float attackTime = 0.01f, float releaseTime = 0.1f)
{
    auto band = BandCompressor::create();
    band->prepare (44100, 0.0f, 0.0f, 20.0f, ratio, thresholdDb, kneeDb, attackTime, releaseTime);
    return band;
}
} // namespace

//==============================================================================
TEST (DelayLine, DelaysByTheClampedAmountAfterResetAndSetDelay)
{
    constexpr int32_t size = 16;
    const struct { int32_t d, effective; } rows[] = {
        { -3, 0 }, { 0, 0 }, { 1, 1 }, { 5, 5 }, { 15, 15 }, { 16, 15 }, { 100, 15 },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (::testing::Message() << "delay " << row.d);

        // reset: a cleared line, so the first `effective` outputs are 0.
        DelayLine line (size);
        for (int i = 0; i < 3; ++i)
            line.process (99.0f);
        line.reset (row.d);
        EXPECT_EQ (line.delay, row.d);
        for (int n = 0; n < 40; ++n)
        {
            const float expected = n >= row.effective ? (float) (n - row.effective + 1) : 0.0f;
            ASSERT_EQ (line.process ((float) (n + 1)), expected) << "sample " << n;
        }

        // setDelay: the samples written before the change stay readable.
        DelayLine moved (size);
        moved.reset (0);
        std::vector<float> written;
        for (int n = 0; n < 7; ++n)
        {
            written.push_back ((float) (n + 1));
            moved.process (written.back());
        }
        moved.setDelay (row.d);
        EXPECT_EQ (moved.delay, row.d);
        for (int n = 0; n < 40; ++n)
        {
            written.push_back ((float) (written.size() + 1));
            const int back = (int) written.size() - 1 - row.effective;
            const float expected = back >= 0 ? written[(size_t) back] : 0.0f;
            ASSERT_EQ (moved.process (written.back()), expected) << "sample " << n;
        }
    }
}

//==============================================================================
TEST (GainComputer, FollowsTheSoftKneeCurve)
{
    // Hand-worked points: below the knee, on its edges and middle, above it; the output
    // curve (largest ratio, 0 dB, 3 dB knee) gives -0.375 dB at 0 dBFS and -x above 1.5 dB.
    const struct { float ratio, thresholdDb, kneeDb, x, expected; } rows[] = {
        { 4.0f, -20.0f, 10.0f, -30.0f, 0.0f },
        { 4.0f, -20.0f, 10.0f, -25.0f, 0.0f },
        { 4.0f, -20.0f, 10.0f, -20.0f, -0.9375f },
        { 4.0f, -20.0f, 10.0f, -15.0f, -3.75f },
        { 4.0f, -20.0f, 10.0f, 0.0f, -15.0f },
        { 1.0f, -20.0f, 10.0f, 0.0f, 0.0f },
        { FLT_MAX, 0.0f, 3.0f, -1.6f, 0.0f },
        { FLT_MAX, 0.0f, 3.0f, 0.0f, -0.375f },
        { FLT_MAX, 0.0f, 3.0f, 6.0f, -6.0f },
    };

    for (const auto& row : rows)
    {
        const GainComputer curve { row.ratio, row.thresholdDb, row.kneeDb };
        EXPECT_EQ (curve.gainDb (row.x), row.expected)
            << "ratio " << row.ratio << ", threshold " << row.thresholdDb << ", level " << row.x;
    }
}

//==============================================================================
TEST (SidechainHighPass, ClampsTheCutoffTo20To600Hz)
{
    const struct { float requested, used; } rows[] = {
        { 10.0f, 20.0f }, { 20.0f, 20.0f }, { 300.0f, 300.0f }, { 600.0f, 600.0f },
        { 1000.0f, 600.0f }, { notANumber, 20.0f },
    };

    for (const auto& row : rows)
    {
        SidechainHighPass filter, reference;
        filter.design (44100, row.requested);
        reference.design (44100, row.used);
        EXPECT_EQ (filter.cutoffHz, row.used) << "requested " << row.requested;
        for (auto coef : { &SidechainHighPass::b0, &SidechainHighPass::b1, &SidechainHighPass::b2,
                           &SidechainHighPass::a1, &SidechainHighPass::a2 })
            EXPECT_EQ (filter.*coef, reference.*coef) << "requested " << row.requested;
    }
}

TEST (SidechainHighPass, HasTheButterworthMagnitudeResponse)
{
    // Second-order Butterworth through the bilinear transform with the cutoff pre-warped:
    // |H| = w^2 / sqrt(1 + w^4) with w = tan(pi f / fs) / tan(pi fc / fs), so 1/sqrt(2) at fc.
    const struct { int32_t fs; float fc; int frequency; } rows[] = {
        { 44100, 100.0f, 100 }, { 44100, 100.0f, 30 }, { 44100, 100.0f, 2100 },
        { 48000, 34.4f, 40 }, { 96000, 600.0f, 600 },
    };

    for (const auto& row : rows)
    {
        SidechainHighPass filter;
        filter.design (row.fs, row.fc);

        // One second to settle, then the amplitude at the test frequency over one whole second.
        const double w = 2.0 * pi * row.frequency / row.fs;
        std::complex<double> bin;
        for (int n = 0; n < 2 * row.fs; ++n)
        {
            const float y = filter.process ((float) std::sin (w * n));
            if (n >= row.fs)
                bin += (double) y * std::polar (1.0, -w * n);
        }
        const double measured = 2.0 * std::abs (bin) / row.fs;

        const double warped = std::tan (pi * row.frequency / row.fs) / std::tan (pi * row.fc / row.fs);
        const double expected = warped * warped / std::sqrt (1.0 + std::pow (warped, 4.0));
        EXPECT_NEAR (measured, expected, 1e-3 * expected)
            << row.fs << " Hz, cutoff " << row.fc << ", tone " << row.frequency;
    }
}

//==============================================================================
TEST (GainSmoother, CoefficientIsOneForAZeroTimeAndOnePoleOtherwise)
{
    const struct { float time; int32_t fs; double expected; } rows[] = {
        { 0.0f, 44100, 1.0 },
        { 0.01f, 44100, 1.0 - std::exp (-1.0 / 441.0) },
        { 0.1f, 48000, 1.0 - std::exp (-1.0 / 4800.0) },
    };

    for (const auto& row : rows)
    {
        GainSmoother smoother;
        smoother.attackTime = row.time;
        smoother.releaseTime = row.time;
        smoother.updateCoefficients (row.fs);
        EXPECT_NEAR (smoother.attackCoef, row.expected, 1e-9) << "time " << row.time;
        EXPECT_EQ (smoother.attackCoef, smoother.releaseCoef) << "time " << row.time;
    }

    // prepare sets the coefficients from the times it is given, a zero one exactly to 1.
    const auto band = makeBand (2.0f, -20.0f, 6.0f, 0.0f, 0.0f);
    EXPECT_EQ (band->sidechain.smoother.attackCoef, 1.0f);
    EXPECT_EQ (band->sidechain.smoother.releaseCoef, 1.0f);
}

//==============================================================================
TEST (BandCompressor, DelaysAudioByDAndTheDetectorByDMinusH)
{
    BrumProcessor engine (44100.0f);

    // At 44.1 kHz: 0.02 s of audio delay everywhere in the lookahead set, lookahead
    // 0.02, 0.0092, 0.0056 and 0.02 s; the plain set has no delay at all.
    const struct { bool lookahead; int k; int32_t d, h; } rows[] = {
        { true, 0, 882, 882 }, { true, 1, 882, 406 }, { true, 2, 882, 247 }, { true, 3, 882, 882 },
        { false, 0, 0, 0 }, { false, 1, 0, 0 }, { false, 2, 0, 0 }, { false, 3, 0, 0 },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (::testing::Message() << (row.lookahead ? "lookahead" : "plain") << " band " << row.k);
        BandCompressor& band = *(row.lookahead ? engine.lookaheadBands : engine.plainBands)[row.k];
        EXPECT_EQ (band.delaySamples, row.d);
        EXPECT_EQ (band.lookaheadSamples, row.h);

        // An audio impulse with a silent side chain comes out D samples later, and only then.
        std::vector<int> audioAt;
        for (int n = 0; n < 2000; ++n)
        {
            float l = n == 0 ? 0.25f : 0.0f, r = -l;
            band.processSample (0.0f, 0.0f, l, r);
            if (l != 0.0f || r != 0.0f)
                audioAt.push_back (n);
        }
        EXPECT_EQ (audioAt, std::vector<int> { row.d });

        // A side-chain impulse first moves the smoothed gain reduction D - H samples later.
        int detectorAt = -1;
        for (int n = 0; n < 2000 && detectorAt < 0; ++n)
        {
            float l = 0.0f, r = 0.0f;
            const float side = n == 0 ? 1.0f : 0.0f;
            band.processSample (side, -side, l, r);
            if (band.sidechain.smoother.state > 0.0f)
                detectorAt = n;
        }
        EXPECT_EQ (detectorAt, row.d - row.h);
    }
}

TEST (BandCompressor, ProcessesNothingUntilPreparedAndAfterDestroy)
{
    auto band = BandCompressor::create();
    float l = 0.5f, r = -0.5f;
    band->processSample (1.0f, 1.0f, l, r);
    EXPECT_EQ (l, 0.5f);
    EXPECT_EQ (r, -0.5f);

    band->prepare (44100, 0.02f, 0.0f, 20.0f, 2.0f, -20.0f, 6.0f, 0.01f, 0.1f);
    band->destroy();
    band->processSample (1.0f, 1.0f, l, r);
    EXPECT_EQ (l, 0.5f);
    EXPECT_EQ (r, -0.5f);
}

TEST (BandCompressor, SilentDetectorAppliesMakeupThenTheOutputCurve)
{
    // Ratio 1 gives 0 dB of makeup, so only the output curve acts; ratio 2 at -20 dB gives
    // (1/2 - 1) * -20 / 2 = +5 dB. The output curve leaves anything below -1.5 dBFS alone,
    // takes 0 dBFS to 10^(-(1.5^2 / 6) / 20), about 0.958, and all above +1.5 dBFS to 1.
    const double atZeroDbfs = std::pow (10.0, -(1.5 * 1.5 / 6.0) / 20.0);
    const double sixDb = std::pow (10.0, 6.0 / 20.0);
    const struct { float ratio, thresholdDb, input; double expected, tolerance; } rows[] = {
        { 1.0f, 0.0f, 0.5f, 0.5, 0.0 },
        { 1.0f, 0.0f, -0.8f, -0.8f, 0.0 },
        { 1.0f, 0.0f, 0.0f, 0.0, 0.0 },
        { 1.0f, 0.0f, 1.0f, atZeroDbfs, 1e-6 },
        { 1.0f, 0.0f, -1.0f, -atZeroDbfs, 1e-6 },
        { 1.0f, 0.0f, (float) sixDb, 1.0, 1e-6 },
        { 1.0f, 0.0f, (float) -sixDb, -1.0, 1e-6 },
        { 1.0f, 0.0f, 100.0f, 1.0, 1e-6 },
        { 2.0f, -20.0f, 0.1f, 0.1 * std::pow (10.0, 5.0 / 20.0), 1e-7 },
    };

    for (const auto& row : rows)
    {
        const auto band = makeBand (row.ratio, row.thresholdDb, 6.0f);
        float l = row.input, r = row.input;
        band->processSample (0.0f, 0.0f, l, r);
        EXPECT_NEAR (l, row.expected, row.tolerance) << "ratio " << row.ratio << ", input " << row.input;
        EXPECT_EQ (l, r);
    }
}

TEST (BandCompressor, GainRecoversAtTheReleaseRate)
{
    // A loud burst pushes the smoothed reduction up; once the detector falls below the knee
    // the reduction decays by (1 - releaseCoef) per sample and the gain climbs back to makeup.
    const auto band = makeBand (4.0f, -20.0f, 6.0f, 0.0f, 0.05f);
    const auto& smoother = band->sidechain.smoother;
    float l = 0.0f, r = 0.0f;
    band->processSample (1.0f, 1.0f, l, r);
    const float peakState = smoother.state;
    ASSERT_GT (peakState, 100.0f);

    float previous = peakState;
    for (int n = 1; n < 200; ++n)
    {
        l = r = 0.01f;
        band->processSample (0.0f, 0.0f, l, r);
        ASSERT_NEAR (smoother.state, previous * (1.0f - smoother.releaseCoef), 1e-6f * previous) << "sample " << n;
        previous = smoother.state;

        const double gainDb = band->sidechain.makeUpDb - std::sqrt ((double) smoother.state);
        ASSERT_NEAR (l, 0.01 * std::pow (10.0, gainDb / 20.0), 1e-8) << "sample " << n;
    }
}

TEST (BandCompressor, ANonFiniteSampleDoesNotLatchTheDetector)
{
    // A bad sample may pass through once, but afterwards the compressor must work again:
    // neither the detector filter nor the smoothed reduction may keep a NaN or infinity.
    const struct { float side, audio; } rows[] = { { notANumber, 0.1f }, { inf, 0.1f }, { -inf, 0.1f }, { 0.1f, notANumber } };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (::testing::Message() << "side " << row.side << ", audio " << row.audio);
        const auto band = makeBand (4.0f, -30.0f, 6.0f);
        float l = row.audio, r = row.audio;
        band->processSample (row.side, row.side, l, r);

        for (int n = 0; n < 100; ++n)
        {
            l = r = 0.1f;
            const float side = n % 2 ? 0.3f : -0.3f;
            band->processSample (side, side, l, r);
        }
        EXPECT_TRUE (std::isfinite (l));
        EXPECT_GT (l, 0.0f);
        EXPECT_TRUE (std::isfinite (band->sidechain.smoother.state));
        EXPECT_TRUE (std::isfinite (band->sidechain.highPass.y1));
    }
}

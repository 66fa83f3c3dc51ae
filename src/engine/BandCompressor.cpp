/*
 * Sets up and runs the per-sample stereo compressor. prepare sizes the three delay lines from the
 * delay and lookahead times, designs the side-chain high-pass, computes the smoothing coefficients
 * and makeup, and seeds the caches. processSample then runs the audio delay, detector, gain and
 * output limiter in turn. setSampleRate redoes only the rate-dependent parts, and destroy sets
 * inactive, which makes processSample return at once.
 */
#include "BandCompressor.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace
{
constexpr double twoPi = 6.283185307179586;
constexpr double sqrt2 = 1.4142135623730951;
}

//==============================================================================
float GainSmoother::coefficientFor (float time, int32_t fs) noexcept
{
    // A zero time returns 1, so each step takes the new value at once, and the division below
    // never sees zero.
    if (time == 0.0f)
        return 1.0f;

    // The quotient is single precision, the exponential double.
    const float exponent = -1.0f / (time * (float) fs);
    // This is 1 - exp(-1 / (t * fs)). For t = 0.01 s at 48000 Hz, both the exponent's magnitude
    // and the coefficient are about 0.00208.
    return static_cast<float> (1.0 - std::exp (static_cast<double> (exponent)));
}

void GainSmoother::updateCoefficients (int32_t fs) noexcept
{
    attackCoef = coefficientFor (attackTime, fs);
    releaseCoef = coefficientFor (releaseTime, fs);
}

//==============================================================================
void SidechainHighPass::design (int32_t fs, float cutoff) noexcept
{
    const float fc = std::min (600.0f, std::max (20.0f, cutoff));
    cutoffHz = fc;

    const float period = 1.0f / (float) fs;
    // k = tan(pi * fc / fs). At 20 Hz and 48000 Hz, k is about 0.00131, so n stays just above 1.
    const float k = static_cast<float> (std::tan (static_cast<double> (period)
                                                  * (static_cast<double> (fc) * twoPi) * 0.5));
    const float kk = k * k;
    const float n = static_cast<float> ((sqrt2 * k + 1.0) + static_cast<double> (kk));

    b0 = 1.0f / n;
    b1 = -2.0f / n;
    b2 = 1.0f / n;
    // a1 and a2 are the denominator terms negated, because process adds them.
    a1 = ((kk - 1.0f) * -2.0f) / n;
    a2 = static_cast<float> (-((1.0 - sqrt2 * k) + static_cast<double> (kk)) / static_cast<double> (n));
}

//==============================================================================
float BandSidechain::makeUpFor (float ratio, float thresholdDb) noexcept
{
    const float slope = 1.0f / ratio - 1.0f;
    // Ratio 4 and threshold -20 dB give (0.25 - 1) * -10 = 7.5 dB of makeup; ratio 1 gives none.
    return static_cast<float> (static_cast<double> (slope) * (static_cast<double> (thresholdDb) * 0.5));
}

//==============================================================================
std::unique_ptr<BandCompressor> BandCompressor::create()
{
    return std::make_unique<BandCompressor>();
}

BandCompressor::BandCompressor() = default;

BandCompressor::~BandCompressor()
{
    destroy();
}

void BandCompressor::destroy() noexcept
{
    inactive = 1;
    detectorLine.release();
    leftLine.release();
    rightLine.release();
}

void BandCompressor::computeDelays (int32_t fs) noexcept
{
    // Single precision, then ceil; clamped before the conversion so no value overflows.
    const float d = std::ceil (delayTime * (float) fs);
    delaySamples = (int32_t) std::min ((float) maxDelaySamples, std::max (0.0f, d));
    // With 5 ms delay and 2 ms lookahead at 48000 Hz, D = 240 and H = 96. H is clamped to D, so
    // the detector delay D - H is never negative.
    const float h = std::ceil ((float) fs * lookaheadTime);
    lookaheadSamples = (int32_t) std::min ((float) delaySamples, std::max (0.0f, h));
}

void BandCompressor::prepare (int32_t fs, float newDelayTime, float newLookaheadTime, float cutoffHz,
                              float ratio, float thresholdDb, float kneeDb,
                              float attackTime, float releaseTime)
{
    sampleRate = fs;
    delayTime = newDelayTime;
    lookaheadTime = newLookaheadTime;
    computeDelays (fs);

    // The detector line gets D - H, so the detector reads the side chain H samples ahead of the
    // audio it will scale.
    detectorLine.reset (delaySamples - lookaheadSamples);
    leftLine.reset (delaySamples);
    rightLine.reset (delaySamples);

    sidechain.smoother.state = 0.0f;
    sidechain.highPass.clearState();
    sidechain.sampleRate = fs;

    sidechain.smoother.attackTime = attackTime;
    sidechain.smoother.releaseTime = releaseTime;
    sidechain.smoother.updateCoefficients (fs);

    sidechain.curve = { ratio, thresholdDb, kneeDb };
    sidechain.autoMakeUp = 1;
    sidechain.makeUpDb = BandSidechain::makeUpFor (ratio, thresholdDb);

    sidechain.highPass.design (fs, cutoffHz);
    sidechain.highPassOn = 1;

    // Ratio FLT_MAX makes the slope about -1. Above +1.5 dBFS the output is held near 0 dBFS, with
    // the 3 dB knee starting at -1.5 dBFS.
    outputCurve = { FLT_MAX, 0.0f, 3.0f };
    outputFloorMagnitude = kneeFloorMagnitude (outputCurve.thresholdDb - 0.5f * outputCurve.kneeDb);
    detectorFloorDb = sidechain.curve.thresholdDb - 0.5f * sidechain.curve.kneeDb;
    detectorFloorMagnitude = kneeFloorMagnitude (detectorFloorDb);
    // Seeds the gain cache with the makeup alone, which is what gainFor gives while the smoothed
    // state is still 0.
    lastGainExponent = sidechain.makeUpDb / 20.0f;
    lastGain = static_cast<float> (std::pow (10.0, static_cast<double> (lastGainExponent)));
    inactive = 0;
}

void BandCompressor::setSampleRate (int32_t fs)
{
    sampleRate = fs;
    computeDelays (fs);
    detectorLine.setDelay (delaySamples - lookaheadSamples);
    leftLine.setDelay (delaySamples);
    rightLine.setDelay (delaySamples);
    sidechain.sampleRate = fs;
    sidechain.highPass.design (fs, sidechain.highPass.cutoffHz);
    sidechain.smoother.updateCoefficients (fs);
}

double BandCompressor::kneeFloorMagnitude (float floorDb) noexcept
{
    // A margin of 0.001 dB dwarfs every rounding step between the magnitude and the
    // single-precision level that the curve compares with its knee.
    return std::pow (10.0, (static_cast<double> (floorDb) - 0.001) / 20.0);
}

void BandCompressor::processSample (float sideLeft, float sideRight, float& left, float& right) noexcept
{
    if (inactive)
        return;

    float dL = left, dR = right;
    advanceAudio (dL, dR);
    advanceDetector (sideLeft, sideRight);
    // advanceDetector must run before this, so the gain reflects this sample's side-chain input.
    const float gain = currentGain();
    left = limitOutput (dL * gain);
    right = limitOutput (dR * gain);
}

#pragma once

#include "DelayLine.h"

#include <cstdint>
#include <memory>

// Soft-knee static curve. For ratios of 1 or more the result is <= 0 dB.
struct GainComputer
{
    float ratio = 1.0f;      // x:1
    float thresholdDb = 0.0f;
    float kneeDb = 0.0f;     // full knee width

    // All single precision, in exactly this order: the curve is part of the sound.
    inline float gainDb (float x) const noexcept
    {
        const float halfKnee = 0.5f * kneeDb;
        if (thresholdDb - halfKnee > x)
            return 0.0f;

        const float slope = 1.0f / ratio - 1.0f;
        if (x >= thresholdDb + halfKnee)
            return slope * (x - thresholdDb);

        const float a = (x - thresholdDb) + halfKnee;
        return slope * (a * a) / (kneeDb + kneeDb);
    }
};

// Attack/release smoothing of the squared gain reduction.
struct GainSmoother
{
    float attackTime = 0.0f;   // seconds
    float releaseTime = 0.0f;  // seconds
    float attackCoef = 1.0f;
    float releaseCoef = 1.0f;
    float state = 0.0f;        // smoothed square of the gain reduction in dB

    void updateCoefficients (int32_t fs) noexcept;

    // One-pole coefficient of a time constant; a zero time means no smoothing.
    static float coefficientFor (float time, int32_t fs) noexcept;
};

// Second-order Butterworth high-pass (bilinear transform) in front of the detector.
struct SidechainHighPass
{
    float cutoffHz = 20.0f;
    float b0 = 1.0f, b1 = 0.0f, b2 = 0.0f;
    float a1 = 0.0f, a2 = 0.0f;   // stored with the sign under which they are added
    float y1 = 0.0f, y2 = 0.0f;
    float x1 = 0.0f, x2 = 0.0f;

    // The cutoff is clamped to 20..600 Hz.
    void design (int32_t fs, float cutoff) noexcept;

    inline float process (float x) noexcept
    {
        const float y = ((b0 * x + (a1 * y1 + a2 * y2)) + b1 * x1) + b2 * x2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }

    void clearState() noexcept { y1 = y2 = x1 = x2 = 0.0f; }
};

struct BandSidechain
{
    int32_t sampleRate = 0;
    float makeUpDb = 0.0f;
    int32_t autoMakeUp = 0;
    SidechainHighPass highPass;
    GainComputer curve;        // the band curve
    GainSmoother smoother;
    int32_t highPassOn = 0;

    // (1/ratio - 1) * (threshold * 0.5): the difference in single, the product in double.
    static float makeUpFor (float ratio, float thresholdDb) noexcept;
};

// A stereo feed-forward compressor run one sample at a time: the audio goes through a delay
// of D samples while the detector (mean magnitude of a separate side-chain pair) goes through
// a delay of D - H, a high-pass and the band curve; the difference H is the lookahead. Each
// output channel then passes a fixed soft limiter at 0 dBFS.
class BandCompressor
{
public:
    // Allocates the record and its three delay lines; inactive until prepare.
    static std::unique_ptr<BandCompressor> create();

    BandCompressor();
    ~BandCompressor();

    BandCompressor (const BandCompressor&) = delete;
    BandCompressor& operator= (const BandCompressor&) = delete;

    void prepare (int32_t fs, float delayTime, float lookaheadTime, float cutoffHz,
                  float ratio, float thresholdDb, float kneeDb,
                  float attackTime, float releaseTime);

    // Re-times the delays, filter and smoother for a new rate; contents and state are kept.
    void setSampleRate (int32_t fs);

    // Processes one stereo sample in place; does nothing while inactive.
    void processSample (float sideLeft, float sideRight, float& left, float& right) noexcept;

    // Marks the compressor inactive and frees its buffers.
    void destroy() noexcept;

    // Largest delay a line of 10,000 floats can give.
    static constexpr int32_t maxDelaySamples = 9999;

    int32_t inactive = 1;
    int32_t sampleRate = 0;
    int32_t delaySamples = 0;      // D
    int32_t lookaheadSamples = 0;  // H
    float delayTime = 0.0f;
    float lookaheadTime = 0.0f;
    DelayLine detectorLine;
    DelayLine leftLine;
    DelayLine rightLine;
    BandSidechain sidechain;
    GainComputer outputCurve;

    // The processSample steps, split so that a caller that discards the audio result can
    // run only what is observable. Running them in order is exactly processSample.
    inline void advanceAudio (float& left, float& right) noexcept
    {
        left = leftLine.process (left);
        right = rightLine.process (right);
    }
    float advanceDetector (float sideLeft, float sideRight) noexcept;  // returns the gain
    static float limitOutput (const GainComputer& curve, float y) noexcept;

private:
    void computeDelays (int32_t fs) noexcept;
};

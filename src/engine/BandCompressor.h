#pragma once

#include "DelayLine.h"

#include <cmath>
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

    // One step with the reduction g in dB: its square, smoothed.
    inline void step (float g) noexcept
    {
        Stepper s = stepper();
        s.step (g);
        state = s.state;
    }

    // The smoother as a caller running many steps holds it: 1 - k is formed once for each
    // coefficient instead of after choosing k in every step, which gives the same values and
    // shortens the chain from one step to the next.
    struct Stepper
    {
        float attackCoef, releaseCoef, attackKeep, releaseKeep, state;

        inline void step (float g) noexcept
        {
            const float q = g * g;
            const bool rising = q > state;
            const float k = rising ? attackCoef : releaseCoef;
            const float keep = rising ? attackKeep : releaseKeep;
            state = keep * state + q * k;
        }
    };

    Stepper stepper() const noexcept
    {
        return { attackCoef, releaseCoef, 1.0f - attackCoef, 1.0f - releaseCoef, state };
    }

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

    // The processSample steps, split so that a caller that discards the audio result runs
    // only what is observable. advanceAudio, advanceDetector, currentGain and limitOutput in
    // that order are exactly processSample.
    inline void advanceAudio (float& left, float& right) noexcept
    {
        left = leftLine.process (left);
        right = rightLine.process (right);
    }

    // Detector delay, high-pass, band curve and attack/release smoothing: detectorLevel,
    // reductionFor and smoothReduction in turn. A caller may run the three steps for many
    // samples one step at a time, since only the first and the last carry state.
    inline void advanceDetector (float sideLeft, float sideRight) noexcept
    {
        smoothReduction (reductionFor (detectorLevel (sideLeft, sideRight)));
    }

    // The detector signal after its delay and high-pass.
    inline float detectorLevel (float sideLeft, float sideRight) noexcept
    {
        DetectorCursor detector = beginDetector();
        const float e = detector.next (sideLeft, sideRight);
        endDetector (detector);
        return e;
    }

    // The detector's delay line and filter taken out of the record, so that a caller running
    // many samples keeps them in registers; endDetector puts them back.
    struct DetectorCursor
    {
        SidechainHighPass filter;
        float* line;
        int32_t size, w, r;
        bool filtered;

        inline float next (float sideLeft, float sideRight) noexcept
        {
            // Mean magnitude: sum and product in double.
            const float s = static_cast<float> ((std::fabs (static_cast<double> (sideLeft))
                                                 + std::fabs (static_cast<double> (sideRight))) * 0.5);
            line[w] = s;
            float e = line[r];
            if (++w == size) w = 0;
            if (++r == size) r = 0;

            if (filtered)
                e = filter.process (e);

            // A NaN or infinity (a bad side-chain sample, or a filter overflow) would stay in
            // the filter and smoothing state for good and ruin the band from then on: restart
            // the filter and take the sample as silence. Finite values are not affected.
            if (! std::isfinite (e))
            {
                filter.clearState();
                e = 0.0f;
            }
            return e;
        }
    };

    DetectorCursor beginDetector() noexcept
    {
        return { sidechain.highPass, detectorLine.buffer.get(), detectorLine.size,
                 detectorLine.writeIndex, detectorLine.readIndex, sidechain.highPassOn != 0 };
    }

    void endDetector (const DetectorCursor& detector) noexcept
    {
        sidechain.highPass = detector.filter;
        detectorLine.writeIndex = detector.w;
        detectorLine.readIndex = detector.r;
    }

    // The band curve's gain reduction in dB for a detector level; no state but caches.
    inline float reductionFor (float e) noexcept
    {
        if (e != 0.0f && ! detectorBelowKnee (e))
            return sidechain.curve.gainDb (levelDb (e));
        return 0.0f;
    }

    // Attack/release smoothing of the squared reduction.
    inline void smoothReduction (float g) noexcept { sidechain.smoother.step (g); }

    // The exponent of the gain from the makeup and the smoothed square of the reduction, and
    // the gain it gives.
    static inline float gainExponent (float makeUpDb, float smoothedState) noexcept
    {
        const float m = std::sqrt (smoothedState);
        return (makeUpDb - m) / 20.0f;
    }

    inline float gainFor (float exponent) noexcept
    {
        // The power is the costly part; the same exponent gives the same gain.
        if (! (exponent == lastGainExponent))
        {
            lastGainExponent = exponent;
            lastGain = static_cast<float> (std::pow (10.0, static_cast<double> (exponent)));
        }
        return lastGain;
    }

    // The gain the smoothed reduction and the makeup give, applied to the delayed audio.
    inline float currentGain() noexcept { return gainFor (gainExponent (sidechain.makeUpDb, sidechain.smoother.state)); }

    // The fixed 0 dBFS soft limiter of one output channel.
    inline float limitOutput (float y) const noexcept
    {
        // Below the knee the curve gives 0 dB and the factor 10^0 is exactly 1.
        if (y == 0.0f || std::fabs (static_cast<double> (y)) < outputFloorMagnitude)
            return y;

        const float o = outputCurve.gainDb (levelDb (y));
        return y * static_cast<float> (std::pow (10.0, static_cast<double> (o / 20.0f)));
    }

    // single(20 * log10 |x|), the logarithm in double.
    static inline float levelDb (float x) noexcept
    {
        return static_cast<float> (20.0 * std::log10 (std::fabs (static_cast<double> (x))));
    }

    // A magnitude safely below a curve's knee: levelDb of anything smaller is below
    // thresholdDb - kneeDb / 2 even after rounding, so the curve would give exactly 0 dB.
    static double kneeFloorMagnitude (float floorDb) noexcept;

private:
    void computeDelays (int32_t fs) noexcept;

    inline bool detectorBelowKnee (float e) noexcept
    {
        const auto& curve = sidechain.curve;
        const float floorDb = curve.thresholdDb - 0.5f * curve.kneeDb;
        if (! (floorDb == detectorFloorDb))
        {
            detectorFloorDb = floorDb;
            detectorFloorMagnitude = kneeFloorMagnitude (floorDb);
        }
        return std::fabs (static_cast<double> (e)) < detectorFloorMagnitude;
    }

    // Caches of values derived from the fields above; they never change a result.
    float detectorFloorDb = 0.0f;
    double detectorFloorMagnitude = 0.0;
    float lastGainExponent = 0.0f;
    float lastGain = 1.0f;
    double outputFloorMagnitude = 0.0;
};

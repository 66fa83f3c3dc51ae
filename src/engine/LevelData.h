#pragma once

#include <cstdint>

#if defined(__SSE__) || defined(_M_X64) || defined(_M_IX86)
 #include <xmmintrin.h>
 #define BRUM_METER_SSE 1
#else
 #define BRUM_METER_SSE 0
#endif

// A parameter value ramped linearly over 256 samples.
struct LinearSmoother
{
    static constexpr int32_t rampLength = 256;

    float current = 0.0f;
    float target = 0.0f;
    float step = 0.0f;
    int32_t countdown = 0;

    void setTo (float v) noexcept { current = target = v; step = 0.0f; countdown = 0; }

    // An equal target does not restart the ramp.
    inline void setTarget (float v) noexcept
    {
        if (target == v)
            return;
        target = v;
        countdown = rampLength;
        step = (v - current) * 0.00390625f;
    }

    inline float next() noexcept
    {
        if (countdown < 1)
            return target;
        --countdown;
        current = step + current;
        return current;
    }

    inline void snap() noexcept
    {
        current = target;
        step = 0.0f;
        countdown = 0;
    }
};

// Peak hold of four lanes (0 left, 1 right; 2 and 3 carry nothing). The editor takes the
// values and resets them; a NaN never replaces a held peak.
struct LevelMeter
{
    alignas (16) float peak[4] = {};
    alignas (16) float displayPeak[4] = {};
    uint8_t fresh = 0;

    // Peaks and display copy to a floor of 1e-5, marked fresh.
    void resetTo (float floor) noexcept
    {
        for (int l = 0; l < 4; ++l)
            peak[l] = displayPeak[l] = floor;
        fresh = 1;
    }

    inline void push (const float* x) noexcept
    {
#if BRUM_METER_SSE
        pushLanes (_mm_loadu_ps (x));
#else
        for (int l = 0; l < 4; ++l)
        {
            const float magnitude = x[l] < 0.0f ? -x[l] : x[l];
            if (peak[l] <= magnitude)
                peak[l] = magnitude;
        }
#endif
    }

    inline void push (float left, float right) noexcept
    {
#if BRUM_METER_SSE
        // Built in registers: a vector load over four separate scalar stores would stall.
        pushLanes (_mm_setr_ps (left, right, 0.0f, 0.0f));
#else
        const float x[4] = { left, right, 0.0f, 0.0f };
        push (x);
#endif
    }

private:
#if BRUM_METER_SSE
    inline void pushLanes (__m128 x) noexcept
    {
        // max(|x|, peak) returns its second operand when the first is NaN, so a NaN
        // input leaves the lane as it was.
        const __m128 magnitude = _mm_andnot_ps (_mm_set1_ps (-0.0f), x);
        _mm_store_ps (peak, _mm_max_ps (magnitude, _mm_load_ps (peak)));
    }
#endif
};

// Per-channel state of the three-band split: two cascades of four one-pole low-passes.
struct BandSplitState
{
    double lowCoef = 0.0;
    double lowStages[4] = {};
    double highCoef = 0.0;
    double highStages[4] = {};
    double history[3] = {};     // the last three input samples, newest first
    double bandWeights[3] = {}; // low, mid, high

    // Stages and history cleared, weights 1, coefficients from the integer rate.
    void prepare (int32_t fs) noexcept;

    // Takes x into the history and returns the input of three samples ago, the delay the
    // split's dry sum has.
    inline double shiftHistory (double x) noexcept
    {
        const double x3 = history[2];
        history[2] = history[1];
        history[1] = history[0];
        history[0] = x;
        return x3;
    }

    // Stages and history cleared; coefficients and weights kept.
    void clearSignal() noexcept
    {
        for (auto& v : lowStages) v = 0.0;
        for (auto& v : highStages) v = 0.0;
        for (auto& v : history) v = 0.0;
    }
};

#pragma once

#include <atomic>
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

// A value the audio thread and the editor share without a lock. Every read is a relaxed atomic
// load and every write a relaxed atomic store: on x86-64 each is one plain move, so the audio
// thread pays nothing, and C++ guarantees that a reader sees a whole value, old or new. There
// is deliberately no compound assignment: a read followed by a write is two steps, and a write
// of the other thread between them may be lost, which the level display tolerates.
template <typename T>
class RelaxedAtomic
{
public:
    static_assert (std::atomic<T>::is_always_lock_free, "shared level data must be lock-free");

    RelaxedAtomic() noexcept = default;
    RelaxedAtomic (T v) noexcept : value (v) {}
    RelaxedAtomic (const RelaxedAtomic& other) noexcept : value (other.load()) {}
    RelaxedAtomic& operator= (const RelaxedAtomic& other) noexcept { store (other.load()); return *this; }
    RelaxedAtomic& operator= (T v) noexcept { store (v); return *this; }
    operator T() const noexcept { return load(); }

    T load() const noexcept { return value.load (std::memory_order_relaxed); }
    void store (T v) noexcept { value.store (v, std::memory_order_relaxed); }
    T exchange (T v) noexcept { return value.exchange (v, std::memory_order_relaxed); }

    // Raises the value to v unless it already holds v or more, in one atomic step even while
    // another thread writes.
    void raiseTo (T v) noexcept
    {
        T current = load();
        while (current < v && ! value.compare_exchange_weak (current, v, std::memory_order_relaxed))
        {
        }
    }

private:
    std::atomic<T> value { T() };
};

// One element of a recent-level ring.
using RingValue = RelaxedAtomic<float>;

// Peak hold of four lanes (0 left, 1 right; 2 and 3 carry nothing), shared with the editor.
// The audio thread pushes every sample into a running maximum of its own (one four-lane
// operation, no atomic) and folds it into `peak` once per block in `endBlock`, which also sets
// `fresh`. A NaN never replaces a held peak.
//
// The editor's timer uses these, from the message thread:
//   takeFreshPeaks()    if the meter is fresh: copies each lane of `peak` into `displayPeak`,
//                       resets `peak` to `peakFloor` (1e-5) and clears `fresh`; returns whether
//                       it did;
//   displayLevel (lane) the editor's copy of one lane (0 left, 1 right).
// Peaks the audio thread folds in between the copy and the reset are never lost: each lane
// is taken and reset in one atomic exchange.
struct LevelMeter
{
    static constexpr float peakFloor = 1e-5f;

    RelaxedAtomic<float> peak[4];
    RelaxedAtomic<float> displayPeak[4];
    RelaxedAtomic<uint8_t> fresh { 0 };

    // Peaks and display copy to the given floor, marked fresh; nothing pending from the audio
    // thread survives. Preparation only, never while a block runs.
    void resetTo (float floorValue) noexcept
    {
        for (int l = 0; l < 4; ++l)
        {
            peak[l] = floorValue;
            displayPeak[l] = floorValue;
            running[l] = 0.0f;
        }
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
            if (running[l] <= magnitude)
                running[l] = magnitude;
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

    // Audio thread, after a block's pushes: the block's peaks go into `peak`, then `fresh`.
    void endBlock() noexcept
    {
        for (int l = 0; l < 4; ++l)
        {
            peak[l].raiseTo (running[l]);
            running[l] = 0.0f;
        }
        fresh = 1;
    }

    // Message thread: see above.
    bool takeFreshPeaks() noexcept
    {
        if (fresh.exchange (0) == 0)
            return false;
        for (int l = 0; l < 4; ++l)
            displayPeak[l] = peak[l].exchange (peakFloor);
        return true;
    }

    float displayLevel (int lane) const noexcept { return displayPeak[lane & 3]; }

private:
    // The largest magnitude pushed since the last endBlock; audio thread only.
    alignas (16) float running[4] = {};

#if BRUM_METER_SSE
    inline void pushLanes (__m128 x) noexcept
    {
        // max(|x|, running) returns its second operand when the first is NaN, so a NaN
        // input leaves the lane as it was.
        const __m128 magnitude = _mm_andnot_ps (_mm_set1_ps (-0.0f), x);
        _mm_store_ps (running, _mm_max_ps (magnitude, _mm_load_ps (running)));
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

#pragma once

#include <benchmark/benchmark.h>

#include <chrono>

// Times a benchmark loop on the wall clock and reports it per stereo sample: nanoseconds, and
// the real-time factor at the given rate (how many times faster than real time one instance
// runs). The counters are plain numbers; the library's rate counters would print them with a
// "/s" unit.
class PerSampleTimer
{
public:
    PerSampleTimer (benchmark::State& s, int samplesPerIteration, double sampleRate)
        : state (s), samples (samplesPerIteration), rate (sampleRate), start (Clock::now()) {}

    ~PerSampleTimer()
    {
        const double seconds = std::chrono::duration<double> (Clock::now() - start).count();
        const double secondsPerSample = seconds / ((double) state.iterations() * samples);
        state.counters["ns_per_sample"] = secondsPerSample * 1e9;
        state.counters["rtf_48k"] = 1.0 / (rate * secondsPerSample);
    }

private:
    using Clock = std::chrono::steady_clock;
    benchmark::State& state;
    const int samples;
    const double rate;
    Clock::time_point start;
};

#pragma once

// Test material shared by the benchmarks, made from fixed seeds so that every run sees the same
// signal: mono tables of tableLength samples at 48 kHz.

#include <cmath>
#include <random>
#include <vector>

namespace benchmaterial
{
constexpr double hostRate = 48000.0;
constexpr int tableLength = 96000;

// Program material stand-in: a few partials over pink-ish noise, about -16 dBFS RMS.
inline std::vector<float> program (unsigned seed)
{
    std::mt19937 rng (seed);
    std::normal_distribution<float> d (0.0f, 0.1f);
    std::vector<float> v (tableLength);
    float lp = 0.0f;
    for (int n = 0; n < tableLength; ++n)
    {
        lp = 0.97f * lp + d (rng) * 0.4f;
        const float t = (float) n / (float) hostRate;
        v[(size_t) n] = lp + 0.05f * d (rng) + 0.08f * std::sin (2.0f * 3.14159265f * 110.0f * t)
                      + 0.04f * std::sin (2.0f * 3.14159265f * 1760.0f * t);
    }
    return v;
}

// A loud mix: kick, snare and bass, a few held partials and broadband noise with a slow envelope,
// brought to about -12 dBFS RMS and then soft-saturated so that peaks sit just below 0 dBFS,
// as a mastered track has them.
inline std::vector<float> loudMix (unsigned seed)
{
    constexpr float twoPi = 6.2831853f;
    std::mt19937 rng (seed);
    std::normal_distribution<float> d (0.0f, 1.0f);
    std::vector<float> v (tableLength);
    float lp = 0.0f, hp = 0.0f, previous = 0.0f;
    for (int n = 0; n < tableLength; ++n)
    {
        const float t = (float) n / (float) hostRate;
        const float beat = std::fmod (t, 0.5f);
        const float kick = 2.0f * std::exp (-beat * 18.0f) * std::sin (twoPi * (45.0f + 60.0f * std::exp (-beat * 40.0f)) * beat);
        const float snareTime = std::fmod (t + 0.25f, 0.5f);
        const float bass = 0.5f * std::sin (twoPi * 55.0f * t + 0.3f * (float) seed);
        const float chords = 0.2f * (std::sin (twoPi * 220.0f * t) + std::sin (twoPi * 277.2f * t) + std::sin (twoPi * 329.6f * t));
        const float white = d (rng);
        lp = 0.9f * lp + 0.1f * white;
        hp = white - previous;
        previous = white;
        const float swell = 0.6f + 0.4f * std::sin (twoPi * 0.7f * t);
        const float snare = 0.8f * std::exp (-snareTime * 30.0f) * white;
        v[(size_t) n] = kick + snare + bass + chords + swell * (0.35f * lp + 0.08f * hp);
    }

    double energy = 0.0;
    for (float x : v)
        energy += (double) x * x;
    const float gain = 0.27f / (float) std::sqrt (energy / tableLength);
    for (auto& x : v)
        x = 0.99f * std::tanh (x * gain / 0.99f);
    return v;
}
} // namespace benchmaterial

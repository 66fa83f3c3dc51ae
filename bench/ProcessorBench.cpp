// The whole chain of one plug-in instance, stereo at 48 kHz in 512-sample blocks, as a host
// drives it (processBlock with the parameters applied every block). Reports nanoseconds per
// stereo sample and the real-time factor on one core; the literal transcription of the chain
// (every band pass run in full, every logarithm and power taken) runs on the same input for scale.
//
//   Processor/<setting>/<material>      the plug-in
//   LiteralChain/<setting>/<material>   the transcription, engine part only
//
// Settings: 0 defaults, 1 Threshold 0.5. Material: 0 program at about -16 dBFS RMS, 1 a loud
// mastered mix (peaks near 0 dBFS, about -12 dBFS RMS), where the limiter works on most
// samples.

#include <benchmark/benchmark.h>

#include "PerSampleTimer.h"

#include <juce_events/juce_events.h>

#include "processor/BrumbolatorAudioProcessor.h"
#include "support/LiteralChain.h"

#include <chrono>
#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace
{
constexpr double hostRate = 48000.0;
constexpr int blockSize = 512;
constexpr int tableLength = 96000;

// Program material stand-in: a few partials over pink-ish noise, about -16 dBFS RMS.
std::vector<float> program (unsigned seed)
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
std::vector<float> loudMix (unsigned seed)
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

struct Setting
{
    const char* name;
    float threshold;
};
const Setting settings[] = { { "Defaults", 1.0f }, { "Threshold0.5", 0.5f } };

struct Material
{
    const char* name;
    std::vector<float> (*make) (unsigned seed);
};
const Material materials[] = { { "program", program }, { "loud mix", loudMix } };

std::string labelFor (const benchmark::State& state)
{
    return std::string (settings[state.range (0)].name) + ", " + materials[state.range (1)].name;
}

void processor (benchmark::State& state)
{
    const auto& setting = settings[state.range (0)];
    const auto& material = materials[state.range (1)];
    state.SetLabel (labelFor (state));

    BrumbolatorAudioProcessor p;
    p.getParameters()[1]->setValue (setting.threshold);
    p.prepareToPlay (hostRate, blockSize);

    const auto inL = material.make (1), inR = material.make (2);
    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    int offset = 0;
    const PerSampleTimer timer (state, blockSize, hostRate);
    for (auto _ : state)
    {
        buffer.copyFrom (0, 0, inL.data() + offset, blockSize);
        buffer.copyFrom (1, 0, inR.data() + offset, blockSize);
        p.processBlock (buffer, midi);
        benchmark::ClobberMemory();
        offset = (offset + blockSize) % (tableLength - blockSize);
    }
}

void literalChain (benchmark::State& state)
{
    const auto& setting = settings[state.range (0)];
    const auto& material = materials[state.range (1)];
    state.SetLabel (labelFor (state));

    BrumProcessor e (44100.0f);
    e.setSampleRate ((float) hostRate);
    e.setParameter (BrumProcessor::thresholdParam, setting.threshold);
    e.snapSmoothers();

    const auto inL = material.make (1), inR = material.make (2);
    std::vector<float> left (blockSize), right (blockSize);
    int offset = 0;
    juce::ScopedNoDenormals noDenormals;
    const PerSampleTimer timer (state, blockSize, hostRate);
    for (auto _ : state)
    {
        std::copy (inL.begin() + offset, inL.begin() + offset + blockSize, left.begin());
        std::copy (inR.begin() + offset, inR.begin() + offset + blockSize, right.begin());
        literal::processBlock (e, left.data(), right.data(), blockSize);
        benchmark::ClobberMemory();
        offset = (offset + blockSize) % (tableLength - blockSize);
    }
}
} // namespace

BENCHMARK (processor)->Name ("Processor")->ArgsProduct ({ { 0, 1 }, { 0, 1 } });
BENCHMARK (literalChain)->Name ("LiteralChain")->ArgsProduct ({ { 0, 1 }, { 0, 1 } });

int main (int argc, char** argv)
{
    // The processor creates its settings and preset folders; keep them out of the user's home.
    juce::ScopedJuceInitialiser_GUI juce;
    const auto scratch = juce::File::createTempFile ("brum-bench");
    const ProductFolders::ScopedRootOverride roots (scratch.getChildFile ("user"), scratch.getChildFile ("common"));

    benchmark::Initialize (&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    scratch.deleteRecursively();
    return 0;
}

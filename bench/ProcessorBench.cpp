// The whole chain of one plug-in instance, stereo at 48 kHz in 512-sample blocks, as a host
// drives it (processBlock with the parameters applied every block). Reports nanoseconds per
// stereo sample and the real-time factor on one core; the literal transcription of the chain
// (every band pass run in full, every logarithm and power taken) runs on the same input for scale.
//
//   Processor/<setting>      the plug-in
//   LiteralChain/<setting>   the transcription, engine part only

#include <benchmark/benchmark.h>

#include "PerSampleTimer.h"

#include <juce_events/juce_events.h>

#include "processor/BrumbolatorAudioProcessor.h"
#include "support/LiteralChain.h"

#include <chrono>
#include <random>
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

struct Setting
{
    const char* name;
    float threshold;
};
const Setting settings[] = { { "Defaults", 1.0f }, { "Threshold0.5", 0.5f } };

void processor (benchmark::State& state)
{
    const auto& setting = settings[state.range (0)];
    state.SetLabel (setting.name);

    BrumbolatorAudioProcessor p;
    p.getParameters()[1]->setValue (setting.threshold);
    p.prepareToPlay (hostRate, blockSize);

    const auto inL = program (1), inR = program (2);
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
    state.SetLabel (setting.name);

    BrumProcessor e (44100.0f);
    e.setSampleRate ((float) hostRate);
    e.setParameter (BrumProcessor::thresholdParam, setting.threshold);
    e.snapSmoothers();

    const auto inL = program (1), inR = program (2);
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

BENCHMARK (processor)->Name ("Processor")->DenseRange (0, 1);
BENCHMARK (literalChain)->Name ("LiteralChain")->DenseRange (0, 1);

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

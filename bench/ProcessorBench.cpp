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

#include "Materials.h"
#include "PerSampleTimer.h"
#include "ScratchFolders.h"

#include <juce_events/juce_events.h>

#include "processor/BrumbolatorAudioProcessor.h"
#include "support/LiteralChain.h"

#include <string>
#include <vector>

namespace
{
using benchmaterial::hostRate;
using benchmaterial::tableLength;
using benchmaterial::program;
using benchmaterial::loudMix;
constexpr int blockSize = 512;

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
    return runBenchmarksInScratchFolders (argc, argv);
}

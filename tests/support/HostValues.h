#pragma once

// What a processor tells a host of its parameters, in order: each (index, value) as the host's
// listener hears it.

#include <juce_audio_processors/juce_audio_processors.h>

#include <utility>
#include <vector>

struct HostValues : juce::AudioProcessorListener
{
    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float v) override { told.push_back ({ index, v }); }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

    std::vector<std::pair<int, float>> told;
};

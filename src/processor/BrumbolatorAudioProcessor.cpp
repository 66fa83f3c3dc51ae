#include "BrumbolatorAudioProcessor.h"

BrumbolatorAudioProcessor::BrumbolatorAudioProcessor()
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true))
{
}

BrumbolatorAudioProcessor::~BrumbolatorAudioProcessor() = default;

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new BrumbolatorAudioProcessor();
}

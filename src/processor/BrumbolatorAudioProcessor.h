#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "BrumProcessor.h"
#include "processor/AAXClient.h"
#include "processor/PresetStore.h"
#include "processor/VTGlobalSettings.h"

#include <memory>

// The plug-in object the host's wrapper creates once per instance: buses, the fifteen
// parameters, the engine and the audio chain around it, the saved state, the settings file
// and the preset catalogue.
class BrumbolatorAudioProcessor : public juce::AudioProcessor,
                                  public juce::ChangeBroadcaster
{
public:
    static constexpr int numParameters = 15;
    static const char* const parameterNameTable[numParameters];
    static const float parameterDefaultTable[numParameters];

    BrumbolatorAudioProcessor();
    ~BrumbolatorAudioProcessor() override;

    //==============================================================================
    const juce::String getName() const override;
    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    void processBlockBypassed (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    using juce::AudioProcessor::processBlock;
    using juce::AudioProcessor::processBlockBypassed;
    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;
    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;
    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;
    JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")
    const juce::String getParameterName (int parameterIndex) override;
    const juce::String getParameterText (int parameterIndex) override;
    JUCE_END_IGNORE_WARNINGS_GCC_LIKE
    bool silenceInProducesSilenceOut() const override;

#if JUCE_VERSION >= 0x070006
    juce::AAXClientExtensions& getAAXClientExtensions() override { return aaxClient; }
#else
    VTJUICY::AAXClientExtensions& getAAXClientExtensions() { return aaxClient; }
#endif

    //==============================================================================
    // The state blob: 15 little-endian floats, then (host copy only, while a preset is
    // current) the hashes of the current category's and preset's names.
    void writeState (juce::MemoryBlock& destination, bool forPreset);
    void readState (const void* data, int sizeInBytes, bool forPreset);

    // Hands one normalised parameter value to the engine, with the latency it implies.
    void applyParameter (int index, float value);

    //==============================================================================
    VTGlobalSettings settings;
    float sampleRate = 44100.0f;
    std::unique_ptr<BrumProcessor> engine;
    bool processorLatencyReportedFlag = false;
    PresetStore presetStore;
    VTJUICY::AAXClient aaxClient;

private:
    int latencyFor (bool lookaheadOn) const noexcept;
    void processWith (juce::AudioBuffer<float>& buffer, bool hostBypassed);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BrumbolatorAudioProcessor)
};

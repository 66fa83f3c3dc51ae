#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace VTJUICY
{

#if JUCE_VERSION >= 0x070006
using AAXClientExtensions = juce::AAXClientExtensions;
#else
// JUCE before 7.0.6 has no AAX client extensions; this is the part of that interface the
// plug-in uses, with the framework's default plug-in id rule.
class AAXClientExtensions
{
public:
    virtual ~AAXClientExtensions() = default;

    // "jcaa" ("jyaa" for AudioSuite), the third letter advanced by the main input layout's
    // index in the AAX layout list and the fourth by the main output layout's, each letter
    // stepping through a-z, A-Z, 0-9; the four letters as a big-endian int32.
    virtual juce::int32 getPluginIDForMainBusConfig (const juce::AudioChannelSet& mainInputLayout,
                                                     const juce::AudioChannelSet& mainOutputLayout,
                                                     bool idForAudioSuite) const;

    // Position of a layout in the AAX layout list: 0 for disabled or one AAX cannot carry.
    static int aaxLayoutIndex (const juce::AudioChannelSet& layout);
};
#endif

// The plug-in's AAX ids: fixed ids for mono and stereo, the framework's rule for the rest.
class AAXClient : public AAXClientExtensions
{
public:
    ~AAXClient() override = default;

    juce::int32 getPluginIDForMainBusConfig (const juce::AudioChannelSet& mainInputLayout,
                                             const juce::AudioChannelSet& mainOutputLayout,
                                             bool idForAudioSuite) const override;

    juce::int32 monoToMonoId = 0;
    juce::int32 stereoToStereoId = 0;
    juce::int32 monoToStereoId = -1; // -1: no id of its own for that layout
};

} // namespace VTJUICY

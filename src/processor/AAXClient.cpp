/*
 * Computes the plug-in's AAX ids. Under older JUCE it supplies the default rule itself, building a
 * four-letter code from where each main layout sits in a fixed list. AAXClient returns its own
 * fixed ids for mono and stereo configurations outside AudioSuite, and uses the default rule for
 * everything else.
 */
#include "AAXClient.h"

namespace VTJUICY
{

#if JUCE_VERSION < 0x070006
int AAXClientExtensions::aaxLayoutIndex (const juce::AudioChannelSet& layout)
{
    using Set = juce::AudioChannelSet;
    // The order of the AAX stem formats, after "disabled" at 0.
    static const Set layouts[] = {
        Set::mono(), Set::stereo(), Set::createLCR(), Set::createLCRS(), Set::quadraphonic(),
        Set::create5point0(), Set::create5point1(), Set::create6point0(), Set::create6point1(),
        Set::create7point0SDDS(), Set::create7point1SDDS(), Set::create7point0(), Set::create7point1(),
        Set::create7point0point2(), Set::create7point1point2(),
        Set::ambisonic (1), Set::ambisonic (2), Set::ambisonic (3)
    };

    // Positions count from 1, so mono gives 1 and stereo 2.
    for (int i = 0; i < (int) std::size (layouts); ++i)
        if (layout == layouts[i])
            return i + 1;

    // A layout not in the list maps to 0, the same letter as disabled.
    return 0;
}

juce::int32 AAXClientExtensions::getPluginIDForMainBusConfig (const juce::AudioChannelSet& mainInputLayout,
                                                              const juce::AudioChannelSet& mainOutputLayout,
                                                              bool idForAudioSuite) const
{
    static constexpr char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    static constexpr int numLetters = (int) sizeof (letters) - 1;

    const auto letterFor = [] (const juce::AudioChannelSet& layout)
    {
        // With 18 layouts and 62 letters, the clamp never comes into play.
        return (juce::uint32) (juce::uint8) letters[juce::jmin (aaxLayoutIndex (layout), numLetters - 1)];
    };

    // Stereo in and out outside AudioSuite: index 2 gives 'c' twice, so the id is 'j','c','c','c',
    // which is 0x6A636363.
    const juce::uint32 id = ((juce::uint32) 'j' << 24)
                          | ((juce::uint32) (idForAudioSuite ? 'y' : 'c') << 16)
                          | (letterFor (mainInputLayout) << 8)
                          | letterFor (mainOutputLayout);
    return (juce::int32) id;
}
#endif

juce::int32 AAXClient::getPluginIDForMainBusConfig (const juce::AudioChannelSet& mainInputLayout,
                                                    const juce::AudioChannelSet& mainOutputLayout,
                                                    bool idForAudioSuite) const
{
    using Set = juce::AudioChannelSet;
    // AudioSuite ids always come from the default rule.
    if (! idForAudioSuite)
    {
        const bool monoIn = mainInputLayout == Set::mono();
        const bool stereoIn = mainInputLayout == Set::stereo();
        const bool monoOut = mainOutputLayout == Set::mono();
        const bool stereoOut = mainOutputLayout == Set::stereo();

        if (monoIn && monoOut)
            return monoToMonoId;
        // With monoToStereoId left at -1, mono in and stereo out falls through to the default
        // rule, 'j','c','b','c'.
        if (monoToStereoId != -1 && monoIn && stereoOut)
            return monoToStereoId;
        if (stereoIn && stereoOut)
            return stereoToStereoId;
    }

    return AAXClientExtensions::getPluginIDForMainBusConfig (mainInputLayout, mainOutputLayout, idForAudioSuite);
}

} // namespace VTJUICY

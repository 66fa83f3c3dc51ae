#pragma once

#include <gtest/gtest.h>

#include "processor/BrumbolatorAudioProcessor.h"
#include "processor/PresetTestFolders.h"

#include <cstring>

// Roots the product folders in a fresh temporary folder, so a processor made here scans only
// the presets a test puts there and never touches the real settings.
class ProcessorFixture : public ::testing::Test
{
protected:
    TempProductRoots folders;

    // Writes a factory preset file (raw 60-byte form) into Factory Presets/<folder>/<file>.
    void writeFactoryPreset (const juce::String& folder, const juce::String& file, const float (&values)[15])
    {
        auto f = folders.factoryRoot().getChildFile (folder).getChildFile (file);
        f.getParentDirectory().createDirectory();
        auto data = presettest::payloadOf (values);
        ASSERT_TRUE (f.replaceWithData (data.getData(), data.getSize()));
    }

    static float value (BrumbolatorAudioProcessor& p, int index) { return p.getParameters()[index]->getValue(); }

    static std::vector<float> values (BrumbolatorAudioProcessor& p)
    {
        std::vector<float> v;
        for (auto* param : p.getParameters())
            v.push_back (param->getValue());
        return v;
    }

    static constexpr float someValues[15] = { 0.1f, 0.2f, 0.3f, 0.4f, 0.6f, 0.7f, 0.0f, 0.0f,
                                              0.5f, 0.9f, 0.1f, 0.8f, 0.0f, 0.25f, 0.0f };
};

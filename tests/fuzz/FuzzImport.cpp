// Import reads whatever file the user picks: a preset from another machine, a renamed file of
// some other kind, a truncated download. A valid file is applied as the imported preset; any
// other file changes no parameter and no current preset, and the producer is told.
#include "FuzzSupport.h"

#include "presets/PresetManagerController.h"

namespace
{
    // The editor's side of the browser, backed by the processor's state writer and reader.
    struct Provider : PresetManagerController::PresetDataProvider
    {
        explicit Provider (BrumbolatorAudioProcessor& p) : processor (p) {}

        std::unique_ptr<juce::MemoryBlock> getPresetData() override
        {
            auto block = std::make_unique<juce::MemoryBlock>();
            processor.writeState (*block, true);
            return block;
        }

        void setPresetData (const void* data, int size) override { processor.readState (data, size, true); }
        juce::Component* getHostComponent() override { return &parent; }
        juce::Component* getPresetManagerParent() override { return &parent; }

        BrumbolatorAudioProcessor& processor;
        juce::Component parent;
    };

    struct Browser
    {
        Browser()
            : provider (*fuzz::world().processor),
              controller (&provider, &fuzz::world().processor->presetStore, PMRevealButton::Style())
        {
            controller.chooseFile = [this] (const juce::String&, const juce::String&, int) -> std::optional<juce::File>
            {
                return chosen;
            };
            controller.warn = [this] (const juce::String&, const juce::String&) { ++warnings; };
        }

        int warnings = 0;

        Provider provider;
        PresetManagerController controller;
        const juce::File chosen { fuzz::world().folders.userBase().getSiblingFile ("import").getChildFile ("Picked.Take_2.brumpreset") };
    };

    Browser& browser()
    {
        static Browser instance;
        return instance;
    }
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    auto& p = fuzz::world().freshProcessor();
    auto& b = browser();
    fuzz::World::writeFile (b.chosen, juce::MemoryBlock (data, size));

    juce::MemoryBlock expected;
    const bool accept = fuzz::expectedPayload (data, size, expected);
    const auto before = fuzz::World::snapshot (p);

    b.warnings = 0;
    b.controller.importPreset();

    const auto after = fuzz::World::snapshot (p);

    if (! accept)
    {
        FUZZ_CHECK (after == before, "an invalid file changes no parameter and no current preset");
        FUZZ_CHECK (b.warnings == 1, "an invalid file is told once");
        return 0;
    }

    FUZZ_CHECK (b.warnings == 0, "a valid file is applied without a warning");

    FUZZ_CHECK (! after.presetValid && after.presetName == "PickedTake_2", "a valid file becomes the imported preset");

    // Exactly the values the payload holds were applied, as the state reader applies them.
    p.setStateInformation (fuzz::world().baseline.getData(), (int) fuzz::world().baseline.getSize());
    p.readState (expected.getData(), (int) expected.getSize(), true);
    FUZZ_CHECK (fuzz::World::snapshot (p).values == after.values, "the file's payload is what was applied");

    fuzz::World::checkProcessorSound (p);
    return 0;
}

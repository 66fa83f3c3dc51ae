// Every instance opens the same settings file, which any other process or a damaged disk may
// have left in any state. Opening it, or reading it again when an editor opens, must never crash,
// and what the product saves after opening it must read back whole: the zoom it wrote and every
// entry it found.
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const auto file = fuzz::world().folders.userProduct().getChildFile ("Brumbolator.settings");
    fuzz::World::writeFile (file, juce::MemoryBlock (data, size));

    juce::StringPairArray written;

    {
        VTGlobalSettings settings;
        FUZZ_CHECK (settings.settingsFile != nullptr, "the settings object owns its file");
        auto& properties = *settings.settingsFile;

        // What the zoom reads: any text; it must at least come back as a number or the default.
        (void) properties.getValue ("Zoom", "100").getFloatValue();

        properties.setValue ("Zoom", juce::var (juce::String (125)));
        FUZZ_CHECK (properties.save(), "the settings file is saved");
        written = properties.getAllProperties();
    }

    VTGlobalSettings reopened;
    const auto read = reopened.settingsFile->getAllProperties();
    FUZZ_CHECK (read["Zoom"] == "125", "the zoom written reads back");
    FUZZ_CHECK (read == written, "every entry saved reads back");

    // Read again, as each new editor does, after the file changed behind the instance: the same
    // as a new instance reads from those bytes, nothing of the old content left over.
    fuzz::World::writeFile (file, juce::MemoryBlock (data, size));
    reopened.reload();
    const auto reloaded = reopened.settingsFile->getAllProperties();
    fuzz::World::writeFile (file, juce::MemoryBlock (data, size));
    VTGlobalSettings fresh;
    FUZZ_CHECK (fresh.settingsFile->getAllProperties() == reloaded, "reading again reads what a new instance reads");
    return 0;
}

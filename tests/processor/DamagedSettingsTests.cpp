// Settings files that the fuzzer found to break the settings object, kept as they were found.
#include "processor/PresetTestFolders.h"
#include "processor/VTGlobalSettings.h"

using namespace presettest;

TEST (VTGlobalSettings, ADamagedEntryDoesNotCostTheZoomSavedAfterIt)
{
    // A compressed settings file whose only key runs into a cut-off UTF-8 sequence. The
    // framework writes such a key back without its terminator, so every later save lost the
    // zoom to the entry before it.
    const unsigned char damaged[] = { 0x43, 0x50, 0x52, 0x50, 0x78, 0xda, 0x63, 0x64, 0x60, 0x60, 0x88, 0xca,
                                      0xcf, 0xcf, 0x65, 0x4b, 0x50, 0x52, 0x50, 0x78, 0x30, 0x38, 0xcb };
    TempProductRoots roots;
    writeFile (roots.userProduct().getChildFile ("Brumbolator.settings"), juce::MemoryBlock (damaged, sizeof (damaged)));

    {
        VTGlobalSettings settings;
        settings.settingsFile->setValue ("Zoom", "125");
        ASSERT_TRUE (settings.settingsFile->save());
    }

    VTGlobalSettings reopened;
    EXPECT_EQ (reopened.settingsFile->getValue ("Zoom", "100"), "125");

    // Every entry that is left is one the next save writes back whole.
    for (const auto& key : reopened.settingsFile->getAllProperties().getAllKeys())
        EXPECT_TRUE (juce::CharPointer_UTF8::isValidString (key.toRawUTF8(), std::numeric_limits<int>::max())) << key;
}

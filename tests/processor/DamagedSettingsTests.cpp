// Settings files that broke or stalled the settings object, kept as they were found (most of them
// by the fuzzer).
#include "processor/PresetTestFolders.h"
#include "processor/VTGlobalSettings.h"

using namespace presettest;

namespace
{
    // A binary settings body: the entry count, then each key and value NUL-terminated.
    juce::MemoryBlock settingsEntries (int count)
    {
        juce::MemoryOutputStream body;
        body.writeInt (count);
        for (int i = 0; i < count; ++i)
        {
            body.writeString ("key" + juce::String (i));
            body.writeString ("1");
        }
        return body.getMemoryBlock();
    }

    juce::MemoryBlock tagged (const char* tag, const juce::MemoryBlock& body, bool compress)
    {
        juce::MemoryOutputStream out;
        out.write (tag, 4);
        if (compress)
        {
            juce::GZIPCompressorOutputStream zip (out, 9);
            zip.write (body.getData(), body.getSize());
        }
        else
        {
            out << body;
        }
        return out.getMemoryBlock();
    }
}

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

TEST (VTGlobalSettings, FilesTheFrameworkCannotReadSafelyOrQuicklyAreSetAside)
{
    // Without a binary tag the framework parses the file as XML straight from its bytes, and on
    // malformed UTF-8 (0xff leads skip bytes unchecked) that parser read past its buffer; found
    // as "<??9?" and some 150 bytes of 0xff. The binary forms count their entries down from a
    // stored int, which overflowed for the lowest one. The sanitizer build shows both.
    juce::MemoryBlock malformedText ("<??9?", 5);
    for (int i = 0; i < 300; ++i)
        malformedText.append ("\xff", 1);

    const unsigned char lowestCount[] = { 0x50, 0x52, 0x4f, 0x50, 0x00, 0x00, 0x00, 0x80, 0x72, 0x00,
                                          0x00, 0xff, 0xfc, 0xff, 0xff, 0xaf, 0xff, 0x00, 0x00, 0xff };

    // The framework adds each entry it reads with a search through those before it, so a file
    // of 600,000 distinct entries kept every instance from loading for over a minute. This
    // program writes one entry.
    struct Case { const char* what; juce::MemoryBlock bytes; };
    const Case cases[] = { { "malformed text", malformedText },
                           { "lowest entry count", juce::MemoryBlock (lowestCount, sizeof (lowestCount)) },
                           { "600,000 entries", tagged ("PROP", settingsEntries (600000), false) },
                           { "600,000 entries, compressed", tagged ("CPRP", settingsEntries (600000), true) },
                           // Some 57 KB on disk, but 25,000 entries once unpacked.
                           { "25,000 entries, compressed", tagged ("CPRP", settingsEntries (25000), true) } };

    for (const auto& c : cases)
    {
        TempProductRoots roots;
        const auto file = roots.userProduct().getChildFile ("Brumbolator.settings");
        writeFile (file, c.bytes);

        {
            VTGlobalSettings settings;
            EXPECT_EQ (settings.settingsFile->getAllProperties().size(), 0) << c.what;
            EXPECT_FALSE (file.exists()) << c.what << ": set aside, not left to every instance";
            settings.settingsFile->setValue ("Zoom", "150");
            ASSERT_TRUE (settings.settingsFile->save()) << c.what;
        }

        VTGlobalSettings reopened;
        EXPECT_EQ (reopened.settingsFile->getValue ("Zoom", "100"), "150") << c.what;

        // Read again, as each new editor does, after the file went bad behind the instance.
        writeFile (file, c.bytes);
        reopened.reload();
        EXPECT_EQ (reopened.settingsFile->getAllProperties().size(), 0) << c.what << ", read again";
        EXPECT_FALSE (file.exists()) << c.what << ", read again";
    }

    // Well-formed text, even in the XML form this program does not write, is still read.
    TempProductRoots roots;
    const auto file = roots.userProduct().getChildFile ("Brumbolator.settings");
    const auto xml = juce::String ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PROPERTIES><VALUE name=\"Zoom\" val=\"175\"/></PROPERTIES>");
    writeFile (file, juce::MemoryBlock (xml.toRawUTF8(), xml.getNumBytesAsUTF8()));
    VTGlobalSettings fromXml;
    EXPECT_EQ (fromXml.settingsFile->getValue ("Zoom", "100"), "175");
    EXPECT_TRUE (file.exists());
}

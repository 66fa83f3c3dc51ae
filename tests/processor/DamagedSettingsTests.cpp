// Settings files that broke or stalled the settings object, kept as they were found (most of them
// by the fuzzer).
#include "processor/PresetTestFolders.h"
#include "processor/VTGlobalSettings.h"

#include <limits>
#include <optional>

using namespace presettest;

namespace
{
    // A binary settings body: the entry count, then each key ("key0", "key1", ...) and value
    // NUL-terminated. A damaged file may store another count than the entries that follow.
    juce::MemoryBlock settingsEntries (int count, const juce::String& value = "1", std::optional<int> storedCount = {})
    {
        juce::MemoryOutputStream body;
        body.writeInt (storedCount.value_or (count));
        for (int i = 0; i < count; ++i)
        {
            body.writeString ("key" + juce::String (i));
            body.writeString (value);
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

    // The compressed stream's closing checksum no longer matches what it unpacks to.
    juce::MemoryBlock withBadChecksum (juce::MemoryBlock bytes)
    {
        bytes[bytes.getSize() - 1] ^= 0xff;
        return bytes;
    }

    juce::MemoryBlock cutShort (juce::MemoryBlock bytes)
    {
        bytes.setSize (bytes.getSize() / 2);
        return bytes;
    }

    constexpr int lowestInt = std::numeric_limits<int>::min();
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

TEST (VTGlobalSettings, AZoomTooLongForTheNumberReaderIsDropped)
{
    // A zoom of "1501E" and a long run of 4s: the framework's number reader, which the zoom is
    // read with, overflowed counting the exponent's digits (found by the fuzzer).
    const unsigned char longExponent[] = { 0x43, 0x50, 0x52, 0x50, 0x78, 0xda, 0x63, 0x64, 0x60, 0x60, 0x88, 0xca, 0xcf,
                                           0xcf, 0x65, 0x30, 0x34, 0x35, 0x30, 0x74, 0x35, 0x19, 0x00, 0x00, 0x00 };
    TempProductRoots roots;
    const auto file = roots.userProduct().getChildFile ("Brumbolator.settings");
    writeFile (file, juce::MemoryBlock (longExponent, sizeof (longExponent)));

    VTGlobalSettings settings;
    EXPECT_EQ (settings.settingsFile->getValue ("Zoom", "100").getFloatValue(), 100.0f);

    // Read again, as each new editor does.
    writeFile (file, juce::MemoryBlock (longExponent, sizeof (longExponent)));
    settings.reload();
    EXPECT_EQ (settings.settingsFile->getValue ("Zoom", "100").getFloatValue(), 100.0f);
}

TEST (VTGlobalSettings, FilesTheFrameworkCannotReadSafelyOrQuicklyAreSetAside)
{
    // Without a binary tag the framework parses the file as XML straight from its bytes, and on
    // malformed UTF-8 (0xff leads skip bytes unchecked) that parser read past its buffer; found
    // as "<??9?" and some 150 bytes of 0xff. The binary forms count their entries down from a
    // stored int, which overflowed for the lowest one. The sanitizer build shows both. A
    // compressed stream whose checksum fails hands the framework's reader, which unpacks 2048
    // bytes at a time, the count before the failure, while one large read of the stream gets
    // nothing: found as 89 bytes with two streams run together.
    juce::MemoryBlock malformedText ("<??9?", 5);
    for (int i = 0; i < 300; ++i)
        malformedText.append ("\xff", 1);

    const unsigned char lowestCount[] = { 0x50, 0x52, 0x4f, 0x50, 0x00, 0x00, 0x00, 0x80, 0x72, 0x00,
                                          0x00, 0xff, 0xfc, 0xff, 0xff, 0xaf, 0xff, 0x00, 0x00, 0xff };
    const unsigned char failingAfterLowestCount[] = {
        0x43, 0x50, 0x52, 0x50, 0x78, 0xda, 0x63, 0x60, 0x60, 0x68, 0x88, 0x21, 0x02, 0x89, 0x5d, 0x43,
        0x50, 0x52, 0x50, 0x78, 0xda, 0x63, 0x64, 0x70, 0x60, 0x88, 0xe1, 0xe1, 0xe1, 0xe1, 0xe1, 0xe1,
        0xe1, 0xe1, 0xe1, 0xe1, 0xe1, 0xe1, 0xe1, 0xe1, 0xe1, 0xe1, 0xe1, 0xe1, 0xe1, 0xe1, 0xe1, 0xe1,
        0xe1, 0xe1, 0xe1, 0xe1, 0xe1, 0xe1, 0xe1, 0xff, 0xff, 0xff, 0xff, 0x58, 0x00, 0x00, 0x00, 0x00,
        0x00, 0x00, 0x00, 0xe1, 0xe1, 0xe1, 0xe1, 0x00, 0x00, 0x00, 0x00, 0x77, 0x57, 0x57, 0x57, 0x57,
        0x57, 0x57, 0x57, 0x57, 0x57, 0x57, 0x57, 0x57, 0x78 };
    // Over 2048 bytes unpacked, so the framework's first read ends before the checksum.
    const auto lowestCountCompressed = tagged ("CPRP", settingsEntries (400, "1", lowestInt), true);

    // The framework adds each entry it reads with a search through those before it, so a file
    // of 600,000 distinct entries kept every instance from loading for over a minute. This
    // program writes one entry.
    struct Case { const char* what; juce::MemoryBlock bytes; };
    const Case cases[] = { { "malformed text", malformedText },
                           { "lowest entry count", juce::MemoryBlock (lowestCount, sizeof (lowestCount)) },
                           { "lowest entry count, checksum failing after it (found)",
                             juce::MemoryBlock (failingAfterLowestCount, sizeof (failingAfterLowestCount)) },
                           { "lowest entry count, compressed, checksum failing after it", withBadChecksum (lowestCountCompressed) },
                           { "lowest entry count, compressed, cut short", cutShort (lowestCountCompressed) },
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

TEST (VTGlobalSettings, FilesTheFrameworkReadsSafelyAreKeptAndReadAsItReadsThem)
{
    // Entries in either binary form, enough of them that the framework's reader refills its
    // buffer partway through one; a value nearly as large as a file may unpack to; and a stream
    // whose checksum fails before the count reaches the framework, which then reads no entry.
    const auto nearLargest = juce::String::repeatedString ("z", 64000);

    struct Case { const char* what; juce::MemoryBlock bytes; int entries; juce::String value; };
    const Case cases[] = { { "several entries", tagged ("PROP", settingsEntries (5), false), 5, "1" },
                           { "400 entries, compressed", tagged ("CPRP", settingsEntries (400), true), 400, "1" },
                           { "a value near the largest, compressed",
                             tagged ("CPRP", settingsEntries (1, nearLargest), true), 1, nearLargest },
                           { "lowest entry count, compressed, checksum failing before it",
                             withBadChecksum (tagged ("CPRP", settingsEntries (3, "1", lowestInt), true)), 0, {} } };

    for (const auto& c : cases)
    {
        TempProductRoots roots;
        const auto file = roots.userProduct().getChildFile ("Brumbolator.settings");
        writeFile (file, c.bytes);

        const auto expectRead = [&] (VTGlobalSettings& settings, const char* when)
        {
            const auto& read = settings.settingsFile->getAllProperties();
            EXPECT_EQ (read.size(), c.entries) << c.what << when;
            for (int i = 0; i < c.entries; ++i)
                EXPECT_EQ (read["key" + juce::String (i)], c.value) << c.what << when << ", key" << i;
            EXPECT_TRUE (file.exists()) << c.what << when;
        };

        VTGlobalSettings settings;
        expectRead (settings, "");

        writeFile (file, c.bytes);
        settings.reload();
        expectRead (settings, ", read again");
    }
}

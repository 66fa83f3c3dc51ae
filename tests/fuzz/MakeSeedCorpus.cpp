// Writes the fuzz targets' seed corpus with the product's own writers: host states of every
// length the reader treats differently, the 60-byte preset payload, the 76-byte preset file and
// its raw and short forms, and a settings file as the product saves it.
// Usage: BrumFuzzSeeds CORPUS_FOLDER (tests/fuzz/corpus)
#include "FuzzSupport.h"

#include <iostream>

namespace
{
    void put (const juce::File& folder, const juce::String& name, const juce::MemoryBlock& bytes)
    {
        folder.createDirectory();
        FUZZ_CHECK (folder.getChildFile (name).replaceWithData (bytes.getData(), bytes.getSize()), "a seed is written");
    }

    juce::MemoryBlock firstBytes (const juce::MemoryBlock& block, size_t n)
    {
        return juce::MemoryBlock (block.getData(), juce::jmin (n, block.getSize()));
    }
}

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: BrumFuzzSeeds CORPUS_FOLDER\n";
        return 2;
    }

    const juce::File out (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));
    auto& world = fuzz::world();
    auto& p = world.freshProcessor();

    // Host states: the full one with the current preset (68 bytes), then every shorter length
    // in whole values (too short for the late parameters, no identity), and the
    // identity cut short.
    juce::MemoryBlock host;
    p.getStateInformation (host);
    FUZZ_CHECK (host.getSize() == 68, "the host state holds the identity");

    // (libFuzzer always tries the empty input itself.)
    for (size_t n = 4; n <= 68; n += 4)
        put (out.getChildFile ("host_state"), "host-" + juce::String (n), firstBytes (host, n));

    put (out.getChildFile ("host_state"), "host-66", firstBytes (host, 66));

    // Preset payloads: the one the initial preset gives, and the defaults.
    juce::MemoryBlock payload;
    p.writeState (payload, true);
    FUZZ_CHECK (payload.getSize() == 60, "a preset payload is 60 bytes");
    put (out.getChildFile ("preset_payload"), "payload-60", payload);
    put (out.getChildFile ("preset_payload"), "payload-32", firstBytes (payload, 32));

    // Preset files and bytes offered as presets: the 76-byte file, the raw 60-byte form and
    // headered short payloads.
    juce::MemoryBlock file (payload);
    p.presetStore.prependFileHeader (file);
    FUZZ_CHECK (file.getSize() == 76, "a preset file is 76 bytes");

    // The shortest headered images: a header alone (refused) and one payload byte (accepted).
    for (const char* target : { "preset_data", "preset_file", "import" })
    {
        put (out.getChildFile (target), "file-76", file);
        put (out.getChildFile (target), "raw-60", payload);

        for (size_t n : { 32, 1, 0 })
        {
            juce::MemoryBlock shortFile (firstBytes (payload, n));
            p.presetStore.prependFileHeader (shortFile);
            put (out.getChildFile (target), "file-" + juce::String (n + 16), shortFile);
        }
    }

    // The settings file as the zoom menu leaves it.
    const auto settingsFile = world.folders.userProduct().getChildFile ("Brumbolator.settings");
    settingsFile.deleteFile();

    {
        VTGlobalSettings settings;
        settings.settingsFile->setValue ("Zoom", juce::var (juce::String (150)));
        FUZZ_CHECK (settings.settingsFile->save(), "the settings file is saved");
    }

    juce::MemoryBlock settingsBytes;
    FUZZ_CHECK (settingsFile.loadFileAsData (settingsBytes), "the settings file is read");
    put (out.getChildFile ("settings_file"), "settings-zoom-150", settingsBytes);

    std::cout << "seed corpus written to " << out.getFullPathName() << "\n";
    return 0;
}

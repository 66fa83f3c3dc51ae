// Preset folders are copied around by users: any file with the preset extension may hold
// anything. A bad file must be left out of its category without disturbing its neighbours, and
// a file that went bad after the scan must be refused when it is loaded.
#include "FuzzSupport.h"

namespace
{
    struct Lab
    {
        int category = -1;
        juce::File fuzzed;
    };

    Lab& lab()
    {
        static Lab instance = []
        {
            Lab l;
            auto& store = fuzz::world().processor->presetStore;

            for (const auto& c : store.categories)
                if (c.displayName == "Lab")
                    l.category = c.index;

            FUZZ_CHECK (l.category >= 0, "the fixture's user category is scanned");
            l.fuzzed = fuzz::world().folders.userRoot().getChildFile ("01_Lab/02_Fuzzed.brumpreset");
            return l;
        }();
        return instance;
    }

    int indexOf (const PresetStore& store, int category, const juce::String& name)
    {
        for (const auto& r : store.categories.getReference (category).presets)
            if (r.displayName == name)
                return r.presetIndex;

        return -1;
    }

    // Scans the category the way a rescan does; the good neighbour must always survive it.
    int scanForFuzzed (BrumbolatorAudioProcessor& p)
    {
        auto& store = p.presetStore;
        FUZZ_CHECK (store.scanCategory (lab().category, true), "the category folder is found");

        const int good = indexOf (store, lab().category, "Good");
        FUZZ_CHECK (good >= 0, "a bad file does not hide its neighbour");
        const auto goodPayload = store.readPresetData (lab().category, good);
        FUZZ_CHECK (goodPayload != nullptr && *goodPayload == presettest::payloadOf (fuzz::goodUserValues),
                    "the neighbour still loads");

        return indexOf (store, lab().category, "Fuzzed");
    }
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    auto& p = fuzz::world().freshProcessor();
    const juce::MemoryBlock bytes (data, size);

    juce::MemoryBlock expected;
    const bool accept = fuzz::expectedPayload (data, size, expected);

    fuzz::World::writeFile (lab().fuzzed, bytes);
    const auto before = fuzz::World::snapshot (p);
    int index = scanForFuzzed (p);
    FUZZ_CHECK ((index >= 0) == accept, "listed exactly when the layout allows");
    FUZZ_CHECK (fuzz::World::snapshot (p) == before, "a scan changes no value and no current preset");

    if (! accept)
    {
        // The same bytes arriving after the scan, in place of a file that was good then.
        fuzz::World::writeFile (lab().fuzzed, presettest::payloadOf (fuzz::goodUserValues));
        index = scanForFuzzed (p);
        FUZZ_CHECK (index >= 0, "a good file is listed");
        fuzz::World::writeFile (lab().fuzzed, bytes);
    }

    const auto payload = p.presetStore.readPresetData (lab().category, index);
    FUZZ_CHECK ((payload != nullptr) == accept, "loaded exactly when the layout allows");

    if (payload != nullptr)
    {
        FUZZ_CHECK (*payload == expected, "the payload is the bytes after the header");
        p.readState (payload->getData(), (int) payload->getSize(), true);
        fuzz::World::checkProcessorSound (p);
    }

    return 0;
}

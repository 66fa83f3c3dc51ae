// Bytes offered as a preset (an imported file, a pasted preset) go through the store's
// validation. It must accept exactly what the file layout allows, hand back exactly the
// payload, and a rejection must leave everything as it was.
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    auto& p = fuzz::world().freshProcessor();
    const auto before = fuzz::World::snapshot (p);

    const auto payload = p.presetStore.validatePresetData (data, (int) size);

    juce::MemoryBlock expected;
    const bool accept = fuzz::expectedPayload (data, size, expected);
    FUZZ_CHECK ((payload != nullptr) == accept, "accepted exactly when the layout allows");

    if (payload == nullptr)
    {
        FUZZ_CHECK (fuzz::World::snapshot (p) == before, "a rejected preset changes nothing");
        return 0;
    }

    FUZZ_CHECK (*payload == expected, "the payload is the bytes after the header");
    p.readState (payload->getData(), (int) payload->getSize(), true);
    fuzz::World::checkProcessorSound (p);
    return 0;
}

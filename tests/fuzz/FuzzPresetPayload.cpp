// A preset payload reaches the state reader from any preset file that passed the acceptance
// rule, and that rule lets a headered file carry a payload of any length.
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    auto& p = fuzz::world().freshProcessor();
    const auto before = fuzz::World::snapshot (p);

    p.readState (data, (int) size, true);
    fuzz::world().checkHostWasToldTheValues (p);

    // A payload sets parameters and nothing else: the current preset is the loader's business.
    const auto after = fuzz::World::snapshot (p);
    FUZZ_CHECK (after.presetValid == before.presetValid && after.presetName == before.presetName,
                "a preset payload leaves the current preset alone");

    fuzz::World::checkProcessorSound (p);
    return 0;
}

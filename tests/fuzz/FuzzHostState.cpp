// The host hands back whatever it stored with a project: from an older version, another machine
// or a damaged disk. Restoring it must never crash, and must leave a processor that still
// sounds and saves itself faithfully.
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    auto& p = fuzz::world().freshProcessor();
    p.setStateInformation (data, (int) size);
    fuzz::world().checkHostWasToldTheValues (p);
    fuzz::World::checkProcessorSound (p);
    return 0;
}

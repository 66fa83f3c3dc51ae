// The audio thread must never touch the heap: everything the engine needs is made when it is
// constructed. This runs the band compressors, the setters the parameter application uses and
// the block entry points with changing values, and counts the heap calls the replaced
// operators see.

#include <gtest/gtest.h>

#include "AllocationCounter.h"
#include "BrumProcessor.h"

#include <algorithm>
#include <cstdint>

TEST (NoAllocation, ProcessingAndParameterChangesNeverTouchTheHeap)
{
    BrumProcessor engine (44100.0f);
    engine.snapSmoothers();

    // The counters must see an allocation at all, or a zero below would prove nothing.
    const long before = allocationCounter::allocations();
    ::operator delete (::operator new (16)); // a direct call the compiler may not elide
    ASSERT_EQ (allocationCounter::allocations(), before + 1);

    const long allocations = allocationCounter::allocations();
    const long releases = allocationCounter::releases();

    uint32_t noise = 12345u;
    const float rates[] = { 44100.0f, 48000.0f, 96000.0f, 44100.0f };
    for (int n = 0; n < 8192; ++n)
    {
        noise = noise * 1664525u + 1013904223u;
        const float x = (float) (int32_t) noise * (0.25f / 2147483648.0f);

        if (n % 64 == 0)
        {
            const float v = (float) ((n / 64) % 11) / 10.0f;
            for (int index = 0; index < BrumProcessor::numParameters + 1; ++index)
                engine.setParameter (index, v);
            engine.setLookahead ((n / 64) % 2 ? 0.8f : 0.2f);
            engine.setMaximize (v);
        }
        if (n % 2048 == 0)
            engine.setSampleRate (rates[(n / 2048) % 4]);

        engine.updateBandSettings();
        if (n % 256 == 0)
        {
            float left[64], right[64];
            std::fill (left, left + 64, x);
            std::fill (right, right + 64, -x);
            engine.processBlock (left, right, 64);
            engine.processBlock (left, nullptr, 64);
            engine.processBypassed (left, right, 64);
        }
        for (auto* set : { engine.plainBands, engine.lookaheadBands })
            for (int k = 0; k < 4; ++k)
            {
                float l = x, r = -x;
                set[k]->processSample (x, -x, l, r);
            }
    }

    EXPECT_EQ (allocationCounter::allocations(), allocations);
    EXPECT_EQ (allocationCounter::releases(), releases);
}

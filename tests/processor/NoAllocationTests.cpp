// The audio thread must not allocate: this binary links the engine tests' allocation counter,
// which replaces the global allocation functions, and runs blocks through the processor.
#include "ProcessorFixture.h"
#include "engine/AllocationCounter.h"

TEST_F (ProcessorFixture, ProcessBlockAllocatesNothing)
{
    juce::MidiBuffer midi;
    BrumbolatorAudioProcessor p;
    p.prepareToPlay (48000.0, 512);
    juce::AudioBuffer<float> buffer (2, 512);
    juce::Random random (3);

    auto fill = [&]
    {
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < 512; ++i)
                buffer.setSample (ch, i, random.nextFloat() * 2.0f - 1.0f);
    };

    // The first block settles the latency (a change may reach the framework's listeners).
    fill();
    p.processBlock (buffer, midi);

    const long before = allocationCounter::allocations();
    for (int block = 0; block < 50; ++block)
    {
        // Move parameters that keep the latency: smoothers, thresholds, ratio, maximize, mix.
        for (int index : { 0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 14 })
            p.getParameters()[index]->setValue (random.nextFloat());
        fill();
        p.processBlock (buffer, midi);
        p.processBlockBypassed (buffer, midi);
    }
    EXPECT_EQ (allocationCounter::allocations() - before, 0);
}

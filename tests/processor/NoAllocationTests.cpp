// The audio thread must not allocate: this binary replaces the global allocation functions
// with counting ones and runs blocks through the processor.
#include "ProcessorFixture.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace
{
std::atomic<long> allocations { 0 };
}

void* operator new (std::size_t size)
{
    ++allocations;
    if (void* p = std::malloc (size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}
void* operator new[] (std::size_t size) { return operator new (size); }
void operator delete (void* p) noexcept { std::free (p); }
void operator delete[] (void* p) noexcept { std::free (p); }
void operator delete (void* p, std::size_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::size_t) noexcept { std::free (p); }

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

    const long before = allocations.load();
    for (int block = 0; block < 50; ++block)
    {
        // Move parameters that keep the latency: smoothers, thresholds, ratio, maximize, mix.
        for (int index : { 0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 14 })
            p.getParameters()[index]->setValue (random.nextFloat());
        fill();
        p.processBlock (buffer, midi);
        p.processBlockBypassed (buffer, midi);
    }
    EXPECT_EQ (allocations.load() - before, 0);
}

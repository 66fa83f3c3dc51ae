#pragma once

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

#include "processor/ProductFolders.h"

// Runs the benchmarks with the framework up and the product's folders in a scratch folder: the
// processor creates its settings and preset folders, which stay out of the user's home.
inline int runBenchmarksInScratchFolders (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    const auto scratch = juce::File::createTempFile ("brum-bench");
    {
        const ProductFolders::ScopedRootOverride roots (scratch.getChildFile ("user"), scratch.getChildFile ("common"));
        benchmark::Initialize (&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
    }
    scratch.deleteRecursively();
    return 0;
}

// One open editor as a DAW shows it, on the X display in $DISPLAY (run it under xvfb-run): the
// editor in a desktop window at a zoom and a host scale, its 16 ms refresh running on the
// message thread, the framework's own repaint path drawing into the X window, and an audio
// thread feeding the processor 16 ms of material every 16 ms. One iteration lets one second
// pass on the message loop; the time reported is the CPU the message thread used in that
// second (manual time), and core_pct the same as a share of one core.
//
//   Editor/<zoom %>/<host scale x 100>/<material>    material 0 silence, 1 a loud mastered mix
//
// The GUI thread is what a producer feels: in a DAW it is the host's own, so what the editor
// takes there is what the host's clicks wait behind.

#include <benchmark/benchmark.h>

#include "Materials.h"
#include "ScratchFolders.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include "processor/BrumbolatorAudioProcessor.h"
#include "processor/VTGlobalSettings.h"
#include "support/WindowManagerAtoms.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <thread>
#include <vector>

// The framework's own message loop step (juce_events), which its dispatch loops call: with false
// it waits in the system's poll until an event or message comes, as a host's GUI loop does.
// runDispatchLoopUntil would instead wake every millisecond to look at the clock.
namespace juce
{
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

namespace
{
constexpr int tickSamples = 768; // 16 ms at 48 kHz

// Runs the message loop for a while, waiting in poll between events.
void runMessageLoopFor (std::chrono::milliseconds duration)
{
    const auto end = std::chrono::steady_clock::now() + duration;
    while (std::chrono::steady_clock::now() < end)
        juce::dispatchNextMessageOnSystemQueue (false);
}

double threadCpuSeconds()
{
    timespec t {};
    clock_gettime (CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double> (t.tv_sec) + static_cast<double> (t.tv_nsec) * 1e-9;
}

// Plays a table through the processor in real time on a thread of its own, as a host's audio
// thread does; silence is a table of zeros, which a host also sends while its transport stands.
class AudioFeed
{
public:
    AudioFeed (BrumbolatorAudioProcessor& p, std::vector<float> left, std::vector<float> right)
        : processor (p), inL (std::move (left)), inR (std::move (right)),
          thread ([this] { run(); })
    {
    }

    ~AudioFeed()
    {
        stop = true;
        thread.join();
    }

private:
    void run()
    {
        juce::AudioBuffer<float> buffer (2, tickSamples);
        juce::MidiBuffer midi;
        size_t offset = 0;
        auto next = std::chrono::steady_clock::now();
        while (! stop)
        {
            buffer.copyFrom (0, 0, inL.data() + offset, tickSamples);
            buffer.copyFrom (1, 0, inR.data() + offset, tickSamples);
            processor.processBlock (buffer, midi);
            offset = (offset + tickSamples) % (inL.size() - tickSamples);
            next += std::chrono::microseconds (16000);
            std::this_thread::sleep_until (next);
        }
    }

    BrumbolatorAudioProcessor& processor;
    const std::vector<float> inL, inR;
    std::atomic<bool> stop { false };
    std::thread thread;
};

void editorDrawing (benchmark::State& state)
{
    const auto zoomPercent = static_cast<int> (state.range (0));
    const float hostScale = static_cast<float> (state.range (1)) * 0.01f;
    const bool loud = state.range (2) != 0;
    state.SetLabel ((juce::String (zoomPercent) + " %, host scale " + juce::String (hostScale, 1)
                     + (loud ? ", loud mix" : ", silence")).toStdString());

    {
        // The zoom every editor reads when it opens.
        VTGlobalSettings settings;
        settings.settingsFile->setValue ("Zoom", juce::String (zoomPercent));
        settings.settingsFile->save();
    }

    BrumbolatorAudioProcessor processor;
    processor.prepareToPlay (benchmaterial::hostRate, tickSamples);

    juce::Component window;
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());
    window.addAndMakeVisible (*editor);
    if (hostScale != 1.0f)
        editor->setScaleFactor (hostScale);
    window.setBounds (editor->getBoundsInParent().withPosition (10, 10));
    window.addToDesktop (0);
    window.setVisible (true);

    std::vector<float> left (benchmaterial::tableLength, 0.0f), right = left;
    if (loud)
    {
        left = benchmaterial::loudMix (1);
        right = benchmaterial::loudMix (2);
    }
    const AudioFeed feed (processor, std::move (left), std::move (right));

    // The first whole-window paint, and long enough in silence for the level view to decay.
    runMessageLoopFor (std::chrono::milliseconds (3000));

    double cpu = 0.0, wall = 0.0;
    for (auto _ : state)
    {
        const auto startWall = std::chrono::steady_clock::now();
        const double start = threadCpuSeconds();
        runMessageLoopFor (std::chrono::milliseconds (1000));
        const double used = threadCpuSeconds() - start;
        const double passed = std::chrono::duration<double> (std::chrono::steady_clock::now() - startWall).count();
        state.SetIterationTime (used);
        cpu += used;
        wall += passed;
    }

    state.counters["core_pct"] = 100.0 * cpu / wall;
    editor.reset();
    window.removeFromDesktop();
}
} // namespace

BENCHMARK (editorDrawing)
    ->Name ("Editor")
    ->ArgsProduct ({ { 100, 200 }, { 100, 200 }, { 0, 1 } })
    ->UseManualTime()
    ->Iterations (3)
    ->Unit (benchmark::kMillisecond);

int main (int argc, char** argv)
{
    if (! xdisplay::internWindowManagerAtoms())
    {
        std::fprintf (stderr, "BrumEditorBench needs an X display (run it under xvfb-run)\n");
        return 1;
    }

    return runBenchmarksInScratchFolders (argc, argv);
}

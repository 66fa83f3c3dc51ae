// Built only with ThreadSanitizer (BRUM_TSAN_CHECK, scripts/tsan-check): the editor's refresh and
// the level view's paint run on this thread while the audio thread processes blocks, so that any
// unsynchronised access to the level data, the rings or the parameters is reported as a race.

#include "WidgetTestSupport.h"

#include "editor/BrumbolatorAudioProcessorEditor.h"
#include "processor/BrumbolatorAudioProcessor.h"
#include "processor/PresetTestFolders.h"

#include <atomic>
#include <cmath>
#include <thread>

TEST (EditorRaceCheck, RefreshAndPaintRunAgainstTheAudioThread)
{
    ASSERT_TRUE (widgettest::windowManagerAtomsReady);
    TempProductRoots roots;
    BrumbolatorAudioProcessor processor;
    processor.prepareToPlay (48000.0, 256);

    auto editor = std::unique_ptr<juce::AudioProcessorEditor> (processor.createEditorIfNeeded());
    auto* e = dynamic_cast<BrumbolatorAudioProcessorEditor*> (editor.get());
    ASSERT_NE (e, nullptr);
    e->stopTimer(); // ticks are driven below, as fast as they come

    std::atomic<bool> running { true };
    std::atomic<int> blocks { 0 };
    std::thread audio ([&]
    {
        juce::AudioBuffer<float> buffer (2, 256);
        juce::MidiBuffer midi;
        for (int n = 0; running.load (std::memory_order_relaxed); ++n)
        {
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < 256; ++i)
                    buffer.setSample (ch, i, 0.5f * std::sin (0.05f * (float) (n * 256 + i)));
            processor.processBlock (buffer, midi);
            blocks.fetch_add (1, std::memory_order_relaxed);
        }
    });

    // The message thread's side: refresh ticks (whose level view reads and halves the rings),
    // level-view paints and user changes of parameters the audio thread reads.
    for (int tick = 0; tick < 400 || blocks.load() < 400; ++tick)
    {
        e->timerCallback();
        (void) e->brumView.createComponentSnapshot (e->brumView.getLocalBounds(), true, 1.0f);
        e->valueChanged (&e->bassKnob, BrumProcessor::eqLowParam, (float) (tick % 10) * 0.1f);
    }

    running = false;
    audio.join();
    EXPECT_GT (blocks.load(), 0);
}

// The plug-in window with its processor: layout, parameter binding and host gestures, the 16 ms
// refresh (driven tick by tick), the value read-out, painting, lifecycle and a snapshot.

#include "WidgetTestSupport.h"

#include "editor/BrumbolatorAudioProcessorEditor.h"
#include "editor/EditorLayout.h"
#include "editor/SharedFonts.h"
#include "processor/BrumbolatorAudioProcessor.h"
#include "processor/ProcessorFixture.h"
#include "host/RealInput.h"
#include "FrameworkXQueue.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace widgettest;
using Editor = BrumbolatorAudioProcessorEditor;

namespace
{
// The input meter reads after the input gain, 0.35 by default: 1.99 * 0.35 + 0.01.
float inputReading (float amplitude)
{
    return 20.0f * std::log10 (amplitude * (1.99f * 0.35f + 0.01f));
}

// What a host sees of its parameters: gestures and changes, as "begin:id", "set:id", "end:id",
// with consecutive changes of one parameter folded into one "set".
struct HostRecorder : juce::AudioProcessorListener
{
    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float v) override
    {
        const auto item = "set:" + std::to_string (index);
        if (events.empty() || events.back() != item)
            events.push_back (item);
        last[index] = v;
    }

    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override { events.push_back ("begin:" + std::to_string (index)); }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override { events.push_back ("end:" + std::to_string (index)); }

    std::string joined() const
    {
        std::string s;
        for (const auto& e : events)
            s += (s.empty() ? "" : " ") + e;
        return s;
    }

    std::vector<std::string> events;
    std::map<int, float> last;
};

// Bypass on, so that the restored switch shows its active frame.
const float restoredValues[15] = { 0.1f, 0.2f, 0.3f, 0.4f, 0.6f, 0.7f, 0.0f, 1.0f, 0.5f, 0.9f, 0.1f, 0.8f, 0.0f, 0.25f, 0.0f };

// A processor rooted in temporary folders (no presets, default zoom) with its editor in a window.
class EditorTest : public ProcessorFixture
{
protected:
    void SetUp() override
    {
        ProcessorFixture::SetUp();
        juce::Desktop::getInstance().setGlobalScaleFactor (1.0f);
        processor = std::make_unique<BrumbolatorAudioProcessor>();
    }

    void TearDown() override
    {
        closeEditor();
        processor.reset();
        juce::Desktop::getInstance().setGlobalScaleFactor (1.0f);
        ProcessorFixture::TearDown();
    }

    Editor& openEditor (int w = EditorLayout::designWidth, int h = EditorLayout::designHeight)
    {
        window = std::make_unique<TestWindow> (w, h);
        editor.reset (dynamic_cast<Editor*> (processor->createEditorIfNeeded()));
        EXPECT_NE (editor, nullptr);
        window->addAndMakeVisible (*editor);
        editor->setBounds (0, 0, w, h);
        return *editor;
    }

    void closeEditor()
    {
        editor.reset();
        window.reset();
    }

    juce::AudioProcessorParameter& param (int i) { return *processor->getParameters()[i]; }

    // 40 ms of a steady level on every channel, longer than the lookahead's dry delay.
    void processLevel (float amplitude, int channels = 2)
    {
        juce::AudioBuffer<float> buffer (channels, 1920);
        for (int ch = 0; ch < channels; ++ch)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
                buffer.setSample (ch, i, (i % 2 == 0 ? 1.0f : -1.0f) * amplitude);
        juce::MidiBuffer midi;
        processor->processBlock (buffer, midi);
    }

    std::unique_ptr<BrumbolatorAudioProcessor> processor;
    std::unique_ptr<TestWindow> window;
    std::unique_ptr<Editor> editor;
};

juce::Rectangle<int> box (const EditorLayout::Box& b) { return { b.x, b.y, b.width, b.height }; }

// The whole window at 1x, as the user sees it (children added above the editor included).
void snapshotOf (juce::Component& editor, const juce::String& name)
{
    auto* window = editor.getParentComponent();
    writeSnapshot (window->createComponentSnapshot (editor.getBounds(), true, 1.0f), name);
}
} // namespace

//==============================================================================
TEST_F (EditorTest, EveryChildSitsAtItsDesignPlaceAndTheDesignStaysCentred)
{
    struct Size { int w, h; float x0, y0; };
    for (const auto size : { Size { 1024, 335, 0.0f, 0.0f }, Size { 1100, 400, 38.0f, 32.5f } })
    {
        SCOPED_TRACE (testing::Message() << size.w << " x " << size.h);
        auto& e = openEditor (size.w, size.h);
        EXPECT_EQ (e.designOrigin(), juce::Point<float> (size.x0, size.y0));

        namespace L = EditorLayout;
        const std::vector<std::pair<juce::Component*, EditorLayout::Box>> placed {
            { &e.bassKnob, L::bassKnob }, { &e.midKnob, L::midKnob }, { &e.trebleKnob, L::trebleKnob },
            { &e.mixKnob, L::mixKnob }, { &e.makeupKnob, L::makeupKnob }, { &e.lookaheadSwitch, L::lookaheadSwitch },
            { &e.attackSwitch, L::attackSwitch }, { &e.ratioSwitch, L::ratioSwitch }, { &e.releaseSwitch, L::releaseSwitch },
            { &e.maximizeSwitch, L::maximizeSwitch }, { &e.brickwallSwitch, L::brickwallSwitch },
            { &e.bypassSwitch, L::bypassSwitch }, { &e.brumView, L::brumView }, { &e.brumValues, L::brumValues },
            { &e.inputMeterL, L::inputMeterL }, { &e.inputMeterR, L::inputMeterR }, { &e.outputMeterL, L::outputMeterL },
            { &e.outputMeterR, L::outputMeterR }, { &e.versionLabel, L::versionLabel },
            { &e.presetManager.view.revealButton, L::revealButton }, { &e.presetManager.view, L::presetView }
        };
        for (const auto& [child, b] : placed)
        {
            // Whole-pixel origins: the half pixel of y0 = 32.5 is cut off.
            const auto expected = box (b).translated ((int) size.x0, (int) size.y0);
            EXPECT_EQ (child->getBounds(), expected) << b.x << ", " << b.y;
        }

        // The zoom parts keep their window positions whatever the size.
        EXPECT_EQ (e.zoom.button.getBounds(), juce::Rectangle<int> (193, 15, 18, 18));
        EXPECT_EQ (e.zoom.getBounds(), juce::Rectangle<int> (193, 37, 80, 120));
        closeEditor();
    }

    // The worked example: 1100 x 400 puts the bass knob at (658, 307).
    auto& e = openEditor (1100, 400);
    EXPECT_EQ (e.bassKnob.getPosition(), juce::Point<int> (658, 307));
}

TEST_F (EditorTest, BindsEachParameterToItsWidgetInChildOrder)
{
    auto& e = openEditor();

    const std::vector<EComponent*> expected { &e.brumValues, &e.brumValues, &e.brumValues, &e.bassKnob, &e.midKnob,
                                              &e.trebleKnob, &e.lookaheadSwitch, &e.bypassSwitch, &e.mixKnob,
                                              &e.attackSwitch, &e.releaseSwitch, &e.ratioSwitch, &e.maximizeSwitch,
                                              &e.makeupKnob, &e.brickwallSwitch };
    ASSERT_EQ (e.controls, expected);
    for (int i = 3; i < 15; ++i)
        EXPECT_EQ (e.controls[(size_t) i]->getId(), i);

    // Later children lie on top: the value columns get the press where they cover the level
    // view, and the read-out and zoom button sit above everything.
    const std::vector<juce::Component*> order { &e.brumView, &e.inputMeterL, &e.outputMeterL, &e.inputMeterR,
                                                &e.outputMeterR, &e.brumValues, &e.bassKnob, &e.midKnob,
                                                &e.trebleKnob, &e.lookaheadSwitch, &e.bypassSwitch, &e.mixKnob,
                                                &e.attackSwitch, &e.releaseSwitch, &e.ratioSwitch,
                                                &e.maximizeSwitch, &e.makeupKnob, &e.brickwallSwitch, &e.versionLabel,
                                                &e.presetManager.view.revealButton, &e.changeView, &e.zoom.button };
    std::vector<juce::Component*> children;
    for (auto* c : e.getChildren())
        children.push_back (c);
    EXPECT_EQ (children, order);

    EXPECT_EQ (e.versionLabel.getText(), "v2.1.2");
    EXPECT_TRUE (e.bypassSwitch.toggleMode);
    EXPECT_EQ (e.getWidth(), 1024);
    EXPECT_EQ (e.getHeight(), 335);
}

TEST_F (EditorTest, KnobDragsAndSwitchClicksReachTheHostAsGestures)
{
    auto& e = openEditor();
    HostRecorder host;
    processor->addListener (&host);

    // A drag upwards on the bass knob: one gesture around the changes.
    window->press (e.bassKnob, 18, 18);
    window->drag (e.bassKnob, 18, 10);
    window->drag (e.bassKnob, 18, 2);
    window->release (e.bassKnob, 18, 2);
    EXPECT_EQ (host.joined(), "begin:3 set:3 end:3");
    EXPECT_NEAR (param (3).getValue(), 0.5f + 16.0f * 0.45f / 60.0f, 1e-5f);

    // A click on the right third of the ratio switch selects its third position.
    host.events.clear();
    window->click (e.ratioSwitch, 70, 15);
    EXPECT_EQ (host.joined(), "begin:11 set:11 end:11");
    EXPECT_FLOAT_EQ (param (11).getValue(), 2.0f / 3.0f);

    // The value columns: a drag on SQUEEZE writes Threshold.
    host.events.clear();
    window->press (e.brumValues, 374, 100);
    window->drag (e.brumValues, 374, 120);
    window->release (e.brumValues, 374, 120);
    EXPECT_EQ (host.joined(), "begin:1 set:1 end:1");
    EXPECT_NEAR (param (1).getValue(), 0.8f, 1e-5f);

    processor->removeListener (&host);
}

TEST_F (EditorTest, AHostChangeOfAnyParameterReachesItsWidgetWithinOneTick)
{
    auto& e = openEditor();

    for (int i = 0; i < 15; ++i)
    {
        // A value every widget can hold exactly, different from the default.
        const float v = BrumbolatorAudioProcessor::parameterDefaultTable[i] == 0.0f ? 0.5f : 0.0f;
        param (i).setValueNotifyingHost (v);
        EXPECT_NE (e.controls[(size_t) i]->getValueForId (i), v) << i;
        e.timerCallback();
        EXPECT_EQ (e.controls[(size_t) i]->getValueForId (i), v) << i;
    }
}

TEST_F (EditorTest, AnEditorOpenedAfterARestoreShowsTheRestoredValuesAtOnce)
{
    const auto state = presettest::payloadOf (restoredValues);
    processor->setStateInformation (state.getData(), (int) state.getSize());

    auto& e = openEditor();
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ (e.controls[(size_t) i]->getValueForId (i), restoredValues[i]) << i;

    // Bypass at 1 shows the active frame at once.
    EXPECT_EQ (e.bypassSwitch.frameForValue (e.bypassSwitch.getValue()), 1);
}

//==============================================================================
TEST (EditorReadout, TextsInTheUnitOfEachControl)
{
    struct Case { int id; float v; const char* text; };
    const Case cases[] = {
        { 0, 0.0f, "-40.0 dB" },  { 0, 1.0f, "6.0 dB" },   { 1, 0.5f, "-18.0 dB" }, { 1, 0.0f, "-36.0 dB" }, { 1, 1.0f, "0.0 dB" },
        { 2, 0.5f, "-6.0 dB" },   { 2, 0.0f, "-inf dB" },  { 3, 0.5f, "0.0 dB" },   { 5, 1.0f, "6.0 dB" },
        { 13, 0.0f, "0.0 dB" },   { 13, 1.0f, "20.8 dB" }, { 8, 0.5f, "50.0%" },    { 7, 0.5f, "0.50" },
        { 11, 2.0f / 3.0f, "0.67" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (Editor::readoutText (c.id, c.v), c.text) << "parameter " << c.id << " at " << c.v;

    EXPECT_EQ (Editor::gainToDecibelText (1e-5f), "-inf dB");
    EXPECT_EQ (Editor::gainToDecibelText (1.1e-5f), "-99.2 dB");
    EXPECT_EQ (Editor::gainToDecibelText (0.0f), "-inf dB");
}

TEST_F (EditorTest, ReadoutSitsAboveAKnobAndRidesWithAValueColumn)
{
    auto& e = openEditor();

    // A knob: centred above it, its bottom 16 pixels above the knob's top.
    window->press (e.makeupKnob, 18, 18);
    EXPECT_TRUE (e.changeView.shown);
    EXPECT_EQ (e.changeView.getBounds(), juce::Rectangle<int> (953 + 18 - 22, 162 - 34, 44, 18));
    EXPECT_EQ (e.changeView.text, "0.0 dB");
    window->release (e.makeupKnob, 18, 18);
    EXPECT_FALSE (e.changeView.shown);

    // The INPUT column at 0.35 (x = 138 + 0.2 * 748 - 22 - 55, y = 15 + 87.5 * 0.65), then raised
    // to 1 by a drag, which lifts the box to 20 pixels above the widget.
    window->press (e.brumValues, 40, 100);
    EXPECT_EQ (e.changeView.getBounds(), juce::Rectangle<int> (210, 71, 44, 18));
    EXPECT_EQ (e.changeView.text, "-3.0 dB");
    window->drag (e.brumValues, 40, 0);
    EXPECT_EQ (e.changeView.getBounds(), juce::Rectangle<int> (210, 15, 44, 18));
    EXPECT_EQ (e.changeView.text, "6.0 dB");
    window->release (e.brumValues, 40, 0);

    // OUTPUT sits 55 pixels right of its 0.8 mark.
    window->press (e.brumValues, 700, 100);
    EXPECT_EQ (e.changeView.getX(), (int) (138 + 0.8 * 748 - 22 + 55));
    window->release (e.brumValues, 700, 100);

    // A switch updates the text without showing the box.
    window->click (e.attackSwitch, 2, 15);
    EXPECT_EQ (e.changeView.text, "0.00");
    EXPECT_FALSE (e.changeView.shown);
}

TEST_F (EditorTest, ReadoutFadesInAndOutOverThirteenTicks)
{
    auto& e = openEditor();
    EXPECT_EQ (e.changeView.getAlpha(), 0.0f);

    // Thirteen ticks to the target, and not one fewer.
    const auto fadesInThirteenTicksTo = [&] (float target)
    {
        for (int tick = 1; tick <= 13; ++tick)
        {
            EXPECT_NE (e.changeView.getAlpha(), target) << "before tick " << tick;
            e.timerCallback();
        }
        EXPECT_EQ (e.changeView.getAlpha(), target);
    };

    e.showValueReadout (&e.mixKnob, 8);
    fadesInThirteenTicksTo (1.0f);
    e.hideValueReadout (&e.mixKnob, 8);
    fadesInThirteenTicksTo (0.0f);
    EXPECT_EQ (e.changeView.text, "100.0%"); // the last text stays

    // Shown again mid-fade, it turns back from where it was.
    e.showValueReadout (&e.mixKnob, 8);
    for (int tick = 0; tick < 5; ++tick)
        e.timerCallback();
    e.hideValueReadout (&e.mixKnob, 8);
    e.timerCallback();
    e.timerCallback();
    e.showValueReadout (&e.mixKnob, 8);
    e.timerCallback();
    EXPECT_NEAR (e.changeView.fadeLevel, 0.08f * 4.0f, 1e-5f);
}

//==============================================================================
TEST_F (EditorTest, MetersJumpToTheLevelThenFallOneDecibelPerTickToTheFloor)
{
    processor->prepareToPlay (48000.0, 256);
    auto& e = openEditor();

    processLevel (0.5f);
    e.timerCallback();
    const float start = e.inputMeterL.level;
    EXPECT_NEAR (start, inputReading (0.5f), 0.01f);
    EXPECT_EQ (e.inputMeterR.level, start);

    // No audio: every meter falls exactly 1 dB per tick down to -100, and there it stays.
    Meters* meters[] = { &e.inputMeterL, &e.inputMeterR, &e.outputMeterL, &e.outputMeterR };
    float first[4];
    for (int m = 0; m < 4; ++m)
        first[m] = meters[m]->level;
    EXPECT_GT (first[2], -40.0f);

    for (int tick = 1; tick <= 120; ++tick)
    {
        e.timerCallback();
        for (int m = 0; m < 4; ++m)
            ASSERT_NEAR (meters[m]->level, std::max (-100.0f, first[m] - (float) tick), 1e-3f) << "meter " << m << ", tick " << tick;
    }
    for (auto* m : meters)
        EXPECT_EQ (m->level, -100.0f);

    // A louder block lifts the meter at once.
    processLevel (0.9f);
    e.timerCallback();
    EXPECT_NEAR (e.inputMeterL.level, inputReading (0.9f), 0.01f);
}

TEST_F (EditorTest, MonoInputShowsTheLeftReadingsOnTheRightMeters)
{
    juce::AudioProcessor::BusesLayout mono;
    mono.inputBuses.add (juce::AudioChannelSet::mono());
    mono.outputBuses.add (juce::AudioChannelSet::mono());
    ASSERT_TRUE (processor->setBusesLayout (mono));
    processor->prepareToPlay (48000.0, 256);
    auto& e = openEditor();

    processLevel (0.5f, 1);
    e.timerCallback();
    EXPECT_NEAR (e.inputMeterL.level, inputReading (0.5f), 0.01f);
    EXPECT_EQ (e.inputMeterR.level, e.inputMeterL.level);
    EXPECT_GT (e.outputMeterL.level, -40.0f);
    EXPECT_EQ (e.outputMeterR.level, e.outputMeterL.level);
}

//==============================================================================
namespace
{
// Every repaint the editor or a child asks for reaches the top-level window as an invalidated
// area in its own coordinates, before the framework hands it to the peer: this records them.
// The window paints as before (the framework paints a top-level component itself), and owns
// the recorder: recordRepaints gives it one.
class RepaintRecorder : public juce::CachedComponentImage
{
public:
    explicit RepaintRecorder (juce::Component& w) : window (w) {}

    void paint (juce::Graphics&) override {}
    bool invalidateAll() override { asked.push_back (window.getLocalBounds()); return true; }
    bool invalidate (const juce::Rectangle<int>& area) override { asked.push_back (area); return true; }
    void releaseResources() override {}

    bool askedFor (juce::Rectangle<int> area) const
    {
        return std::any_of (asked.begin(), asked.end(), [area] (auto r) { return r.intersects (area); });
    }

    std::vector<juce::Rectangle<int>> asked;

private:
    juce::Component& window;
};

RepaintRecorder& recordRepaints (juce::Component& window)
{
    auto* recorder = new RepaintRecorder (window);
    window.setCachedComponentImage (recorder);
    recorder->asked.clear(); // taking a cached image repaints the window once
    return *recorder;
}

// One block of a steady level on the left channel only.
void processLeftOnly (BrumbolatorAudioProcessor& p, float amplitude)
{
    juce::AudioBuffer<float> buffer (2, 1920);
    buffer.clear();
    for (int i = 0; i < buffer.getNumSamples(); ++i)
        buffer.setSample (0, i, (i % 2 == 0 ? 1.0f : -1.0f) * amplitude);
    juce::MidiBuffer midi;
    p.processBlock (buffer, midi);
}
} // namespace

// A DAW's GUI thread also draws the plug-in: an open editor in silence must not keep it busy,
// whether a block arrives before every refresh or only before some. The engine's silence is not
// quite 0 (about 1e-11 in the compressed and output rings), so a refresh with no block since the
// last one finds the rings halved: heights a billionth of a pixel apart, which draw the same.
TEST_F (EditorTest, AfterTheFirstDrawSilentTicksAskForNoRepaint)
{
    processor->prepareToPlay (48000.0, 256);
    auto& e = openEditor();
    auto& recorder = recordRepaints (*window);

    // Whether a block comes before each tick, repeating: the refresh runs every 16 ms.
    struct Cadence { const char* what; std::vector<bool> blockBefore; };
    const Cadence cadences[] = { { "a block before every tick", { true } },
                                 { "1024-sample blocks at 48 kHz (a VST3 in Ardour)", { true, true, true, false } },
                                 { "2048-sample blocks", { true, false } } };

    // Threshold shapes the middle section: at 0 the residue draws about 3e-4 pixels high.
    for (const float threshold : { 1.0f, 0.0f })
    for (const auto& cadence : cadences)
    {
        SCOPED_TRACE (std::string (cadence.what) + ", Threshold " + juce::String (threshold).toStdString());
        param (1).setValueNotifyingHost (threshold);
        const auto ticks = [&] (int count, float level)
        {
            for (int tick = 0; tick < count; ++tick)
            {
                if (cadence.blockBefore[(size_t) tick % cadence.blockBefore.size()])
                    processLevel (level);
                e.timerCallback();
            }
        };

        // Music, then silence until the meters rest at the floor and the level view has decayed.
        recorder.asked.clear();
        ticks (10, 0.5f);
        EXPECT_TRUE (recorder.askedFor (box (EditorLayout::brumView)));
        EXPECT_TRUE (recorder.askedFor (box (EditorLayout::inputMeterL)));
        ticks (200, 0.0f);
        for (auto* m : { &e.inputMeterL, &e.inputMeterR, &e.outputMeterL, &e.outputMeterR })
            EXPECT_EQ (m->level, -100.0f);

        recorder.asked.clear();
        ticks (60, 0.0f);
        EXPECT_TRUE (recorder.asked.empty()) << recorder.asked.size() << " areas, the first "
                                             << (recorder.asked.empty() ? juce::String() : recorder.asked.front().toString());
    }
}

TEST_F (EditorTest, ANewLevelRepaintsItsMeterAndNotThePanel)
{
    processor->prepareToPlay (48000.0, 256);
    auto& e = openEditor();
    e.timerCallback();
    const auto drawnOnce = render (*window);
    const int panelDrawn = e.panelArt.timesDrawn();

    auto& recorder = recordRepaints (*window);
    processLeftOnly (*processor, 0.5f);
    e.timerCallback();

    EXPECT_TRUE (recorder.askedFor (box (EditorLayout::inputMeterL)));
    EXPECT_TRUE (recorder.askedFor (box (EditorLayout::outputMeterL)));
    EXPECT_FALSE (recorder.askedFor (box (EditorLayout::inputMeterR)));
    EXPECT_FALSE (recorder.askedFor (box (EditorLayout::outputMeterR)));

    // Only what moved: the left meters and the level view (the rings now hold the block).
    const juce::Rectangle<int> moving[] = { box (EditorLayout::inputMeterL), box (EditorLayout::outputMeterL), box (EditorLayout::brumView) };
    for (const auto& area : recorder.asked)
        EXPECT_TRUE (std::any_of (std::begin (moving), std::end (moving), [area] (auto m) { return m.contains (area); }))
            << area.toString() << " is asked for";

    // The window drawn again copies the kept panel art instead of drawing it anew.
    const auto drawnAgain = render (*window);
    EXPECT_EQ (e.panelArt.timesDrawn(), panelDrawn);
    EXPECT_NE (drawnAgain.getPixelAt (EditorLayout::inputMeterL.x + 2, EditorLayout::inputMeterL.bottom() - 3),
               drawnOnce.getPixelAt (EditorLayout::inputMeterL.x + 2, EditorLayout::inputMeterL.bottom() - 3)) << "the bottom LED lit";
}

namespace
{
// A component drawn whole at once into an image of the given pixel size, with the transform the
// framework gives a window of that many pixels (its size times the zoom, each side rounded).
juce::Image wholeDraw (juce::Component& c, juce::Rectangle<int> pixels)
{
    juce::Image image (juce::Image::ARGB, pixels.getWidth(), pixels.getHeight(), true);
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale ((float) pixels.getWidth() / (float) c.getWidth(),
                                                  (float) pixels.getHeight() / (float) c.getHeight()));
    c.paintEntireComponent (g, true);
    return image;
}

// The window's pixels as the X server has them.
juce::Rectangle<int> pixelArea (juce::Component& window)
{
    const auto a = realinput::windowArea ((unsigned long) window.getPeer()->getNativeHandle());
    return { a.x, a.y, a.width, a.height };
}

// How many pixels of the window on screen differ from `expected` by more than one step in a
// colour channel, once the window has painted what it has pending: waits up to 30 s for the
// screen to show it (the sanitizer build on a busy machine is slow to draw). A repaint of part of the window may round an anti-aliased line where the
// part's edge cuts it by one step; anything drawn at the wrong place or scale differs by far
// more. A mismatch leaves both pictures among the snapshots.
int pixelsDifferingOnScreen (juce::Component& window, const juce::Image& expected, const juce::String& name)
{
    int differing = -1;
    std::vector<unsigned long> shown;
    const auto deadline = juce::Time::getMillisecondCounter() + 30000;
    while (differing != 0 && juce::Time::getMillisecondCounter() < deadline)
    {
        window.getPeer()->performAnyPendingRepaintsNow();
        const auto area = pixelArea (window);
        if (area.getWidth() == expected.getWidth() && area.getHeight() == expected.getHeight())
        {
            shown = realinput::screenPixels (area.getX(), area.getY(), area.getWidth(), area.getHeight());
            const juce::Image::BitmapData drawn (expected, juce::Image::BitmapData::readOnly);
            differing = 0;
            for (int y = 0; y < area.getHeight(); ++y)
                for (int x = 0; x < area.getWidth(); ++x)
                {
                    const auto a = shown[(size_t) (y * area.getWidth() + x)];
                    const auto b = drawn.getPixelColour (x, y).getARGB();
                    for (int shift = 0; shift < 24; shift += 8)
                        if (std::abs ((int) ((a >> shift) & 0xff) - (int) ((b >> shift) & 0xff)) > 1)
                        {
                            ++differing;
                            break;
                        }
                }
        }
        if (differing != 0)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    }

    if (differing != 0 && ! shown.empty())
    {
        juce::Image screen (juce::Image::RGB, expected.getWidth(), expected.getHeight(), false);
        for (int y = 0; y < screen.getHeight(); ++y)
            for (int x = 0; x < screen.getWidth(); ++x)
                screen.setPixelAt (x, y, juce::Colour ((juce::uint32) (shown[(size_t) (y * screen.getWidth() + x)] | 0xff000000u)));
        writeSnapshot (screen, name + "-screen");
        writeSnapshot (expected, name + "-drawn-whole");
    }
    return differing;
}
} // namespace

// The panel art is kept at the screen's pixels and the refresh repaints only parts of the
// window. After a zoom or a host scale change the window shows what an editor drawn first at
// that zoom and scale draws, and while music moves the meters and the level view it shows what
// the whole window drawn at once shows.
TEST_F (EditorTest, TheWindowShowsWhatAWholeDrawShowsAfterAZoomOrHostScaleChange)
{
    ASSERT_TRUE (realinput::available()) << "no X display to read back";
    processor->prepareToPlay (48000.0, 256);

    struct Case { const char* what; const char* name; int zoomRow; float hostScale; };
    const Case cases[] = { { "nothing changed", "screen-100", 1, 1.0f },
                           { "150 % chosen", "screen-150", 3, 1.0f },
                           { "200 % chosen", "screen-200", 5, 1.0f },
                           { "host scale 2", "screen-100-host-2", 1, 2.0f },
                           { "75 % chosen under host scale 2", "screen-75-host-2", 0, 2.0f } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Silence again after the last case's music: its tail, still held in the meters' peaks,
        // is taken away first.
        processLevel (0.0f);
        processor->engine->inputMeter.takeFreshPeaks();
        processor->engine->outputMeter.takeFreshPeaks();
        processLevel (0.0f);
        auto& e = openEditor();
        e.stopTimer(); // the ticks come from here, so that the picture holds still while it is read
        e.timerCallback();
        ASSERT_EQ (pixelsDifferingOnScreen (*window, wholeDraw (*window, { 1024, 335 }), c.name + juce::String ("-opened")), 0);

        // Built beside it before the change, so with the same art density as the open window.
        Editor fresh (*processor);
        fresh.stopTimer();
        juce::Component holder;
        holder.addAndMakeVisible (fresh);

        if (c.zoomRow != 1)
        {
            window->click (e.zoom.button, 9, 9);
            window->click (e.zoom.items[c.zoomRow], 40, 10);
        }
        // The window holds the editor at its size in the framework's units, as a host's does
        // once told (the framework keeps the window's pixels when the zoom changes).
        e.setScaleFactor (c.hostScale);
        window->setSize (juce::roundToInt (1024.0f * c.hostScale), juce::roundToInt (335.0f * c.hostScale));
        window->repaint(); // what the window system's expose of the grown window asks for

        fresh.setScaleFactor (c.hostScale);
        holder.setSize (window->getWidth(), window->getHeight());
        fresh.timerCallback();
        // The window's pixels at the new zoom, which the screen shows once the window follows it.
        const float zoom = juce::Desktop::getInstance().getGlobalScaleFactor();

        const juce::Rectangle<int> pixels { juce::roundToInt ((float) window->getWidth() * zoom),
                                            juce::roundToInt ((float) window->getHeight() * zoom) };
        EXPECT_EQ (pixelsDifferingOnScreen (*window, wholeDraw (holder, pixels), c.name + juce::String ("-changed")), 0)
            << "in silence, against an editor drawn first at this zoom and scale";

        // Louder and softer by turns, so that bars grow and shrink.
        for (int tick = 0; tick < 12; ++tick)
        {
            processLevel (tick % 3 == 2 ? 0.15f : 0.2f + 0.06f * (float) tick);
            e.timerCallback();
            window->getPeer()->performAnyPendingRepaintsNow();
            juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
        }
        EXPECT_EQ (pixelsDifferingOnScreen (*window, wholeDraw (*window, pixels), c.name + juce::String ("-music")), 0)
            << "with music, against the whole window drawn at once";

        holder.removeChildComponent (&fresh);
        closeEditor();
        juce::Desktop::getInstance().setGlobalScaleFactor (1.0f);
        processor->settings.settingsFile->setValue ("Zoom", "100");
    }
}

// A host that runs the framework's loop from its idle call (jalv, through JUCE's LV2 UI), where
// the framework's mouse-position query reads the X connection right after the editor's tick, as
// the desktop's timer does in the same timer message. That query leaves what it read in Xlib's
// queue, where the loop, which wakes only for unread data, does not look. A click read off the
// connection that way is answered within a tick; once it is, nothing stays queued and nothing
// more arrives while nothing happens: the editor itself feeds no event stream.
TEST_F (EditorTest, AClickLeftInXlibsQueueIsAnsweredWithinATickAndNothingFeedsItself)
{
    ASSERT_TRUE (realinput::available()) << "no X display";
    auto& e = openEditor();
    e.stopTimer(); // the host's idle drives the ticks below, one each
    const auto tick = [&]
    {
        e.timerCallback();
        juce::Desktop::getMousePosition();
        frameworkx::hostIdle();
    };
    // Whether, within `most` ticks, nothing stays queued for ten ticks in a row, even after
    // reading what the server sent.
    const auto quietWithin = [&] (int most)
    {
        for (int t = 1, quiet = 0; t <= most; ++t)
        {
            tick();
            juce::Thread::sleep (16);
            quiet = frameworkx::eventsQueued (true) == 0 ? quiet + 1 : 0;
            if (quiet == 10)
                return true;
        }
        return false;
    };

    // The window mapped, exposed and painted.
    ASSERT_TRUE (quietWithin (500)) << "the new window's events were never all taken";

    const auto at = e.ratioSwitch.getScreenPosition() + juce::Point<int> (70, 15);
    realinput::click (at.x, at.y);
    juce::Desktop::getMousePosition(); // reads the press and release into the queue
    ASSERT_GT (frameworkx::eventsQueued (false), 0);

    tick();
    EXPECT_FLOAT_EQ (param (11).getValue(), 2.0f / 3.0f) << "the click was still waiting after a tick";

    // The switch repaints, and the framework's painting brings in events of its own; then nothing
    // happens, so nothing may stay queued.
    EXPECT_TRUE (quietWithin (300)) << "events stayed queued for 300 ticks";
}

TEST_F (EditorTest, TheLevelViewGetsTheRingsAndItsShapeFromTheThreshold)
{
    auto& e = openEditor();
    EXPECT_EQ (e.brumView.inputRing, nullptr);

    param (1).setValueNotifyingHost (0.5f);
    e.timerCallback();
    EXPECT_EQ (e.brumView.inputRing, processor->engine->inputRing.get());
    EXPECT_EQ (e.brumView.outputRing, processor->engine->outputRing.get());
    EXPECT_EQ (e.brumView.compressedRing, processor->engine->compressedRing.get());
    EXPECT_FLOAT_EQ (e.brumView.shapeExponent, 0.525f * 0.525f);
}

//==============================================================================
TEST_F (EditorTest, MaximizeDimsTheMakeUpPlateAndKnobFromHalfUp)
{
    auto& e = openEditor();
    const auto art = e.mainImage;
    const auto back = e.makeupBackImage;
    ASSERT_TRUE (art.isValid() && back.isValid());
    ASSERT_EQ (back.getWidth(), EditorLayout::makeupBack.width) << "a display of scale 1 is assumed";

    // The point of the plate outside the knob where the plate changes the panel most.
    const auto plate = box (EditorLayout::makeupBack);
    juce::Point<int> probe { -1, -1 };
    float strongest = 0.15f;
    for (int y = 0; y < back.getHeight(); ++y)
        for (int x = 0; x < back.getWidth(); ++x)
        {
            const auto at = plate.getPosition() + juce::Point<int> (x, y);
            const auto b = back.getPixelAt (x, y), m = art.getPixelAt (at.x, at.y);
            const float change = b.getFloatAlpha() * std::abs (b.getBrightness() - m.getBrightness());
            if (! box (EditorLayout::makeupKnob).expanded (2).contains (at) && change > strongest)
            {
                strongest = change;
                probe = at;
            }
        }
    ASSERT_GE (probe.x, 0) << "no plate pixel to compare";

    struct Case { float maximize; bool dimmed; };
    for (const auto c : { Case { 0.49f, false }, Case { 0.5f, true }, Case { 1.0f, true }, Case { 0.0f, false } })
    {
        param (12).setValueNotifyingHost (c.maximize);
        e.timerCallback();
        const auto got = render (e).getPixelAt (probe.x, probe.y);

        // The plate over the panel, at opacity 0.1 or 1.
        const auto plateColour = back.getPixelAt (probe.x - plate.getX(), probe.y - plate.getY());
        const auto expected = art.getPixelAt (probe.x, probe.y).overlaidWith (plateColour.withMultipliedAlpha (c.dimmed ? 0.1f : 1.0f));
        EXPECT_NEAR (got.getRed(), expected.getRed(), 3) << c.maximize;
        EXPECT_NEAR (got.getGreen(), expected.getGreen(), 3) << c.maximize;
        EXPECT_NEAR (got.getBlue(), expected.getBlue(), 3) << c.maximize;
        EXPECT_EQ (e.makeupKnob.getAlpha(), c.dimmed ? 77.0f / 255.0f : 1.0f) << c.maximize;
    }
}

//==============================================================================
TEST_F (EditorTest, TwoEditorsLeaveTheSharedFontsRightWhicheverClosesFirst)
{
    for (const bool firstClosesFirst : { true, false })
    {
        SCOPED_TRACE (firstClosesFirst ? "first closes first" : "second closes first");
        BrumbolatorAudioProcessor other;
        auto a = std::make_unique<Editor> (*processor);
        auto b = std::make_unique<Editor> (other);
        EXPECT_EQ (SharedFonts::users(), 2);

        auto& closing = firstClosesFirst ? a : b;
        auto& staying = firstClosesFirst ? b : a;
        closing.reset();
        ASSERT_NE (SharedFonts::get(), nullptr);
        EXPECT_EQ (SharedFonts::users(), 1);

        // The survivor still draws its read-out in the shared face: the text leaves ink.
        staying->changeView.setBounds (0, 0, 44, 18);
        staying->changeView.showValue ("88.8 dB", "", 0.0f);
        const auto shot = staying->changeView.createComponentSnapshot ({ 0, 0, 44, 18 }, true, 1.0f);
        int ink = 0;
        for (int x = 2; x < 42; ++x)
            for (int y = 2; y < 16; ++y)
                ink += shot.getPixelAt (x, y).getBrightness() > 0.5f ? 1 : 0;
        EXPECT_GT (ink, 20);

        staying.reset();
        EXPECT_EQ (SharedFonts::get(), nullptr);
        EXPECT_EQ (SharedFonts::users(), 0);
    }

    // A later editor makes a new record.
    auto& e = openEditor();
    EXPECT_NE (SharedFonts::get(), nullptr);
    EXPECT_EQ (e.getWidth(), 1024);
}

TEST_F (EditorTest, ClosingWithTheBrowserAndZoomListOpenLeavesNothingBehind)
{
    auto& e = openEditor();
    // Both open at once (each one's plate would catch a click meant for the other).
    e.presetManager.view.revealButtonClicked();
    e.zoom.show();
    ASSERT_EQ (e.presetManager.view.getParentComponent(), &e);
    ASSERT_EQ (e.zoom.getParentComponent(), &e);

    // A restore posts a change message that arrives only after the editor is gone.
    const auto state = presettest::payloadOf (restoredValues);
    processor->setStateInformation (state.getData(), (int) state.getSize());
    editor.reset();
    EXPECT_EQ (window->getNumChildComponents(), 0);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    EXPECT_EQ (processor->getActiveEditor(), nullptr);
    EXPECT_EQ (SharedFonts::get(), nullptr);
}

// A window's peer hands the keyboard back, when the window gets the focus again, to the
// component that had it. Only the save-as field does anything with keys, so nothing else of the
// editor may take the keyboard, or that component gets it back in the field's place.
TEST_F (EditorTest, OnlyTheSaveAsFieldTakesTheKeyboard)
{
    auto& e = openEditor();
    auto& view = e.presetManager.view;
    view.revealButtonClicked();
    view.saveAsClicked();
    e.zoom.show();

    std::function<void (juce::Component&, juce::StringArray&)> collect = [&] (juce::Component& c, juce::StringArray& out)
    {
        if (c.getWantsKeyboardFocus())
            out.add (&c == &view.saveAsPanel.nameInput ? "the name field" : typeid (c).name());
        for (auto* child : c.getChildren())
            collect (*child, out);
    };
    juce::StringArray takers;
    collect (e, takers);
    EXPECT_EQ (takers.joinIntoString (", "), "the name field");
}

TEST_F (EditorTest, TheStoredZoomIsAppliedBeforeTheEditorTakesItsSizeAndAChoiceIsStored)
{
    processor->settings.settingsFile->setValue ("Zoom", "150");
    auto& e = openEditor();
    EXPECT_EQ (juce::Desktop::getInstance().getGlobalScaleFactor(), 1.5f);
    EXPECT_TRUE (e.zoom.items[3].selected);

    window->click (e.zoom.button, 9, 9);
    window->click (e.zoom.items[0], 40, 10);
    EXPECT_EQ (juce::Desktop::getInstance().getGlobalScaleFactor(), 0.75f);
    EXPECT_EQ (processor->settings.settingsFile->getValue ("Zoom"), "75");
    EXPECT_EQ (e.zoom.getParentComponent(), nullptr);
}

// Two instances in one host process share the zoom: every editor, open or built later, follows
// the last zoom chosen in either, as the settings file holds it. Each instance holds its own
// copy of the settings, read when it was built.
TEST_F (EditorTest, TwoInstancesInOneProcessFollowTheLastZoomChosen)
{
    const auto storeZoom = [] (const char* percent)
    {
        VTGlobalSettings settings;
        settings.settingsFile->setValue ("Zoom", percent);
        ASSERT_TRUE (settings.settingsFile->save());
    };
    const auto onDisk = [] { return VTGlobalSettings().settingsFile->getValue ("Zoom"); };
    const auto scale = [] { return juce::Desktop::getInstance().getGlobalScaleFactor(); };
    const auto markedRow = [] (Editor& e)
    {
        juce::String rows;
        for (int i = 0; i < VTWindowZoom::numRows; ++i)
            if (e.zoom.items[i].selected)
                rows << VTWindowZoom::percentages[i] << " ";
        return rows.trim();
    };

    struct Case { const char* atStart; int firstChooses; const char* chosen; float chosenScale; };
    const Case cases[] = {
        // Stored 150; 75 chosen in the first editor; the second one closed and opened again.
        { "150", 0, "75", 0.75f },
        // Stored 75 when both instances were made; 150 chosen; the second editor built again.
        { "75", 3, "150", 1.5f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.atStart);
        closeEditor();
        processor.reset();
        juce::Desktop::getInstance().setGlobalScaleFactor (1.0f);
        storeZoom (c.atStart);

        processor = std::make_unique<BrumbolatorAudioProcessor>();
        auto second = std::make_unique<BrumbolatorAudioProcessor>();
        auto& first = openEditor();

        // Below the first window, not over it: a click in a window that another one covers
        // does not reach it.
        TestWindow otherWindow (EditorLayout::designWidth, EditorLayout::designHeight);
        otherWindow.setTopLeftPosition (100, 460);
        std::unique_ptr<Editor> other (dynamic_cast<Editor*> (second->createEditorIfNeeded()));
        ASSERT_NE (other, nullptr);
        otherWindow.addAndMakeVisible (*other);
        EXPECT_EQ (markedRow (*other), c.atStart);

        window->click (first.zoom.button, 9, 9);
        window->click (first.zoom.items[c.firstChooses], 40, 10);
        ASSERT_EQ (onDisk(), c.chosen);
        ASSERT_EQ (scale(), c.chosenScale);

        // The open editor's list shows what applies now, and any other row can be chosen there.
        otherWindow.click (other->zoom.button, 9, 9);
        EXPECT_EQ (markedRow (*other), c.chosen);
        otherWindow.click (other->zoom.items[1], 40, 10);
        EXPECT_EQ (onDisk(), "100");
        EXPECT_EQ (scale(), 1.0f);
        EXPECT_EQ (markedRow (first), c.chosen) << "the first list is marked again when it opens";
        window->click (first.zoom.button, 9, 9);
        EXPECT_EQ (markedRow (first), "100");
        window->click (first.zoom.items[c.firstChooses], 40, 10);
        ASSERT_EQ (scale(), c.chosenScale);

        // The second editor built again follows the file, not its instance's copy from before.
        other.reset();
        other.reset (dynamic_cast<Editor*> (second->createEditorIfNeeded()));
        ASSERT_NE (other, nullptr);
        otherWindow.addAndMakeVisible (*other);
        EXPECT_EQ (scale(), c.chosenScale);
        EXPECT_EQ (markedRow (*other), c.chosen);
        EXPECT_EQ (onDisk(), c.chosen);

        other.reset();
        closeEditor();
        second.reset();
    }
}

//==============================================================================
// Two factory presets in "Master"; the processor is made after them, so that it finds them and
// starts on "Default".
class EditorWithPresetsTest : public EditorTest
{
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        writeFactoryPreset ("01_Master", "01_Default.brumpreset", BrumbolatorAudioProcessor::parameterDefaultTable);
        writeFactoryPreset ("01_Master", "02_Squeezed.brumpreset", squeezed);
        processor = std::make_unique<BrumbolatorAudioProcessor>();
    }

    // Maximize off, so that the make-up stage shows undimmed.
    static constexpr float squeezed[15] = { 0.6f, 0.3f, 0.9f, 0.55f, 0.5f, 0.45f, 0.0f, 0.0f,
                                            1.0f, 0.0f, 1.0f, 1.0f, 0.0f, 0.4f, 1.0f };

    PresetManagerView& browser() { return editor->presetManager.view; }
    PMRevealButton& presetName() { return browser().revealButton; }
    bool browserOpen() { return browser().getParentComponent() == editor.get(); }

    PMList::Item* presetRow (const juce::String& name)
    {
        for (int row = 0; row < browser().presetList.getNumItems(); ++row)
            if (browser().presetList.getItem (row)->text == name)
                return browser().presetList.getItem (row);
        return nullptr;
    }
};

TEST_F (EditorWithPresetsTest, ThePresetNameOpensTheBrowserInPlaceAndAChoiceLoadsIntoTheWidgets)
{
    auto& e = openEditor();
    EXPECT_EQ (presetName().preset.displayName, "Default");
    EXPECT_FALSE (browserOpen());

    window->click (presetName(), 123, 11);
    ASSERT_TRUE (browserOpen());
    EXPECT_EQ (browser().getBounds(), juce::Rectangle<int> (330, 0, 370, 335));
    EXPECT_EQ (browser().background.getBounds(), e.getLocalBounds());
    snapshotOf (e, "editor-browser");

    auto* row = presetRow ("Squeezed");
    ASSERT_NE (row, nullptr);
    window->click (*row, 50, 12);

    // The parameters at once, the name once the processor's change message has come round, the
    // widgets on the next tick.
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ (param (i).getValue(), squeezed[i]) << i;
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    EXPECT_EQ (presetName().preset.displayName, "Squeezed");
    e.timerCallback();
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ (e.controls[(size_t) i]->getValueForId (i), squeezed[i]) << i;
    EXPECT_EQ (e.makeupKnob.getAlpha(), 1.0f);

    // A click on the plate beside the browser closes it.
    window->click (browser().background, 20, 20);
    EXPECT_FALSE (browserOpen());
}

TEST_F (EditorWithPresetsTest, AHostRestoreWhileOpenRefreshesThePresetName)
{
    openEditor();
    EXPECT_EQ (presetName().preset.displayName, "Default");

    // The host's copy names the preset by its hashes: "Master" / "Squeezed".
    auto state = presettest::payloadOf (squeezed);
    juce::MemoryOutputStream out (state, true);
    out.writeInt (juce::String ("Master").hashCode());
    out.writeInt (juce::String ("Squeezed").hashCode());
    out.flush();
    processor->setStateInformation (state.getData(), (int) state.getSize());

    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    EXPECT_EQ (presetName().preset.displayName, "Squeezed");
}

//==============================================================================
TEST_F (EditorWithPresetsTest, SnapshotOfTheWholePanel)
{
    processor->prepareToPlay (48000.0, 256);
    const auto state = presettest::payloadOf (restoredValues);
    processor->setStateInformation (state.getData(), (int) state.getSize());
    param (7).setValueNotifyingHost (0.0f); // not bypassed, so that the meters move
    auto& e = openEditor();

    // Some movement on the meters and the level view, and the read-out shown over the mix knob.
    for (int block = 0; block < 8; ++block)
    {
        processLevel (0.3f + 0.05f * (float) block);
        e.timerCallback();
    }
    e.showValueReadout (&e.mixKnob, 8);
    for (int tick = 0; tick < 13; ++tick)
        e.timerCallback();

    snapshotOf (e, "editor");
}

// The README's picture: the whole window at 1024 x 335 with a mix playing through it, the
// meters and the level view alive. The committed copy must match what the editor draws now, so
// a change of the editor's look fails here until the picture is renewed.
TEST_F (EditorWithPresetsTest, TheReadmePictureIsTheEditorAsItLooksNow)
{
    constexpr double rate = 48000.0;
    constexpr int tick = 768; // 16 ms at 48 kHz
    processor->prepareToPlay (rate, tick);
    auto& e = openEditor();

    // Kick, snare, bass, a held chord and a little noise, about 1.5 s of it, ending just after
    // a kick.
    juce::Random noise (7);
    juce::AudioBuffer<float> block (2, tick);
    juce::MidiBuffer midi;
    int n = 0;
    for (int t = 0; t < 95; ++t)
    {
        for (int i = 0; i < tick; ++i, ++n)
        {
            constexpr float twoPi = 6.2831853f;
            const float time = (float) n / (float) rate;
            const float beat = std::fmod (time, 0.5f);
            const float snareTime = std::fmod (time + 0.25f, 0.5f);
            const float kick = 0.6f * std::exp (-beat * 18.0f) * std::sin (twoPi * (45.0f + 60.0f * std::exp (-beat * 40.0f)) * beat);
            const float snare = 0.25f * std::exp (-snareTime * 30.0f) * (noise.nextFloat() * 2.0f - 1.0f);
            const float bass = 0.15f * std::sin (twoPi * 55.0f * time);
            const float chord = 0.06f * (std::sin (twoPi * 220.0f * time) + std::sin (twoPi * 277.2f * time) + std::sin (twoPi * 329.6f * time));
            const float air = 0.02f * (noise.nextFloat() * 2.0f - 1.0f);
            block.setSample (0, i, kick + snare + bass + chord + air);
            block.setSample (1, i, kick + snare + 0.9f * bass + 1.1f * chord - air);
        }
        processor->processBlock (block, midi);
        e.timerCallback();
    }

    // Drawn once: the level view fades its rings each time it paints.
    const auto drawn = window->createComponentSnapshot (e.getBounds(), true, 1.0f);
    writeSnapshot (drawn, "readme-editor");
    ASSERT_EQ (drawn.getBounds(), juce::Rectangle<int> (0, 0, 1024, 335));

    const juce::File committed (BRUM_README_PICTURE);
    const auto picture = juce::ImageFileFormat::loadFrom (committed);
    ASSERT_TRUE (picture.isValid()) << committed.getFullPathName() << " is missing";
    ASSERT_EQ (picture.getBounds(), drawn.getBounds());

    int differing = 0;
    for (int y = 0; y < drawn.getHeight(); ++y)
        for (int x = 0; x < drawn.getWidth(); ++x)
            if (drawn.getPixelAt (x, y).getARGB() != picture.getPixelAt (x, y).getARGB())
                ++differing;
    EXPECT_EQ (differing, 0) << committed.getFileName() << " no longer shows the editor as it looks: copy "
                             << widgettest::snapshotFolder().getChildFile ("readme-editor.png").getFullPathName()
                             << " over " << committed.getFullPathName();
}

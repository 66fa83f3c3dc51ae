// Renders every widget in a few states, and the widgets on the panel art at their editor places,
// to PNG files for a person to look at.

#include "WidgetTestSupport.h"

#include "editor/BrumValues.h"
#include "editor/BrumView.h"
#include "editor/EditorLayout.h"
#include "editor/ImageResources.h"
#include "editor/Meters.h"
#include "editor/SharedFonts.h"
#include "editor/VTChangeView.h"
#include "editor/VTImageKnob.h"
#include "editor/VTMultiSwitch.h"
#include "editor/VTWindowZoom.h"

#include <array>
#include <cmath>
#include <memory>
#include <vector>

using namespace widgettest;

namespace
{
// A dark board in the editor's fill colour, optionally with the panel art on it.
struct Sheet : juce::Component
{
    Sheet (int w, int h) { setSize (w, h); }

    // Children are painted after this, so the widgets lie over the fill, the panel art and the
    // makeup knob's back plate, in that order.
    void paint (juce::Graphics& g) override
    {
        g.fillAll (juce::Colour (0xff383d42u));
        if (art.isValid())
            g.drawImage (art, getLocalBounds().toFloat(), juce::RectanglePlacement::stretchToFit);
        if (makeupBack.isValid())
            g.drawImage (makeupBack, box (EditorLayout::makeupBack).toFloat(), juce::RectanglePlacement::stretchToFit);
    }

    // Maps a layout box field for field onto a JUCE rectangle.
    static juce::Rectangle<int> box (const EditorLayout::Box& b) { return { b.x, b.y, b.width, b.height }; }

    juce::Image art, makeupBack;
};

void snap (juce::Component& c, const juce::String& name)
{
    // Twice the size, so that details can be judged; the art is the density the display asks for.
    const auto image = c.createComponentSnapshot (c.getLocalBounds(), true, 2.0f);
    // An ASSERT here returns only from snap, so the calling test keeps running after a failed
    // picture.
    ASSERT_TRUE (image.isValid());
    writeSnapshot (image, name);
    // Checked again here because a failure inside writeSnapshot also returns only from that
    // function.
    EXPECT_TRUE (snapshotFolder().getChildFile (name + ".png").existsAsFile());
}

// The fonts exist while an editor is alive; the snapshots stand in for one.
struct FontsHeld
{
    // Tied to scope, so the fonts are released however the test ends.
    FontsHeld() { SharedFonts::acquire(); }
    ~FontsHeld() { SharedFonts::release(); }
};

// One frame name per position, handed to setup together with their count.
const char* const twoWay[] = { "ds_1", "ds_2" };
const char* const threeWay[] = { "ms_1", "ms_2", "ms_3" };
const char* const bypass[] = { "btn_bypass", "btn_bypass_active" };

// Recent levels with some movement: a decaying burst, squeezed in the middle section.
struct Rings
{
    // Each 128-sample burst decays from envelope 1.0 to about 0.25 + 0.75 * e^(-127/40) ≈ 0.28,
    // and the wave stays within 0..1. The square root lifts the quiet end more than the loud one:
    // at envelope 0.28 the middle level is 0.6 * 0.53 ≈ 0.32 against an input of 0.28, while at
    // 1.0 it is 0.6 against 1.0.
    Rings()
    {
        for (int i = 0; i < 512; ++i)
        {
            const float envelope = 0.25f + 0.75f * std::exp (-static_cast<float> (i % 128) / 40.0f);
            const float wave = std::abs (std::sin (static_cast<float> (i) * 0.37f));
            input[(size_t) i] = envelope * wave;
            compressed[(size_t) i] = 0.6f * std::sqrt (envelope) * wave;
            output[(size_t) i] = 0.9f * compressed[(size_t) i];
        }
    }

    // The view keeps pointers into these arrays, so this object must stay alive while the view is
    // drawn.
    void attach (BrumView& view, float threshold)
    {
        view.inputRing = input.data();
        view.outputRing = output.data();
        view.compressedRing = compressed.data();
        // Maps threshold 0..1 onto 0.05..1 before squaring: 0.45 gives t = 0.4775 and an exponent
        // of about 0.228, and 0 gives 0.0025.
        const float t = threshold * 0.95f + 0.05f;
        view.shapeExponent = t * t;
    }

    std::array<RingValue, 512> input {}, compressed {}, output {};
};
} // namespace

// Rows are the five knob images and columns the values 0 to 1 in quarters, with 36-pixel knobs on
// a 50-pixel grid inside a 10-pixel margin.
TEST (WidgetSnapshots, Knobs)
{
    const char* const names[] = { "knob_bass", "knob_mid", "knob_treble", "knob_mix", "knob_makeup_front" };
    const float values[] = { 0.0f, 0.25f, 0.5f, 0.75f, 1.0f };

    Sheet sheet (5 * 50 + 10, 5 * 50 + 10);
    std::vector<std::unique_ptr<VTImageKnob>> knobs;

    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 5; ++col)
        {
            // Held by unique_ptr so each knob keeps its address while the vector grows, since the
            // sheet refers to its children by pointer.
            auto& knob = *knobs.emplace_back (std::make_unique<VTImageKnob>());
            knob.image = loadImageResource (names[row]);
            // EXPECT rather than ASSERT, so a missing image still leaves the rest of the sheet to
            // look at.
            EXPECT_TRUE (knob.image.isValid()) << names[row];
            knob.setValue (values[col]);
            sheet.addAndMakeVisible (knob);
            knob.setBounds (10 + 50 * col, 10 + 50 * row, 36, 36);
        }

    snap (sheet, "widget_knobs");
}

TEST (WidgetSnapshots, Switches)
{
    // Rows: two-way, three-way, bypass toggle. Columns: each position, then held with the
    // pointer over the last position (a preview in position mode, only dimmed in toggle mode).
    Sheet sheet (5 * 90 + 10, 3 * 50 + 10);
    // Owns both the switches and the pictures of held switches through their common base.
    std::vector<std::unique_ptr<juce::Component>> parts;

    struct Row { const char* const* names; int n; int width, height; bool toggle; };
    const Row rows[] = { { twoWay, 2, 56, 31, false }, { threeWay, 3, 74, 31, false }, { bypass, 2, 34, 34, true } };

    for (int r = 0; r < 3; ++r)
    {
        const auto& row = rows[r];
        for (int col = 0; col <= row.n; ++col)
        {
            auto s = std::make_unique<VTMultiSwitch>();
            s->setup (6, row.names, row.n, nullptr);
            s->toggleMode = row.toggle;
            for (const auto& frame : s->frames)
                EXPECT_TRUE (frame.isValid());
            s->setBounds (10 + 90 * col, 10 + 50 * r, row.width, row.height);

            if (col < row.n)
            {
                // col / n is the value of position col, for example 1/3 for the middle of three.
                s->setValue (static_cast<float> (col) / static_cast<float> (row.n));
                sheet.addAndMakeVisible (*s);
                parts.push_back (std::move (s));
                continue;
            }

            // The mouse can hold only one switch at a time, so the held one is pictured while held.
            TestWindow window (600, 200);
            window.addAndMakeVisible (*s);
            // Three pixels in from the right edge lies over the last position.
            window.press (*s, static_cast<float> (row.width - 3), 10.0f);
            EXPECT_TRUE (s->pressed);
            auto held = std::make_unique<juce::ImageComponent>();
            // Taken at the same 2x density as snap and shown at the switch's own bounds on the
            // sheet.
            held->setImage (s->createComponentSnapshot (s->getLocalBounds(), true, 2.0f));
            held->setBounds (s->getBounds());
            // Released before the window goes; whatever the release changes is not pictured,
            // because the snapshot already holds the held state.
            window.release (*s, static_cast<float> (row.width - 3), 10.0f);
            sheet.addAndMakeVisible (*held);
            parts.push_back (std::move (held));
        }
    }

    snap (sheet, "widget_switches");
}

TEST (WidgetSnapshots, MetersAndReadout)
{
    FontsHeld fonts;
    const float levels[] = { -100.0f, -40.0f, -20.0f, -10.0f, -5.0f, 0.0f, 6.0f };

    Sheet sheet (7 * 20 + 10 + 140, 197);
    std::vector<std::unique_ptr<Meters>> meters;

    for (int i = 0; i < 7; ++i)
    {
        auto& m = *meters.emplace_back (std::make_unique<Meters>());
        EXPECT_TRUE (m.ledGreen.isValid() && m.ledYellow.isValid() && m.ledRed.isValid() && m.ledOff.isValid());
        m.ledCount = EditorLayout::meterLedCount;
        m.level = levels[i];
        sheet.addAndMakeVisible (m);
        // Seven meters, each 5 by 177 pixels and 20 pixels apart, each at one level from -100 to
        // +6 dB.
        m.setBounds (10 + 20 * i, 10, 5, 177);
    }

    // The last text is longer than the 44 by 18 box it is shown in.
    const char* const texts[] = { "-6.0 dB", "50.0%", "0.50", "-inf dB", "a value far too long for the box" };
    std::vector<std::unique_ptr<VTChangeView>> readouts;

    for (int i = 0; i < 5; ++i)
    {
        auto& v = *readouts.emplace_back (std::make_unique<VTChangeView>());
        v.showValue (texts[i], {}, 0.0f);
        // Alpha is set to 1, so the readout is pictured fully opaque whatever alpha it held
        // before.
        v.setAlpha (1.0f);
        sheet.addAndMakeVisible (v);
        v.setBounds (160, 10 + 30 * i, 44, 18);
    }

    snap (sheet, "widget_meters_readout");
}

TEST (WidgetSnapshots, ValueColumnsAndLevelView)
{
    FontsHeld fonts;
    // Values for ids 0 to 2. The first triple equals the parameters' defaults, and the other two
    // pass threshold 0 and 0.79 to the rings.
    const std::array<float, 3> states[] = { { 0.35f, 1.0f, 1.0f }, { 0.0f, 0.0f, 0.0f }, { 0.5f, 0.79f, 0.8f } };

    Sheet sheet (748 + 20, 3 * 225 + 10);
    std::vector<std::unique_ptr<BrumView>> views;
    std::vector<std::unique_ptr<BrumValues>> columns;
    Rings rings[3];

    for (int i = 0; i < 3; ++i)
    {
        auto& view = *views.emplace_back (std::make_unique<BrumView>());
        // The first view gets no rings, so it is pictured without level data.
        if (i > 0)
            rings[i].attach (view, states[i][1]);
        sheet.addAndMakeVisible (view);
        view.setBounds (10, 13 + 225 * i, 748, 209);

        auto& values = *columns.emplace_back (std::make_unique<BrumValues>());
        for (int k = 0; k < 3; ++k)
            values.setValueForId (k, states[i][(size_t) k]);
        sheet.addAndMakeVisible (values);
        // The value columns overlap the level view and, being added after it, are painted over it.
        values.setBounds (10, 10 + 225 * i, 748, 215);
    }

    snap (sheet, "widget_value_columns");
}

TEST (WidgetSnapshots, ZoomButtonAndList)
{
    Sheet sheet (300, 170);
    VTWindowZoom zoom;
    EXPECT_TRUE (zoom.button.normalImage.isValid() && zoom.button.pressedImage.isValid());
    zoom.init (&sheet, nullptr);
    zoom.button.setBounds (10, 15, 18, 18);
    zoom.setBounds (10, 37, 80, 120);

    // A separate button held pressed, placed beside the real one so that both of its images
    // appear.
    VTWindowZoom::ZoomBtn pressed;
    pressed.pressed = true;
    sheet.addAndMakeVisible (pressed);
    pressed.setBounds (40, 15, 18, 18);

    // Marks the fourth row pressed for the picture.
    zoom.items[3].pressed = true;
    zoom.show();
    snap (sheet, "widget_zoom");
    zoom.hide();
}

TEST (WidgetSnapshots, OnThePanel)
{
    // The widgets on the panel art at the places the editor gives them, at the parameters'
    // defaults and then mid-session.
    FontsHeld fonts;
    namespace L = EditorLayout;

    // Drawn at the editor's design size, with the panel art stretched over it.
    Sheet sheet (L::designWidth, L::designHeight);
    sheet.art = loadImageResource ("main");
    sheet.makeupBack = loadImageResource ("knob_makeup_back");
    EXPECT_TRUE (sheet.art.isValid());

    BrumView view;
    BrumValues values;
    Meters meters[4];
    VTImageKnob bass, mid, treble, mix, makeup;
    VTMultiSwitch lookahead, bypassSwitch, attack, release, ratio, maximize, brickwall;
    VTChangeView readout;
    VTWindowZoom zoom;
    Rings rings;

    const auto place = [&sheet] (juce::Component& c, const L::Box& b)
    {
        sheet.addAndMakeVisible (c);
        c.setBounds (Sheet::box (b));
    };

    place (view, L::brumView);
    const L::Box meterBoxes[] = { L::inputMeterL, L::outputMeterL, L::inputMeterR, L::outputMeterR };
    for (int i = 0; i < 4; ++i)
    {
        meters[i].ledCount = L::meterLedCount;
        place (meters[i], meterBoxes[i]);
    }
    place (values, L::brumValues);

    const std::pair<VTImageKnob*, const char*> knobArt[] = {
        { &bass, "knob_bass" }, { &mid, "knob_mid" }, { &treble, "knob_treble" }, { &mix, "knob_mix" }, { &makeup, "knob_makeup_front" }
    };
    // Binds copies of each pointer and name, so loading writes through the pointer into the knob.
    for (auto [knob, name] : knobArt)
        knob->image = loadImageResource (name);

    place (bass, L::bassKnob);
    place (mid, L::midKnob);
    place (treble, L::trebleKnob);
    // Each switch's setup id is the parameter index that the apply table below uses for it.
    lookahead.setup (6, twoWay, 2, nullptr);
    place (lookahead, L::lookaheadSwitch);
    bypassSwitch.setup (7, bypass, 2, nullptr);
    bypassSwitch.toggleMode = true;
    place (bypassSwitch, L::bypassSwitch);
    place (mix, L::mixKnob);
    attack.setup (9, threeWay, 3, nullptr);
    place (attack, L::attackSwitch);
    release.setup (10, threeWay, 3, nullptr);
    place (release, L::releaseSwitch);
    ratio.setup (11, threeWay, 3, nullptr);
    place (ratio, L::ratioSwitch);
    maximize.setup (12, twoWay, 2, nullptr);
    place (maximize, L::maximizeSwitch);
    place (makeup, L::makeupKnob);
    brickwall.setup (14, twoWay, 2, nullptr);
    place (brickwall, L::brickwallSwitch);
    sheet.addAndMakeVisible (readout);
    zoom.init (&sheet, nullptr);
    zoom.button.setBounds (Sheet::box (L::zoomButton));
    zoom.setBounds (Sheet::box (L::zoomList));

    // Parameter values by index, as the editor would hand them over.
    const auto apply = [&] (const std::array<float, 15>& p)
    {
        for (int i = 0; i < 3; ++i)
            values.setValueForId (i, p[(size_t) i]);
        // Indices 0 to 2 go to the value column and have no widget here. Every other index maps to
        // its widget, each switch sitting at its setup id.
        EComponent* byIndex[15] = { nullptr, nullptr, nullptr, &bass, &mid, &treble, &lookahead, &bypassSwitch,
                                    &mix, &attack, &release, &ratio, &maximize, &makeup, &brickwall };
        for (int i = 3; i < 15; ++i)
            byIndex[i]->setValue (p[(size_t) i], true);
    };

    // The same fifteen values as defaultFor.
    apply ({ 0.35f, 1.0f, 1.0f, 0.5f, 0.5f, 0.5f, 1.0f, 0.0f, 1.0f, 0.5f, 0.5f, 0.5f, 1.0f, 0.0f, 1.0f });
    snap (sheet, "panel_defaults");

    // The three-way switches get 0, 2/3 and 1/3, so each shows a different position.
    apply ({ 0.6f, 0.45f, 0.8f, 0.7f, 0.45f, 0.62f, 0.0f, 0.5f, 0.8f, 0.0f, 2.0f / 3.0f, 1.0f / 3.0f, 0.0f, 0.3f, 0.5f });
    // Threshold 0.45, the same as the second value above, shapes the level view.
    rings.attach (view, 0.45f);
    const float levels[] = { -6.0f, -9.0f, -4.0f, -12.0f };
    for (int i = 0; i < 4; ++i)
        meters[i].level = levels[i];
    readout.showValue ("-4.2 dB", {}, 0.7f);
    readout.setAlpha (1.0f);
    // Puts the 44-wide readout's centre 18 pixels right of the bass knob's left edge and its top
    // 34 pixels above the knob: x + 18 - 22.
    readout.setBounds (L::bassKnob.x + 18 - 22, L::bassKnob.y - 34, 44, 18);
    snap (sheet, "panel_session");

    // Opened last, so the list is pictured over the mid-session panel.
    zoom.show();
    snap (sheet, "panel_zoom_open");
    zoom.hide();
}

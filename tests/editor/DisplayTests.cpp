/*
 * Checks the LED meter and the value read-out by rendering them into images and sampling pixels.
 * MeterOwner gives a Meters solid-colour LED images and maps an LED index to the pixel row at its
 * centre. The ladder test checks which LEDs light at each level. The remaining tests check that
 * clicks pass through both displays, and that the read-out draws its text whether or not shared
 * fonts are held.
 */
#include "WidgetTestSupport.h"

#include "editor/Meters.h"
#include "editor/SharedFonts.h"
#include "editor/VTChangeView.h"

#include <cmath>

using namespace widgettest;

namespace
{
const juce::Colour green (0xff00ff00u), yellow (0xffffff00u), red (0xffff0000u), off (0xff808080u);

struct MeterOwner
{
    explicit MeterOwner (int count)
    {
        meter.ledCount = count;
        meter.setBounds (0, 0, 5, 177);
        meter.ledGreen = solidImage (green, 4, 4);
        meter.ledYellow = solidImage (yellow, 4, 4);
        meter.ledRed = solidImage (red, 4, 4);
        meter.ledOff = solidImage (off, 4, 4);
    }

    // The colour in the middle of LED i.
    juce::Colour led (const juce::Image& picture, int i) const
    {
        // With 34 LEDs the step is 173 / 33, about 5.24 px. LED 0 then has its top at 173 and is
        // sampled at row 175, and LED 33 has its top at 0 and is sampled at row 2.
        const float step = (177.0f - 4.0f) / static_cast<float> (meter.ledCount - 1);
        const float top = 177.0f - static_cast<float> (i) * step - 4.0f;
        return picture.getPixelAt (2, static_cast<int> (std::floor (top + 2.0f)));
    }

    Meters meter;
};
} // namespace

TEST (Meters, LevelLightsTheLedsBelowItInTheirOwnColours)
{
    // The 34-LED ladder: 0..23 green, 24..29 yellow, 30..33 red, whatever the level.
    const auto colourOf = [] (int i) { return i < 24 ? green : (i < 30 ? yellow : red); };

    struct Case { float level; int lastLit; };

    // Pairs straddle each boundary: -98.0 lights nothing but -97.9 lights LED 0, and 5.44 stops at
    // LED 32 while 5.45 reaches 33. Levels past either end light none or all.
    const Case cases[] = {
        { -100.0f, -1 }, { -98.0f, -1 }, { -97.9f, 0 }, { -10.0f, 23 }, { -5.0f, 26 },
        { 5.44f, 32 }, { 5.45f, 33 }, { 40.0f, 33 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.level);
        MeterOwner owner (34);
        owner.meter.level = c.level;
        const auto picture = render (owner.meter);

        for (int i = 0; i < 34; ++i)
            EXPECT_EQ (owner.led (picture, i), i <= c.lastLit ? colourOf (i) : off) << "LED " << i;
    }
}

TEST (Meters, SingleLedSitsAtTheBottom)
{
    // led() divides by ledCount - 1, which is zero here, so the pixels are read directly: the only
    // LED's centre at row 175, and an empty row higher up.
    MeterOwner owner (1);
    owner.meter.level = 0.0f;
    const auto picture = render (owner.meter);

    EXPECT_EQ (picture.getPixelAt (2, 175), green);
    EXPECT_EQ (picture.getPixelAt (2, 100).getAlpha(), 0);
}

TEST (Displays, ClicksReachTheComponentBeneath)
{
    struct Beneath : juce::Component
    {
        void mouseDown (const juce::MouseEvent&) override { ++presses; }
        int presses = 0;
    };

    Meters meter;
    VTChangeView readout;
    readout.setAlpha (1.0f);

    // Each display lies over a Beneath that fills the window, and a click on the display must
    // still count one press there.
    for (juce::Component* display : { static_cast<juce::Component*> (&meter), static_cast<juce::Component*> (&readout) })
    {
        TestWindow window (200, 200);
        Beneath beneath;
        window.addAndMakeVisible (beneath);
        beneath.setBounds (window.getLocalBounds());
        window.addAndMakeVisible (*display);
        display->setBounds (10, 10, 44, 177);

        window.click (*display, 2.0f, 5.0f);
        EXPECT_EQ (beneath.presses, 1);
        // The display outlives this pass's window, so it is taken out before that window is
        // destroyed.
        window.removeChildComponent (display);
    }
}

TEST (VTChangeView, DrawsItsTextWithOrWithoutAnEditorHoldingTheFonts)
{
    for (bool editorAlive : { true, false })
    {
        SCOPED_TRACE (editorAlive ? "fonts held" : "no editor");
        if (editorAlive)
            SharedFonts::acquire();

        VTChangeView readout;
        readout.setBounds (0, 0, 44, 18);
        readout.showValue ("-6.0 dB", {}, 0.5f);
        const auto picture = render (readout);

        // Light glyph pixels inside the border.
        int ink = 0;
        for (int y = 2; y < 16; ++y)
            for (int x = 2; x < 42; ++x)
                ink += picture.getPixelAt (x, y).getBrightness() > 0.5f ? 1 : 0;
        EXPECT_GT (ink, 10);
        // Row 1 lies on the border, outside the glyph area scanned above.
        EXPECT_EQ (picture.getPixelAt (10, 1), juce::Colour (0xff26262bu));

        if (editorAlive)
            SharedFonts::release();
    }
    // Every acquire is matched by a release, so once the loop ends no holder remains and the
    // shared record is gone.
    EXPECT_EQ (SharedFonts::get(), nullptr);
}

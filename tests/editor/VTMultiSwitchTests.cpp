/*
 * Drives VTMultiSwitch through real mouse gestures on a desktop window, then checks what it
 * reports, the value it ends on, the frame a value maps to and what it paints. Each case builds a
 * fresh SwitchOwner, so no value, press state or trace carries over between cases. Every gesture
 * goes press, drag, release through TestWindow, and the callback's trace without hover is compared
 * with the begin, value and end sequence expected for that release.
 */
#include "WidgetTestSupport.h"

#include "editor/VTMultiSwitch.h"

#include <cmath>
#include <limits>

using namespace widgettest;

namespace
{
struct SwitchOwner
{
    // Members are destroyed in reverse order, so the control goes before the window it sits in and
    // the callback it was given.
    SwitchOwner (int positions, int width, bool toggle, float start)
    {
        // These names are not expected to match any resource, and the tests that look at pixels
        // assign frames themselves.
        static const char* const names[] = { "no_such_frame_a", "no_such_frame_b", "no_such_frame_c" };
        control.setup (9, names, positions, &callback);
        control.toggleMode = toggle;
        window.addAndMakeVisible (control);
        control.setBounds (100, 100, width, 31);
        // The start value is set before any gesture, and the expected traces hold no entry for it.
        control.setValue (start, true);
    }

    RecordingCallback callback;
    TestWindow window;
    VTMultiSwitch control;
};

// Values are compared exactly, so expectations are written as the same float quotients 1/3 and 2/3
// rather than rounded literals.
constexpr float third = 1.0f / 3.0f, twoThirds = 2.0f / 3.0f;
} // namespace

// The position cases fit picking floor(x * n / width), clamped to the first and last position: x
// 25 on a 74-wide three-way switch gives 25 * 3 / 74 ≈ 1.01, the second position, reported as
// 0.3333. In toggle mode any release inside the bounds flips the value. A release at x 34 on a
// 34-wide switch or at y -1 lies outside and changes nothing.
TEST (VTMultiSwitch, ReleaseSelectsPositionOrToggles)
{
    struct Case
    {
        const char* name;
        int n, width;
        bool toggle;
        float start;
        int releaseX, releaseY;
        float expected;
        const char* trace;
    };

    const char* none = "";
    const Case cases[] = {
        { "x 0 selects the first of three", 3, 74, false, twoThirds, 0, 15, 0.0f, "begin:9 value:9=0.0000 end:9" },
        { "x 25 selects the second", 3, 74, false, 0.0f, 25, 15, third, "begin:9 value:9=0.3333 end:9" },
        { "x 73 selects the third", 3, 74, false, 0.0f, 73, 15, twoThirds, "begin:9 value:9=0.6667 end:9" },
        { "left of the switch selects the first", 3, 74, false, twoThirds, -10, 15, 0.0f, "begin:9 value:9=0.0000 end:9" },
        { "far left of the switch selects the first", 3, 74, false, twoThirds, -60, 15, 0.0f, "begin:9 value:9=0.0000 end:9" },
        { "right of the switch selects the last", 3, 74, false, 0.0f, 200, 15, twoThirds, "begin:9 value:9=0.6667 end:9" },
        { "the shown position reports nothing", 3, 74, false, third, 30, 15, third, none },
        { "two positions pick by half, right", 2, 56, false, 0.0f, 40, 15, 0.5f, "begin:9 value:9=0.5000 end:9" },
        { "two positions pick by half, left", 2, 56, false, 0.5f, 10, 15, 0.0f, "begin:9 value:9=0.0000 end:9" },
        { "two positions never toggle", 2, 56, false, 0.5f, 40, 15, 0.5f, none },
        { "host 1.0 is the last position", 2, 56, false, 1.0f, 40, 15, 1.0f, none },
        { "toggle on", 2, 34, true, 0.0f, 30, 15, 0.5f, "begin:9 value:9=0.5000 end:9" },
        { "toggle off", 2, 34, true, 0.5f, 3, 15, 0.0f, "begin:9 value:9=0.0000 end:9" },
        { "toggle from host 1.0", 2, 34, true, 1.0f, 17, 15, 0.0f, "begin:9 value:9=0.0000 end:9" },
        { "toggle released right of it", 2, 34, true, 0.0f, 34, 15, 0.0f, none },
        { "toggle released above it", 2, 34, true, 0.5f, 17, -1, 0.5f, none },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        SwitchOwner owner (c.n, c.width, c.toggle, c.start);
        auto& w = owner.window;
        const float x = static_cast<float> (c.releaseX), y = static_cast<float> (c.releaseY);

        // Every press lands in the middle of the switch, so only the release point decides the
        // outcome.
        w.press (owner.control, static_cast<float> (c.width) * 0.5f, 15.0f);
        w.drag (owner.control, x, y);
        w.release (owner.control, x, y);

        EXPECT_EQ (owner.callback.changes(), c.trace);
        EXPECT_EQ (owner.control.getValue(), c.expected);
        // The press state is cleared on every release, including those outside the switch and
        // those that change nothing.
        EXPECT_FALSE (owner.control.pressed);
    }
}

TEST (VTMultiSwitch, FrameForValue)
{
    struct Case { int n; float value; int frame; };

    const Case cases[] = {
        { 2, 0.0f, 0 }, { 2, 0.49f, 0 }, { 2, 0.5f, 1 }, { 2, 1.0f, 1 },
        { 3, 0.33f, 0 }, { 3, third, 1 }, { 3, 0.66f, 1 }, { 3, twoThirds, 2 }, { 3, 1.0f, 2 },
        // Values no parameter should hold still pick a frame that exists.
        { 3, -0.5f, 0 }, { 3, 7.0f, 2 }, { 3, std::numeric_limits<float>::quiet_NaN(), 0 },
        { 3, std::numeric_limits<float>::infinity(), 2 },
    };

    for (const auto& c : cases)
    {
        SwitchOwner owner (c.n, 74, false, 0.0f);
        EXPECT_EQ (owner.control.frameForValue (c.value), c.frame) << c.n << " positions, value " << c.value;
    }
}

TEST (VTMultiSwitch, PressDimsAndPreviewsThePositionUnderThePointer)
{
    // Solid frames make the layers readable in one pixel: red for position 0, blue for 2.
    const auto idle = juce::Colour (0xffff0000u);
    const auto dimmed = juce::Colour (0xccff0000u);                   // red alone at 0.8
    // From the layer alphas: 0.8 + 0.8 * 0.2 = 0.96 gives alpha 245, red 255 * 0.16 / 0.96 ≈ 42
    // and blue 255 * 0.8 / 0.96 ≈ 212.
    const auto preview = juce::Colour::fromRGBA (42, 0, 212, 245);   // blue at 0.8 over red at 0.8

    struct Case { const char* name; bool toggle; bool holding; float pointerX; juce::Colour expected; };

    const Case cases[] = {
        { "not pressed", false, false, 10.0f, idle },
        { "pressed on the shown position", false, true, 10.0f, dimmed },
        { "pointing at another position", false, true, 60.0f, preview },
        { "pointing beyond the right edge", false, true, 200.0f, preview },
        { "toggle mode shows no preview", true, true, 60.0f, dimmed },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Value 0 shows the red frame. At width 74, pointer x 60 lies over the third position, and
        // x 200 lies beyond the right edge and still previews the third.
        SwitchOwner owner (3, 74, c.toggle, 0.0f);
        owner.control.frames = { solidImage (juce::Colours::red, 74, 31), solidImage (juce::Colours::green, 74, 31),
                                 solidImage (juce::Colours::blue, 74, 31) };
        if (c.holding)
        {
            owner.window.press (owner.control, 10.0f, 15.0f);
            owner.window.drag (owner.control, c.pointerX, 15.0f);
        }

        const auto pixel = render (owner.control).getPixelAt (37, 15);

        EXPECT_NEAR (pixel.getAlpha(), c.expected.getAlpha(), 3) << pixel.toDisplayString (true);
        EXPECT_NEAR (pixel.getRed(), c.expected.getRed(), 3) << pixel.toDisplayString (true);
        EXPECT_NEAR (pixel.getGreen(), c.expected.getGreen(), 3) << pixel.toDisplayString (true);
        EXPECT_NEAR (pixel.getBlue(), c.expected.getBlue(), 3) << pixel.toDisplayString (true);

        // The gesture is ended before the owner and its window are destroyed.
        if (c.holding)
            owner.window.release (owner.control, 10.0f, 15.0f);
    }
}

TEST (VTMultiSwitch, MissingFramesDrawNothing)
{
    SwitchOwner owner (3, 74, false, twoThirds);
    // Value two thirds asks for the third frame, which no longer exists after the resize; the
    // snapshot starts cleared, so a transparent pixel shows nothing was drawn.
    owner.control.frames.resize (1);
    const auto picture = render (owner.control);

    EXPECT_EQ (picture.getPixelAt (37, 15).getAlpha(), 0);
}

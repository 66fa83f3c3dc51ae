/*
 * Tests drive a VTImageKnob through a simulated window and check both where its value ends and the
 * string of events its callback records. KnobOwner nests the knob in a panel inside a TestWindow
 * and hands it the RecordingCallback before setting its value. Each test sends presses, drags,
 * wheel turns, double-clicks or host values, then compares callback.changes() or callback.trace
 * with an expected string. The cases cover begin/end pairing, Alt fine steps, clamping to 0..1,
 * disabled parents, host values during a drag, turning of the art and a detached callback.
 */
#include "WidgetTestSupport.h"

#include "editor/VTImageKnob.h"

#include <cmath>
#include <vector>

using namespace widgettest;

namespace
{
// A small owner that prepares its knob the way the editor does: id, callback, art, shown on a
// panel (which the tests may disable), then the parameter's value.
struct KnobOwner
{
    // Members are declared callback, window, panel, knob, so the callback and window exist before
    // the knob is wired to them and outlive it on destruction.
    explicit KnobOwner (int id, float value, int size = 36)
    {
        window.addAndMakeVisible (panel);
        panel.setBounds (window.getLocalBounds());
        knob.setId (id);
        knob.setCallback (&callback);
        panel.addAndMakeVisible (knob);
        knob.setBounds (50, 50, size, size);
        knob.setValue (value);
    }

    // The knob is square, so this half-height serves as both x and y of its centre, 18 for the
    // default 36 px.
    float centre() const { return static_cast<float> (knob.getHeight()) * 0.5f; }

    RecordingCallback callback;
    TestWindow window;
    juce::Component panel;
    VTImageKnob knob;
};

// Transparent art with an opaque pointer from the centre to the top, like the real knobs.
juce::Image pointerArt (int size)
{
    juce::Image art (juce::Image::ARGB, size, size, true);
    // Integer division makes the bar scale with the art: 36 px gives unit 1, a 4 x 16 bar at x
    // 16..20, y 2..18 around the centre column; 72 px gives unit 2 and the same shape at double
    // size.
    const int unit = size / 36;
    art.clear ({ 16 * unit, 2 * unit, 4 * unit, 16 * unit }, juce::Colours::white);
    return art;
}
} // namespace

TEST (VTImageKnob, DragReportsEveryMoveInsideOneGesture)
{
    struct Case
    {
        const char* name;
        float start;
        int size;
        bool alt;
        std::vector<int> dragYs; // pointer y offsets from the press, in order
        float expected;
        const char* trace;
    };

    // Drag offsets count from the press, not from the previous move: 10 px up on a 36 px knob adds
    // 0.075, so backing down to 5 px gives 0.5 + 0.0375 = 0.5375. Alt gives a tenth, 0.0075, and a
    // 100 px knob moves 0.045 for the same 10 px.
    const Case cases[] = {
        { "10 px up", 0.5f, 36, false, { -10 }, 0.575f, "begin:3 show:3 value:3=0.5750 hide:3 end:3" },
        { "10 px up with Alt", 0.5f, 36, true, { -10 }, 0.5075f, "begin:3 show:3 value:3=0.5075 hide:3 end:3" },
        { "up then back down", 0.5f, 36, false, { -10, -5 }, 0.5375f,
          "begin:3 show:3 value:3=0.5750 value:3=0.5375 hide:3 end:3" },
        { "down at 0 stays 0", 0.0f, 36, false, { 10 }, 0.0f, "begin:3 show:3 value:3=0.0000 hide:3 end:3" },
        { "up at 1 stays 1", 1.0f, 36, false, { -10 }, 1.0f, "begin:3 show:3 value:3=1.0000 hide:3 end:3" },
        { "100 px knob divides by its height", 0.5f, 100, false, { -10 }, 0.545f,
          "begin:3 show:3 value:3=0.5450 hide:3 end:3" },
        { "released outside", 0.5f, 36, false, { -200 }, 1.0f, "begin:3 show:3 value:3=1.0000 hide:3 end:3" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        KnobOwner owner (3, c.start, c.size);
        // The window's modifier keys apply to every event it sends afterwards, so Alt is held for
        // the whole gesture.
        owner.window.keys = c.alt ? juce::ModifierKeys (juce::ModifierKeys::altModifier) : juce::ModifierKeys();
        const float x = owner.centre(), y = owner.centre();

        owner.window.press (owner.knob, x, y);
        for (int dy : c.dragYs)
            owner.window.drag (owner.knob, x, y + static_cast<float> (dy));
        // Releasing at the last drag point keeps the value the last drag set; the -200 px case is
        // released far outside the knob.
        owner.window.release (owner.knob, x, y + static_cast<float> (c.dragYs.back()));

        EXPECT_EQ (owner.callback.changes(), c.trace);
        EXPECT_NEAR (owner.knob.getValue(), c.expected, 1e-6);
    }
}

TEST (VTImageKnob, WheelChangesWithoutGesture)
{
    struct Case { float start, deltaY; bool alt; const char* trace; };

    // A wheel delta of 0.1 moves the value 0.02, a fifth of the delta, and Alt cuts that to a
    // tenth; 0.95 + 0.1 clamps to 1 and 0.05 - 0.1 clamps to 0.
    const Case cases[] = {
        { 0.5f, 0.1f, false, "value:3=0.5200" },
        { 0.5f, 0.1f, true, "value:3=0.5020" },
        { 0.5f, -0.5f, false, "value:3=0.4000" },
        { 0.95f, 0.5f, false, "value:3=1.0000" },
        { 0.05f, -0.5f, false, "value:3=0.0000" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.trace);
        KnobOwner owner (3, c.start);
        owner.window.keys = c.alt ? juce::ModifierKeys (juce::ModifierKeys::altModifier) : juce::ModifierKeys();
        owner.window.wheel (owner.knob, 18.0f, 18.0f, c.deltaY);

        EXPECT_EQ (owner.callback.changes(), c.trace);
    }
}

TEST (VTImageKnob, DoubleClickResetsToDefaultInItsOwnGesture)
{
    // The two clicks of a double-click each open and close a gesture of their own first.
    const char* clicks = "begin:8 show:8 hide:8 end:8 begin:8 show:8 hide:8 end:8 ";

    for (float start : { 0.2f, 1.0f })
    {
        SCOPED_TRACE (start);
        KnobOwner owner (8, start);
        owner.window.doubleClick (owner.knob, 18.0f, 18.0f);

        // After both clicks the reset opens a fresh gesture and sets the default the callback
        // reports, 1 here, even when the value already is 1.
        EXPECT_EQ (owner.callback.changes(),
                   std::string (clicks) + "default:8 begin:8 show:8 value:8=1.0000 hide:8 end:8");
        EXPECT_EQ (owner.knob.getValue(), 1.0f);
    }
}

TEST (VTImageKnob, HoverIsReported)
{
    KnobOwner owner (4, 0.5f);
    owner.window.move (owner.knob, 18.0f, 18.0f);
    owner.window.move (owner.knob, 100.0f, 18.0f);

    EXPECT_EQ (owner.callback.trace, "enter:4 exit:4");
}

TEST (VTImageKnob, DisabledParentBlocksEveryChange)
{
    using Gesture = void (*) (KnobOwner&);
    const std::pair<const char*, Gesture> gestures[] = {
        { "drag", [] (KnobOwner& o) { o.window.press (o.knob, 18, 18); o.window.drag (o.knob, 18, 0); o.window.release (o.knob, 18, 0); } },
        { "double-click", [] (KnobOwner& o) { o.window.doubleClick (o.knob, 18, 18); } },
        { "wheel", [] (KnobOwner& o) { o.window.wheel (o.knob, 18, 18, 0.5f); } },
    };

    for (const auto& [name, gesture] : gestures)
    {
        SCOPED_TRACE (name);
        KnobOwner owner (5, 0.25f);
        // Disabling the parent panel, not the knob itself, must be enough to block every gesture.
        owner.panel.setEnabled (false);
        gesture (owner);

        EXPECT_EQ (owner.callback.changes(), "");
        EXPECT_EQ (owner.knob.getValue(), 0.25f);
    }
}

TEST (VTImageKnob, GestureClosesExactlyWhenOneWasOpened)
{
    // The enabled state may change while the button is held; the host must still see begin and
    // end in pairs, and a drag the knob refused must not move it.
    struct Case { const char* name; bool enabledAtPress; const char* trace; };

    const Case cases[] = {
        { "disabled while held", true, "begin:5 show:5 hide:5 end:5" },
        { "enabled while held", false, "" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        KnobOwner owner (5, 0.25f);
        // The panel starts in one state at the press and flips before the drag, so begin and end
        // follow the state at the press while the drag itself never moves the value.
        owner.panel.setEnabled (c.enabledAtPress);
        owner.window.press (owner.knob, 18, 18);
        owner.panel.setEnabled (! c.enabledAtPress);
        owner.window.drag (owner.knob, 18, 0);
        owner.window.release (owner.knob, 18, 0);

        EXPECT_EQ (owner.callback.changes(), c.trace);
        EXPECT_EQ (owner.knob.getValue(), 0.25f);

        // The drag state is gone: host values reach the knob again.
        owner.callback.hostValues[5] = 0.75f;
        // Passing false asks for no notification; the value must still arrive now that no drag is
        // held.
        owner.knob.updateFromHost (false);
        EXPECT_EQ (owner.knob.getValue(), 0.75f);
    }
}

TEST (VTImageKnob, HostValueArrivesUnlessDragging)
{
    struct Case { const char* name; bool holding; float host; bool notify; float expected; const char* trace; };

    const Case cases[] = {
        { "new value, notified", false, 0.7f, true, 0.7f, "value:3=0.7000" },
        { "new value, quiet", false, 0.7f, false, 0.7f, "" },
        { "same value", false, 0.5f, true, 0.5f, "" },
        { "while dragging", true, 0.7f, true, 0.5f, "begin:3 show:3" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        KnobOwner owner (3, 0.5f);
        // A press with no drag opens the gesture, so the host value that follows must be ignored
        // and the knob stays at 0.5.
        if (c.holding)
            owner.window.press (owner.knob, 18, 18);

        owner.callback.hostValues[3] = c.host;
        owner.knob.updateFromHost (c.notify);

        EXPECT_EQ (owner.knob.getValue(), c.expected);
        EXPECT_EQ (owner.callback.changes(), c.trace);

        if (c.holding)
            owner.window.release (owner.knob, 18, 18);
    }
}

TEST (VTImageKnob, ArtTurnsThroughThreeQuartersOfATurn)
{
    // Where the pointer tip (10 px above the centre in the art) lands on a 36 px knob.
    const juce::Point<int> up { 18, 8 }, lowerLeft { 10, 25 }, lowerRight { 25, 25 };

    struct Case { int artSize; float value; juce::Point<int> tip; };

    const Case cases[] = {
        { 36, 0.5f, up }, { 36, 0.0f, lowerLeft }, { 36, 1.0f, lowerRight },
        { 72, 0.5f, up }, { 72, 0.0f, lowerLeft }, { 72, 1.0f, lowerRight },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.artSize) + " px art at " + juce::String (c.value));
        KnobOwner owner (3, c.value);
        owner.knob.image = pointerArt (c.artSize);
        // The 72 px art is drawn into the same 36 px knob, so its tip must land on the same pixels
        // as the 36 px art.
        const auto picture = render (owner.knob);

        for (auto p : { up, lowerLeft, lowerRight })
        {
            const auto alpha = picture.getPixelAt (p.x, p.y).getAlpha();
            if (p == c.tip)
                EXPECT_GT (alpha, 200) << p.toString();
            else
                EXPECT_LT (alpha, 30) << p.toString();
        }
    }
}

TEST (VTImageKnob, NullArtDrawsNothing)
{
    KnobOwner owner (3, 0.3f);
    // No image was ever assigned, so every pixel of the render must stay fully transparent.
    const auto picture = render (owner.knob);

    for (int y = 0; y < picture.getHeight(); ++y)
        for (int x = 0; x < picture.getWidth(); ++x)
            ASSERT_EQ (picture.getPixelAt (x, y).getAlpha(), 0);
}

TEST (VTImageKnob, WithoutACallbackItStillTurnsAndNothingBreaks)
{
    KnobOwner owner (3, 0.5f);
    owner.knob.setCallback (nullptr);
    auto& w = owner.window;

    w.press (owner.knob, 18, 18);
    // From (18, 18) to (18, 8) is 10 px up, the same 0.075 step as with a callback, giving 0.575;
    // the wheel's 0.1 then adds 0.02.
    w.drag (owner.knob, 18, 8);
    w.release (owner.knob, 18, 8);
    EXPECT_NEAR (owner.knob.getValue(), 0.575f, 1e-6);

    w.wheel (owner.knob, 18, 18, 0.1f);
    EXPECT_NEAR (owner.knob.getValue(), 0.595f, 1e-6);

    // A reset needs the owner's default, and a host value needs the owner.
    w.doubleClick (owner.knob, 18, 18);
    owner.knob.updateFromHost (true);
    w.move (owner.knob, 200, 200);
    EXPECT_NEAR (owner.knob.getValue(), 0.595f, 1e-6);
    // The detached RecordingCallback must record nothing, hover included, and the reset and host
    // update must leave 0.595 untouched.
    EXPECT_EQ (owner.callback.trace, "");
}

/*
 * Tests for the editor's value columns and the scope view, driving each through a test window and
 * checking what it reports to a recording callback. The column tests read the callback's trace of
 * gesture begins and ends, popup shows and hides, values and default requests as one string, so
 * each test checks both the order of events and the numbers. The view tests feed it three rings of
 * 512 values through pointers and inspect rendered pixels and the rings it decays.
 */
#include "WidgetTestSupport.h"

#include "editor/BrumValues.h"
#include "editor/BrumView.h"

#include <algorithm>
#include <array>

using namespace widgettest;

namespace
{
// Builds a fresh widget for each case, so no trace or value carries over between cases.
struct ValuesOwner
{
    explicit ValuesOwner (int width = 748)
        : window (width + 100, 315)
    {
        // The callback is set before the three values are seeded, so every change made afterwards
        // is recorded.
        columns.setCallback (&callback);
        for (int i = 0; i < 3; ++i)
            columns.setValueForId (i, 0.5f);

        window.addAndMakeVisible (columns);
        // The widget sits 50 px inside a window 100 px wider than it, so the pointer positions in
        // the cases are relative to the widget.
        columns.setBounds (50, 50, width, 215);
    }

    RecordingCallback callback;
    TestWindow window;
    BrumValues columns;
};

// Pointer positions in the middle of each column of the 748 px widget.
constexpr float inputX = 90.0f, squeezeX = 374.0f, outputX = 650.0f;
} // namespace

TEST (BrumValues, PressPicksTheColumnUnderThePointer)
{
    struct Case { int width; float x; int id; };

    // The column boundaries sit at 31.5% and 68.5% of the width. On 748 px that is 235.62 and
    // 512.38, so 0.30 × 748 = 224.4 falls in column 0, 239.36 in column 1 and 523.6 in column 2.
    const Case cases[] = {
        { 748, 0.30f * 748, 0 }, { 748, 0.32f * 748, 1 }, { 748, 0.70f * 748, 2 },
        { 748, 0.0f, 0 }, { 748, 747.0f, 2 },
        // On a 1000 px widget the boundaries fall on whole pixels, 315 and 685, and belong to
        // the column on their right.
        { 1000, 314.0f, 0 }, { 1000, 315.0f, 1 }, { 1000, 684.0f, 1 }, { 1000, 685.0f, 2 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.x) + " of " + juce::String (c.width));
        ValuesOwner owner (c.width);
        owner.window.click (owner.columns, c.x, 100.0f);

        const auto id = std::to_string (c.id);
        EXPECT_EQ (owner.callback.changes(), "begin:" + id + " show:" + id + " hide:" + id + " end:" + id);
        // A released click leaves the first column active again.
        EXPECT_EQ (owner.columns.activeColumn, 0);
    }
}

TEST (BrumValues, DragMovesThePressedColumn)
{
    struct Case
    {
        const char* name;
        float x;
        float start;
        bool alt;
        std::vector<juce::Point<float>> drags; // offsets from the press point
        int id;
        float expected;
        const char* trace;
    };

    // A plain drag moves the value by 0.01 per pixel and Alt by 0.001, clamped to 0…1. From 0.5,
    // 100 px up reaches 1.0 (Alt gives 0.6), 80 px down reaches 0, and 20 px up gives 0.7.
    // Sideways movement is ignored, so the pressed column keeps the drag.
    const Case cases[] = {
        { "100 px up fills the range", squeezeX, 0.5f, false, { { 0, -100 } }, 1, 1.0f,
          "begin:1 show:1 value:1=1.0000 hide:1 end:1" },
        { "100 px up with Alt", outputX, 0.5f, true, { { 0, -100 } }, 2, 0.6f,
          "begin:2 show:2 value:2=0.6000 hide:2 end:2" },
        { "down past the bottom", inputX, 0.5f, false, { { 0, 80 } }, 0, 0.0f,
          "begin:0 show:0 value:0=0.0000 hide:0 end:0" },
        { "up then down", inputX, 0.5f, false, { { 0, -20 }, { 0, -10 } }, 0, 0.6f,
          "begin:0 show:0 value:0=0.7000 value:0=0.6000 hide:0 end:0" },
        { "sideways onto another column", inputX, 0.5f, false, { { 500, -30 } }, 0, 0.8f,
          "begin:0 show:0 value:0=0.8000 hide:0 end:0" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ValuesOwner owner;
        owner.columns.setValueForId (c.id, c.start);
        owner.window.keys = c.alt ? juce::ModifierKeys (juce::ModifierKeys::altModifier) : juce::ModifierKeys();

        const float y = 100.0f;
        owner.window.press (owner.columns, c.x, y);
        // Each offset is measured from the press point, not from the previous drag: the second
        // step, 10 px up, brings 0.7 back to 0.6.
        for (auto d : c.drags)
            owner.window.drag (owner.columns, c.x + d.x, y + d.y);
        // The release happens at the last drag position, so it adds no further value change.
        owner.window.release (owner.columns, c.x + c.drags.back().x, y + c.drags.back().y);

        EXPECT_EQ (owner.callback.changes(), c.trace);
        EXPECT_NEAR (owner.columns.getValueForId (c.id), c.expected, 1e-6);
    }
}

TEST (BrumValues, WheelMovesTheColumnUnderThePointerWithoutGesture)
{
    struct Case { float x, deltaY; bool alt; const char* trace; };

    // One wheel unit moves the value by 0.2, and by 0.02 with Alt. For example, 0.5 + 0.1 × 0.2 =
    // 0.52, and 0.5 − 3 × 0.2 clamps to 0. A wheel move opens no gesture and shows no popup.
    const Case cases[] = {
        { squeezeX, 0.1f, false, "value:1=0.5200" },
        { squeezeX, 0.1f, true, "value:1=0.5020" },
        { inputX, -0.1f, false, "value:0=0.4800" },
        { outputX, -3.0f, false, "value:2=0.0000" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.trace);
        ValuesOwner owner;
        owner.window.keys = c.alt ? juce::ModifierKeys (juce::ModifierKeys::altModifier) : juce::ModifierKeys();
        owner.window.wheel (owner.columns, c.x, 100.0f, c.deltaY);

        EXPECT_EQ (owner.callback.changes(), c.trace);
    }
}

TEST (BrumValues, DoubleClickResetsTheColumnToItsDefault)
{
    struct Case { float x; int id; float expected; };

    const Case cases[] = { { inputX, 0, 0.35f }, { squeezeX, 1, 1.0f }, { outputX, 2, 1.0f } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.id);
        ValuesOwner owner;
        owner.window.doubleClick (owner.columns, c.x, 100.0f);

        const auto id = std::to_string (c.id);
        // The double-click shows up first as two complete clicks, then as a default request
        // followed by its own gesture that sets the column's default: 0.35 for the first column
        // and 1.0 for the other two.
        const auto click = "begin:" + id + " show:" + id + " hide:" + id + " end:" + id + " ";
        char change[32];
        std::snprintf (change, sizeof (change), "value:%d=%.4f", c.id, static_cast<double> (c.expected));
        EXPECT_EQ (owner.callback.changes(), click + click + "default:" + id + " begin:" + id + " show:" + id + " "
                                                 + change + " hide:" + id + " end:" + id);
        EXPECT_EQ (owner.columns.getValueForId (c.id), c.expected);
    }
}

TEST (BrumValues, ValuesMoveInAndOutByParameterIndex)
{
    ValuesOwner owner;
    auto& columns = owner.columns;
    columns.setValueForId (0, 0.1f);
    columns.setValueForId (1, 0.2f);
    columns.setValueForId (2, 0.3f);
    // No column carries id 5, so this value is dropped, and reading id 5 gives 0.
    columns.setValueForId (5, 0.9f);

    EXPECT_EQ (std::vector<float> (columns.columnValues, columns.columnValues + 3), (std::vector<float> { 0.1f, 0.2f, 0.3f }));
    EXPECT_EQ (columns.getValueForId (5), 0.0f);

    // Columns that share a parameter all take it; reading gives the first.
    columns.columnIds[2] = 1;
    columns.setValueForId (1, 0.7f);
    EXPECT_EQ (std::vector<float> (columns.columnValues, columns.columnValues + 3), (std::vector<float> { 0.1f, 0.7f, 0.7f }));
    // Reading a shared id returns the first column's value, so changing the third column does not
    // show.
    columns.columnValues[2] = 0.4f;
    EXPECT_EQ (columns.getValueForId (1), 0.7f);
}

namespace
{
// The rings are zeroed arrays owned here; the view only reads and writes them through its
// pointers.
struct ViewOwner
{
    ViewOwner()
    {
        view.setBounds (0, 0, 748, 209);
        view.inputRing = input.data();
        view.outputRing = output.data();
        view.compressedRing = compressed.data();
    }

    void fill (float v)
    {
        input.fill (v);
        output.fill (v);
        compressed.fill (v);
    }

    std::array<RingValue, 512> input {}, output {}, compressed {};
    BrumView view;
};

// Counts the pixels in a row that are not fully transparent, which is the number of bars crossing
// that row.
int barsOnRow (const juce::Image& picture, int row)
{
    int bars = 0;
    for (int x = 0; x < picture.getWidth(); ++x)
        bars += picture.getPixelAt (x, row).getAlpha() > 0 ? 1 : 0;
    return bars;
}
} // namespace

TEST (BrumView, SilenceDrawsOnePixelBarsAlongTheCentre)
{
    ViewOwner owner;
    const auto picture = render (owner.view);

    // Mid height 104.5: a bar of height 1 covers row 104 only, about every 6 px of 748.
    EXPECT_NEAR (barsOnRow (picture, 104), 125, 3);
    // The rows just above and below the centre stay empty, so silent bars are exactly one pixel
    // high.
    EXPECT_EQ (barsOnRow (picture, 103), 0);
    EXPECT_EQ (barsOnRow (picture, 105), 0);
}

TEST (BrumView, EveryPaintHalvesTheRings)
{
    ViewOwner owner;
    owner.fill (1.0f);

    for (float expected : { 0.5f, 0.25f, 0.125f })
    {
        render (owner.view);
        for (const auto* ring : { &owner.input, &owner.output, &owner.compressed })
            EXPECT_TRUE (std::all_of (ring->begin(), ring->end(), [=] (float v) { return v == expected; })) << expected;
    }
}

// Driven by the editor's refresh, the view takes its bars and halves the rings once per refresh,
// whether it repaints or not, so the picture decays while the engine is quiet; a paint then only
// draws what the refresh took.
TEST (BrumView, EveryRefreshHalvesTheRingsOnceAndPaintsDrawWhatItTook)
{
    ViewOwner refreshed, painted;
    refreshed.fill (1.0f);
    painted.fill (1.0f);

    for (float expected : { 0.5f, 0.25f, 0.125f })
    {
        refreshed.view.refresh();
        const auto picture = render (refreshed.view);
        // A second paint without a refresh leaves the rings at the halved value.
        render (refreshed.view);
        for (const auto* ring : { &refreshed.input, &refreshed.output, &refreshed.compressed })
            EXPECT_TRUE (std::all_of (ring->begin(), ring->end(), [=] (float v) { return v == expected; })) << expected;

        // The same bars a view that samples the rings at its own paint draws.
        const auto reference = render (painted.view);
        for (int y = 0; y < picture.getHeight(); ++y)
            for (int x = 0; x < picture.getWidth(); ++x)
                ASSERT_EQ (picture.getPixelAt (x, y).getARGB(), reference.getPixelAt (x, y).getARGB()) << x << ", " << y;
    }
}

TEST (BrumView, DrawsNothingWithoutRings)
{
    // With no rings set, rendering draws no bars at all, not even the centre line.
    BrumView view;
    view.setBounds (0, 0, 748, 209);
    EXPECT_EQ (barsOnRow (render (view), 104), 0);
}

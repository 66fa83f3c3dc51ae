// The browser's image button, list rows and scroller, driven through a real window.

#include "PresetWidgetTestSupport.h"

#include "presets/PMList.h"
#include "presets/PMScrollableList.h"
#include "presets/PMSimpleButton.h"

#include <string>

using namespace widgettest;
using namespace presettest;

namespace
{
// Three distinct colours, so a single pixel tells which of the three images was drawn.
const juce::Colour normalColour (0xff2060c0u), pressedColour (0xffc02020u), disabledColour (0xff808080u);

// Records each clicked button in click order.
struct ClickRecorder : PMSimpleButton::Delegate
{
    void simpleButtonClicked (PMSimpleButton* b) override { clicked.push_back (b); }
    std::vector<PMSimpleButton*> clicked;
};

struct ListRecorder : PMList::Delegate
{
    void listItemSelected (int32_t listId, int32_t row) override { add ("select", listId, row); }
    void listItemDeleteRequested (int32_t listId, int32_t row) override { add ("delete", listId, row); }

    // Entries are joined by spaces as "what:listId/row". In these tests the row value that arrives
    // is the item's id (100 + index), for example "select:1/102" for the third row.
    void add (const char* what, int listId, int row)
    {
        trace += (trace.empty() ? "" : " ") + std::string (what) + ":" + std::to_string (listId) + "/" + std::to_string (row);
    }

    std::string trace;
};

// A 20 x 24 button drawing 18 x 18 solid images, in a window.
struct ButtonFixture : ::testing::Test
{
    // The 36 x 36 images are drawn at 18 x 18 and centred in the 20 x 24 button, at ((20 - 18) /
    // 2, (24 - 18) / 2) = (1, 3).
    ButtonFixture()
    {
        button.setImages (solidImage (normalColour, 36, 36), solidImage (pressedColour, 36, 36),
                          solidImage (disabledColour, 36, 36), 18.0f, 18.0f);
        button.delegate = &recorder;
        button.setBounds (10, 10, 20, 24);
        window.addAndMakeVisible (button);
    }

    // (10, 12) is the centre of the 20 x 24 button.
    juce::Colour centre() { return render (button).getPixelAt (10, 12); }

    TestWindow window;
    PMSimpleButton button;
    ClickRecorder recorder;
};

// Rows in a scroller 200 wide and 244 high, as the browser's lists are.
struct ListFixture : ::testing::Test
{
    // Twelve rows take 12 x 24 = 288 pixels, more than the scroller's 244, so by default the
    // content scrolls.
    explicit ListFixture (int rows = 12)
    {
        scroller.setup (&list);
        scroller.setBounds (0, 0, 200, 244);
        window.addAndMakeVisible (scroller);
        fill (rows);
    }

    // Ids are 100 + i, and odd rows get a delete button. updateContentSize (false) also puts the
    // view back at the top, as a later test shows.
    void fill (int rows)
    {
        list.clearItems();
        for (int i = 0; i < rows; ++i)
            list.addItem ("Preset " + juce::String (i), 100 + i, i % 2 == 1, false);
        scroller.updateContentSize (false);
        list.resized();
    }

    PMList::Item& row (int i) { return *list.getItem (i); }

    TestWindow window { 400, 400 };
    ListRecorder recorder;
    // The list's id is 1, which is the "1" in every trace entry.
    PMList list { &recorder, 1 };
    PMScrollableList scroller;
};
} // namespace

TEST_F (ButtonFixture, DrawsTheImageForItsStateCentredAtItsDrawSize)
{
    const auto image = render (button);
    EXPECT_EQ (image.getPixelAt (10, 12), normalColour);
    EXPECT_EQ (paintedArea (image), juce::Rectangle<int> (1, 3, 18, 18));

    // The pressed image is checked while the button is still held.
    window.press (button, 10, 12);
    EXPECT_EQ (centre(), pressedColour);
    window.release (button, 10, 12);

    button.enabled = false;
    EXPECT_EQ (centre(), disabledColour);

    // Without a draw size the image fills the button.
    button.enabled = true;
    // Setting the draw width to zero makes the image fill the button.
    button.imageWidth = 0.0f;
    EXPECT_EQ (paintedArea (render (button)), juce::Rectangle<int> (0, 0, 20, 24));
}

TEST_F (ButtonFixture, ReportsOnlyAPressAndReleaseInsideWhileEnabled)
{
    // (19, 23) is the last pixel inside the 20 x 24 button, and it still counts as inside.
    window.click (button, 19, 23);
    ASSERT_EQ (recorder.clicked.size(), 1u);
    EXPECT_EQ (recorder.clicked[0], &button);

    // Released outside: the press is cancelled and the button is drawn unpressed again.
    window.press (button, 5, 5);
    // x = 20 is the first column past the button's right edge.
    window.drag (button, 20, 5);
    window.release (button, 20, 5);
    EXPECT_EQ (recorder.clicked.size(), 1u);
    EXPECT_FALSE (button.pressed);
    EXPECT_EQ (centre(), normalColour);

    button.enabled = false;
    window.press (button, 5, 5);
    EXPECT_FALSE (button.pressed);
    window.release (button, 5, 5);
    EXPECT_EQ (recorder.clicked.size(), 1u);
}

TEST_F (ListFixture, ARowClickIsReportedAndMarksTheRowUnlessItIsMarkedAlready)
{
    // A click inside row 2 reports that row's id, 102.
    window.click (row (2), 50, 12);
    EXPECT_EQ (recorder.trace, "select:1/102");
    EXPECT_TRUE (row (2).selected);

    window.click (row (4), 50, 12);
    EXPECT_EQ (recorder.trace, "select:1/102 select:1/104");
    EXPECT_FALSE (row (2).selected);
    EXPECT_TRUE (row (4).selected);

    // A second click on the already marked row adds nothing to the trace.
    window.click (row (4), 50, 12);
    EXPECT_EQ (recorder.trace, "select:1/102 select:1/104");
}

TEST_F (ListFixture, APressThatScrollsTheListTwoPixelsIsNoClickOnePixelStillIs)
{
    struct Case { float deltaY; int expectedScroll; const char* trace; };
    // Each wheel delta moves the view by expectedScroll pixels. Only the two-pixel move cancels
    // the click.
    const Case cases[] = { { -2.0f / 224.0f, 2, "" }, { -1.0f / 224.0f, 1, "select:1/103" } };

    for (const auto& c : cases)
    {
        scroller.setViewPosition (0, 0);
        recorder.trace.clear();
        // Each case starts from the top, with an empty trace and no marked row, so the one-pixel
        // case can report row 3.
        list.setSelectedIndex (-1);

        window.press (row (3), 50, 12);
        wheelWhilePressed (window, row (3), 50, 12, c.deltaY);
        EXPECT_EQ (scroller.getViewPositionY(), c.expectedScroll);
        // The row has moved up by the scroll, so the press's screen point lies that many pixels
        // lower in the row's coordinates.
        window.release (row (3), 50, 12 + static_cast<float> (c.expectedScroll));   // the same screen point
        EXPECT_EQ (recorder.trace, c.trace) << "scrolled by " << c.expectedScroll;
    }
}

TEST_F (ListFixture, TheTrashCanReportsDeleteAndLeavesTheSelection)
{
    // Id 103 marks row 3. Row 1 is odd, so it has a delete button, 20 x 24 at its right end.
    list.setSelectedIndex (103);
    ASSERT_TRUE (row (1).deletable);
    ASSERT_EQ (row (1).deleteButton.getBounds(), juce::Rectangle<int> (row (1).getWidth() - 20, 0, 20, 24));

    window.click (row (1).deleteButton, 10, 12);
    EXPECT_EQ (recorder.trace, "delete:1/101");
    // Delete is reported with row 1's id, and the mark stays on row 3.
    EXPECT_TRUE (row (3).selected);
    EXPECT_FALSE (row (1).selected);

    // Rows without a delete button have no trash can to hit.
    EXPECT_FALSE (row (0).deleteButton.isShowing());
}

TEST_F (ListFixture, SelectedIndexMarksMatchingRowsAndMinusOneClearsAll)
{
    // Only the row whose id is 105 (index 5) is marked.
    list.setSelectedIndex (105);
    for (int i = 0; i < list.getNumItems(); ++i)
        EXPECT_EQ (row (i).selected, i == 5) << "row " << i;

    // The marked row is filled, an unmarked one is not.
    EXPECT_EQ (render (row (5)).getPixelAt (2, 2), juce::Colour (0xff555555u));
    EXPECT_EQ (render (row (4)).getPixelAt (2, 2).getAlpha(), 0);

    list.setSelectedIndex (-1);
    for (int i = 0; i < list.getNumItems(); ++i)
        EXPECT_FALSE (row (i).selected) << "row " << i;
}

TEST_F (ListFixture, RowsAreLaidOutEvery24PixelsAcrossTheList)
{
    // The list is 8 pixels narrower than the 200-wide scroller, and row 11 starts at 11 x 24 =
    // 264.
    EXPECT_EQ (list.getWidth(), 192);
    EXPECT_EQ (row (0).getBounds(), juce::Rectangle<int> (0, 0, 192, 24));
    EXPECT_EQ (row (11).getBounds(), juce::Rectangle<int> (0, 264, 192, 24));
}

TEST_F (ListFixture, ContentIsTheRowsOrTheVisibleHeightLessFive)
{
    struct Case { int rows; int height; bool bar; };
    // Three rows (72 pixels) and zero rows both give 244 - 5 = 239 and no bar. Twelve rows give
    // 288 and a bar.
    for (const auto& c : { Case { 3, 239, false }, Case { 12, 288, true }, Case { 0, 239, false } })
    {
        fill (c.rows);
        EXPECT_EQ (list.getHeight(), c.height) << c.rows << " rows";
        EXPECT_EQ (scroller.getVerticalScrollBar().isVisible(), c.bar) << c.rows << " rows";
        EXPECT_FALSE (scroller.getHorizontalScrollBar().isVisible());
    }
}

TEST_F (ListFixture, RefillingKeepsOrResetsTheScrollPosition)
{
    scroller.setViewPosition (0, 30);
    // true keeps the 30-pixel scroll, and false puts the view back at the top.
    scroller.updateContentSize (true);
    EXPECT_EQ (scroller.getViewPositionY(), 30);
    scroller.updateContentSize (false);
    EXPECT_EQ (scroller.getViewPositionY(), 0);
}

TEST_F (ListFixture, AnEmptyListShowsEmptyCentredInDarkGrey)
{
    // With one row nothing is dark grey. The empty list's text brings more than ten dark pixels.
    const juce::uint32 dark = 0xff202020u;
    fill (1);
    EXPECT_EQ (countPixels (render (list), list.getLocalBounds(), dark), 0);

    fill (0);
    const auto image = render (list);
    const auto text = paintedArea (image);
    EXPECT_GT (countPixels (image, list.getLocalBounds(), dark), 10);
    // Every pixel in the text's bounds that is at least half opaque must be within 4 of 0x20 in
    // each channel.
    for (int y = text.getY(); y < text.getBottom(); ++y)
        for (int x = text.getX(); x < text.getRight(); ++x)
        {
            // Edge pixels lose a little to premultiplied rounding.
            const auto p = image.getPixelAt (x, y);
            if (p.getAlpha() >= 128)
            {
                for (auto channel : { p.getRed(), p.getGreen(), p.getBlue() })
                    ASSERT_NEAR (channel, 0x20, 4) << x << ", " << y;
            }
        }
    // The text is centred within 2 pixels across and 3 down.
    EXPECT_NEAR (text.getCentreX(), list.getWidth() / 2, 2);
    EXPECT_NEAR (text.getCentreY(), list.getHeight() / 2, 3);
    EXPECT_EQ (list.font.getHeight(), 13.0f);
}

TEST_F (ListFixture, TheBarIsDrawnThinWithItsOwnColoursAndTheDefaultsAreWritten)
{
    auto& defaults = juce::LookAndFeel::getDefaultLookAndFeel();
    // The default look and feel carries the same scroll bar colours, so other scroll bars drawn
    // with it match.
    EXPECT_EQ (defaults.findColour (juce::ScrollBar::backgroundColourId), juce::Colour (0x00000000u));
    EXPECT_EQ (defaults.findColour (juce::ScrollBar::trackColourId), juce::Colour (0xff4e4e4eu));
    EXPECT_EQ (defaults.findColour (juce::ScrollBar::thumbColourId), juce::Colour (0xffccccccu));

    auto& bar = scroller.getVerticalScrollBar();
    // The bar is 4 wide and sampled in its middle column. Row 243 is the last of the 244, inside
    // the 2-pixel gap at the end.
    EXPECT_EQ (bar.getWidth(), 4);
    const auto image = render (bar);
    EXPECT_EQ (image.getPixelAt (2, 10), juce::Colour (0xffccccccu));   // thumb at the top
    EXPECT_EQ (image.getPixelAt (2, 230), juce::Colour (0xff4e4e4eu));  // track below it
    EXPECT_EQ (image.getPixelAt (2, 243).getAlpha(), 0);                // 2-pixel gap at the end
}

/*
 * Checks VTWindowZoom against the settings on disk and the process-wide desktop scale. On init the
 * stored zoom picks a row and is applied; choosing a row writes, applies and closes the list;
 * clicks that choose nothing leave the settings and the scale alone. Before each test, ZoomTest
 * points the settings folders at a temporary directory and sets a scale no row offers. ZoomOwner
 * wires the zoom into a TestWindow as the editor does, and every VTGlobalSettings built meanwhile
 * reads the same file.
 */
#include "WidgetTestSupport.h"

#include "editor/VTWindowZoom.h"
#include "processor/VTGlobalSettings.h"

using namespace widgettest;

namespace
{
// A scale no row offers, so that "left unchanged" is told apart from "set to 1".
constexpr float untouched = 1.25f;

// Settings rooted in a temporary folder; the process-wide zoom is reset around each test.
class ZoomTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        root = juce::File::createTempFile ("zoom");
        ASSERT_TRUE (root.createDirectory());
        // Redirects the user and common folders into the temporary directory for the fixture's
        // lifetime, so the settings file lives there.
        roots = std::make_unique<ProductFolders::ScopedRootOverride> (root.getChildFile ("user"), root.getChildFile ("common"));
        juce::Desktop::getInstance().setGlobalScaleFactor (untouched);
    }

    // The override is dropped before its folder is deleted, and the scale goes back to 1 for the
    // tests that follow.
    void TearDown() override
    {
        juce::Desktop::getInstance().setGlobalScaleFactor (1.0f);
        roots.reset();
        root.deleteRecursively();
    }

    // Writes through its own settings object and saves, so the next object built reads the value
    // from disk.
    static void store (const char* zoom)
    {
        VTGlobalSettings settings;
        settings.settingsFile->setValue ("Zoom", zoom);
        ASSERT_TRUE (settings.settingsFile->save());
    }

    // What a later editor would read from disk.
    static juce::String stored()
    {
        return VTGlobalSettings().settingsFile->getValue ("Zoom", "(none)");
    }

    static float globalScale() { return juce::Desktop::getInstance().getGlobalScaleFactor(); }

    juce::File root;
    std::unique_ptr<ProductFolders::ScopedRootOverride> roots;
};

// The zoom as the editor wires it, at the editor's places for the button and the list.
struct ZoomOwner
{
    ZoomOwner()
    {
        zoom.init (&window, &settings);
        zoom.button.setBounds (193, 15, 18, 18);
        zoom.setBounds (193, 37, 80, 120);
    }

    // Returns the row when exactly one is selected, and otherwise minus one less the count: none
    // gives -1 and two give -3, so a wrong count never looks like a row.
    int selectedRow() const
    {
        int row = -1, count = 0;
        for (int i = 0; i < VTWindowZoom::numRows; ++i)
            if (zoom.items[i].selected)
                row = i, ++count;
        return count == 1 ? row : -count - 1;
    }

    bool isOpen() const
    {
        const bool open = zoom.getParentComponent() == &window;
        EXPECT_EQ (zoom.plate.getParentComponent() == &window, open) << "the plate comes and goes with the list";
        return open;
    }

    void open()
    {
        window.click (zoom.button, 9.0f, 9.0f);
        ASSERT_TRUE (isOpen());
    }

    TestWindow window { 1024, 335 };
    VTGlobalSettings settings;
    VTWindowZoom zoom;
};
} // namespace

TEST_F (ZoomTest, StoredZoomPicksTheRowAndIsApplied)
{
    struct Case { const char* stored; int row; float scale; };

    // 20, 110 and the row values are applied as stored, with the 100 % row marked when none
    // matches. 10, 400, text and a missing key leave the scale as it was.
    const Case cases[] = {
        { "150", 3, 1.5f },
        { "75", 0, 0.75f },
        { "110", 1, 1.1f },   // applied as it is; 100 % is marked
        { "20", 1, 0.2f },
        { "10", 1, untouched },
        { "400", 1, untouched },
        { "big", 1, untouched },
        { nullptr, 1, untouched },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.stored != nullptr ? c.stored : "(none)");
        // Reset for each case, since an earlier one may have changed the scale.
        juce::Desktop::getInstance().setGlobalScaleFactor (untouched);
        if (c.stored != nullptr)
            store (c.stored);
        else
            VTGlobalSettings().settingsFile->removeValue ("Zoom");

        ZoomOwner owner;

        EXPECT_EQ (owner.selectedRow(), c.row);
        EXPECT_FLOAT_EQ (globalScale(), c.scale);
        EXPECT_EQ (owner.zoom.button.getParentComponent(), &owner.window);
        EXPECT_FALSE (owner.isOpen());
    }
}

TEST_F (ZoomTest, ChoosingARowStoresAppliesAndCloses)
{
    store ("150");
    ZoomOwner owner;
    owner.open();

    // The plate covers the whole editor and the list lies above it.
    EXPECT_EQ (owner.zoom.plate.getBounds(), owner.window.getLocalBounds());
    // A higher child index means the list is painted over the plate.
    EXPECT_GT (owner.window.getIndexOfChildComponent (&owner.zoom), owner.window.getIndexOfChildComponent (&owner.zoom.plate));

    // TestWindow converts the point at the current scale of 1.5, so it still lands in the first
    // row.
    owner.window.click (owner.zoom.items[0], 40.0f, 10.0f);

    EXPECT_EQ (stored(), "75");
    EXPECT_FLOAT_EQ (globalScale(), 0.75f);
    EXPECT_EQ (owner.selectedRow(), 0);
    EXPECT_FALSE (owner.isOpen());
}

TEST_F (ZoomTest, ClicksThatChooseNothing)
{
    using Gesture = void (*) (ZoomOwner&);

    struct Case { const char* name; Gesture gesture; bool staysOpen; };

    // Dragging off the button before release opens nothing. A row released outside leaves the list
    // open, as does clicking the row already selected, while a click on the window away from the
    // list closes it. The lambdas capture nothing, so they convert to Gesture.
    const Case cases[] = {
        { "button released outside", [] (ZoomOwner& o) {
              o.window.press (o.zoom.button, 9, 9);
              o.window.drag (o.zoom.button, 60, 9);
              o.window.release (o.zoom.button, 60, 9);
          }, false },
        { "row released outside", [] (ZoomOwner& o) {
              o.open();
              o.window.press (o.zoom.items[4], 40, 10);
              o.window.drag (o.zoom.items[4], 40, -30);
              o.window.release (o.zoom.items[4], 40, -30);
          }, true },
        { "the selected row", [] (ZoomOwner& o) {
              o.open();
              o.window.click (o.zoom.items[1], 40, 10);
          }, true },
        { "outside the list", [] (ZoomOwner& o) {
              o.open();
              o.window.click (o.window, 600, 300);
          }, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // 100 % is stored each time, and that row is already selected, so any choice would show up
        // as a changed file or scale.
        store ("100");
        ZoomOwner owner;
        // The process ran at another zoom than the stored one: the stored one applies.
        ASSERT_FLOAT_EQ (globalScale(), 1.0f);
        c.gesture (owner);

        EXPECT_EQ (owner.isOpen(), c.staysOpen);
        EXPECT_EQ (owner.selectedRow(), 1);
        EXPECT_EQ (stored(), "100");
        EXPECT_FLOAT_EQ (globalScale(), 1.0f);
        // No gesture may leave a press state behind.
        EXPECT_FALSE (owner.zoom.button.pressed);
        for (const auto& item : owner.zoom.items)
            EXPECT_FALSE (item.pressed);
    }
}

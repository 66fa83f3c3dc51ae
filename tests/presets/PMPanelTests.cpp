// The browser's header panel and the reveal button, driven through a real window.

#include "PresetWidgetTestSupport.h"

#include "presets/PMPanel.h"
#include "presets/PMRevealButton.h"
#include "presets/PresetArtImages.h"

#include <string>

using namespace widgettest;
using namespace presettest;

namespace
{
// Joins the names of the calls in the order they arrive.
struct PanelRecorder : PMPanel::Delegate
{
    void saveAsClicked() override { add ("saveAs"); }
    void saveClicked() override { add ("save"); }
    void importClicked() override { add ("import"); }
    void exportClicked() override { add ("export"); }
    void add (const char* what) { trace += (trace.empty() ? "" : " ") + std::string (what); }
    std::string trace;
};

struct RevealRecorder : PMRevealButton::Delegate
{
    void revealButtonClicked() override { add ("reveal"); }
    void nextPresetRequested() override { add ("next"); }
    void previousPresetRequested() override { add ("previous"); }
    // The queries are recorded as well, so a test sees which questions the button asks and in what
    // order.
    bool hasNextPreset() override { add ("hasNext?"); return hasNext; }
    bool hasPreviousPreset() override { add ("hasPrevious?"); return hasPrevious; }
    void add (const char* what) { trace += (trace.empty() ? "" : " ") + std::string (what); }
    std::string trace;
    bool hasNext = true, hasPrevious = true;
};

// A different colour for each arrow state, so one pixel tells the state apart.
const juce::Colour arrowNormal (0xff101010u), arrowPressed (0xff303030u), arrowDisabled (0xffa0a0a0u);

// The look the editor gives the reveal button, with solid arrows that tell their state apart.
PMRevealButton::Style editorStyle (bool showArrows = true)
{
    PMRevealButton::Style style;
    style.font = PresetArtImages::makeSemiBoldFont();
    style.fontHeight = 16.0f;
    style.textColour = 0xcc000000u;
    style.noPresetTextColour = 0x80000000u;
    // The 52 x 44 images are drawn at 26 x 26. Next shares the previous images, so both arrows
    // look alike in each state.
    style.previousImages = { solidImage (arrowNormal, 52, 44), solidImage (arrowPressed, 52, 44), solidImage (arrowDisabled, 52, 44) };
    style.nextImages = style.previousImages;
    style.arrowImageSize = { 26.0f, 26.0f };
    style.showArrows = showArrows;
    return style;
}

PresetRecord record (bool valid, const juce::String& name)
{
    PresetRecord r;
    r.valid = valid;
    r.displayName = name;
    r.kind = 1;
    return r;
}

// The most opaque text pixel: the text colour's own alpha where a stroke covers a whole pixel.
int strongestAlpha (const juce::Image& image)
{
    // Scans every pixel for the largest alpha. With the arrows off, only the text is drawn.
    int strongest = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            strongest = std::max (strongest, static_cast<int> (image.getPixelAt (x, y).getAlpha()));
    return strongest;
}
} // namespace

TEST (PMPanel, LaysOutSaveAndSaveAsLeftLoadAndExportRightAndReportsEachClick)
{
    TestWindow window;
    PanelRecorder recorder;
    PMPanel panel;
    panel.delegate = &recorder;
    // The four buttons fill the 325-wide panel. Save and Save As are 8 apart at the left, and
    // Export ends at 257 + 68 = 325, the panel's right edge.
    panel.setBounds (23, 20, 325, 24);
    window.addAndMakeVisible (panel);

    EXPECT_EQ (panel.saveButton.getBounds(), juce::Rectangle<int> (0, 0, 53, 24));
    EXPECT_EQ (panel.saveAsButton.getBounds(), juce::Rectangle<int> (61, 0, 72, 24));
    EXPECT_EQ (panel.importButton.getBounds(), juce::Rectangle<int> (189, 0, 60, 24));
    EXPECT_EQ (panel.exportButton.getBounds(), juce::Rectangle<int> (257, 0, 68, 24));

    // (20, 12) lies inside each button, and the click order matches the expected trace.
    for (auto* b : { &panel.saveButton, &panel.saveAsButton, &panel.importButton, &panel.exportButton })
        window.click (*b, 20, 12);
    EXPECT_EQ (recorder.trace, "save saveAs import export");

    // A disabled Save ignores the click.
    panel.saveButton.enabled = false;
    window.click (panel.saveButton, 20, 12);
    EXPECT_EQ (recorder.trace, "save saveAs import export");
}

TEST (PMRevealButton, ArrowsFollowTheDelegatesAnswersAndReportSteps)
{
    TestWindow window;
    RevealRecorder recorder;
    PMRevealButton button (editorStyle());
    button.delegate = &recorder;
    button.setBounds (10, 10, 247, 23);
    window.addAndMakeVisible (button);

    // Before any setPreset the button holds an invalid record named "Unknown".
    EXPECT_EQ (button.preset.displayName, "Unknown");
    EXPECT_FALSE (button.preset.valid);
    // The 23 x 23 arrows sit at each end: 247 - 23 = 224.
    EXPECT_EQ (button.previousButton.getBounds(), juce::Rectangle<int> (0, 0, 23, 23));
    EXPECT_EQ (button.nextButton.getBounds(), juce::Rectangle<int> (224, 0, 23, 23));

    struct Case { bool hasPrevious, hasNext; const char* clicks; };
    const Case cases[] = { { false, true, "next" }, { true, false, "previous" }, { false, false, "" }, { true, true, "previous next" } };
    for (const auto& c : cases)
    {
        recorder.hasPrevious = c.hasPrevious;
        recorder.hasNext = c.hasNext;
        recorder.trace.clear();
        button.setPreset (record (true, "Warm Bus"));
        // setPreset asks about the previous preset, then about the next one, once each.
        EXPECT_EQ (recorder.trace, "hasPrevious? hasNext?");

        // (11, 11) is the centre of a 23 x 23 arrow.
        EXPECT_EQ (render (button.previousButton).getPixelAt (11, 11), c.hasPrevious ? arrowNormal : arrowDisabled);
        EXPECT_EQ (render (button.nextButton).getPixelAt (11, 11), c.hasNext ? arrowNormal : arrowDisabled);

        recorder.trace.clear();
        window.click (button.previousButton, 11, 11);
        window.click (button.nextButton, 11, 11);
        // A click on a disabled arrow reports nothing.
        EXPECT_EQ (recorder.trace, c.clicks);
    }

    // A click on the name, not on an arrow, opens the browser; a release outside does not.
    recorder.trace.clear();
    // x = 120 lies between the arrows, which cover 0–22 and 224–246. y = 40 is below the 23-high
    // button, so only the first click reports "reveal".
    window.click (button, 120, 11);
    window.press (button, 120, 11);
    window.release (button, 120, 40);
    EXPECT_EQ (recorder.trace, "reveal");
    EXPECT_FALSE (button.pressed);
}

TEST (PMRevealButton, TextColourTellsAValidPresetAndPressingDrawsItAt70Percent)
{
    TestWindow window;
    RevealRecorder recorder;
    PMRevealButton button (editorStyle (false));
    button.delegate = &recorder;
    button.setBounds (10, 10, 247, 23);
    window.addAndMakeVisible (button);

    struct Case { bool valid; int alpha; int pressedAlpha; };
    // Pressed alphas are 70 % of the normal ones: 0xcc = 204 x 0.7 ≈ 143 = 0x8f, and 0x80 = 128 x
    // 0.7 ≈ 90 = 0x5a.
    for (const auto& c : { Case { true, 0xcc, 0x8f }, Case { false, 0x80, 0x5a } })
    {
        button.setPreset (record (c.valid, "Warm Bus"));
        const auto image = render (button);
        EXPECT_EQ (strongestAlpha (image), c.alpha) << "valid " << c.valid;
        // The text is centred in the 247-wide button, whose centre is about 123.
        EXPECT_NEAR (paintedArea (image).getCentreX(), 123, 3);

        window.press (button, 120, 11);
        EXPECT_NEAR (strongestAlpha (render (button)), c.pressedAlpha, 1) << "valid " << c.valid;
        window.release (button, 120, 11);
        // After the release the text is drawn at its full alpha again.
        EXPECT_EQ (strongestAlpha (render (button)), c.alpha);
    }
}

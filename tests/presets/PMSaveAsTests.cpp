// The save-as panel and the delete dialogue, driven through a real window and its keyboard.

#include "PresetWidgetTestSupport.h"

#include "presets/PMModalDialogue.h"
#include "presets/PMSaveAs.h"

#include <set>
#include <string>

using namespace widgettest;
using namespace presettest;

namespace
{
// Answers as the view does: names that exist in the category, names the writer refuses.
struct SaveAsRecorder : PMSaveAs::Delegate
{
    // std::set compares juce::String exactly, so only "Warm Bus" with its capitals counts as
    // existing.
    bool presetNameExists (int32_t, const juce::String& name) override { return existing.count (name) > 0; }
    bool presetNameAccepted (int, const juce::String& name) override { return refused.count (name) == 0; }
    // Every existing name stands for the one file of that name.
    juce::StringArray presetFilesNamed (int, const juce::String& name) override
    {
        // Each existing name maps to one file, and any other name to none.
        return existing.count (name) > 0 ? juce::StringArray (name) : juce::StringArray();
    }
    void saveAsCancelled() override { add ("cancel"); }
    void saveAsConfirmed (int32_t category, const juce::String& name, juce::MemoryBlock* data) override
    {
        add ("confirm:" + std::to_string (category) + ":" + name.toStdString());
        // The pointer and size are kept as they were at the call, so a test can match them with
        // the payload it took beforehand.
        dataSeen = data;
        dataSizeSeen = data != nullptr ? data->getSize() : 0;
    }

    void add (const std::string& what) { trace += (trace.empty() ? "" : " ") + what; }

    std::set<juce::String> existing { "Warm Bus" };
    std::set<juce::String> refused { "../Escaped", "a/b" };
    std::string trace;
    juce::MemoryBlock* dataSeen = nullptr;
    size_t dataSizeSeen = 0;
};

// The panel as the view opens it: 344 x 309, a payload handed over, the user root as target.
struct SaveAsFixture : ::testing::Test
{
    // The panel sits 13 pixels in from each edge of the 370 x 335 window: 13 + 344 + 13 = 370 and
    // 13 + 309 + 13 = 335.
    SaveAsFixture()
    {
        panel.delegate = &recorder;
        panel.setBounds (13, 13, 344, 309);
        window.addAndMakeVisible (panel);
        open ("Warm Bus");
    }

    void open (const juce::String& text)
    {
        // A fresh 60-byte block, zero-filled, for each opening. Category 7 shows up as
        // "confirm:7:…".
        panel.presetData = std::make_unique<juce::MemoryBlock> (60, true);
        panel.destinationCategory = 7;
        setText (text);
        // validateName also runs once directly, after the pumped notification.
        panel.validateName();
    }

    // Through the field's own change notification, which reaches validateName asynchronously.
    void setText (const juce::String& text)
    {
        panel.nameInput.setText (text, true);
        // Runs the message loop so the field's asynchronous change notification reaches
        // validateName.
        pump();
    }

    // Save and Overwrite share the same bounds, so their visibility tells which one is on offer.
    // "both" would mean both are shown at once.
    std::string offered()
    {
        if (panel.overwriteButton.isVisible())
            return panel.saveButton.isVisible() ? "both" : "overwrite";
        return panel.saveButton.isVisible() ? (panel.saveButton.enabled ? "save" : "save disabled") : "none";
    }

    TestWindow window { 370, 335 };
    SaveAsRecorder recorder;
    PMSaveAs panel;
};

struct DialogueRecorder : PMModalDialogue::Delegate
{
    void modalDialogueFinished (int32_t id, int32_t result, int32_t v1, int32_t v2) override
    {
        trace += (trace.empty() ? "" : " ") + std::to_string (id) + "/" + std::to_string (result) + "/"
                 + std::to_string (v1) + "/" + std::to_string (v2);
    }
    std::string trace;
};
} // namespace

TEST_F (SaveAsFixture, LaysOutTheFieldAndButtonsAroundTheCentre)
{
    // The field is centred, since 72 + 200 / 2 = 172 = 344 / 2. Save and Overwrite end where the
    // field ends (216 + 56 = 272), and Cancel sits 8 pixels to their left.
    EXPECT_EQ (panel.nameInput.getBounds(), juce::Rectangle<int> (72, 145, 200, 24));
    EXPECT_EQ (panel.cancelButton.getBounds(), juce::Rectangle<int> (160, 173, 48, 24));
    EXPECT_EQ (panel.saveButton.getBounds(), juce::Rectangle<int> (216, 173, 56, 24));
    EXPECT_EQ (panel.overwriteButton.getBounds(), juce::Rectangle<int> (216, 173, 56, 24));

    const auto image = render (panel);
    // The shade is drawn outside the box, the dark box around the field, and the light field
    // inside it.
    EXPECT_EQ (image.getPixelAt (5, 5), juce::Colour (0xaa000000u));
    EXPECT_EQ (image.getPixelAt (70, 130), juce::Colour (0xff333333u));     // the box
    EXPECT_EQ (image.getPixelAt (150, 150), juce::Colour (0xffeeeeeeu));    // the light field
    EXPECT_EQ (panel.nameInput.getFont().getHeight(), 18.0f);
}

TEST_F (SaveAsFixture, OffersSaveOrOverwriteOnlyForNamesThatCanBeSaved)
{
    struct Case { const char* text; const char* offered; };
    // Length is counted in characters, not bytes: one character disables Save, and two are enough.
    // An existing name offers Overwrite only, and a refused name is not offered at all.
    const Case cases[] = {
        { "", "save disabled" },
        { "A", "save disabled" },
        { "Warm Bus", "overwrite" },
        { "warm bus", "save" },                     // the comparison is case-sensitive
        { "Ab", "save" },
        { "\xce\xa9\xc3\xa9", "save" },             // two characters in four UTF-8 bytes
        { "\xce\xa9", "save disabled" },            // one character in two bytes
        { "a/b", "save disabled" },                 // the writer would refuse it: not offered
        { "../Escaped", "save disabled" },
    };

    for (const auto& c : cases)
    {
        setText (juce::String::fromUTF8 (c.text));
        EXPECT_EQ (offered(), c.offered) << "text \"" << c.text << "\"";
    }
}

TEST_F (SaveAsFixture, ReturnSavesOnlyThroughAnEnabledSaveAndEscapeAlwaysCancels)
{
    // One character, an existing name, a refused name: Return does nothing.
    for (const char* text : { "A", "Warm Bus", "a/b" })
    {
        setText (text);
        type (window, panel.nameInput, juce::KeyPress (juce::KeyPress::returnKey));
        pump();
        EXPECT_EQ (recorder.trace, "") << text;
        EXPECT_NE (panel.presetData, nullptr) << text;
    }

    // Typed through the keyboard: the field reports the change and Return confirms.
    setText ("");
    type (window, panel.nameInput, "Lo");
    ASSERT_TRUE (pumpUntil ([this] { return offered() == "save"; }));
    // Taken before confirming. The pointer and size reported must be this block's, and afterwards
    // the panel no longer holds it.
    auto* payload = panel.presetData.get();
    type (window, panel.nameInput, juce::KeyPress (juce::KeyPress::returnKey));
    ASSERT_TRUE (pumpUntil ([this] { return ! recorder.trace.empty(); }));
    EXPECT_EQ (recorder.trace, "confirm:7:Lo");
    EXPECT_EQ (recorder.dataSeen, payload);
    EXPECT_EQ (recorder.dataSizeSeen, 60u);
    EXPECT_EQ (panel.presetData, nullptr);

    recorder.trace.clear();
    // Reopening gives a new payload. Escape cancels even while Save is disabled.
    open ("A");
    type (window, panel.nameInput, juce::KeyPress (juce::KeyPress::escapeKey));
    ASSERT_TRUE (pumpUntil ([this] { return ! recorder.trace.empty(); }));
    EXPECT_EQ (recorder.trace, "cancel");
    EXPECT_EQ (panel.presetData, nullptr);
}

TEST_F (SaveAsFixture, ButtonsConfirmOrCancelAndReleaseThePayload)
{
    // The fixture opened on the existing "Warm Bus", so Overwrite is the button on offer.
    window.click (panel.overwriteButton, 20, 12);
    EXPECT_EQ (recorder.trace, "confirm:7:Warm Bus");
    EXPECT_NE (recorder.dataSeen, nullptr);
    EXPECT_EQ (panel.presetData, nullptr);

    // After the save the panel still answers Cancel, and each answer is recorded.
    open ("New One");
    window.click (panel.saveButton, 20, 12);
    window.click (panel.cancelButton, 20, 12);
    EXPECT_EQ (recorder.trace, "confirm:7:Warm Bus confirm:7:New One cancel");
    EXPECT_EQ (panel.presetData, nullptr);

    // A disabled Save is no way round the validation.
    recorder.trace.clear();
    // A refused name leaves Save disabled, so the click reports nothing and the payload stays.
    open ("a/b");
    window.click (panel.saveButton, 20, 12);
    EXPECT_EQ (recorder.trace, "");
    EXPECT_NE (panel.presetData, nullptr);
}

TEST (PMModalDialogue, LaysOutTheBoxAndAnswersOnceThenLeavesItsParent)
{
    TestWindow window { 370, 335 };
    juce::Component view;
    view.setBounds (0, 0, 370, 335);
    window.addAndMakeVisible (view);

    DialogueRecorder recorder;
    PMModalDialogue dialogue;
    dialogue.delegate = &recorder;
    // The dialogue is given its parent but not added to it yet. Each case below adds it.
    dialogue.parentComponent = &view;
    dialogue.setBounds (13, 13, 344, 309);

    // The labels are centred in the 344-wide dialogue: 52 + 240 / 2 = 172.
    EXPECT_EQ (dialogue.titleLabel.getBounds(), juce::Rectangle<int> (52, 104, 240, 20));
    EXPECT_EQ (dialogue.messageLabel.getBounds(), juce::Rectangle<int> (52, 139, 240, 15));
    EXPECT_EQ (dialogue.cancelButton.getBounds(), juce::Rectangle<int> (181, 180, 48, 24));
    EXPECT_EQ (dialogue.confirmButton.getBounds(), juce::Rectangle<int> (239, 180, 48, 24));
    EXPECT_EQ (dialogue.titleLabel.getFont().getHeight(), 22.0f);
    EXPECT_EQ (dialogue.messageLabel.getFont().getHeight(), 16.0f);

    // The box (47, 94.5, 250, 120): its half-covered top row blends with the shade.
    const auto image = render (dialogue);
    EXPECT_EQ (image.getPixelAt (46, 150), juce::Colour (0xaa000000u));
    EXPECT_EQ (image.getPixelAt (48, 150), juce::Colour (0xff333333u));
    for (int y : { 94, 214 })
    {
        EXPECT_NE (image.getPixelAt (150, y), juce::Colour (0xff333333u)) << y;
        EXPECT_NE (image.getPixelAt (150, y), juce::Colour (0xaa000000u)) << y;
    }
    EXPECT_EQ (image.getPixelAt (150, 95), juce::Colour (0xff333333u));
    EXPECT_EQ (image.getPixelAt (150, 213), juce::Colour (0xff333333u));

    struct Case { PMSimpleButton* button; int v1, v2; const char* answer; };
    // Cancel answers result 0 and Confirm answers 1. The dialogue's id is 0, and value1 and value2
    // come back as set.
    const Case cases[] = { { &dialogue.cancelButton, 3, 5, "0/0/3/5" }, { &dialogue.confirmButton, 7, 2, "0/1/7/2" } };
    for (const auto& c : cases)
    {
        recorder.trace.clear();
        dialogue.value1 = c.v1;
        dialogue.value2 = c.v2;
        // Added again each time, because answering removes the dialogue from its parent.
        view.addAndMakeVisible (dialogue);
        window.click (*c.button, 20, 12);
        EXPECT_EQ (recorder.trace, c.answer);
        EXPECT_EQ (dialogue.getParentComponent(), nullptr);
    }
}

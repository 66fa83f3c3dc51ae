// Renders the preset browser's widgets at their real sizes to PNG files for a person to look at.

#include "PresetWidgetTestSupport.h"

#include "presets/PMList.h"
#include "presets/PMModalDialogue.h"
#include "presets/PMPanel.h"
#include "presets/PMRevealButton.h"
#include "presets/PMSaveAs.h"
#include "presets/PMScrollableList.h"
#include "presets/PresetArtImages.h"

#include "BinaryData.h"

using namespace widgettest;

namespace
{
// The browser's dark body under a widget, as the view paints it.
struct Plate : juce::Component
{
    // Sets the plate 20 pixels larger than the widget and places the widget at 10,10, giving a
    // 10-pixel margin of a known colour on every side; e.g. a 176 × 244 scroller gives a 196 × 264
    // plate.
    Plate (juce::Component& child, juce::Colour colour = juce::Colour (0xff202020u)) : fill (colour)
    {
        setSize (child.getWidth() + 20, child.getHeight() + 20);
        child.setTopLeftPosition (10, 10);
        addAndMakeVisible (child);
    }

    // The snapshot includes children, so the widget is drawn over this fill.
    void paint (juce::Graphics& g) override { g.fillAll (fill); }

    juce::Colour fill;
};

// ASSERT_TRUE here returns from snap only, so an invalid image writes no file but the test goes on
// to its next snapshot.
void snap (juce::Component& c, const juce::String& name)
{
    // Twice the size: the art is double density.
    const auto image = c.createComponentSnapshot (c.getLocalBounds(), true, 2.0f);
    ASSERT_TRUE (image.isValid());
    writeSnapshot (image, name);
}

juce::Image editorArt (const char* data, int size) { return PresetArtImages::load (data, size); }
} // namespace

// Each block builds one widget, sizes it, wraps it in a Plate and writes one or two images; each
// Plate is declared after its widget and so is destroyed first.
TEST (PresetWidgetSnapshots, ListsPanelRevealButtonSaveAsAndDialogue)
{
    {
        PMList list (nullptr, 1);
        PMScrollableList scroller;
        scroller.setup (&list);
        scroller.setSize (176, 244);
        // Row 3 carries an over-long name; the third argument is true for rows 0, 3, 6 and 9 and
        // the fourth only for row 1, so neighbouring rows differ in both flags.
        for (int i = 0; i < 12; ++i)
            list.addItem (i == 3 ? "A preset with a name far too long for the column" : "Preset " + juce::String (i + 1),
                          i, i % 3 == 0, i == 1);
        // Content size and layout are updated only after all twelve rows exist, so they account
        // for every row.
        scroller.updateContentSize (false);
        list.resized();
        Plate plate (scroller, juce::Colour (0xff2b2b2bu));
        snap (plate, "preset_list");
    }
    {
        // The same list with no rows, in a narrower view, for the empty state.
        PMList list (nullptr, 0);
        PMScrollableList scroller;
        scroller.setup (&list);
        scroller.setSize (143, 244);
        scroller.updateContentSize (false);
        list.resized();
        Plate plate (scroller, juce::Colour (0xff2b2b2bu));
        snap (plate, "preset_list_empty");
    }
    {
        PMPanel panel;
        panel.setSize (325, 24);
        Plate plate (panel, juce::Colour (0xff141414u));
        snap (plate, "preset_panel");
        // The same plate is rendered again after the change, so the second image shows the
        // disabled save.
        panel.saveButton.enabled = false;
        snap (plate, "preset_panel_save_disabled");
    }
    {
        PMRevealButton::Style style;
        style.font = PresetArtImages::makeSemiBoldFont();
        style.fontHeight = 16.0f;
        style.textColour = 0xcc000000u;
        style.noPresetTextColour = 0x80000000u;
        // Three images per arrow: the first two entries load the same art and the third the
        // disabled art.
        style.previousImages = { editorArt (BinaryData::preset_previous2x_png, BinaryData::preset_previous2x_pngSize),
                                 editorArt (BinaryData::preset_previous2x_png, BinaryData::preset_previous2x_pngSize),
                                 editorArt (BinaryData::preset_previous_disabled2x_png, BinaryData::preset_previous_disabled2x_pngSize) };
        style.nextImages = { editorArt (BinaryData::preset_next2x_png, BinaryData::preset_next2x_pngSize),
                             editorArt (BinaryData::preset_next2x_png, BinaryData::preset_next2x_pngSize),
                             editorArt (BinaryData::preset_next_disabled2x_png, BinaryData::preset_next_disabled2x_pngSize) };
        style.arrowImageSize = { 26.0f, 26.0f };
        PMRevealButton button (style);
        button.setSize (247, 23);
        Plate plate (button, juce::Colour (0xffb8b8b8u));
        // Rendered before any preset has been set.
        snap (plate, "preset_reveal_unknown");

        PresetRecord record;
        record.valid = true;
        record.displayName = "Warm Bus Glue";
        // A valid named record with the next arrow disabled, as when the last preset is shown.
        button.setPreset (record);
        button.nextButton.enabled = false;
        snap (plate, "preset_reveal_valid_last");
    }
    {
        PMSaveAs panel;
        panel.setSize (344, 309);
        // The name is filled in and validated before the snapshot, so the panel shows its state
        // after validation.
        panel.nameInput.setText ("Warm Bus Glue", false);
        panel.validateName();
        Plate plate (panel);
        snap (plate, "preset_saveas");
    }
    {
        PMModalDialogue dialogue;
        dialogue.setSize (344, 309);
        dialogue.titleLabel.setText ("Delete preset?", juce::dontSendNotification);
        dialogue.messageLabel.setText ("Warm Bus Glue", juce::dontSendNotification);
        Plate plate (dialogue);
        snap (plate, "preset_dialogue");
    }
}

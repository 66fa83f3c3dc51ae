/*
 * Lays out the preset panel's four image buttons in one row, with save and save-as at the left and
 * import and export at the right. Each press is forwarded to the delegate as its own call. Every
 * button's width comes from its art.
 */
#include "presets/PMPanel.h"

#include "PresetArt.h"
#include "presets/PresetArtImages.h"

PMPanel::PMPanel()
{
    const auto saveAs = PRESET_ART (pm_saveas_png);
    saveAsButton.setImages (saveAs, PRESET_ART (pm_saveas_pressed_png), saveAs, 72.0f, 24.0f);
    // Save alone has a distinct disabled image; the other buttons reuse their normal art.
    saveButton.setImages (PRESET_ART (pm_save_png), PRESET_ART (pm_save_pressed_png), PRESET_ART (pm_save_disabled_png),
                          53.0f, 24.0f);
    const auto load = PRESET_ART (pm_load_png);
    importButton.setImages (load, PRESET_ART (pm_load_pressed_png), load, 60.0f, 24.0f);
    const auto exportArt = PRESET_ART (pm_export_png);
    exportButton.setImages (exportArt, PRESET_ART (pm_export_pressed_png), exportArt, 68.0f, 24.0f);

    for (auto* button : { &saveAsButton, &saveButton, &importButton, &exportButton })
    {
        button->delegate = this;
        addAndMakeVisible (button);
    }
}

void PMPanel::paint (juce::Graphics&)
{
}

void PMPanel::resized()
{
    const int h = getHeight();
    const int w = getWidth();
    const auto widthOf = [] (const PMSimpleButton& b) { return static_cast<int> (b.imageWidth); };

    // Widths come from imageWidth, so each button is exactly as wide as its art. In a 400-wide
    // panel export starts at 332, import at 264, and save-as at 61.
    saveButton.setBounds (0, 0, widthOf (saveButton), h);
    saveAsButton.setBounds (widthOf (saveButton) + 8, 0, widthOf (saveAsButton), h);
    exportButton.setBounds (w - widthOf (exportButton), 0, widthOf (exportButton), h);
    importButton.setBounds (w - widthOf (exportButton) - widthOf (importButton) - 8, 0, widthOf (importButton), h);
}

void PMPanel::simpleButtonClicked (PMSimpleButton* button)
{
    // With no delegate, every press is ignored.
    if (delegate == nullptr)
        return;

    if (button == &saveAsButton)
        delegate->saveAsClicked();
    else if (button == &saveButton)
        delegate->saveClicked();
    else if (button == &importButton)
        delegate->importClicked();
    else if (button == &exportButton)
        delegate->exportClicked();
}

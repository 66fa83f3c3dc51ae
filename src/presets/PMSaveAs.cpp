#include "presets/PMSaveAs.h"

#include "PresetArt.h"
#include "presets/PresetArtImages.h"

#include <cmath>

PMSaveAs::PMSaveAs()
    : captionImage (PRESET_ART (pm_caption_preset_name_png))
{
    cancelButton.setImages (PRESET_ART (pm_cancel_png), PRESET_ART (pm_cancel_pressed_png), PRESET_ART (pm_saveas_png),
                            48.0f, 24.0f);
    saveButton.setImages (PRESET_ART (pm_saveas_save_png), PRESET_ART (pm_saveas_save_pressed_png),
                          PRESET_ART (pm_saveas_save_disabled_png), 56.0f, 24.0f);
    const auto overwrite = PRESET_ART (pm_overwrite_png);
    overwriteButton.setImages (overwrite, PRESET_ART (pm_overwrite_pressed_png), overwrite, 56.0f, 24.0f);

    for (auto* button : { &cancelButton, &saveButton, &overwriteButton })
    {
        button->delegate = this;
        addAndMakeVisible (button);
    }
    addAndMakeVisible (nameInput);

    nameInput.setColour (juce::TextEditor::backgroundColourId, juce::Colour (0x00000000u));
    nameInput.setColour (juce::TextEditor::textColourId, juce::Colour (0xff3d3d3du));
    nameInput.setColour (juce::TextEditor::outlineColourId, juce::Colour (0x00000000u));
    nameInput.setColour (juce::TextEditor::shadowColourId, juce::Colour (0x00000000u));
    nameInput.setColour (juce::TextEditor::focusedOutlineColourId, juce::Colour (0x00000000u));
    nameInput.setColour (juce::TextEditor::highlightColourId, juce::Colour (0xff3d3d3du));
    nameInput.setColour (juce::TextEditor::highlightedTextColourId, juce::Colour (0xffeeeeeeu));
    nameInput.setColour (juce::CaretComponent::caretColourId, juce::Colour (0xff3d3d3du));
    nameInput.setFont (PresetArtImages::makeRegularFont().withHeight (18.0f));
    nameInput.addListener (this);
}

PMSaveAs::~PMSaveAs()
{
    if (auto* window = keyWindow.getComponent())
        window->removeKeyListener (&keysToField);

    nameInput.removeListener (this);
    releasePresetData();
}

void PMSaveAs::parentHierarchyChanged()
{
    auto* window = getParentComponent() != nullptr ? getTopLevelComponent() : nullptr;

    if (window == keyWindow.getComponent())
        return;

    if (auto* old = keyWindow.getComponent())
        old->removeKeyListener (&keysToField);

    keyWindow = window;

    if (window != nullptr)
        window->addKeyListener (&keysToField);
}

bool PMSaveAs::KeysToField::keyPressed (const juce::KeyPress& key, juce::Component*)
{
    // Only keys nobody took: the field's own come to it directly.
    if (! panel.isShowing() || juce::Component::getCurrentlyFocusedComponent() == &panel.nameInput)
        return false;

    return panel.nameInput.keyPressed (key);
}

void PMSaveAs::validateName()
{
    const auto name = nameInput.getText();
    const bool longEnough = name.length() >= 2;     // code points, not bytes

    // A name the writer would refuse gets neither Save nor Overwrite: pressing Save would
    // otherwise close the panel with nothing saved.
    const bool accepted = longEnough && delegate != nullptr
                          && delegate->presetNameAccepted (destinationCategory, name);
    const bool exists = accepted && delegate->presetNameExists (destinationCategory, name);

    overwriteButton.setVisible (exists);
    saveButton.setVisible (! exists);

    const bool canSave = accepted && ! exists;
    if (saveButton.enabled != canSave)
    {
        saveButton.enabled = canSave;
        saveButton.repaint();
    }
}

void PMSaveAs::offerName (const juce::String& name)
{
    nameInput.setText (name, true);
    // The field hears its new text back through its Value asynchronously and then sets it
    // again, which would undo whatever the user typed before that message arrived: deliver it
    // now.
    nameInput.getTextValue().getValueSource().sendChangeMessage (true);
    validateName();

    // Ready for typing: what the user types replaces the offered name, and Return saves.
    nameInput.grabKeyboardFocus();
    nameInput.selectAll();
}

void PMSaveAs::releasePresetData()
{
    presetData.reset();
}

void PMSaveAs::paint (juce::Graphics& g)
{
    const double w = getWidth();
    const double h = getHeight();
    const auto x0 = static_cast<float> (w * 0.5 - 100.0);
    const auto y0 = static_cast<float> (h * 0.5 - 9.6);

    g.fillAll (juce::Colour (0xaa000000u));

    g.setColour (juce::Colour (0xff333333u));
    g.fillRoundedRectangle (static_cast<float> (w * 0.5 - 100.0 - 7.0), static_cast<float> (h * 0.5 - 28.0),
                            214.0f, 78.0f, 4.0f);

    g.setColour (juce::Colour (0xffeeeeeeu));
    g.fillRoundedRectangle (x0, y0, 200.0f, 24.0f, 4.0f);

    if (captionImage.isValid())
        g.drawImage (captionImage, { x0, y0 - 11.0f, 53.0f, 7.0f }, juce::RectanglePlacement::stretchToFit);
}

void PMSaveAs::resized()
{
    const auto x0 = static_cast<float> (getWidth() * 0.5 - 100.0);
    const auto y0 = static_cast<float> (getHeight() * 0.5 - 9.6);
    const float right = 200.0f + x0;
    const auto by = static_cast<int> (y0 + 24.0f + 5.0f);

    saveButton.setBounds (static_cast<int> (right - 56.0f), by, 56, 24);
    overwriteButton.setBounds (static_cast<int> (right - 56.0f), by, 56, 24);
    cancelButton.setBounds (static_cast<int> (right - 48.0f - 56.0f - 8.0f), by, 48, 24);
    nameInput.setBounds (juce::roundToInt (x0), juce::roundToInt (y0), 200, 24);
}

void PMSaveAs::textEditorTextChanged (juce::TextEditor&)
{
    validateName();
}

void PMSaveAs::textEditorReturnKeyPressed (juce::TextEditor&)
{
    if (saveButton.isVisible() && saveButton.enabled)
        simpleButtonClicked (&saveButton);
}

void PMSaveAs::textEditorEscapeKeyPressed (juce::TextEditor&)
{
    simpleButtonClicked (&cancelButton);
}

void PMSaveAs::simpleButtonClicked (PMSimpleButton* button)
{
    if (button == &saveButton || button == &overwriteButton)
    {
        // Save never replaces a file: when the name has been taken since the panel offered
        // Save (another instance saved it), Overwrite is offered instead and nothing is written.
        if (button == &saveButton)
        {
            validateName();

            if (! saveButton.isVisible() || ! saveButton.enabled)
                return;
        }

        auto name = nameInput.getText();

        // Overwrite replaces the preset the name stands for in its own file, which can be named
        // otherwise (the list drops dots), so that one listed name never stands for two files.
        if (button == &overwriteButton && delegate != nullptr)
        {
            const auto files = delegate->presetFilesNamed (destinationCategory, name);

            // Several presets fit (written before, or by hand): which one goes is the user's
            // to say, so the first one's file is named and nothing is written yet.
            if (files.size() > 1)
            {
                offerName (files[0]);
                return;
            }

            if (files.size() == 1)
                name = files[0];
        }

        if (delegate != nullptr)
            delegate->saveAsConfirmed (destinationCategory, name, presetData.get());
        releasePresetData();
    }
    else if (button == &cancelButton)
    {
        releasePresetData();
        if (delegate != nullptr)
            delegate->saveAsCancelled();
    }
}

/*
 * Covers its parent with translucent black and draws a centred 250 by 120 card. The labels and the
 * confirm and cancel buttons are placed from the card's top-left corner. A press on either button
 * reports 1 or 0, with the stored values, to the delegate. The dialogue then takes itself out of
 * parentComponent.
 */
#include "presets/PMModalDialogue.h"

#include "PresetArt.h"
#include "presets/PresetArtImages.h"

PMModalDialogue::PMModalDialogue()
{
    const auto confirm = PRESET_ART (pm_delete_png);
    confirmButton.setImages (confirm, PRESET_ART (pm_delete_pressed_png), confirm, 48.0f, 24.0f);
    const auto cancel = PRESET_ART (pm_cancel_png);
    cancelButton.setImages (cancel, PRESET_ART (pm_cancel_pressed_png), cancel, 48.0f, 24.0f);
    for (auto* button : { &confirmButton, &cancelButton })
    {
        button->delegate = this;
        addAndMakeVisible (button);
    }

    font = PresetArtImages::makeRegularFont();
    titleLabel.setFont (font.withHeight (22.0f));
    titleLabel.setJustificationType (juce::Justification::centred);
    // The title already took a 22-point copy, so only the message label gets this 16-point font.
    font.setHeight (16.0f);
    messageLabel.setFont (font);
    messageLabel.setJustificationType (juce::Justification::centred);
    addAndMakeVisible (titleLabel);
    addAndMakeVisible (messageLabel);
}

void PMModalDialogue::paint (juce::Graphics& g)
{
    // The card's top-left corner centres the 250 by 120 card: an 800 by 600 dialogue puts it at
    // 275, 240. resized repeats this sum, so the two must agree.
    const auto x0 = static_cast<float> (getWidth() * 0.5 - 125.0);
    const auto y0 = static_cast<float> (getHeight() * 0.5 - 60.0);

    g.fillAll (juce::Colour (0xaa000000u));
    g.setColour (juce::Colour (0xff333333u));
    g.fillRoundedRectangle (x0, y0, 250.0f, 120.0f, 4.0f);
}

void PMModalDialogue::resized()
{
    const auto x0 = static_cast<float> (getWidth() * 0.5 - 125.0);
    const auto y0 = static_cast<float> (getHeight() * 0.5 - 60.0);
    const auto at = [] (float v) { return static_cast<int> (v); };

    confirmButton.setBounds (at (x0 + 192.0f), at (y0 + 86.0f), 48, 24);
    cancelButton.setBounds (at (x0 + 134.0f), at (y0 + 86.0f), 48, 24);
    titleLabel.setBounds (at (x0 + 5.0f), at (y0 + 10.0f), 240, 20);
    messageLabel.setBounds (at (x0 + 5.0f), at (y0 + 45.0f), 240, 15);
}

void PMModalDialogue::simpleButtonClicked (PMSimpleButton* button)
{
    if (delegate != nullptr)
    {
        if (button == &cancelButton)
            delegate->modalDialogueFinished (dialogueId, 0, value1, value2);
        else if (button == &confirmButton)
            delegate->modalDialogueFinished (dialogueId, 1, value1, value2);
    }

    // Removal happens on every press, whether or not a delegate is set.
    if (parentComponent != nullptr)
        parentComponent->removeChildComponent (this);
}

/*
 * Shows the current preset's name as a clickable label, with optional previous/next arrows at its
 * ends. setPreset stores the record and asks the delegate which arrows to enable. A press and
 * release inside the label reports revealButtonClicked, and arrow clicks come back through
 * simpleButtonClicked as previous/next requests. Nothing reaches outside without a delegate.
 */
#include "presets/PMRevealButton.h"

PMRevealButton::PMRevealButton (const Style& style)
    : font (style.font),
      fontHeight (style.fontHeight),
      backgroundImage (style.backgroundImage),
      textColour (style.textColour),
      noPresetTextColour (style.noPresetTextColour),
      previousImages (style.previousImages),
      nextImages (style.nextImages),
      arrowImageSize (style.arrowImageSize),
      showArrows (style.showArrows)
{
    preset.displayName = "Unknown";

    if (showArrows)
    {
        // The arrows are wired to this component and shown only when the style asks for them.
        // Otherwise they stay unattached, though setPreset still updates their flags.
        previousButton.setImages (previousImages[0], previousImages[1], previousImages[2],
                                  arrowImageSize.width, arrowImageSize.height);
        nextButton.setImages (nextImages[0], nextImages[1], nextImages[2], arrowImageSize.width, arrowImageSize.height);
        for (auto* button : { &previousButton, &nextButton })
        {
            button->delegate = this;
            addAndMakeVisible (button);
        }
    }

    // The style's fontHeight wins over whatever height the style's font carried.
    font.setHeight (fontHeight);
}

void PMRevealButton::setPreset (const PresetRecord& record)
{
    preset = record;

    const bool hasPrevious = delegate != nullptr && delegate->hasPreviousPreset();
    const bool hasNext = delegate != nullptr && delegate->hasNextPreset();
    for (auto [button, enable] : { std::pair { &previousButton, hasPrevious }, std::pair { &nextButton, hasNext } })
    {
        // Only a changed flag repaints that arrow. With no delegate, both arrows end up disabled.
        if (button->enabled != enable)
        {
            button->enabled = enable;
            button->repaint();
        }
    }

    repaint();
}

void PMRevealButton::mouseDown (const juce::MouseEvent&)
{
    pressed = true;
    repaint();
}

void PMRevealButton::mouseUp (const juce::MouseEvent& event)
{
    if (! pressed)
        return;

    pressed = false;
    const auto at = event.getPosition();
    // The click counts only when the mouse is released inside the bounds: on a 200 x 24 label, a
    // release at (210, 10) just clears the press.
    if (at.x >= 0 && at.x < getWidth() && at.y >= 0 && at.y < getHeight() && delegate != nullptr)
        delegate->revealButtonClicked();

    repaint();
}

void PMRevealButton::paint (juce::Graphics& g)
{
    if (backgroundImage.isValid())
        g.drawImage (backgroundImage, getLocalBounds().toFloat(), juce::RectanglePlacement::stretchToFit);

    // 70 % of the text's own opacity while pressed. Graphics::setOpacity would replace the
    // colour's alpha on this renderer, so the greyed no-preset text would get darker instead.
    const auto colour = juce::Colour (preset.valid ? textColour : noPresetTextColour);
    g.setColour (pressed ? colour.withMultipliedAlpha (0.7f) : colour);
    g.setFont (font);

    g.drawText (preset.displayName, getLocalBounds(), justification, true);
}

void PMRevealButton::resized()
{
    const int h = getHeight();
    previousButton.setBounds (0, 0, h, h);
    // The arrows are squares as tall as the label. At 200 x 24 they sit at x 0 and x 176, each 24
    // wide, over text drawn across the full bounds.
    nextButton.setBounds (getWidth() - h, 0, h, h);
}

void PMRevealButton::simpleButtonClicked (PMSimpleButton* button)
{
    if (delegate == nullptr)
        return;

    if (button == &previousButton)
        delegate->previousPresetRequested();
    else if (button == &nextButton)
        delegate->nextPresetRequested();
}

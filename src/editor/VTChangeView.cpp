/*
 * Draws the read-out box: a dark fill, a translucent white one-pixel border and the text centred
 * in the shared read-out font, repainted whenever showValue stores new values.
 */
#include "VTChangeView.h"

#include "ReadoutFont.h"

VTChangeView::VTChangeView()
{
    setInterceptsMouseClicks (false, false);
    // fadeLevel starts at 0, so the box stays invisible until the editor raises its alpha.
    setAlpha (fadeLevel);
}

void VTChangeView::showValue (const juce::String& newText, const juce::String& newCaption, float newValue)
{
    value = newValue;
    text = newText;
    caption = newCaption;
    repaint();
}

void VTChangeView::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff26262bu));

    const juce::Colour ink (0xbfffffffu);
    g.setColour (ink);
    g.drawRect (getLocalBounds().toFloat(), 1.0f);

    useReadoutFont (g, 12.0f);
    g.drawText (text, getLocalBounds().toFloat(), juce::Justification::centred, true);
}

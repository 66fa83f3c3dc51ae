/*
 * Paints the preset lists' scroll bar as two filled rounded rectangles, a dark track over the
 * whole bar and a light thumb at the offset and length the scroll bar passes in.
 */
#include "presets/ScrollerLookAndFeel.h"

ScrollerLookAndFeel::~ScrollerLookAndFeel() = default;

void ScrollerLookAndFeel::drawScrollbar (juce::Graphics& g, juce::ScrollBar&, int, int, int width, int height,
                                         bool, int thumbStartPosition, int thumbSize, bool, bool)
{
    g.setColour (juce::Colour (0xff4e4e4eu));
    g.fillRoundedRectangle (0.0f, 0.0f, static_cast<float> (width), static_cast<float> (height - 2), 2.0f);

    g.setColour (juce::Colour (0xffccccccu));
    // Both shapes stop 2 pixels short, leaving a gap below the track and after the thumb.
    g.fillRoundedRectangle (0.0f, static_cast<float> (thumbStartPosition), static_cast<float> (width),
                            static_cast<float> (thumbSize - 2), 2.0f);
}

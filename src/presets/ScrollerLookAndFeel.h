#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Draws the preset lists' thin vertical scroll bar: a grey track and a light thumb, fixed
// colours, no buttons and no hover effect.
class ScrollerLookAndFeel : public juce::LookAndFeel_V4
{
public:
    ScrollerLookAndFeel() = default;
    ~ScrollerLookAndFeel() override;

    void drawScrollbar (juce::Graphics& g, juce::ScrollBar& bar, int x, int y, int width, int height,
                        bool isScrollbarVertical, int thumbStartPosition, int thumbSize,
                        bool isMouseOver, bool isMouseDown) override;
};

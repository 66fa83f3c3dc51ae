#include "presets/PMScrollableList.h"

#include <algorithm>
#include <cmath>

PMScrollableList::PMScrollableList()
    : juce::Viewport (juce::String())
{
    // The lists are worked with the mouse and the wheel. A viewport takes the keyboard by
    // default: a click on a button of the browser then handed it to a list, and a window that
    // lost the focus on that click (a window manager focusing the host's frame) gave it back to
    // the list instead of to the save-as field the click had opened.
    setWantsKeyboardFocus (false);
}

PMScrollableList::~PMScrollableList()
{
    // The bar must not outlive its look-and-feel's use.
    getVerticalScrollBar().setLookAndFeel (nullptr);
}

void PMScrollableList::setup (PMList* listToView)
{
    setScrollBarsShown (true, false, false, false);
    setScrollBarThickness (4);
    list = listToView;
    setViewedComponent (list, false);
    getVerticalScrollBar().setLookAndFeel (&scrollerLookAndFeel);

    // Process-wide: before the scroller has a parent this is the default look-and-feel.
    auto& resolved = getLookAndFeel();
    resolved.setColour (juce::ScrollBar::backgroundColourId, juce::Colour (0x00000000u));
    resolved.setColour (juce::ScrollBar::trackColourId, juce::Colour (0xff4e4e4eu));
    resolved.setColour (juce::ScrollBar::thumbColourId, juce::Colour (0xffccccccu));
}

void PMScrollableList::updateContentSize (bool keepPosition)
{
    const int y0 = getViewPositionY();
    if (list == nullptr)
        return;

    const auto* holder = list->getParentComponent();
    const int visibleHeight = holder != nullptr ? holder->getHeight() : getHeight();
    const auto contentHeight = static_cast<int> (std::max (static_cast<float> (visibleHeight - 5),
                                                           static_cast<float> (list->getNumItems()) * 24.0f));
    list->setBounds (0, 0, getWidth() - 8, contentHeight);
    setViewPosition (0, keepPosition ? y0 : 0);
}

void PMScrollableList::resized()
{
    juce::Viewport::resized();
    updateContentSize (false);
}

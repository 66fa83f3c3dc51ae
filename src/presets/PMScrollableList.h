#pragma once

#include "presets/PMList.h"
#include "presets/ScrollerLookAndFeel.h"

// Scrolls one PMList (not owned) with a thin vertical bar only.
class PMScrollableList : public juce::Viewport
{
public:
    PMScrollableList();
    ~PMScrollableList() override;

    // Called once by the owner. Also writes the scroll-bar colours into the look-and-feel the
    // scroller resolves now (the process-wide default before it has a parent).
    void setup (PMList* list);

    // Sizes the list to its rows (at least the visible height minus 5), 8 pixels narrower than
    // the scroller, and scrolls to the top unless keepPosition.
    void updateContentSize (bool keepPosition);

    void resized() override;

    ScrollerLookAndFeel scrollerLookAndFeel;
    PMList* list = nullptr;     // not owned

private:
    JUCE_DECLARE_NON_COPYABLE (PMScrollableList)
};

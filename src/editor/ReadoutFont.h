#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "SharedFonts.h"

// Selects the shared read-out font at the given height. The record's font is shared by every
// open editor and by several painters, so the height is set on every use. Without a live
// record (no editor open) the framework's default face stands in rather than failing.
inline void useReadoutFont (juce::Graphics& g, float height)
{
    if (auto* fonts = SharedFonts::get())
    {
        fonts->readoutFont.setHeight (height);
        g.setFont (fonts->readoutFont);
    }
    else
    {
        g.setFont (height);
    }
}

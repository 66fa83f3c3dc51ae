#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstdint>

// The three fonts every open editor shares, made from the embedded Overpass SemiBold data.
// The record lives from the first editor's construction until the last editor's destruction.
// Message thread only: the user count is a plain integer.
struct SharedFonts
{
    juce::Font readoutFont, spareFont, labelFont;

    // Editor construction: makes three fonts from fresh typefaces, counts one more user and
    // creates the record when there is none (otherwise the new fonts are dropped).
    static SharedFonts* acquire();

    // Editor destruction: counts one user less; the last one releases the fonts and the record.
    static void release();

    // The record, or nullptr when no editor is alive.
    static SharedFonts* get();

    // Number of live editors holding the record.
    static int32_t users();
};

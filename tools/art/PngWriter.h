#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <vector>

// Pixels with straight (not premultiplied) alpha, 4 bytes per pixel in the order R, G, B, A,
// rows top to bottom.
struct StraightRgba
{
    int width = 0, height = 0;
    std::vector<uint8_t> bytes;

    StraightRgba (int w, int h) : width (w), height (h), bytes (static_cast<size_t> (w * h * 4), 0) {}

    uint8_t* pixel (int x, int y) { return bytes.data() + (static_cast<size_t> (y) * static_cast<size_t> (width) + static_cast<size_t> (x)) * 4; }
};

// Writes an 8-bit RGBA PNG. JUCE's own writer goes through premultiplied pixels and would
// shift the colour of half-transparent pixels; this one stores the bytes exactly as given.
bool writePng (const StraightRgba& image, const juce::File& file);

// Writes an opaque image of at most two colours as a one-bit palette PNG, the smallest form of a
// flat piece of art. Fails (writes nothing) when a pixel is not opaque or a third colour appears.
bool writeOneBitPalettePng (const StraightRgba& image, const juce::File& file);

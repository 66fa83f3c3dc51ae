#pragma once

#include <juce_graphics/juce_graphics.h>

// The preset browser's embedded art and fonts, taken directly by their byte arrays.
namespace PresetArtImages
{
// Decodes embedded PNG bytes through the image cache (one decoded copy per array).
juce::Image load (const void* data, int size);

// A font on its own typeface of the embedded Overpass Regular data.
juce::Font makeRegularFont();

// A font on its own typeface of the embedded Overpass SemiBold data (the lists' cut).
juce::Font makeSemiBoldFont();
}

// Shorthand for an image of the PresetArt table: PRESET_ART (pm_trash_png).
#define PRESET_ART(name) PresetArtImages::load (PresetArt::name, PresetArt::name##Size)

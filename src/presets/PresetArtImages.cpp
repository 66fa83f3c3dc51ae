/*
 * Turns embedded byte arrays into images and fonts for the preset browser.
 */
#include "presets/PresetArtImages.h"

#include "BinaryData.h"
#include "ExtraData.h"

namespace PresetArtImages
{
juce::Image load (const void* data, int size)
{
    // The cache returns the image already decoded from the same data instead of decoding it again.
    return juce::ImageCache::getFromMemory (data, size);
}

juce::Font makeRegularFont()
{
    // Each call builds a new typeface from the embedded bytes.
    return juce::Font (juce::Typeface::createSystemTypefaceFor (ExtraData::Overpass_400Regular_ttf,
                                                                 static_cast<size_t> (ExtraData::Overpass_400Regular_ttfSize)));
}

juce::Font makeSemiBoldFont()
{
    // The project embeds one SemiBold file; it serves both SemiBold cuts.
    return juce::Font (juce::Typeface::createSystemTypefaceFor (BinaryData::Overpass_600SemiBold_ttf,
                                                                 static_cast<size_t> (BinaryData::Overpass_600SemiBold_ttfSize)));
}
}

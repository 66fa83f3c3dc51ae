#pragma once

#include "PngWriter.h"

#include <juce_graphics/juce_graphics.h>

#include <functional>
#include <vector>

// One image of the art set: its name (the file is NAME.png, NAME@2x.png, NAME@3x.png), its
// size at normal density, how many densities it comes in, and how to render one of them.
struct ArtImage
{
    const char* name;
    int width, height;
    int densities;
    std::function<StraightRgba (int density)> render;
};

// Every image the plug-in embeds, painted from one set of geometry constants; labels are set
// in the given typeface (Overpass SemiBold).
std::vector<ArtImage> makeArtSet (juce::Typeface::Ptr labelTypeface);

// A rendered JUCE image (premultiplied) as straight-alpha pixels for the PNG writer.
StraightRgba toStraight (const juce::Image& image);

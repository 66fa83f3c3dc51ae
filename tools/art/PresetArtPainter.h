#pragma once

#include "PngWriter.h"
#include "PresetArtTable.h"

#include <juce_graphics/juce_graphics.h>

#include <functional>
#include <vector>

// One file of the preset browser's art: its table entry (name and pixel size), whether it is
// written as a one-bit palette PNG, and how to render it at its pixel size.
struct PresetArtImage
{
    PresetArtTable::Entry entry;
    bool oneBitPalette;
    std::function<StraightRgba()> render;
};

// Every file of PresetArtTable::all, in that order; words are set in the given typeface
// (Overpass SemiBold).
std::vector<PresetArtImage> makePresetArtSet (juce::Typeface::Ptr typeface);

// Reads the files back from artFolder through JUCE's decoder, as the plug-in does, and writes
// review images to sheetFolder: preset_art_sheet.png (every file at drawn and at pixel size on
// the colours it is drawn over) and the assembled browser at 370 x 335, alone and with each
// overlay, at 1x and 2x (preset_browser_mockup*.png). editorArt is the editor's main@2x.png,
// shown under the shading plate. Returns false when a file is missing or cannot be written.
bool writePresetArtSheets (const juce::File& artFolder, const juce::File& editorArt,
                           juce::Typeface::Ptr typeface, const juce::File& sheetFolder);

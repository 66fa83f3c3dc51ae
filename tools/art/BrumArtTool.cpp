// Paints the plug-in's art set and writes it as PNG files, each image at normal and double
// density (and triple where the set has one), and the preset browser's double-density art.
// Run it after changing the art or the editor's layout, then commit the images:
//
//     BrumArtTool <Overpass_600SemiBold.ttf> <resources/images> <resources/presets> [<review folder>]
//
// With a review folder it also writes a contact sheet of the browser's art and mock-ups of
// the assembled browser, drawn from the files just written.

#include "ArtPainter.h"
#include "PresetArtPainter.h"

#include <iostream>

namespace
{
    bool writePresetArt (juce::Typeface::Ptr typeface, const juce::File& folder, int& written)
    {
        for (const auto& art : makePresetArtSet (typeface))
        {
            const auto file = folder.getChildFile (juce::String (art.entry.name) + ".png");
            const auto pixels = art.render();
            if (pixels.width != art.entry.width || pixels.height != art.entry.height
                || ! (art.oneBitPalette ? writeOneBitPalettePng (pixels, file) : writePng (pixels, file)))
            {
                std::cerr << "failed to write " << file.getFullPathName() << "\n";
                return false;
            }
            ++written;
        }
        return true;
    }
}

int main (int argc, char* argv[])
{
    if (argc != 4 && argc != 5)
    {
        std::cerr << "usage: BrumArtTool <label font .ttf> <images folder> <preset art folder> [<review folder>]\n";
        return 2;
    }

    juce::MemoryBlock fontData;
    if (! juce::File (argv[1]).loadFileAsData (fontData) || fontData.isEmpty())
    {
        std::cerr << "cannot read the label font " << argv[1] << "\n";
        return 1;
    }

    auto typeface = juce::Typeface::createSystemTypefaceFor (fontData.getData(), fontData.getSize());
    if (typeface == nullptr)
    {
        std::cerr << "not a usable font: " << argv[1] << "\n";
        return 1;
    }

    const auto cwd = juce::File::getCurrentWorkingDirectory();
    const juce::File outputFolder (cwd.getChildFile (argv[2]));
    const juce::File presetFolder (cwd.getChildFile (argv[3]));
    int written = 0;

    for (const auto& art : makeArtSet (typeface))
    {
        for (int density = 1; density <= art.densities; ++density)
        {
            const auto name = juce::String (art.name) + (density == 1 ? "" : "@" + juce::String (density) + "x") + ".png";
            const auto pixels = art.render (density);
            if (pixels.width != art.width * density || pixels.height != art.height * density
                || ! writePng (pixels, outputFolder.getChildFile (name)))
            {
                std::cerr << "failed to write " << name << "\n";
                return 1;
            }
            ++written;
        }
    }

    if (! writePresetArt (typeface, presetFolder, written))
        return 1;

    std::cout << "wrote " << written << " images to " << outputFolder.getFullPathName()
              << " and " << presetFolder.getFullPathName() << "\n";

    if (argc == 5)
    {
        const juce::File reviewFolder (cwd.getChildFile (argv[4]));
        if (! writePresetArtSheets (presetFolder, outputFolder.getChildFile ("main@2x.png"), typeface, reviewFolder))
        {
            std::cerr << "failed to write the review images to " << reviewFolder.getFullPathName() << "\n";
            return 1;
        }
        std::cout << "wrote the preset art review images to " << reviewFolder.getFullPathName() << "\n";
    }
    return 0;
}

// Paints the plug-in's art set and writes it as PNG files, each image at normal and double
// density (and triple where the set has one). Run it after changing the art or the editor's
// layout, then commit the images:
//
//     BrumArtTool <Overpass_600SemiBold.ttf> <resources/images>

#include "ArtPainter.h"

#include <iostream>

int main (int argc, char* argv[])
{
    if (argc != 3)
    {
        std::cerr << "usage: BrumArtTool <label font .ttf> <output folder>\n";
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

    const juce::File outputFolder (juce::File::getCurrentWorkingDirectory().getChildFile (argv[2]));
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

    std::cout << "wrote " << written << " images to " << outputFolder.getFullPathName() << "\n";
    return 0;
}

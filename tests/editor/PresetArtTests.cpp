// The preset browser's art as committed in resources/presets, read from disk through JUCE's
// own decoder: every file of the size table at its size, the one-bit centre piece in the panel's
// colour, frame pieces that join the centre and stretch without a seam, and the tool's one-bit
// palette writer.

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "PngWriter.h"
#include "PresetArtTable.h"

#include <set>
#include <string>

namespace
{
    namespace T = PresetArtTable;

    juce::File artFolder() { return juce::File (BRUM_PRESET_ART_DIR); }

    juce::MemoryBlock bytesOf (const T::Entry& e)
    {
        juce::MemoryBlock bytes;
        artFolder().getChildFile (juce::String (e.name) + ".png").loadFileAsData (bytes);
        return bytes;
    }

    // The plug-in decodes with juce::ImageCache::getFromMemory, which hands the bytes to this
    // same format search; going round the cache keeps one test's image out of another's.
    juce::Image decode (const juce::MemoryBlock& bytes)
    {
        return juce::ImageFileFormat::loadFrom (bytes.getData(), bytes.getSize());
    }

    juce::Image decode (const T::Entry& e) { return decode (bytesOf (e)); }

    juce::uint32 argb (const juce::Image& image, int x, int y) { return image.getPixelAt (x, y).getARGB(); }
}

TEST (PresetArt, EveryFileOfTheTableDecodesAtItsSizeAndTheFolderHoldsNothingElse)
{
    std::set<std::string> expected;
    for (const auto& e : T::all)
    {
        EXPECT_TRUE (expected.insert (std::string (e.name) + ".png").second) << e.name << " is listed twice";
        const auto image = decode (e);
        ASSERT_TRUE (image.isValid()) << e.name;
        EXPECT_EQ (image.getWidth(), e.width) << e.name;
        EXPECT_EQ (image.getHeight(), e.height) << e.name;
    }
    EXPECT_EQ (expected.size(), 32u);

    std::set<std::string> found;
    for (const auto& f : artFolder().findChildFiles (juce::File::findFiles, false, "*.png"))
        found.insert (f.getFileName().toStdString());
    EXPECT_EQ (found, expected);
}

TEST (PresetArt, CentreIsAOneBitPaletteOfThePanelColour)
{
    const auto bytes = bytesOf (T::frameCentre);
    ASSERT_GT (bytes.getSize(), 26u);
    const auto* header = static_cast<const uint8_t*> (bytes.getData());
    EXPECT_EQ (header[24], 1) << "bit depth";
    EXPECT_EQ (header[25], 3) << "colour type (palette)";

    const auto image = decode (bytes);
    ASSERT_TRUE (image.isValid());
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            ASSERT_EQ (argb (image, x, y), T::bodyColour) << "at " << x << ", " << y;
}

// The view draws the corners at 16 x 16, stretches the edges along their length and the centre
// over the rest: the edges must be the same along their length, their inner side must be the
// centre's colour, and their outer side (the shadow margin the hit test leaves) must end clear.
TEST (PresetArt, FramePiecesStretchAndJoinTheCentreWithoutASeam)
{
    struct Edge { T::Entry entry; bool horizontal; bool innerAtLowEnd; };
    const Edge edges[] = {
        { T::frameTop, true, false }, { T::frameBottom, true, true },
        { T::frameLeft, false, false }, { T::frameRight, false, true },
    };

    for (const auto& edge : edges)
    {
        const auto image = decode (edge.entry);
        ASSERT_TRUE (image.isValid()) << edge.entry.name;
        const int n = image.getWidth();

        for (int across = 0; across < n; ++across)
        {
            const auto at = [&] (int along) { return edge.horizontal ? argb (image, along, across) : argb (image, across, along); };
            for (int along = 1; along < n; ++along)
                ASSERT_EQ (at (along), at (0)) << edge.entry.name << " changes along the edge at " << along << ", " << across;
        }

        const auto pixelAcross = [&] (int across) { return edge.horizontal ? argb (image, 0, across) : argb (image, across, 0); };
        const int inner = edge.innerAtLowEnd ? 0 : n - 1, outer = n - 1 - inner;
        EXPECT_EQ (pixelAcross (inner), T::bodyColour) << edge.entry.name << " inner side";
        EXPECT_EQ (pixelAcross (outer) >> 24, 0u) << edge.entry.name << " outer side is not clear";
    }

    // Each corner's two inner sides continue its neighbouring edges.
    struct Corner { T::Entry corner, horizontalEdge, verticalEdge; bool right, bottom; };
    const Corner corners[] = {
        { T::frameTopLeft, T::frameTop, T::frameLeft, false, false },
        { T::frameTopRight, T::frameTop, T::frameRight, true, false },
        { T::frameBottomLeft, T::frameBottom, T::frameLeft, false, true },
        { T::frameBottomRight, T::frameBottom, T::frameRight, true, true },
    };
    for (const auto& c : corners)
    {
        const auto corner = decode (c.corner), h = decode (c.horizontalEdge), v = decode (c.verticalEdge);
        ASSERT_TRUE (corner.isValid() && h.isValid() && v.isValid()) << c.corner.name;
        const int n = corner.getWidth();
        const int innerColumn = c.right ? 0 : n - 1, innerRow = c.bottom ? 0 : n - 1;
        for (int k = 0; k < n; ++k)
        {
            EXPECT_EQ (argb (corner, innerColumn, k), argb (h, 0, k)) << c.corner.name << " row " << k;
            EXPECT_EQ (argb (corner, k, innerRow), argb (v, k, 0)) << c.corner.name << " column " << k;
        }
    }
}

TEST (PresetArt, OneBitPaletteWriterRoundTripsThroughJuce)
{
    const juce::TemporaryFile temp (".png");

    // 13 pixels wide so that rows end inside a byte; two colours in a pattern that differs per row.
    const juce::uint32 colours[2] = { 0xff202020u, 0xffe0c040u };
    StraightRgba pattern (13, 3);
    const auto colourAt = [&] (int x, int y) { return colours[((x * 7 + y * 3) % 5) < 2 ? 1 : 0]; };
    for (int y = 0; y < pattern.height; ++y)
        for (int x = 0; x < pattern.width; ++x)
        {
            const auto c = colourAt (x, y);
            auto* p = pattern.pixel (x, y);
            p[0] = uint8_t (c >> 16); p[1] = uint8_t (c >> 8); p[2] = uint8_t (c); p[3] = 255;
        }

    ASSERT_TRUE (writeOneBitPalettePng (pattern, temp.getFile()));
    juce::MemoryBlock bytes;
    ASSERT_TRUE (temp.getFile().loadFileAsData (bytes));
    const auto image = decode (bytes);
    ASSERT_TRUE (image.isValid());
    ASSERT_EQ (image.getWidth(), 13);
    ASSERT_EQ (image.getHeight(), 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 13; ++x)
            EXPECT_EQ (argb (image, x, y), colourAt (x, y)) << "at " << x << ", " << y;

    // What one bit of palette cannot hold is refused, not written approximately.
    auto translucent = pattern;
    translucent.pixel (4, 1)[3] = 128;
    auto threeColours = pattern;
    threeColours.pixel (12, 2)[1] = 0x99;
    const juce::TemporaryFile refused (".png");
    EXPECT_FALSE (writeOneBitPalettePng (translucent, refused.getFile()));
    EXPECT_FALSE (writeOneBitPalettePng (threeColours, refused.getFile()));
    EXPECT_FALSE (refused.getFile().exists());
}

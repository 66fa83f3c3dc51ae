// The embedded art and fonts: image lookup by name and display density, the table's contents,
// the shared fonts' lifetime, and snapshots of the whole art set for a person to look at.

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "BinaryData.h"
#include "ExtraData.h"
#include "editor/EditorLayout.h"
#include "editor/ImageResources.h"
#include "editor/SharedFonts.h"

#include <cstdlib>
#include <string>

namespace
{
    // Makes the primary display report another scale (or no primary display at all) for the
    // life of the object, then puts the real displays back.
    class ScopedDisplays
    {
    public:
        // Copies the desktop's display list on construction so that the destructor can put it
        // back. Each test that changes a scale or removes the primary inside one scope therefore
        // leaves the real displays for the tests after it.
        ScopedDisplays() : saved (displays().displays) {}
        // Puts back the whole array, so a primary taken out by removePrimary returns as well.
        ~ScopedDisplays() { displays().displays = saved; }

        // Changes only the entries flagged isMain. With no main display in the list, nothing
        // changes.
        void setPrimaryScale (double scale)
        {
            for (auto& d : displays().displays)
                if (d.isMain)
                    d.scale = scale;
        }

        // Takes out every main entry. Lookups made afterwards find no primary display, and the
        // lookup test expects a null image in that case.
        void removePrimary()
        {
            displays().displays.removeIf ([] (const juce::Displays::Display& d) { return d.isMain; });
        }

    private:
        // Hands out the desktop's own Displays object, so every change made here is seen by
        // loadImageResource, which reads that same object.
        static juce::Displays& displays()
        {
            // The lookup reads the desktop's own Displays; tests reach into its public array.
            return const_cast<juce::Displays&> (juce::Desktop::getInstance().getDisplays());
        }

        // A value copy of the display array, taken before any change.
        juce::Array<juce::Displays::Display> saved;
    };

    // A resource name with its pixel size. For lookupImages the size is the density-1 size, which
    // the density test multiplies by 1 or 2.
    struct NamedSize
    {
        const char* name;
        int width, height;
    };

    // The images the editor asks for by name, at normal density.
    constexpr NamedSize lookupImages[] = {
        { "main", 1024, 335 },
        { "knob_bass", 36, 36 }, { "knob_mid", 36, 36 }, { "knob_treble", 36, 36 }, { "knob_mix", 36, 36 },
        { "knob_makeup_front", 36, 36 },
        { "knob_makeup_back", 64, 66 },
        { "ds_1", 56, 31 }, { "ds_2", 56, 31 },
        { "btn_bypass", 34, 34 }, { "btn_bypass_active", 34, 34 },
        { "ms_1", 74, 31 }, { "ms_2", 74, 31 }, { "ms_3", 74, 31 },
        { "meter_led_green", 4, 4 }, { "meter_led_yellow", 4, 4 }, { "meter_led_red", 4, 4 }, { "meter_led_off", 4, 4 },
    };

    // Table entries taken by their identifiers, with their exact pixel sizes.
    constexpr NamedSize directImages[] = {
        { "zoom_normal_png", 32, 32 }, { "zoom_normal2x_png", 64, 64 },
        { "zoom_pressed_png", 32, 32 }, { "zoom_pressed2x_png", 64, 64 },
        { "preset_previous_png", 52, 44 }, { "preset_previous_disabled_png", 52, 44 },
        { "preset_next_png", 52, 44 }, { "preset_next_disabled_png", 52, 44 },
        { "preset_previous2x_png", 104, 88 }, { "preset_previous_disabled2x_png", 104, 88 },
        { "preset_next2x_png", 104, 88 }, { "preset_next_disabled2x_png", 104, 88 },
        { "btn_bypass3x_png", 102, 102 }, { "btn_bypass_active3x_png", 102, 102 },
        { "meter_led_green3x_png", 12, 12 }, { "meter_led_yellow3x_png", 12, 12 },
        { "meter_led_red3x_png", 12, 12 }, { "meter_led_off3x_png", 12, 12 },
    };

    // A pointer and byte count from the BinaryData table. The tests take a null data pointer to
    // mean the identifier is not in the table.
    struct Resource
    {
        const char* data = nullptr;
        int size = 0;
    };

    // Looks up the full table identifier, suffix included (for example "knob_bass2x_png"), and not
    // the short name that loadImageResource takes.
    Resource resource (const std::string& identifier)
    {
        Resource r;
        r.data = BinaryData::getNamedResource (identifier.c_str(), r.size);
        return r;
    }

    // Width, height, bit depth and colour type from a PNG's header.
    struct PngHeader
    {
        int width = 0, height = 0, bitDepth = 0, colourType = 0;
    };

    // Reads the fixed PNG layout: an 8-byte signature, a 4-byte chunk length, then "IHDR" at
    // offset 12, width at 16, height at 20, bit depth at 24 and colour type at 25. The IHDR chunk
    // with its CRC ends at byte 33, which is where the size check comes from. On a short or
    // foreign buffer every field stays 0, so the tests' checks for depth 8 fail rather than read
    // past the data.
    PngHeader readPngHeader (const Resource& r)
    {
        PngHeader h;
        if (r.data == nullptr || r.size < 33 || std::string (r.data + 12, 4) != "IHDR")
            return h;
        // Joins four bytes with the most significant first: the bytes 00 00 04 00 give 1024.
        auto bigEndian = [&r] (int at)
        {
            const auto* b = reinterpret_cast<const unsigned char*> (r.data + at);
            return int ((unsigned (b[0]) << 24) | (unsigned (b[1]) << 16) | (unsigned (b[2]) << 8) | unsigned (b[3]));
        };
        h.width = bigEndian (16);
        h.height = bigEndian (20);
        h.bitDepth = static_cast<unsigned char> (r.data[24]);
        h.colourType = static_cast<unsigned char> (r.data[25]);
        return h;
    }

    juce::File snapshotFolder()
    {
        // A set, non-empty BRUM_SNAPSHOT_DIR wins. When the variable is unset or empty, the
        // build's default folder is used.
        if (const char* dir = std::getenv ("BRUM_SNAPSHOT_DIR"); dir != nullptr && *dir != 0)
            return juce::File (dir);
        return juce::File (BRUM_DEFAULT_SNAPSHOT_DIR);
    }

    // Creates the folder and deletes any earlier file first, because JUCE's FileOutputStream
    // appends to a file that already exists. Returns false if the stream did not open or the PNG
    // encoder failed.
    bool writeSnapshot (const juce::Image& image, const juce::String& fileName)
    {
        const auto file = snapshotFolder().getChildFile (fileName);
        file.getParentDirectory().createDirectory();
        file.deleteFile();
        juce::FileOutputStream out (file);
        return out.openedOk() && juce::PNGImageFormat().writeImageToStream (image, out);
    }
}

//==================================================================================================
// Image lookup

TEST (ImageLookup, MainImageFollowsThePrimaryDisplayScale)
{
    // Scales up to 1.0 pick the normal art (1024 x 335); anything above 1.0 picks the
    // double-density art. For example, 0.75 gives 1024 x 335 and 1.5 gives 2048 x 670.
    struct Case { double scale; int width, height; };
    const Case cases[] = { { 0.75, 1024, 335 }, { 1.0, 1024, 335 }, { 1.5, 2048, 670 }, { 2.0, 2048, 670 } };

    for (const auto& c : cases)
    {
        // A new ScopedDisplays for each case, so every case starts from the real displays.
        ScopedDisplays displays;
        displays.setPrimaryScale (c.scale);
        const auto image = loadImageResource ("main");
        EXPECT_EQ (image.getWidth(), c.width) << "scale " << c.scale;
        EXPECT_EQ (image.getHeight(), c.height) << "scale " << c.scale;
    }
}

TEST (ImageLookup, NothingMatchesGivesANullImage)
{
    ScopedDisplays displays;
    displays.setPrimaryScale (1.0);

    // None of these is a lookup name. "main_png" is a table identifier, "MAIN" differs only in
    // case, and the font's name belongs to a resource that is not an image.
    for (const char* name : { "no_such_image", "", "main_png", "MAIN", "Overpass_600SemiBold" })
        EXPECT_TRUE (loadImageResource (name).isNull()) << "'" << name << "'";
    EXPECT_TRUE (loadImageResource (nullptr).isNull());

    // "main" does resolve at scale 1 above. Once the primary is removed, the same name must give a
    // null image.
    displays.removePrimary();
    EXPECT_TRUE (loadImageResource ("main").isNull()) << "no primary display";
}

// Shows that lookups are cached per density: two lookups at 1x share one pixel buffer, and a 2x
// lookup gets a buffer of its own.
TEST (ImageLookup, RepeatedLookupsShareOneDecodedImagePerDensity)
{
    ScopedDisplays displays;
    displays.setPrimaryScale (1.0);
    const auto first = loadImageResource ("knob_bass");
    const auto second = loadImageResource ("knob_bass");
    displays.setPrimaryScale (2.0);
    const auto dense = loadImageResource ("knob_bass");

    ASSERT_TRUE (first.isValid());
    // Comparing the pixel-data pointers shows that the two lookups share one decoded buffer, not
    // only equal pixels.
    EXPECT_EQ (first.getPixelData(), second.getPixelData());
    EXPECT_EQ (first, second);
    EXPECT_NE (first.getPixelData(), dense.getPixelData());
}

//==================================================================================================
// The table's contents

TEST (EmbeddedArt, EveryNamedImageComesInBothDensitiesAtItsSize)
{
    // For each name, the image from the lookup is checked against the header of the table entry
    // behind it. That entry's identifier is the name plus "_png" at 1x or plus "2x_png" at 2x.
    for (const auto& img : lookupImages)
    {
        for (int density : { 1, 2 })
        {
            ScopedDisplays displays;
            displays.setPrimaryScale (double (density));
            const auto image = loadImageResource (img.name);
            const auto header = readPngHeader (resource (std::string (img.name) + (density == 1 ? "_png" : "2x_png")));

            // The size grows with density. For example, knob_makeup_back at 64 x 66 must come back
            // as 128 x 132 at 2x.
            EXPECT_EQ (image.getWidth(), img.width * density) << img.name << " at " << density << "x";
            EXPECT_EQ (image.getHeight(), img.height * density) << img.name << " at " << density << "x";
            EXPECT_EQ (header.bitDepth, 8) << img.name << " at " << density << "x";
            // In a PNG header, colour type 6 with bit depth 8 means eight-bit RGBA.
            EXPECT_EQ (header.colourType, 6) << img.name << " at " << density << "x is not RGBA";
        }
    }
}

TEST (EmbeddedArt, DirectlyTakenImagesHaveTheirSizes)
{
    for (const auto& img : directImages)
    {
        // These entries are not reached through loadImageResource. They are decoded straight from
        // the table, as the editor takes them by identifier.
        const auto r = resource (img.name);
        ASSERT_NE (r.data, nullptr) << img.name;
        const auto image = juce::ImageCache::getFromMemory (r.data, r.size);
        const auto header = readPngHeader (r);
        EXPECT_EQ (image.getWidth(), img.width) << img.name;
        EXPECT_EQ (image.getHeight(), img.height) << img.name;
        EXPECT_EQ (header.bitDepth, 8) << img.name;
        EXPECT_EQ (header.colourType, 6) << img.name;
    }
}

TEST (EmbeddedArt, LedDotsHaveTheirColoursAndShapeAtEveryDensity)
{
    struct Led { const char* name; juce::uint32 rgb; };
    const Led leds[] = { { "meter_led_green", 0x69b01c }, { "meter_led_yellow", 0xfff01c },
                         { "meter_led_red", 0xd0021b }, { "meter_led_off", 0x808080 } };

    for (const auto& led : leds)
    {
        for (int density : { 1, 2, 3 })
        {
            // Builds the identifier for each density. For meter_led_red this gives
            // "meter_led_red_png", then "meter_led_red2x_png", then "meter_led_red3x_png".
            const auto r = resource (std::string (led.name) + (density == 1 ? "_png" : std::to_string (density) + "x_png"));
            ASSERT_NE (r.data, nullptr) << led.name << " at " << density << "x";
            const auto image = juce::ImageCache::getFromMemory (r.data, r.size);
            // Stops this density at once if the width is wrong, since the shape loop below assumes
            // four cells of density pixels each.
            ASSERT_EQ (image.getWidth(), 4 * density);

            for (int y = 0; y < image.getHeight(); ++y)
                for (int x = 0; x < image.getWidth(); ++x)
                {
                    // Dividing by density maps each pixel onto the 4 x 4 design grid, where cells
                    // 0 and 3 form the rim. At 3x, x = 8 falls in cell 2, which is inside.
                    const bool edgeX = x / density == 0 || x / density == 3, edgeY = y / density == 0 || y / density == 3;
                    // Rim corners are clear, the rest of the rim has alpha 91, and the inside is
                    // opaque. At 1x, (0, 1) lies only on the left rim, so it expects 91.
                    const int alpha = edgeX && edgeY ? 0 : (edgeX || edgeY ? 91 : 255);
                    const auto pixel = image.getPixelAt (x, y);
                    const auto where = std::string (led.name) + " " + std::to_string (density) + "x at "
                                       + std::to_string (x) + "," + std::to_string (y);
                    ASSERT_EQ (pixel.getAlpha(), alpha) << where;
                    // A clear pixel has no colour to compare.
                    if (alpha == 0)
                        continue;

                    // Decoding premultiplies, so the half-transparent ring reads back within
                    // rounding of the stored colour; the opaque core reads back exactly.
                    const int tolerance = alpha == 255 ? 0 : 3;
                    // The table colour given as RGB, made opaque so it can be compared channel by
                    // channel with the decoded pixel.
                    const auto expected = juce::Colour (0xff000000 | led.rgb);
                    EXPECT_NEAR (pixel.getRed(), expected.getRed(), tolerance) << where;
                    EXPECT_NEAR (pixel.getGreen(), expected.getGreen(), tolerance) << where;
                    EXPECT_NEAR (pixel.getBlue(), expected.getBlue(), tolerance) << where;
                }
        }
    }
}

TEST (EmbeddedArt, ZoomButtonIsAGlyphOnADiscOfItsOpacity)
{
    struct Case { const char* name; int discAlpha; };
    // The two states differ only in the disc's opacity: 128 when normal and 51 when pressed.
    const Case cases[] = { { "zoom_normal_png", 128 }, { "zoom_pressed_png", 51 } };
    const auto glyph = juce::Colour (0xff252f38);

    for (const auto& c : cases)
    {
        const auto r = resource (c.name);
        ASSERT_NE (r.data, nullptr) << c.name;
        const auto image = juce::ImageCache::getFromMemory (r.data, r.size);

        // Disc beside the glyph; both triangles of the glyph; the diagonal gap between them.
        for (auto [x, y] : { std::pair { 16, 4 }, std::pair { 4, 16 }, std::pair { 15, 16 }, std::pair { 16, 15 } })
        {
            const auto p = image.getPixelAt (x, y);
            // Disc pixels may come back within 2 of the expected alpha.
            EXPECT_NEAR (p.getAlpha(), c.discAlpha, 2) << c.name << " disc at " << x << "," << y;
            // Requires the red channel to read at least 250 on the disc.
            EXPECT_GE (p.getRed(), 250) << c.name << " disc at " << x << "," << y;
        }
        // These four points lie inside the glyph, which must be fully opaque in exactly the glyph
        // colour.
        for (auto [x, y] : { std::pair { 9, 9 }, std::pair { 22, 22 }, std::pair { 8, 20 }, std::pair { 23, 11 } })
            EXPECT_EQ (image.getPixelAt (x, y), glyph) << c.name << " glyph at " << x << "," << y;
        // This pixel must match the disc alpha exactly, with no tolerance.
        EXPECT_EQ (image.getPixelAt (7, 12).getAlpha(), c.discAlpha) << c.name << " left of the glyph";
    }
}

TEST (EmbeddedArt, FontsAreOverpassOfTheirWeights)
{
    struct Case { const char* what; const char* data; int size; const char* style; };
    const Case cases[] = {
        { "table SemiBold", BinaryData::Overpass_600SemiBold_ttf, BinaryData::Overpass_600SemiBold_ttfSize, "SemiBold" },
        { "Regular", ExtraData::Overpass_400Regular_ttf, ExtraData::Overpass_400Regular_ttfSize, "Regular" },
    };

    for (const auto& c : cases)
    {
        // Builds a typeface from the raw font bytes to read the family and style stored in each
        // file.
        const auto typeface = juce::Typeface::createSystemTypefaceFor (c.data, static_cast<size_t> (c.size));
        ASSERT_NE (typeface, nullptr) << c.what;
        EXPECT_EQ (typeface->getName(), "Overpass") << c.what;
        EXPECT_EQ (typeface->getStyle(), c.style) << c.what;
    }

    // Receives the size from both lookups. Only the returned pointers are compared.
    int size = 0;
    EXPECT_EQ (BinaryData::getNamedResource ("Overpass_600SemiBold_ttf", size), BinaryData::Overpass_600SemiBold_ttf);
    // The Regular weight ships in ExtraData, so looking it up by name in BinaryData must find
    // nothing.
    EXPECT_EQ (BinaryData::getNamedResource ("Overpass_400Regular_ttf", size), nullptr) << "Regular must stay out of the name table";
}

//==================================================================================================
// Shared fonts

TEST (SharedFonts, LiveFromTheFirstEditorToTheLast)
{
    // The holder must be empty at the start. Each later count in this test relies on that.
    ASSERT_EQ (SharedFonts::get(), nullptr);
    ASSERT_EQ (SharedFonts::users(), 0);

    // The first acquire builds the record, and the user count becomes 1.
    auto* first = SharedFonts::acquire();
    ASSERT_NE (first, nullptr);
    // Keeps the raw typeface pointer so that later steps can check the record's fonts were not
    // rebuilt.
    const auto* readoutFace = first->readoutFont.getTypefacePtr().get();
    EXPECT_EQ (first->readoutFont.getTypefaceName(), "Overpass");
    EXPECT_EQ (first->readoutFont.getTypefaceStyle(), "SemiBold");
    EXPECT_FLOAT_EQ (first->labelFont.getHeight(), 14.0f);
    // The three fonts must not share one typeface object.
    EXPECT_NE (readoutFace, first->spareFont.getTypefacePtr().get()) << "each font has a typeface of its own";
    EXPECT_NE (readoutFace, first->labelFont.getTypefacePtr().get()) << "each font has a typeface of its own";

    // A second editor shares the record; its own new fonts are dropped.
    EXPECT_EQ (SharedFonts::acquire(), first);
    // The second acquire only increases the count and hands back the same record.
    EXPECT_EQ (SharedFonts::users(), 2);
    EXPECT_EQ (first->readoutFont.getTypefacePtr().get(), readoutFace);

    // Closing the first leaves the second's fonts intact.
    first->readoutFont.setHeight (12.0f);
    // Releasing one of two users drops the count to 1 and keeps the record.
    SharedFonts::release();
    EXPECT_EQ (SharedFonts::users(), 1);
    ASSERT_EQ (SharedFonts::get(), first);
    EXPECT_EQ (first->readoutFont.getTypefacePtr().get(), readoutFace);
    // A positive string width shows that the font can still measure text after the other user
    // released it.
    EXPECT_GT (first->readoutFont.getStringWidthFloat ("SQUEEZE"), 0.0f);

    // Closing the last empties the holder; a further release changes nothing.
    SharedFonts::release();
    EXPECT_EQ (SharedFonts::get(), nullptr);
    EXPECT_EQ (SharedFonts::users(), 0);
    // Releasing at a count of 0 must leave it at 0, not negative.
    SharedFonts::release();
    EXPECT_EQ (SharedFonts::users(), 0);

    // A third editor builds a new record.
    auto* third = SharedFonts::acquire();
    ASSERT_NE (third, nullptr);
    EXPECT_EQ (SharedFonts::get(), third);
    EXPECT_EQ (SharedFonts::users(), 1);
    EXPECT_EQ (third->labelFont.getTypefaceName(), "Overpass");
    // Height 14, not the 12 set on the old record, which shows that this is a new record.
    EXPECT_FLOAT_EQ (third->readoutFont.getHeight(), 14.0f);
    SharedFonts::release();
    EXPECT_EQ (SharedFonts::get(), nullptr);
}

//==================================================================================================
// Snapshots: every image of the table on one sheet, and the panel assembled from its parts at
// both densities, written as PNG for a person to look at.

namespace
{
    // Returns an empty Image when the identifier is not in the table, instead of handing a null
    // pointer to the cache.
    juce::Image decoded (const char* identifier)
    {
        const auto r = resource (identifier);
        return r.data != nullptr ? juce::ImageCache::getFromMemory (r.data, r.size) : juce::Image();
    }

    juce::Image contactSheet()
    {
        // Cells are 340 wide and 248 high: a 230-pixel area for the image plus an 18-pixel
        // caption.
        constexpr int columns = 6, cellWidth = 340, imageArea = 230, captionHeight = 18;
        juce::StringArray pngs;
        // Collects every PNG identifier except the two main backgrounds, which are drawn full size
        // under the grid.
        for (int i = 0; i < BinaryData::namedResourceListSize; ++i)
            if (juce::String (BinaryData::namedResourceList[i]).endsWith ("_png")
                && ! juce::String (BinaryData::namedResourceList[i]).startsWith ("main"))
                pngs.add (BinaryData::namedResourceList[i]);
        // Case-sensitive alphabetical order, so the sheet lays out the same way on every run.
        pngs.sort (false);

        const auto normal = decoded ("main_png"), dense = decoded ("main2x_png");
        // Rounds the row count up. For example, 50 images give (50 + 5) / 6 = 9 rows and a grid
        // height of 9 × 248 = 2232.
        const int rows = (pngs.size() + columns - 1) / columns, gridHeight = rows * (imageArea + captionHeight);
        // Wide enough for six cells (2040) or the double-density background, whichever is wider.
        // The extra 20 holds the 10-pixel gap above each background.
        juce::Image sheet (juce::Image::ARGB, juce::jmax (columns * cellWidth, dense.getWidth()),
                           gridHeight + normal.getHeight() + dense.getHeight() + 20, true);
        juce::Graphics g (sheet);
        g.fillAll (juce::Colour (0xff2b2f34));

        for (int i = 0; i < pngs.size(); ++i)
        {
            const auto image = decoded (pngs[i].toRawUTF8());
            // Image i goes in column i % 6 and row i / 6. For example, i = 7 lands at (340, 248).
            juce::Rectangle<int> cell ((i % columns) * cellWidth, (i / columns) * (imageArea + captionHeight), cellWidth, imageArea + captionHeight);
            g.setColour (juce::Colour (0xff3a3f45));
            g.drawRect (cell);
            // Small art is enlarged by whole pixels so every pixel stays visible.
            const int zoom = juce::jmax (1, juce::jmin (8, (imageArea - 20) / juce::jmax (1, juce::jmax (image.getWidth(), image.getHeight()))));
            // Low quality keeps each enlarged pixel a hard square block, with no blur.
            g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
            // Centres the zoomed image in the part of the cell above the caption.
            g.drawImage (image, juce::Rectangle<int> (image.getWidth() * zoom, image.getHeight() * zoom)
                                    .withCentre (cell.withTrimmedBottom (captionHeight).getCentre()).toFloat(),
                         juce::RectanglePlacement::stretchToFit);
            g.setColour (juce::Colours::white);
            g.setFont (13.0f);
            // The caption shows the zoom only when it is above 1, as in "knob_bass_png 36x36
            // (x5)".
            g.drawText (pngs[i] + " " + juce::String (image.getWidth()) + "x" + juce::String (image.getHeight())
                            + (zoom > 1 ? " (x" + juce::String (zoom) + ")" : ""),
                        cell.removeFromBottom (captionHeight), juce::Justification::centred);
        }

        // The two backgrounds go under the grid, each 10 pixels below what comes before it.
        g.drawImageAt (normal, 0, gridHeight + 10);
        g.drawImageAt (dense, 0, gridHeight + normal.getHeight() + 20);
        return sheet;
    }

    // The background with every widget's art at its place in the layout, knobs at value 0.5
    // and the meters lit up to about -5 dB, as the editor would show them.
    juce::Image assembledPanel (double scale)
    {
        namespace L = EditorLayout;
        // Sets the display scale so that loadImageResource picks the art of that density. The real
        // displays come back when the function returns.
        ScopedDisplays displays;
        displays.setPrimaryScale (scale);
        const float s = static_cast<float> (scale);

        // The panel is sized in device pixels, 2048 wide at 2x for a 1024 design. The transform
        // below lets every box stay in design units.
        juce::Image panel (juce::Image::ARGB, juce::roundToInt (L::designWidth * s), juce::roundToInt (L::designHeight * s), true);
        juce::Graphics g (panel);
        g.addTransform (juce::AffineTransform::scale (s));
        // Stretches each image into its layout box. Under the 2x transform, double-density art
        // fills the box pixel for pixel.
        auto place = [&g] (const juce::Image& image, const L::Box& box)
        {
            g.drawImage (image, juce::Rectangle<int> (box.x, box.y, box.width, box.height).toFloat(), juce::RectanglePlacement::stretchToFit);
        };

        g.fillAll (juce::Colour (0xff383d42));
        // The background is drawn first. The makeup knob's back comes before its front, so the
        // front lies on top.
        place (loadImageResource ("main"), { 0, 0, L::designWidth, L::designHeight });
        place (loadImageResource ("knob_makeup_back"), L::makeupBack);

        struct Part { const char* image; L::Box box; };
        // Each widget's art at its layout box. "ds_2" serves two switches.
        const Part parts[] = {
            { "knob_bass", L::bassKnob }, { "knob_mid", L::midKnob }, { "knob_treble", L::trebleKnob },
            { "knob_mix", L::mixKnob }, { "knob_makeup_front", L::makeupKnob },
            { "ds_2", L::lookaheadSwitch }, { "ds_1", L::maximizeSwitch }, { "ds_2", L::brickwallSwitch },
            { "ms_1", L::attackSwitch }, { "ms_2", L::ratioSwitch }, { "ms_3", L::releaseSwitch },
            { "btn_bypass", L::bypassSwitch },
        };
        for (const auto& p : parts)
            place (loadImageResource (p.image), p.box);

        // Zoom art is not among the lookup names, so it is taken from the table by identifier, in
        // the 2x version above scale 1.
        place (decoded (scale > 1.0 ? "zoom_normal2x_png" : "zoom_normal_png"), L::zoomButton);
        // A 26 x 26 box placed 2 pixels left of x and 2 pixels above the reveal button's top.
        const auto arrowBox = [] (int x) { return L::Box { x - 2, L::revealButton.y - 2, 26, 26 }; };
        place (decoded ("preset_previous_png"), arrowBox (L::revealButton.x));
        // The next arrow sits where a square of the button's height meets the button's right end.
        place (decoded ("preset_next_disabled_png"), arrowBox (L::revealButton.right() - L::revealButton.height));

        const auto off = loadImageResource ("meter_led_off");
        for (const auto& meter : { L::inputMeterL, L::inputMeterR, L::outputMeterL, L::outputMeterR })
        {
            // Spaces the LEDs so that the first sits at the meter's bottom and the last reaches
            // its top. For example, a height of 100, a size of 4 and 25 LEDs give a step of 4.
            const float step = (float (meter.height) - L::meterLedSize) / float (L::meterLedCount - 1);
            for (int i = 0; i < L::meterLedCount; ++i)
            {
                // Maps the LED's index to a level with a square-root curve. Index 0 gives −100 dB,
                // and a fraction i / count of 0.81 gives 0.9 × 105 − 100 = −5.5 dB.
                const float ledDb = std::sqrt (float (i) / float (L::meterLedCount)) * 105.0f - 100.0f;
                // The colour band: above −3 dB is red, above −13 dB yellow, and the rest green.
                // For example, −10 dB is yellow and −20 dB is green.
                const char* lit = ledDb > -3.0f ? "meter_led_red" : ledDb > -13.0f ? "meter_led_yellow" : "meter_led_green";
                // Only LEDs whose level is under −7 dB take their colour. A −5.5 dB LED is drawn
                // with the off image, even though it lies in the yellow band.
                g.drawImage (ledDb < -7.0f ? loadImageResource (lit) : off,
                             { float (meter.x), float (meter.y) + float (meter.height) - float (i) * step - L::meterLedSize,
                               L::meterLedSize, L::meterLedSize },
                             juce::RectanglePlacement::stretchToFit);
            }
        }
        return panel;
    }
}

// Makes no pixel checks. It only asks that each of the three sheets be written, so that a person
// can look at them.
TEST (ArtSnapshots, ContactSheetAndAssembledPanel)
{
    EXPECT_TRUE (writeSnapshot (contactSheet(), "art-contact-sheet.png"));
    EXPECT_TRUE (writeSnapshot (assembledPanel (1.0), "art-panel-1x.png"));
    EXPECT_TRUE (writeSnapshot (assembledPanel (2.0), "art-panel-2x.png"));
}

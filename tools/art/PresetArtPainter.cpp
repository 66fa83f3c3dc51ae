/*
 * Produces the preset browser's art and the images used to review it. makePresetArtSet builds one
 * PresetArtImage per piece of art, each holding a function that renders only when called. One
 * shared PresetPainter paints the button, caption and trash images with JUCE vector drawing,
 * scaled from drawn to file pixels. The nine frame pieces are cut from a single panel computed
 * pixel by pixel in straight alpha, and the set is then reordered to follow PresetArtTable::all.
 * writePresetArtSheets works from the other end: it reads the written files back through JUCE's
 * decoder and draws a contact sheet and browser mockups from them.
 */
#include "PresetArtPainter.h"

#include "ArtPainter.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

using juce::Colour;
using juce::Graphics;
using juce::Path;
using juce::Rectangle;
namespace T = PresetArtTable;

namespace
{
    //==============================================================================================
    // Colours and geometry of the browser, in drawn pixels (half the file pixels).
    namespace Look
    {
        // What the art is drawn over: set by the browser's own paint code.
        constexpr juce::uint32 body = T::bodyColour, headerBand = 0xff141414, well = 0xff2b2b2b;
        constexpr juce::uint32 selectedRow = 0xff555555, dialogueBox = 0xff333333;

        // Frame: a 3-pixel rounded corner, so the header band's 2-pixel corners one pixel inside
        // follow the rim exactly; a 1-pixel lighter rim; a shadow that drops a little and has
        // faded out completely at the shadow margin.
        constexpr float panelCorner = 3.0f, rimWidth = 1.0f;
        constexpr juce::uint32 rim = 0xff404040;
        // shadowAlpha is the shadow's opacity where the dropped panel shape covers the pixel;
        // wholeFrame fades it to zero with a squared falloff.
        constexpr float shadowAlpha = 0.6f, shadowDrop = 1.0f;

        // Captions: light grey capitals, slightly spaced, as the editor's printed labels.
        constexpr juce::uint32 caption = 0xffb4b4b4;
        constexpr float captionTracking = 0.1f, captionMaxCap = 6.0f;

        // Header buttons: a translucent plate, a coloured icon, a light word.
        constexpr float plateCorner = 4.0f, iconSize = 10.0f, iconGap = 4.5f, headerMaxCap = 7.0f;
        constexpr juce::uint32 word = 0xffe6e6e6, wordPressed = 0xffa8a8a8, wordDisabled = 0xff5c5c5c;
        constexpr juce::uint32 plusGreen = 0xff52c463, tickGreen = 0xff52c463, loadBlue = 0xff4c9dff, exportRed = 0xffeb5a4e;

        // Dialogue buttons: solid coloured plates.
        constexpr juce::uint32 plateRed = 0xffc23b30, plateGreen = 0xff2f9a4c, plateYellow = 0xffdcae24;
        constexpr float dialogueMaxCap = 7.0f;

        // Row trash can.
        constexpr juce::uint32 trashDark = 0xff9c3030, trashBright = 0xffff4a3d;
    }

    // Button states; each painter picks its fill, edge, icon and word colours from the state.
    enum class State { normal, pressed, disabled };

    // Pressed tints keep the same hue at 62 % brightness.
    Colour darker (juce::uint32 c) { return Colour (c).withMultipliedBrightness (0.62f); }

    //==============================================================================================
    // Words as outlines, placed by their ink so that every word sits on the same cap height
    // whatever the font's ascent and descent metrics say.
    class Words
    {
    public:
        explicit Words (juce::Typeface::Ptr t) : typeface (std::move (t)) {}

        // Lays s out at the origin and returns its glyph outlines. Tracking is an extra kerning
        // factor, so the spacing grows with fontHeight.
        Path outline (const juce::String& s, float fontHeight, float tracking) const
        {
            juce::GlyphArrangement glyphs;
            glyphs.addLineOfText (juce::Font (typeface).withHeight (fontHeight).withExtraKerningFactor (tracking), s, 0.0f, 0.0f);
            Path p;
            glyphs.createPath (p);
            return p; // baseline at y 0
        }

        // Ink height of a capital H, used as the cap height. inkWidth likewise measures the
        // outline and not the advance, so side bearings do not count.
        float capHeight (float fontHeight) const { return outline ("H", fontHeight, 0.0f).getBounds().getHeight(); }
        float inkWidth (const juce::String& s, float fontHeight, float tracking) const { return outline (s, fontHeight, tracking).getBounds().getWidth(); }

        // The largest font height whose capitals are at most maxCap high and whose every word
        // fits its width, so that a family of images shares one size.
        float fit (const std::vector<std::pair<juce::String, float>>& wordsAndWidths, float maxCap, float tracking) const
        {
            // Outlines scale linearly with font height, so measuring at height 1 gives ratios. If
            // an H is 0.7 high at height 1, a maxCap of 6 allows height 6 / 0.7, about 8.6. A word
            // 20 wide at height 1 in a width of 100 allows 5. The smallest bound wins.
            float height = maxCap / capHeight (1.0f);
            for (const auto& [s, width] : wordsAndWidths)
                height = std::min (height, width / inkWidth (s, 1.0f, tracking));
            return height;
        }

        // Draws s with its ink's left edge at x (or centred on x) and its baseline such that the
        // capitals are centred on centreY.
        void draw (Graphics& g, const juce::String& s, float fontHeight, float tracking, float x, bool centredOnX,
                   float centreY, Colour colour) const
        {
            auto p = outline (s, fontHeight, tracking);
            const auto ink = p.getBounds();
            // The ink's own offset from x is removed, so the visible left edge lands exactly at
            // left.
            const float left = centredOnX ? x - ink.getWidth() * 0.5f : x;
            // The outline's baseline is at y 0 and its capitals rise capHeight above it, so
            // putting the baseline half a cap height below centreY centres the capitals.
            p.applyTransform (juce::AffineTransform::translation (left - ink.getX(), centreY + capHeight (fontHeight) * 0.5f));
            g.setColour (colour);
            g.fillPath (p);
        }

    private:
        juce::Typeface::Ptr typeface;
    };

    //==============================================================================================
    // Icons in a square of Look::iconSize with its top left at the origin.
    enum class Icon { plus, tick, load, exportOut };

    void icon (Graphics& g, Icon kind, Colour colour)
    {
        // Coordinates are in drawn pixels inside the icon square; the caller translates the origin
        // to where the icon goes.
        const float s = Look::iconSize;
        const juce::PathStrokeType stroke (1.9f, juce::PathStrokeType::mitered, juce::PathStrokeType::rounded);
        g.setColour (colour);
        Path p;

        switch (kind)
        {
            case Icon::plus:
                p.startNewSubPath (s * 0.5f, 0.8f);
                p.lineTo (s * 0.5f, s - 0.8f);
                p.startNewSubPath (0.8f, s * 0.5f);
                p.lineTo (s - 0.8f, s * 0.5f);
                // The plus and the tick use a heavier 2.2 stroke; only the arrows use the shared
                // stroke.
                g.strokePath (p, juce::PathStrokeType (2.2f, juce::PathStrokeType::mitered, juce::PathStrokeType::rounded));
                break;

            case Icon::tick:
                p.startNewSubPath (1.0f, s * 0.55f);
                p.lineTo (s * 0.4f, s - 1.6f);
                p.lineTo (s - 0.8f, 1.6f);
                g.strokePath (p, juce::PathStrokeType (2.2f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
                break;

            case Icon::load:
            case Icon::exportOut:
            {
                // An open tray with an arrow going into it (down) or out of it (up).
                Path tray;
                tray.startNewSubPath (1.0f, s * 0.45f);
                tray.lineTo (1.0f, s - 1.0f);
                tray.lineTo (s - 1.0f, s - 1.0f);
                tray.lineTo (s - 1.0f, s * 0.45f);
                g.strokePath (tray, juce::PathStrokeType (1.5f, juce::PathStrokeType::mitered, juce::PathStrokeType::rounded));

                const bool down = kind == Icon::load;
                // For load, the arrow runs from near the top down to tip; for export it is
                // reversed. head turns the barbs back along the shaft: up for a downward arrow,
                // down for an upward one.
                const float tip = down ? s * 0.68f : 0.3f, tail = down ? 0.3f : s * 0.68f;
                const float head = down ? -3.0f : 3.0f;
                p.startNewSubPath (s * 0.5f, tail);
                p.lineTo (s * 0.5f, tip);
                p.startNewSubPath (s * 0.5f - 2.8f, tip + head);
                p.lineTo (s * 0.5f, tip);
                p.lineTo (s * 0.5f + 2.8f, tip + head);
                g.strokePath (p, stroke);
                break;
            }
        }
    }

    //==============================================================================================
    class PresetPainter
    {
    public:
        // Fits one font height per family of images at construction, so all captions, all header
        // buttons and all dialogue buttons each share a size, however long their words.
        explicit PresetPainter (juce::Typeface::Ptr typeface)
            : words (std::move (typeface))
        {
            // Captions are drawn from x 0.5, so each width allows one drawn pixel less than its
            // entry.
            captionHeight = words.fit ({ { "CATEGORY", T::captionCategory.drawnWidth() - 1.0f },
                                         { "PRESET", T::captionPreset.drawnWidth() - 1.0f },
                                         { "PRESET NAME", T::captionPresetName.drawnWidth() - 1.0f } },
                                       Look::captionMaxCap, Look::captionTracking);

            // Room left for a header button's word: the plate width less 5 on each side, the icon
            // and the gap after it.
            const auto textRoom = [] (const T::Entry& e) { return e.drawnWidth() - 2.0f * 5.0f - Look::iconSize - Look::iconGap; };
            headerHeight = words.fit ({ { "Save as...", textRoom (T::saveAs) }, { "Save", textRoom (T::save) },
                                        { "Load...", textRoom (T::load) }, { "Export...", textRoom (T::exportButton) } },
                                      Look::headerMaxCap, 0.0f);

            // Dialogue buttons have no icon, so only the 5-pixel side padding is taken off.
            const auto plateRoom = [] (const T::Entry& e) { return e.drawnWidth() - 2.0f * 5.0f; };
            dialogueHeight = words.fit ({ { "Cancel", plateRoom (T::cancel) }, { "Save", plateRoom (T::confirmSave) },
                                          { "Overwrite", plateRoom (T::overwrite) }, { "Delete", plateRoom (T::deleteButton) } },
                                        Look::dialogueMaxCap, 0.0f);
        }

        void caption (Graphics& g, const T::Entry& e, const juce::String& s) const
        {
            // Left-aligned: the browser puts a caption's left edge on its list well's.
            words.draw (g, s, captionHeight, Look::captionTracking, 0.5f, false, e.drawnHeight() * 0.5f, Colour (Look::caption));
        }

        void headerButton (Graphics& g, const T::Entry& e, Icon kind, juce::uint32 iconColour, const juce::String& s, State state) const
        {
            // Inset by half a pixel so that the 0.5-wide edge stroke, drawn a further 0.25 in,
            // stays inside the image.
            const auto plate = Rectangle<float> (e.drawnWidth(), e.drawnHeight()).reduced (0.5f);
            // Fills and edges are translucent white, or translucent black when pressed, so the
            // header band shows through.
            const Colour fill = state == State::pressed ? Colour (0x40000000) : Colour (state == State::disabled ? 0x0cffffff : 0x14ffffff);
            const Colour edge = state == State::pressed ? Colour (0x14ffffff) : Colour (state == State::disabled ? 0x10ffffff : 0x24ffffff);
            g.setColour (fill);
            g.fillRoundedRectangle (plate, Look::plateCorner);
            g.setColour (edge);
            g.drawRoundedRectangle (plate.reduced (0.25f), Look::plateCorner, 0.5f);
            if (state == State::normal)
            {
                // A faint light along the top edge, as on the editor's raised parts.
                g.setColour (Colour (0x12ffffff));
                // A 0.5-high strip along the top edge, stopping a corner radius short of each side
                // so it stays off the rounded corners.
                g.fillRect (plate.reduced (Look::plateCorner, 0.0f).withTop (plate.getY() + 0.5f).withHeight (0.5f));
            }

            const float textWidth = words.inkWidth (s, headerHeight, 0.0f);
            const float groupWidth = Look::iconSize + Look::iconGap + textWidth;
            // Centres icon and word as one group and snaps its left edge to half a drawn pixel: a
            // space of 10.3 gives round (20.6) * 0.5 = 10.5.
            const float left = std::round ((e.drawnWidth() - groupWidth) * 0.5f * 2.0f) * 0.5f;
            const float centreY = e.drawnHeight() * 0.5f;

            const Colour iconTint = state == State::normal ? Colour (iconColour)
                                  : state == State::pressed ? darker (iconColour)
                                                            : Colour (Look::wordDisabled);
            // restoreState undoes the translation, so the word is placed in the button's own
            // coordinates.
            g.saveState();
            g.addTransform (juce::AffineTransform::translation (left, centreY - Look::iconSize * 0.5f));
            icon (g, kind, iconTint);
            g.restoreState();

            const juce::uint32 wordColour = state == State::normal ? Look::word : state == State::pressed ? Look::wordPressed : Look::wordDisabled;
            // The word starts after the icon and the gap, on the icon's vertical centre.
            words.draw (g, s, headerHeight, 0.0f, left + Look::iconSize + Look::iconGap, false, centreY, Colour (wordColour));
        }

        void dialogueButton (Graphics& g, const T::Entry& e, juce::uint32 plateColour, const juce::String& s, State state) const
        {
            const auto plate = Rectangle<float> (e.drawnWidth(), e.drawnHeight()).reduced (0.5f);
            Colour base (plateColour);
            if (state == State::pressed)
                base = darker (plateColour);
            // Disabled plates lose most of their saturation and are darkened and made partly
            // transparent.
            if (state == State::disabled)
                base = base.withSaturation (base.getSaturation() * 0.35f).withMultipliedBrightness (0.55f).withAlpha (0.55f);

            // A dark copy half a pixel lower serves as a small drop shadow under the plate.
            g.setColour (Colour (0x50000000));
            g.fillRoundedRectangle (plate.translated (0.0f, 0.5f), Look::plateCorner);
            // A vertical gradient from a brighter top down to the base colour; pressed plates get
            // less of the lift.
            g.setGradientFill (juce::ColourGradient::vertical (base.brighter (state == State::pressed ? 0.05f : 0.18f), plate.getY(),
                                                               base, plate.getBottom()));
            g.fillRoundedRectangle (plate, Look::plateCorner);
            // The edge keeps the base's alpha, so a disabled plate's outline is as faint as its
            // fill.
            g.setColour (base.darker (0.5f).withAlpha (base.getFloatAlpha()));
            g.drawRoundedRectangle (plate.reduced (0.25f), Look::plateCorner, 0.5f);
            if (state == State::normal)
            {
                g.setColour (Colour (0x30ffffff));
                g.fillRect (plate.reduced (Look::plateCorner, 0.0f).withTop (plate.getY() + 0.5f).withHeight (0.5f));
            }

            // Dark words on yellow, light words on red and green.
            const bool light = plateColour != Look::plateYellow;
            // The choice is keyed on the plate colour passed in, so only plateYellow gets the dark
            // ink.
            Colour ink = light ? Colour (0xffffffff) : Colour (0xff262000);
            if (state == State::pressed)
                ink = light ? Colour (0xffd8d8d8) : Colour (0xff1a1600);
            if (state == State::disabled)
                ink = Colour (0x80ffffff);
            // Dialogue words are centred horizontally on the plate.
            words.draw (g, s, dialogueHeight, 0.0f, e.drawnWidth() * 0.5f, true, e.drawnHeight() * 0.5f, ink);
        }

        // Static, as it needs no fitted font heights; all coordinates are fixed drawn pixels.
        static void trashCan (Graphics& g, Colour colour)
        {
            // Lid with its handle, then a tapered can with three slots cut through it.
            g.setColour (colour);
            g.fillRoundedRectangle (3.0f, 3.9f, 12.0f, 1.8f, 0.6f);
            Path handle;
            handle.addRoundedRectangle (6.9f, 2.1f, 4.2f, 2.2f, 0.7f);
            g.strokePath (handle, juce::PathStrokeType (1.2f));

            Path can;
            can.startNewSubPath (4.2f, 6.6f);
            can.lineTo (13.8f, 6.6f);
            can.lineTo (12.9f, 15.6f);
            can.quadraticTo (12.8f, 16.2f, 12.2f, 16.2f);
            can.lineTo (5.8f, 16.2f);
            can.quadraticTo (5.2f, 16.2f, 5.1f, 15.6f);
            can.closeSubPath();
            for (float x : { 6.6f, 8.4f, 10.2f })
                can.addRoundedRectangle (x, 8.3f, 1.2f, 6.1f, 0.6f);
            // Even-odd filling turns the three slot rectangles inside the can outline into holes.
            can.setUsingNonZeroWinding (false);
            g.fillPath (can);
        }

    private:
        Words words;
        // Set once by the constructor and only read by the drawing methods.
        float captionHeight = 0.0f, headerHeight = 0.0f, dialogueHeight = 0.0f;
    };

    //==============================================================================================
    // The frame: one panel painted whole, in straight alpha from distances to its outline, then
    // cut into nine pieces. The pieces come from one image, so they meet without a seam, and the
    // middle third of each edge is constant along the edge, so stretching it changes nothing.
    constexpr int framePiece = 32;                    // file pixels of each piece
    // A 3 by 3 grid of pieces: 96 file pixels, or 48 drawn pixels, across.
    constexpr int frameWhole = 3 * framePiece;        // the whole panel that is cut up
    constexpr float frameScale = 2.0f;                // file pixels per drawn pixel

    // Signed distance from p to a rounded rectangle (negative inside), all in drawn pixels.
    float roundedBoxDistance (float px, float py, Rectangle<float> box, float corner)
    {
        // Distance from the box centre past the straight part of each side; a positive component
        // lies outside the box on that axis.
        const float qx = std::abs (px - box.getCentreX()) - (box.getWidth() * 0.5f - corner);
        const float qy = std::abs (py - box.getCentreY()) - (box.getHeight() * 0.5f - corner);
        const float outside = std::hypot (std::max (qx, 0.0f), std::max (qy, 0.0f));
        // Outside the box, only the positive parts count and give the distance to the rounded
        // corner. Inside, the larger negative component gives the distance to the nearest side.
        // Subtracting corner rounds the shape.
        return outside + std::min (std::max (qx, qy), 0.0f) - corner;
    }

    StraightRgba wholeFrame()
    {
        // The panel is 48 drawn pixels square, inset by the shadow margin on every side; inner is
        // the body area inside the 1-pixel rim.
        const float drawn = float (frameWhole) / frameScale;
        const float margin = float (T::shadowMargin);
        const auto panel = Rectangle<float> (margin, margin, drawn - 2.0f * margin, drawn - 2.0f * margin);
        const auto inner = panel.reduced (Look::rimWidth);
        const auto shadowShape = panel.translated (0.0f, Look::shadowDrop);
        const float shadowReach = margin - Look::shadowDrop; // gone before the edge of the file
        const Colour rim (Look::rim), body (Look::body);

        StraightRgba out (frameWhole, frameWhole);
        for (int y = 0; y < frameWhole; ++y)
            for (int x = 0; x < frameWhole; ++x)
            {
                // Samples at pixel centres, converted to drawn pixels.
                const float px = (float (x) + 0.5f) / frameScale, py = (float (y) + 0.5f) / frameScale;
                const auto coverage = [&] (Rectangle<float> r, float corner)
                {
                    // Distance times frameScale is in file pixels, so a pixel centre on the
                    // outline is half covered and coverage ramps from 0 to 1 across one file
                    // pixel.
                    return juce::jlimit (0.0f, 1.0f, 0.5f - roundedBoxDistance (px, py, r, corner) * frameScale);
                };

                // Inside the dropped shadow shape the distance is negative and t is 0; t reaches 1
                // at shadowReach outside it.
                const float t = juce::jlimit (0.0f, 1.0f, roundedBoxDistance (px, py, shadowShape, Look::panelCorner) / shadowReach);
                // Squared falloff: halfway out, the shadow is at a quarter of shadowAlpha, 0.15.
                float a = Look::shadowAlpha * (1.0f - t) * (1.0f - t);
                float r = 0.0f, gr = 0.0f, b = 0.0f;

                // Straight-alpha "over" of a solid colour with the given coverage.
                const auto over = [&] (Colour c, float cover)
                {
                    // The source colour covers cover of the pixel, and the existing colour shows
                    // through the rest, weighted by its alpha a. Dividing by the result keeps the
                    // colour straight, not premultiplied.
                    const float outA = cover + a * (1.0f - cover);
                    // With nothing drawn and nothing below, the colour stays unset.
                    if (outA <= 0.0f)
                        return;
                    r = (c.getFloatRed() * cover + r * a * (1.0f - cover)) / outA;
                    gr = (c.getFloatGreen() * cover + gr * a * (1.0f - cover)) / outA;
                    b = (c.getFloatBlue() * cover + b * a * (1.0f - cover)) / outA;
                    a = outA;
                };
                // The rim goes first over the whole panel, then the body over the inner box, so
                // the rim shows only in the one-pixel ring and along the anti-aliased edge.
                over (rim, coverage (panel, Look::panelCorner));
                over (body, coverage (inner, Look::panelCorner - Look::rimWidth));

                auto* p = out.pixel (x, y);
                const auto byte = [] (float v) { return static_cast<uint8_t> (juce::roundToInt (juce::jlimit (0.0f, 1.0f, v) * 255.0f)); };
                p[3] = byte (a);
                // Fully transparent pixels keep the zeros the image was created with.
                if (p[3] != 0)
                {
                    p[0] = byte (r); p[1] = byte (gr); p[2] = byte (b);
                }
            }
        return out;
    }

    StraightRgba framePieceAt (int column, int row)
    {
        // Computed once, on the first call, and shared by all nine pieces.
        static const StraightRgba whole = wholeFrame();
        StraightRgba piece (framePiece, framePiece);
        // Copies each of the piece's 32 rows from the whole image: piece (2, 1) takes columns 64
        // to 95 of rows 32 to 63.
        for (int y = 0; y < framePiece; ++y)
            std::copy_n (whole.bytes.data() + ((static_cast<size_t> (row * framePiece + y) * frameWhole) + static_cast<size_t> (column * framePiece)) * 4,
                         framePiece * 4, piece.pixel (0, y));
        return piece;
    }

    //==============================================================================================
    PresetArtImage vector (const T::Entry& e, std::function<void (Graphics&)> paint)
    {
        // Painting runs only when the function is called. e and paint are captured by value so the
        // function can outlive this call. The flag is false for every painted image.
        return { e, false, [e, paint]
        {
            // A cleared ARGB image at file size; the scale maps drawn pixels onto it, so a 48-wide
            // file for a 24-wide drawn entry scales by 2.
            juce::Image image (juce::Image::ARGB, e.width, e.height, true, juce::SoftwareImageType());
            {
                Graphics g (image);
                g.addTransform (juce::AffineTransform::scale (float (e.width) / e.drawnWidth()));
                paint (g);
            }
            // The Graphics context ends with the block above, so the drawing is complete before
            // the image is converted to straight alpha.
            return toStraight (image);
        } };
    }

    PresetArtImage frame (const T::Entry& e, int column, int row)
    {
        // The flag is true only for the centre piece; the function copies its piece out of the
        // shared panel.
        return { e, std::string (e.name) == T::frameCentre.name, [column, row] { return framePieceAt (column, row); } };
    }
}

std::vector<PresetArtImage> makePresetArtSet (juce::Typeface::Ptr typeface)
{
    // Shared by every painted image's function, so the fitted heights are computed once and the
    // painter lives as long as any of those functions does.
    auto p = std::make_shared<PresetPainter> (std::move (typeface));
    using S = State;

    std::vector<PresetArtImage> set {
        vector (T::captionCategory,   [p] (Graphics& g) { p->caption (g, T::captionCategory, "CATEGORY"); }),
        vector (T::captionPreset,     [p] (Graphics& g) { p->caption (g, T::captionPreset, "PRESET"); }),
        vector (T::captionPresetName, [p] (Graphics& g) { p->caption (g, T::captionPresetName, "PRESET NAME"); }),

        frame (T::frameTopLeft, 0, 0), frame (T::frameTopRight, 2, 0),
        frame (T::frameBottomLeft, 0, 2), frame (T::frameBottomRight, 2, 2),
        frame (T::frameTop, 1, 0), frame (T::frameBottom, 1, 2),
        frame (T::frameLeft, 0, 1), frame (T::frameRight, 2, 1),
        frame (T::frameCentre, 1, 1),

        vector (T::trash,        [] (Graphics& g) { PresetPainter::trashCan (g, Colour (Look::trashDark)); }),
        vector (T::trashPressed, [] (Graphics& g) { PresetPainter::trashCan (g, Colour (Look::trashBright)); }),
    };

    // Adds one header button; s points at a string literal, so capturing the pointer is enough.
    const auto header = [&] (const T::Entry& e, Icon i, juce::uint32 c, const char* s, S st)
    {
        set.push_back (vector (e, [p, e, i, c, s, st] (Graphics& g) { p->headerButton (g, e, i, c, s, st); }));
    };
    header (T::saveAs,        Icon::plus,      Look::plusGreen, "Save as...", S::normal);
    header (T::saveAsPressed, Icon::plus,      Look::plusGreen, "Save as...", S::pressed);
    header (T::save,          Icon::tick,      Look::tickGreen, "Save",       S::normal);
    header (T::savePressed,   Icon::tick,      Look::tickGreen, "Save",       S::pressed);
    header (T::saveDisabled,  Icon::tick,      Look::tickGreen, "Save",       S::disabled);
    header (T::load,          Icon::load,      Look::loadBlue,  "Load...",    S::normal);
    header (T::loadPressed,   Icon::load,      Look::loadBlue,  "Load...",    S::pressed);
    header (T::exportButton,  Icon::exportOut, Look::exportRed, "Export...",  S::normal);
    header (T::exportPressed, Icon::exportOut, Look::exportRed, "Export...",  S::pressed);

    // Adds one dialogue button, with the same captures as header.
    const auto dialogue = [&] (const T::Entry& e, juce::uint32 c, const char* s, S st)
    {
        set.push_back (vector (e, [p, e, c, s, st] (Graphics& g) { p->dialogueButton (g, e, c, s, st); }));
    };
    dialogue (T::cancel,              Look::plateRed,    "Cancel",    S::normal);
    dialogue (T::cancelPressed,       Look::plateRed,    "Cancel",    S::pressed);
    dialogue (T::confirmSave,         Look::plateGreen,  "Save",      S::normal);
    dialogue (T::confirmSavePressed,  Look::plateGreen,  "Save",      S::pressed);
    dialogue (T::confirmSaveDisabled, Look::plateGreen,  "Save",      S::disabled);
    dialogue (T::overwrite,           Look::plateYellow, "Overwrite", S::normal);
    dialogue (T::overwritePressed,    Look::plateYellow, "Overwrite", S::pressed);
    dialogue (T::deleteButton,        Look::plateGreen,  "Delete",    S::normal);
    dialogue (T::deletePressed,       Look::plateGreen,  "Delete",    S::pressed);

    // Keep the table's order, so that a file missing from the set is easy to spot.
    std::vector<PresetArtImage> ordered;
    // Matching is by name: art whose name is not in T::all is dropped, and an entry with no art
    // adds nothing.
    for (const auto& e : T::all)
        for (const auto& art : set)
            if (std::string (art.entry.name) == e.name)
                ordered.push_back (art);
    return ordered;
}

//==================================================================================================
// Review images: the files as JUCE decodes them, drawn the way the browser draws them.
namespace
{
    using Images = std::map<std::string, juce::Image>;

    // Stretches an image to fill r; every review drawing of a file goes through this.
    void drawArt (Graphics& g, const juce::Image& image, Rectangle<float> r)
    {
        g.drawImage (image, r, juce::RectanglePlacement::stretchToFit);
    }

    // A button image drawn centred at half its pixel size in the button's bounds.
    void drawButton (Graphics& g, const Images& art, const T::Entry& e, Rectangle<float> bounds)
    {
        // The button image is drawn at its drawn size, centred in bounds, whatever size bounds is.
        drawArt (g, art.at (e.name), Rectangle<float> (e.drawnWidth(), e.drawnHeight()).withCentre (bounds.getCentre()));
    }

    // Corners keep 16 drawn pixels, while the edge pieces stretch along their edge and the centre
    // fills the rest; this is why their middle thirds must be uniform.
    void drawFrame (Graphics& g, const Images& art, float W, float H)
    {
        drawArt (g, art.at (T::frameTopLeft.name), { 0, 0, 16, 16 });
        drawArt (g, art.at (T::frameTop.name), { 16, 0, W - 32, 16 });
        drawArt (g, art.at (T::frameTopRight.name), { W - 16, 0, 16, 16 });
        drawArt (g, art.at (T::frameRight.name), { W - 16, 16, 16, H - 32 });
        drawArt (g, art.at (T::frameBottomRight.name), { W - 16, H - 16, 16, 16 });
        drawArt (g, art.at (T::frameBottom.name), { 16, H - 16, W - 32, 16 });
        drawArt (g, art.at (T::frameBottomLeft.name), { 0, H - 16, 16, 16 });
        drawArt (g, art.at (T::frameLeft.name), { 0, 16, 16, H - 32 });
        drawArt (g, art.at (T::frameCentre.name), { 16, 16, W - 32, H - 32 });
    }

    enum class Overlay { none, saveAs, deleteQuestion };

    void paintBrowser (Graphics& g, const Images& art, const juce::Image& editor, juce::Font rowFont, Overlay overlay)
    {
        // Browser size in drawn pixels; the mockups scale this by 1 or 2.
        const float W = 370.0f, H = 335.0f;

        // What lies behind the open browser: the editor under the shading plate.
        if (editor.isValid())
            g.drawImage (editor, Rectangle<float> (-330.0f, 0.0f, float (editor.getWidth()) * 0.5f, float (editor.getHeight()) * 0.5f),
                         juce::RectanglePlacement::stretchToFit);
        // The editor is drawn at half its pixel size, shifted 330 left, then darkened by a
        // translucent black fill.
        g.fillAll (Colour (0x99000000));

        // The frame, header band, captions and wells, as the view paints them.
        drawFrame (g, art, W, H);

        Path band;
        // Only the top two corners are rounded.
        band.addRoundedRectangle (12.0f, 12.0f, W - 24.0f, 40.0f, 2.0f, 2.0f, true, true, false, false);
        g.setColour (Colour (Look::headerBand));
        g.fillPath (band);

        // With W at 370: xb is 171.2, wa 143.2 and wb 176.8. The first well starts at x 19, the
        // second at xb.
        const float xb = float ((W - 32.0) * 0.4 + 39.0 - 3.0);
        const float wa = float ((W - 32.0) * 0.4 - 2.0 + 10.0), wb = float ((W - 32.0) * 0.6 - 26.0);
        drawArt (g, art.at (T::captionCategory.name), { 19, 60, 41, 7 });
        drawArt (g, art.at (T::captionPreset.name), { xb, 60, 30, 7 });
        g.setColour (Colour (Look::well));
        g.fillRoundedRectangle ({ 19, 70, wa + 2.0f, H - 91 }, 2.0f);
        g.fillRoundedRectangle ({ xb, 70, wb + 2.0f, H - 91 }, 2.0f);

        // The panel's buttons at (23, 20, W - 45, 24).
        const float pw = W - 45.0f;
        // Buttons are placed from the row's two ends: with pw at 325, load lands at x 212 and
        // export at 280, 8 apart.
        drawButton (g, art, T::save, { 23, 20, 53, 24 });
        drawButton (g, art, T::saveAs, { 23 + 61, 20, 72, 24 });
        drawButton (g, art, T::load, { 23 + pw - 68 - 60 - 8, 20, 60, 24 });
        drawButton (g, art, T::exportButton, { 23 + pw - 68, 20, 68, 24 });

        // Rows: white words at 13, the selected row lit, trash cans on the user rows.
        const auto rows = [&] (float x, float width, float visibleHeight, const juce::StringArray& names, int selected, int firstDeletable)
        {
            // A list scrolls when its rows are taller than the visible height less 5: 12 rows of
            // 24 make 288 against 244, while 6 rows make only 144.
            const bool scrolls = float (names.size()) * 24.0f > visibleHeight - 5.0f;
            // Rows stop 8 short of the well's width, leaving room for the scroll bar.
            const float listWidth = width - 8.0f;
            g.saveState();
            // Rows past the visible height are clipped; restoreState removes the clip before the
            // bar is drawn.
            g.reduceClipRegion (Rectangle<float> (x, 71, width, visibleHeight).toNearestInt());
            for (int i = 0; i < names.size(); ++i)
            {
                const Rectangle<float> row (x, 71.0f + 24.0f * float (i), listWidth, 24.0f);
                if (i == selected)
                {
                    g.setColour (Colour (Look::selectedRow));
                    g.fillRect (row);
                }
                g.setColour (juce::Colours::white);
                g.setFont (rowFont);
                g.drawText (names[i], row.withTrimmedLeft (5.0f), juce::Justification::centredLeft, true);
                // Rows from firstDeletable on get a trash can at their right end; 99 keeps the
                // preset list free of them.
                if (i >= firstDeletable)
                    drawButton (g, art, i == selected + 1 ? T::trashPressed : T::trash, row.withLeft (row.getRight() - 20.0f));
            }
            g.restoreState();
            if (scrolls)
            {
                // The thumb's length is the visible share of the content: 244 * 244 / 288, about
                // 206.7.
                const float thumb = visibleHeight * (visibleHeight / (float (names.size()) * 24.0f));
                const Rectangle<float> bar (x + width - 4.0f, 71.0f, 4.0f, visibleHeight);
                g.setColour (Colour (0xff4e4e4e));
                g.fillRoundedRectangle (bar.withTrimmedBottom (2.0f), 2.0f);
                g.setColour (Colour (0xffcccccc));
                g.fillRoundedRectangle (bar.withHeight (thumb - 2.0f), 2.0f);
            }
        };
        // Widths and heights are truncated to whole pixels before they reach the lists.
        rows (19.0f, float (int (wa)), float (int (H - 91)), { "Bass", "Drums", "Mastering", "Vocals", "My Drums", "User Presets" }, 2, 4);
        rows (float (int (xb)), float (int (wb)), float (int (H - 91)),
              { "Gentle Glue", "Loud and Proud", "Broadcast Ready", "Soft Knee Warmth", "Punchy Bus", "Transparent Limit",
                "Wide Open", "Night Mode", "Tape Push", "Vintage Squash", "Crushed", "Last One" }, 1, 99);

        // The dialogues darken the panel inside its rim and are centred on it.
        const Rectangle<float> cover (13, 13, W - 26, H - 26);
        if (overlay == Overlay::saveAs)
        {
            g.setColour (Colour (0xaa000000));
            g.fillRect (cover);
            // With cover at 344 by 309, x0 is 85 and y0 157.9, the name field's top left.
            const float x0 = float (cover.getWidth() * 0.5 - 100.0) + 13.0f, y0 = float (cover.getHeight() * 0.5 - 9.6) + 13.0f;
            g.setColour (Colour (Look::dialogueBox));
            g.fillRoundedRectangle ({ x0 - 7.0f, float (cover.getHeight() * 0.5 - 28.0) + 13.0f, 214, 78 }, 4.0f);
            g.setColour (Colour (0xffeeeeee));
            g.fillRoundedRectangle ({ x0, y0, 200, 24 }, 4.0f);
            drawArt (g, art.at (T::captionPresetName.name), { x0, y0 - 11.0f, 53, 7 });
            g.setColour (Colour (0xff3d3d3d));
            g.setFont (rowFont.withHeight (18.0f));
            g.drawText ("My Mix Bus", Rectangle<float> (x0 + 4.0f, y0, 196, 24), juce::Justification::centredLeft);
            // Buttons sit 5 below the field, right-aligned to its end with 8 between them; their
            // positions are truncated to whole drawn pixels.
            const float right = 200.0f + x0, by = float (int (y0 + 24.0f + 5.0f));
            drawButton (g, art, T::cancel, { float (int (right - 48 - 56 - 8)), by, 48, 24 });
            drawButton (g, art, T::confirmSave, { float (int (right - 56)), by, 56, 24 });
        }
        else if (overlay == Overlay::deleteQuestion)
        {
            g.setColour (Colour (0xaa000000));
            g.fillRect (cover);
            // A 250 by 120 box centred on the cover, with its buttons near its bottom right.
            const float x0 = float (cover.getWidth() * 0.5 - 125.0) + 13.0f, y0 = float (cover.getHeight() * 0.5 - 60.0) + 13.0f;
            g.setColour (Colour (Look::dialogueBox));
            g.fillRoundedRectangle ({ x0, y0, 250, 120 }, 4.0f);
            g.setColour (juce::Colours::white);
            g.setFont (rowFont.withHeight (22.0f));
            g.drawText ("Delete preset?", Rectangle<float> (x0 + 5, y0 + 10, 240, 20), juce::Justification::centred);
            g.setFont (rowFont.withHeight (16.0f));
            g.drawText ("My Drums / Punchy Bus", Rectangle<float> (x0 + 5, y0 + 45, 240, 15), juce::Justification::centred);
            drawButton (g, art, T::cancel, { float (int (x0 + 134)), float (int (y0 + 86)), 48, 24 });
            drawButton (g, art, T::deleteButton, { float (int (x0 + 192)), float (int (y0 + 86)), 48, 24 });
        }
    }

    bool writeImage (const juce::Image& image, const juce::File& file)
    {
        // Converts to straight alpha first, so the review images go through the same PNG writer.
        return writePng (toStraight (image), file);
    }

    // Each file at drawn size (as at 100 % zoom) and at pixel size, on the colour the browser
    // draws it over, with its name under it.
    juce::Image contactSheet (const Images& art, juce::Font labelFont)
    {
        // Picks each file's backdrop by name; rfind at position 0 is a prefix test. Header buttons
        // match by exact name, or with their pressed and disabled suffixes.
        const auto background = [] (const std::string& name) -> juce::uint32
        {
            if (name.rfind ("pm_caption", 0) == 0) return Look::body;
            if (name.rfind ("pm_frame", 0) == 0) return 0xff8c8c8c; // light, so the shadow shows
            if (name.rfind ("pm_trash", 0) == 0) return Look::well;
            for (auto* header : { "pm_save", "pm_saveas", "pm_load", "pm_export" })
                if (name == header || name == std::string (header) + "_pressed" || name == std::string (header) + "_disabled")
                    return Look::headerBand;
            return Look::dialogueBox;
        };

        const int sheetWidth = 1040, gap = 12, label = 14;
        struct Cell { const T::Entry* e; int x, y; };
        std::vector<Cell> cells;
        int x = gap, y = gap, rowHeight = 0;
        for (const auto& e : T::all)
        {
            // Each cell holds the half-size copy, the full-size copy and three gaps, so a 40-wide
            // file takes 96.
            const int w = e.width + e.width / 2 + 3 * gap;
            // Cells wrap to a new row when the next one would pass the sheet's right edge; the new
            // row starts below the tallest cell so far.
            if (x + w > sheetWidth)
            {
                x = gap;
                y += rowHeight + gap;
                rowHeight = 0;
            }
            cells.push_back ({ &e, x, y });
            x += w + gap;
            // The row height includes the label strip below each cell.
            rowHeight = std::max (rowHeight, e.height + 2 * gap + label);
        }

        // Below the cells: the nine frame pieces assembled into a small panel, magnified, on a
        // light ground so that the shadow and the joins show.
        const float zoom = 4.0f, miniW = 120.0f, miniH = 60.0f;
        // The magnified panel starts below the last row of cells.
        const int frameTop = y + rowHeight + gap;

        // The sheet height fits the cells plus the magnified panel, which is 240 pixels high.
        juce::Image sheet (juce::Image::ARGB, sheetWidth, frameTop + int (miniH * zoom) + gap, true, juce::SoftwareImageType());
        Graphics g (sheet);
        g.fillAll (Colour (0xff101010));
        g.setImageResamplingQuality (Graphics::highResamplingQuality);
        for (const auto& c : cells)
        {
            const auto& e = *c.e;
            const Rectangle<float> box (float (c.x), float (c.y), float (e.width + e.width / 2 + 3 * gap), float (e.height + 2 * gap));
            g.setColour (Colour (background (e.name)));
            g.fillRect (box);
            // The left copy is at drawn size, lowered by half its drawn height; the right copy is
            // at file size, one gap further right.
            drawArt (g, art.at (e.name), { box.getX() + gap, box.getY() + gap + e.drawnHeight() * 0.5f, e.drawnWidth(), e.drawnHeight() });
            drawArt (g, art.at (e.name), { box.getX() + 2 * gap + e.drawnWidth(), box.getY() + gap, float (e.width), float (e.height) });
            g.setColour (Colour (0xff9a9a9a));
            g.setFont (labelFont.withHeight (11.0f));
            g.drawText (juce::String (e.name) + "  " + juce::String (e.width) + "x" + juce::String (e.height),
                        box.withY (box.getBottom() + 1.0f).withHeight (float (label)), juce::Justification::centredLeft, true);
        }

        g.setColour (Colour (0xffb0b0b0));
        g.fillRect (Rectangle<float> (float (gap), float (frameTop), miniW * zoom, miniH * zoom));
        g.saveState();
        // Scale first, then translate, so the offset is in sheet pixels and the panel's 120 by 60
        // drawn pixels cover 480 by 240.
        g.addTransform (juce::AffineTransform::scale (zoom).translated (float (gap), float (frameTop)));
        drawFrame (g, art, miniW, miniH);
        g.restoreState();
        return sheet;
    }
}

bool writePresetArtSheets (const juce::File& artFolder, const juce::File& editorArt,
                           juce::Typeface::Ptr typeface, const juce::File& sheetFolder)
{
    Images art;
    // Every table file must load and decode; the first one that does not stops everything, and no
    // sheet is written.
    for (const auto& e : T::all)
    {
        juce::MemoryBlock bytes;
        if (! artFolder.getChildFile (juce::String (e.name) + ".png").loadFileAsData (bytes))
            return false;
        auto image = juce::ImageFileFormat::loadFrom (bytes.getData(), bytes.getSize());
        if (! image.isValid())
            return false;
        art[e.name] = image;
    }

    const juce::Font font (typeface);
    // The editor art is optional: a failed load gives an invalid image, which paintBrowser skips.
    const auto editor = juce::ImageFileFormat::loadFrom (editorArt);

    // Writes the contact sheet, then three mockups, each at 1x and 2x.
    bool ok = writeImage (contactSheet (art, font), sheetFolder.getChildFile ("preset_art_sheet.png"));
    for (auto [overlay, suffix] : { std::pair { Overlay::none, "" }, std::pair { Overlay::saveAs, "_saveas" },
                                    std::pair { Overlay::deleteQuestion, "_delete" } })
        for (int scale : { 1, 2 })
        {
            // Scale 2 renders the same drawn layout at twice the pixels, saved with @2x in the
            // name.
            juce::Image mock (juce::Image::ARGB, 370 * scale, 335 * scale, true, juce::SoftwareImageType());
            {
                Graphics g (mock);
                g.setImageResamplingQuality (Graphics::highResamplingQuality);
                g.addTransform (juce::AffineTransform::scale (float (scale)));
                paintBrowser (g, art, editor, font.withHeight (13.0f), overlay);
            }
            // writeImage comes before && ok, so every mockup is still written after an earlier
            // failure, while ok remembers the failure.
            ok = writeImage (mock, sheetFolder.getChildFile (juce::String ("preset_browser_mockup") + suffix
                                                             + (scale == 1 ? "" : "@2x") + ".png")) && ok;
        }
    return ok;
}

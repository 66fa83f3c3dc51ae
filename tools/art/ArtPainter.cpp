/*
 * Paints, in vector form, the bitmaps of the plug-in's panel: the chassis with its printed names
 * and display glass, the knobs, multi-position switches, bypass and zoom buttons, preset arrows
 * and LED dots. makeArtSet builds a list of ArtImage entries, each holding a name, a size in
 * normal-density pixels, a density count and a function that renders one density. vectorArt's
 * renderer scales a Graphics context by the density, runs a Painter method and converts the result
 * with toStraight, while ledDot writes its pixels one by one. Positions and sizes come from
 * EditorLayout.
 */
#include "ArtPainter.h"

#include "editor/EditorLayout.h"

#include <array>
#include <cmath>
#include <tuple>

using juce::Colour;
using juce::Graphics;
using juce::Path;
using juce::Point;
using juce::Rectangle;
namespace L = EditorLayout;

namespace
{
    //==============================================================================================
    // Geometry and colour constants of the whole set, in normal-density pixels.
    namespace Look
    {
        // Chassis and print.
        constexpr juce::uint32 bodyTop = 0xff363b41, bodyBottom = 0xff24282d;
        constexpr juce::uint32 labelColour = 0xffc3c9cf, positionColour = 0xff959da5;
        // Heights in pixels; tracking is the extra kerning factor every printed label takes
        // through font().
        constexpr float nameHeight = 9.0f, positionHeight = 8.0f, tracking = 0.12f;
        // Distance from a switch's box down to its name, also used for the meter names.
        constexpr float nameGap = 7.0f;       // switch box to its name below
        // Distance from the position names down to the switch box.
        constexpr float positionGap = 3.0f;   // position names to the switch below them

        // Light "glass" of the display, the preset tab and the name plate: the editor prints
        // black on these.
        constexpr juce::uint32 glassTop = 0xffe3e0d5, glassBottom = 0xffcdc9bb, glassEdge = 0xff0f1113;
        // The bezel extends 3 pixels beyond the glass, and its corners are rounder so the outline
        // stays even.
        constexpr float glassBezel = 3.0f, glassCorner = 4.0f;
        constexpr float tabPadX = 4.0f, tabPadTop = 2.0f;

        // Accent for lit indicators.
        constexpr juce::uint32 accent = 0xffffa53a;
        constexpr juce::uint32 bypassLit = 0xffff4b2b;

        // Knobs: image radius 18, body, knurled rim, cap and pointer.
        constexpr float knobBody = 16.5f, knobCap = 11.5f;
        // The pointer runs radially from 5 to 14.5 pixels out, inside the 16.5-pixel body.
        constexpr float pointerInner = 5.0f, pointerOuter = 14.5f, pointerWidth = 2.0f;
        constexpr juce::uint32 knobPointer = 0xfff2f2ee, makeupPointer = accent;
        // Knurl lines are evenly spaced around the rim, 12 degrees apart.
        constexpr int knurlCount = 30;

        // Printed scale around a knob: the 270-degree sweep of the knob.
        constexpr float dishRadius = 19.5f, tickInner = 21.5f, tickOuter = 24.0f, tickOuterMajor = 25.5f;
        // Eleven ticks leave ten gaps across the sweep.
        constexpr int tickCount = 11;
        // Half the sweep: ticks run from -0.75 pi to +0.75 pi, 270 degrees in all and 27 degrees
        // apart.
        constexpr float sweep = 0.75f * juce::MathConstants<float>::pi;
        constexpr juce::uint32 tickColour = 0xff868e96, makeupTickColour = 0xffd9913a;
        // Matches the switches' names, which sit nameGap below boxes that end level with this
        // offset.
        constexpr float knobNameOffset = 23.0f;   // knob centre to its name's top, level with the switches' names

        // Switch housings.
        constexpr float housingCorner = 5.5f, trackInset = 3.0f, capCorner = 3.0f;

        // Meter wells around the LED ladders.
        constexpr float wellPad = 4.0f;

        // Zoom button and preset arrows.
        constexpr juce::uint32 zoomGlyph = 0xff252f38;
        // The zoom glyph spans 8 to 24 inside the 32-pixel button and is split by a 2-pixel gap.
        constexpr float zoomGlyphFrom = 8.0f, zoomGlyphTo = 24.0f, zoomGap = 2.0f;
        constexpr float arrowWidth = 14.0f, arrowHeight = 17.0f;
        // Disabled arrows are the same black at reduced alpha.
        constexpr juce::uint32 arrowColour = 0xff000000, arrowDisabled = 0x66000000;

        // LED dots: colours, and the alpha of the ring around the 2 x 2 core.
        constexpr juce::uint32 ledGreen = 0x69b01c, ledYellow = 0xfff01c, ledRed = 0xd0021b, ledOff = 0x808080;
        // The LED colours above are 24-bit RGB without alpha, because ledDot uses only their
        // colour bytes and sets alpha per pixel; this is the alpha of the eight edge pixels next
        // to the core.
        constexpr uint8_t ledEdgeAlpha = 91;

        // Text printed on the panel: the maker's name on the plate above the editor's version
        // label, the product's name at the top right.
        constexpr const char* productName = "BRUMBOLATOR";
        constexpr const char* makerName = "VANTRELLE";
        // Width of the name plate, and the height and right margin of the product's name.
        constexpr float plateWidth = 84.0f, wordmarkHeight = 17.0f, wordmarkMargin = 14.0f;
    }

    // A control as the panel names it: its box, its name below it and, for switches, the
    // names of its positions above it, left to right. Knobs get a printed scale, except the
    // make-up knob, whose scale is an image of its own that the editor fades.
    enum class Kind { switchControl, knob, knobWithOwnScale };

    // One entry for each control the panel prints.
    struct ControlPrint
    {
        L::Box box;
        const char* name;
        // Up to three position names; only the first positionCount are printed.
        std::array<const char*, 3> positions;
        int positionCount;
        Kind kind;
    };

    constexpr ControlPrint controlPrints[] = {
        { L::bypassSwitch,    "BYPASS",    {},                        0, Kind::switchControl },
        { L::lookaheadSwitch, "LOOKAHEAD", { "OFF", "ON" },           2, Kind::switchControl },
        { L::mixKnob,         "MIX",       {},                        0, Kind::knob },
        { L::maximizeSwitch,  "MAXIMIZE",  { "OFF", "ON" },           2, Kind::switchControl },
        { L::makeupKnob,      "MAKEUP",    {},                        0, Kind::knobWithOwnScale },
        { L::brickwallSwitch, "BRICKWALL", { "OFF", "ON" },           2, Kind::switchControl },
        { L::attackSwitch,    "ATTACK",    { "FAST", "MED", "SLOW" }, 3, Kind::switchControl },
        { L::ratioSwitch,     "RATIO",     { "LOW", "MED", "HIGH" },  3, Kind::switchControl },
        { L::releaseSwitch,   "RELEASE",   { "FAST", "MED", "SLOW" }, 3, Kind::switchControl },
        { L::bassKnob,        "BASS",      {},                        0, Kind::knob },
        { L::midKnob,         "MID",       {},                        0, Kind::knob },
        { L::trebleKnob,      "TREBLE",    {},                        0, Kind::knob },
    };

    // Converts the layout's integer box to floats for drawing.
    Rectangle<float> toRect (const L::Box& b)
    {
        return { static_cast<float> (b.x), static_cast<float> (b.y), static_cast<float> (b.width), static_cast<float> (b.height) };
    }

    Point<float> centreOf (const L::Box& b) { return { b.centreX(), b.centreY() }; }

    // Point at a given radius and angle from the centre: angle pi / 2 at radius 10 lies 10 pixels
    // to the right.
    Point<float> onCircle (Point<float> centre, float radius, float angle)
    {
        // Angle 0 points up, positive turns clockwise, as the knob turns.
        return { centre.x + radius * std::sin (angle), centre.y - radius * std::cos (angle) };
    }

    //==============================================================================================
    class Painter
    {
    public:
        // Holds the label typeface; every call to text uses a font made from it.
        explicit Painter (juce::Typeface::Ptr t) : typeface (std::move (t)) {}

        juce::Font font (float height) const
        {
            return juce::Font (typeface).withHeight (height).withExtraKerningFactor (Look::tracking);
        }

        // Draws one line of text in the given colour; the final false turns off ellipses for text
        // that does not fit.
        void text (Graphics& g, const juce::String& s, Rectangle<float> area, float height, juce::uint32 colour,
                   juce::Justification just = juce::Justification::centred) const
        {
            g.setColour (Colour (colour));
            g.setFont (font (height));
            g.drawText (s, area, just, false);
        }

        //------------------------------------------------------------------------------------------
        // Light glass with an optional dark bezel; the gradient runs over [top, bottom] so that
        // adjoining pieces of glass join without a seam.
        void glass (Graphics& g, Rectangle<float> r, bool bezel, float top, float bottom) const
        {
            // The bezel is a faint highlight shifted 1 pixel down, then a dark edge, both larger
            // than the glass.
            if (bezel)
            {
                g.setColour (Colour (0x18ffffff));
                g.fillRoundedRectangle (r.expanded (Look::glassBezel + 1.0f).translated (0.0f, 1.0f), Look::glassCorner + 2.0f);
                g.setColour (Colour (Look::glassEdge));
                g.fillRoundedRectangle (r.expanded (Look::glassBezel), Look::glassCorner + 1.5f);
            }
            g.setGradientFill (juce::ColourGradient::vertical (Colour (Look::glassTop), top, Colour (Look::glassBottom), bottom));
            g.fillRoundedRectangle (r, Look::glassCorner);
        }

        void innerShadow (Graphics& g, Rectangle<float> r) const
        {
            // The clip keeps the shadow inside the rectangle, and saveState and restoreState undo
            // the clip afterwards.
            g.saveState();
            g.reduceClipRegion (r.toNearestIntEdges());
            // A 6-pixel fade from dark to clear below the top edge.
            g.setGradientFill (juce::ColourGradient::vertical (Colour (0x38000000), r.getY(), Colour (0x00000000), r.getY() + 6.0f));
            g.fillRect (r.withHeight (6.0f));
            g.restoreState();
        }

        void body (Graphics& g) const
        {
            // The whole design area in normal-density pixels; vectorArt's transform scales it to
            // each density.
            const Rectangle<float> all (0.0f, 0.0f, float (L::designWidth), float (L::designHeight));
            g.setGradientFill (juce::ColourGradient::vertical (Colour (Look::bodyTop), 0.0f, Colour (Look::bodyBottom), all.getBottom()));
            g.fillRect (all);

            // Fine horizontal brushing, seeded so every run paints the same grain.
            juce::Random grain (0x4272756d);
            // One stripe every half pixel, each randomly light or dark at up to 3.5% alpha.
            for (float y = 0.0f; y < all.getBottom(); y += 0.5f)
            {
                // Two draws from the generator per stripe, colour first and then alpha; changing
                // their order or count changes the grain.
                g.setColour (Colour (grain.nextFloat() < 0.5f ? 0xffffffff : 0xff000000).withAlpha (grain.nextFloat() * 0.035f));
                g.fillRect (all.withY (y).withHeight (0.5f));
            }

            // Darker corners, lit top edge.
            juce::ColourGradient vignette (Colour (0x00000000), all.getCentreX(), all.getCentreY(),
                                           Colour (0x55000000), 0.0f, 0.0f, true);
            // A radial gradient from clear at the centre to dark at the top-left corner, so the
            // darkening reaches all four corners.
            g.setGradientFill (vignette);
            g.fillRect (all);
            // A 1-pixel light line at the top and a dark line at the bottom.
            g.setColour (Colour (0x26ffffff));
            g.fillRect (all.withHeight (1.0f));
            g.setColour (Colour (0x66000000));
            g.fillRect (all.withTop (all.getBottom() - 1.0f));
        }

        void recess (Graphics& g, Rectangle<float> r, float corner, juce::uint32 fill) const
        {
            // A light lip shifted 1 pixel down, a dark rim 1 pixel wider than the well, then the
            // fill on top.
            g.setColour (Colour (0x14ffffff));
            g.fillRoundedRectangle (r.expanded (1.0f).translated (0.0f, 1.0f), corner + 1.0f);
            g.setColour (Colour (0xff0a0c0e));
            g.fillRoundedRectangle (r.expanded (1.0f), corner + 1.0f);
            g.setColour (Colour (fill));
            g.fillRoundedRectangle (r, corner);
        }

        void knobScale (Graphics& g, Point<float> c, juce::uint32 tickColour, bool dish) const
        {
            if (dish)
            {
                // A faint highlight slightly larger and 0.8 pixels lower, then a dark well graded
                // from top to bottom.
                g.setColour (Colour (0x16ffffff));
                g.fillEllipse (Rectangle<float> (Look::dishRadius * 2.0f + 2.0f, Look::dishRadius * 2.0f + 2.0f).withCentre (c.translated (0.0f, 0.8f)));
                juce::ColourGradient well (Colour (0xff101315), c.x, c.y - Look::dishRadius, Colour (0xff1f2327), c.x, c.y + Look::dishRadius, false);
                g.setGradientFill (well);
                g.fillEllipse (Rectangle<float> (Look::dishRadius * 2.0f, Look::dishRadius * 2.0f).withCentre (c));
            }

            g.setColour (Colour (tickColour));
            for (int k = 0; k < Look::tickCount; ++k)
            {
                // k = 0 gives -0.75 pi, k = 5 gives 0 and k = 10 gives +0.75 pi.
                const float angle = -Look::sweep + 2.0f * Look::sweep * float (k) / float (Look::tickCount - 1);
                // The major ticks at both ends and in the middle (k = 0, 5 and 10) are longer and
                // thicker.
                const bool major = k == 0 || k == Look::tickCount / 2 || k == Look::tickCount - 1;
                const auto from = onCircle (c, Look::tickInner, angle);
                const auto to = onCircle (c, major ? Look::tickOuterMajor : Look::tickOuter, angle);
                g.drawLine ({ from, to }, major ? 1.3f : 0.9f);
            }
        }

        //------------------------------------------------------------------------------------------
        void main (Graphics& g) const
        {
            // Body first; everything else paints over it.
            body (g);

            // Name plate: the maker's name above the editor's version label, which the editor
            // prints in black at versionLabel.
            const auto plate = Rectangle<float> (float (L::versionLabel.x) + 2.0f, 6.0f, Look::plateWidth,
                                                 float (L::versionLabel.bottom()) + 2.0f - 6.0f);
            // The plate starts 2 pixels right of the version label, at y = 6, and ends 2 pixels
            // below the label, so the editor's black version text lands on the glass.
            glass (g, plate, true, plate.getY(), plate.getBottom());
            innerShadow (g, plate);
            // The maker's name sits in the plate's top 12 pixels, 5 in from the sides, in black at
            // partial alpha.
            text (g, Look::makerName, plate.reduced (5.0f, 0.0f).withTop (plate.getY() + 5.0f).withHeight (12.0f), Look::nameHeight,
                  0xd0000000, juce::Justification::centredLeft);

            // The product's name, right-aligned over the output side.
            text (g, Look::productName, Rectangle<float> (float (L::revealButton.right()) + 20.0f, 9.0f,
                                                          float (L::designWidth - L::revealButton.right()) - 20.0f - Look::wordmarkMargin, 20.0f),
                  Look::wordmarkHeight, Look::labelColour, juce::Justification::centredRight);

            // The display: level view and value columns, with a tab above for the preset name.
            const auto screen = toRect (L::brumValues);
            // The tab widens the reveal button by tabPadX on each side, starts tabPadTop above it
            // and reaches two corner radii into the screen, so its lower rounded corners fall
            // inside the screen glass.
            const auto tab = toRect (L::revealButton).expanded (Look::tabPadX, 0.0f)
                                 .withTop (float (L::revealButton.y) - Look::tabPadTop).withBottom (screen.getY() + Look::glassCorner * 2.0f);
            // Both bezels are painted before both glasses, so neither bezel covers the other's
            // glass where they meet; the shared gradient range lets the overlap show no seam.
            glass (g, screen, true, tab.getY(), screen.getBottom());
            glass (g, tab, true, tab.getY(), screen.getBottom());
            glass (g, screen, false, tab.getY(), screen.getBottom());
            glass (g, tab, false, tab.getY(), screen.getBottom());
            // Shadows along the top of the tab and along the top of the screen on either side of
            // the tab.
            innerShadow (g, tab);
            innerShadow (g, screen.withLeft (screen.getX()).withWidth (tab.getX() - screen.getX()));
            innerShadow (g, screen.withLeft (tab.getRight()));

            // Guides: the centre line of the columns and the middles of the transitions.
            const float w = screen.getWidth();
            // A horizontal centre line, then dashed vertical guides at the fractions firstSection
            // and firstSection + middleSection of the screen width.
            g.setColour (Colour (0x1e000000));
            g.fillRect (screen.reduced (6.0f, 0.0f).withY (screen.getCentreY() - 0.5f).withHeight (1.0f));
            for (float edge : { L::firstSection, L::firstSection + L::middleSection })
            {
                const float x = screen.getX() + w * edge;
                // Dashes 2 pixels long every 4 pixels, stopping 8 pixels short of the top and
                // bottom.
                for (float y = screen.getY() + 8.0f; y < screen.getBottom() - 8.0f; y += 4.0f)
                    g.fillRect (x - 0.5f, y, 1.0f, 2.0f);
            }

            // Meter wells behind the four LED ladders.
            for (auto [left, right, name] : { std::tuple { L::inputMeterL, L::inputMeterR, "INPUT" },
                                              std::tuple { L::outputMeterL, L::outputMeterR, "OUTPUT" } })
            {
                // Each well covers both ladders of a meter plus wellPad, with the meter's name
                // below it like a switch's name.
                const auto well = toRect (left).getUnion (toRect (right)).expanded (Look::wellPad);
                recess (g, well, 3.0f, 0xff121518);
                text (g, name, Rectangle<float> (60.0f, 10.0f).withCentre ({ well.getCentreX(), well.getBottom() + Look::nameGap + 5.0f }),
                      Look::nameHeight - 1.0f, Look::labelColour);
            }

            // A dark socket behind the zoom button.
            g.setColour (Colour (0xff14171a));
            // A socket 2 pixels larger than the button all round.
            g.fillEllipse (toRect (L::zoomButton).expanded (2.0f));

            // Knob scales and every control's printed names.
            for (const auto& c : controlPrints)
            {
                // Switches get their name below and position names above; knobs get their name
                // knobNameOffset below the centre, and only plain knobs get a scale here, as the
                // make-up scale is its own image.
                const auto r = toRect (c.box);
                if (c.kind != Kind::switchControl)
                {
                    if (c.kind == Kind::knob)
                        knobScale (g, centreOf (c.box), Look::tickColour, true);
                    text (g, c.name, Rectangle<float> (80.0f, 10.0f).withCentre ({ r.getCentreX(), r.getCentreY() + Look::knobNameOffset + 5.0f }),
                          Look::nameHeight, Look::labelColour);
                    continue;
                }

                text (g, c.name, Rectangle<float> (80.0f, 10.0f).withCentre ({ r.getCentreX(), r.getBottom() + Look::nameGap + 5.0f }),
                      Look::nameHeight, Look::labelColour);

                // The track width without insets, split evenly among positions, with jmax keeping
                // a zero count from dividing by zero: a 3-position box 60 wide gives (60 - 6) / 3
                // = 18.
                const float segment = (r.getWidth() - 2.0f * Look::trackInset) / float (juce::jmax (1, c.positionCount));
                // Each name is centred over its segment in a box 6 pixels wider than the segment,
                // just above the switch.
                for (int k = 0; k < c.positionCount; ++k)
                    text (g, c.positions[size_t (k)],
                          Rectangle<float> (segment + 6.0f, 9.0f).withCentre ({ r.getX() + Look::trackInset + segment * (float (k) + 0.5f),
                                                                                r.getY() - Look::positionGap - 4.5f }),
                          Look::positionHeight, Look::positionColour);
            }
        }

        //------------------------------------------------------------------------------------------
        static void knob (Graphics& g, juce::uint32 pointerColour)
        {
            // The knob image is 36 by 36 with its centre at 18,18.
            const Point<float> c (18.0f, 18.0f);
            auto disc = [&c] (float radius) { return Rectangle<float> (radius * 2.0f, radius * 2.0f).withCentre (c); };

            // Everything but the pointer is round, so the knob looks the same at every angle.
            juce::ColourGradient shadow (Colour (0x70000000), c.x, c.y, Colour (0x00000000), c.x + 18.0f, c.y, true);
            // A radial shadow that stays dark out to the body's radius, then fades to clear at 18
            // pixels.
            shadow.addColour (Look::knobBody / 18.0f, Colour (0x70000000));
            g.setGradientFill (shadow);
            g.fillEllipse (disc (18.0f));

            juce::ColourGradient rim (Colour (0xff5a6168), c.x, c.y, Colour (0xff24282c), c.x + Look::knobBody, c.y, true);
            g.setGradientFill (rim);
            g.fillEllipse (disc (Look::knobBody));

            for (int k = 0; k < Look::knurlCount; ++k)
            {
                const float angle = juce::MathConstants<float>::twoPi * float (k) / float (Look::knurlCount);
                g.setColour (Colour (0x40000000));
                g.drawLine ({ onCircle (c, Look::knobCap + 1.5f, angle), onCircle (c, Look::knobBody - 0.4f, angle) }, 0.7f);
                g.setColour (Colour (0x14ffffff));
                g.drawLine ({ onCircle (c, Look::knobCap + 1.5f, angle + 0.06f), onCircle (c, Look::knobBody - 0.4f, angle + 0.06f) }, 0.5f);
            }

            g.setColour (Colour (0xff1a1d21));
            g.drawEllipse (disc (Look::knobBody - 0.3f), 0.6f);

            juce::ColourGradient cap (Colour (0xff4d535a), c.x, c.y, Colour (0xff363b41), c.x + Look::knobCap, c.y, true);
            // A dark ring 0.8 pixels wider than the cap, under it.
            g.setColour (Colour (0x50000000));
            g.fillEllipse (disc (Look::knobCap + 0.8f));
            g.setGradientFill (cap);
            g.fillEllipse (disc (Look::knobCap));
            g.setColour (Colour (0x22ffffff));
            g.drawEllipse (disc (Look::knobCap - 0.4f), 0.6f);

            // The pointer points straight up; a wider translucent dark stroke under it outlines
            // it.
            Path pointer;
            pointer.startNewSubPath (c.x, c.y - Look::pointerInner);
            pointer.lineTo (c.x, c.y - Look::pointerOuter);
            g.setColour (Colour (0x80000000));
            g.strokePath (pointer, juce::PathStrokeType (Look::pointerWidth + 1.2f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
            g.setColour (Colour (pointerColour));
            g.strokePath (pointer, juce::PathStrokeType (Look::pointerWidth, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
        }

        // Takes a Painter because knobScale is a member, not static.
        static void makeupBack (Graphics& g, const Painter& p)
        {
            // The make-up knob's centre, relative to where the editor paints this image.
            const Point<float> c (float (L::makeupKnob.x - L::makeupBack.x) + 18.0f,
                                  float (L::makeupKnob.y - L::makeupBack.y) + 18.0f);
            // The scale's centre is the knob's offset from the back image's origin plus 18, the
            // knob image's half size.
            p.knobScale (g, c, Look::makeupTickColour, true);
        }

        //------------------------------------------------------------------------------------------
        static void glow (Graphics& g, Rectangle<float> r, float corner, Colour colour, float spread)
        {
            // Four translucent layers, widest first; they overlap more near the shape, so the glow
            // is strongest there.
            for (int k = 4; k >= 1; --k)
            {
                const float grow = spread * float (k) / 4.0f;
                g.setColour (colour.withAlpha (0.12f));
                g.fillRoundedRectangle (r.expanded (grow), corner + grow);
            }
        }

        // Paints a switch with count positions in a box of the given size, the one at position
        // raised and lit.
        static void multiSwitch (Graphics& g, float width, float height, int count, int position)
        {
            const Rectangle<float> all (width, height);
            g.setColour (Colour (0x18ffffff));
            // A light lip shifted half a pixel down, then the dark housing and the graded track
            // inside it.
            g.fillRoundedRectangle (all.reduced (0.5f).translated (0.0f, 0.5f), Look::housingCorner);
            g.setColour (Colour (0xff0b0d0f));
            g.fillRoundedRectangle (all.reduced (0.5f).withTrimmedBottom (0.5f), Look::housingCorner);
            const auto track = all.reduced (Look::trackInset);
            g.setGradientFill (juce::ColourGradient::vertical (Colour (0xff15181b), track.getY(), Colour (0xff22262b), track.getBottom()));
            g.fillRoundedRectangle (track, Look::capCorner + 0.5f);

            // Each position gets an equal cell of the track.
            const float segment = track.getWidth() / float (count);
            for (int k = 0; k < count; ++k)
            {
                const auto cell = track.withX (track.getX() + segment * float (k)).withWidth (segment);
                // The lamp is at most 10 pixels wide and narrower in small cells (a segment of 18
                // gives 8), 2 pixels tall and centred 5.5 below the cell's top.
                const auto lamp = Rectangle<float> (juce::jmin (10.0f, segment - 10.0f), 2.0f).withCentre ({ cell.getCentreX(), cell.getY() + 5.5f });

                if (k != position)
                {
                    // Dividers go at the left of every cell except the first and the one right
                    // after the raised cap, so no line touches the cap.
                    if (k > 0 && k != position + 1)
                    {
                        g.setColour (Colour (0x60000000));
                        g.fillRect (cell.getX() - 0.5f, cell.getY() + 4.0f, 1.0f, cell.getHeight() - 8.0f);
                    }
                    g.setColour (Colour (0xff3a4046));
                    g.fillRoundedRectangle (lamp, 1.0f);
                    continue;
                }

                // The selected position: a raised cap with a lit lamp.
                const auto capRect = cell.reduced (1.0f);
                // The cap is the cell inset by 1, with a shadow 1 pixel down, a thin highlight
                // along its top and three grip lines near its bottom.
                g.setColour (Colour (0x90000000));
                g.fillRoundedRectangle (capRect.translated (0.0f, 1.0f), Look::capCorner);
                g.setGradientFill (juce::ColourGradient::vertical (Colour (0xff626971), capRect.getY(), Colour (0xff3d434a), capRect.getBottom()));
                g.fillRoundedRectangle (capRect, Look::capCorner);
                g.setColour (Colour (0x38ffffff));
                g.fillRect (capRect.reduced (Look::capCorner, 0.0f).withHeight (0.7f));
                for (int line = 0; line < 3; ++line)
                {
                    const float y = capRect.getBottom() - 9.0f + 2.2f * float (line);
                    g.setColour (Colour (0x40000000));
                    g.fillRect (Rectangle<float> (segment * 0.4f, 0.6f).withCentre ({ capRect.getCentreX(), y }));
                    g.setColour (Colour (0x16ffffff));
                    g.fillRect (Rectangle<float> (segment * 0.4f, 0.5f).withCentre ({ capRect.getCentreX(), y + 0.6f }));
                }
                // The glow goes first, then the lamp and a lighter core over it.
                glow (g, lamp, 1.0f, Colour (Look::accent), 2.5f);
                g.setColour (Colour (Look::accent));
                g.fillRoundedRectangle (lamp, 1.0f);
                g.setColour (Colour (0xfffff1d6));
                g.fillRoundedRectangle (lamp.reduced (2.0f, 0.6f), 0.5f);
            }
        }

        static void bypassButton (Graphics& g, bool lit)
        {
            // Every disc of the button is centred at 17,17; the outermost has radius 16.5.
            const Point<float> c (17.0f, 17.0f);
            auto disc = [&c] (float radius) { return Rectangle<float> (radius * 2.0f, radius * 2.0f).withCentre (c); };
            const Colour litColour (Look::bypassLit);

            g.setColour (Colour (0x18ffffff));
            g.fillEllipse (disc (16.5f).translated (0.0f, 0.5f));
            g.setColour (Colour (0xff0b0d0f));
            g.fillEllipse (disc (16.3f));
            // Lit: a radial halo of the lit colour, fading out at radius 16, with a stop at 13
            // where the cap's edge lies.
            if (lit)
            {
                juce::ColourGradient halo (litColour.withAlpha (0.55f), c.x, c.y, litColour.withAlpha (0.0f), c.x + 16.0f, c.y, true);
                halo.addColour (13.0f / 16.0f, litColour.withAlpha (0.45f));
                g.setGradientFill (halo);
                g.fillEllipse (disc (16.0f));
            }

            // The cap's gradient colours differ between lit and unlit.
            g.setGradientFill (juce::ColourGradient::vertical (Colour (lit ? 0xff5e5552 : 0xff5a6168), c.y - 13.0f,
                                                               Colour (lit ? 0xff3a3231 : 0xff32373d), c.y + 13.0f));
            g.fillEllipse (disc (13.0f));
            g.setColour (Colour (0x30ffffff));
            g.drawEllipse (disc (12.6f), 0.7f);

            Path power;
            // A power symbol: an arc left open by 0.75 radians on each side of straight up, and a
            // vertical stroke from 7 above the centre to 0.5 above it.
            power.addCentredArc (c.x, c.y + 0.5f, 6.0f, 6.0f, 0.0f, 0.75f, juce::MathConstants<float>::twoPi - 0.75f, true);
            power.startNewSubPath (c.x, c.y - 7.0f);
            power.lineTo (c.x, c.y - 0.5f);
            const juce::PathStrokeType stroke (1.9f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);

            if (lit)
            {
                // Lit: three wider translucent strokes first, widest first, then the symbol in a
                // brightened lit colour.
                for (int k = 3; k >= 1; --k)
                {
                    g.setColour (litColour.withAlpha (0.18f));
                    g.strokePath (power, juce::PathStrokeType (1.9f + 1.6f * float (k), juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
                }
                g.setColour (litColour.brighter (0.35f));
            }
            else
            {
                g.setColour (Colour (0xff9ba2a9));
            }
            g.strokePath (power, stroke);
        }

        //------------------------------------------------------------------------------------------
        static void zoomButton (Graphics& g, float discAlpha)
        {
            // discAlpha sets the white disc behind the glyph: 0.5 for normal, 0.2 for pressed.
            g.setColour (juce::Colours::white.withAlpha (discAlpha));
            g.fillEllipse (0.0f, 0.0f, 32.0f, 32.0f);

            // A square cut along its rising diagonal into two right triangles.
            const float a = Look::zoomGlyphFrom, b = Look::zoomGlyphTo;
            // The upper triangle's long side lies on x + y = a + b - s and the lower one's on a +
            // b + s, 2s / root 2 apart, which equals zoomGap; for a gap of 2, s is about 1.41.
            const float s = Look::zoomGap * 0.5f * juce::MathConstants<float>::sqrt2;
            Path glyph;
            glyph.addTriangle (a, a, b - s, a, a, b - s);
            glyph.addTriangle (b, b, a + s, b, b, a + s);
            g.setColour (Colour (Look::zoomGlyph));
            g.fillPath (glyph);
        }

        static void arrow (Graphics& g, bool pointsLeft, juce::uint32 colour)
        {
            // The arrow is centred at 26,22 in its 52 by 44 image.
            const Point<float> c (26.0f, 22.0f);
            const float hw = Look::arrowWidth * 0.5f, hh = Look::arrowHeight * 0.5f;
            const float tip = pointsLeft ? c.x - hw : c.x + hw, base = pointsLeft ? c.x + hw : c.x - hw;
            Path triangle;
            triangle.addTriangle (tip, c.y, base, c.y - hh, base, c.y + hh);
            g.setColour (Colour (colour));
            // Corners are rounded by 1.5 pixels.
            g.fillPath (triangle.createPathWithRoundedCorners (1.5f));
        }

    private:
        juce::Typeface::Ptr typeface;
    };

    //==============================================================================================
    ArtImage vectorArt (const char* name, int width, int height, int densities, std::function<void (Graphics&)> paint)
    {
        // The lambda captures the paint function by value, so each ArtImage keeps its own copy and
        // can render after makeArtSet returns. The canvas is density times larger, and the
        // transform scales every normal-density coordinate onto it.
        return { name, width, height, densities, [=] (int density)
        {
            // Cleared to transparent by the true argument, in a software image so its pixels can
            // be read back.
            juce::Image image (juce::Image::ARGB, width * density, height * density, true, juce::SoftwareImageType());
            {
                // Scoped so the Graphics context ends before toStraight reads the pixels.
                Graphics g (image);
                g.setImageResamplingQuality (Graphics::highResamplingQuality);
                g.addTransform (juce::AffineTransform::scale (float (density)));
                paint (g);
            }
            return toStraight (image);
        } };
    }

    // A 4 x 4 dot: a 2 x 2 opaque core, the eight edge pixels beside it half-transparent, the
    // corners clear. Written pixel by pixel in straight alpha so the file holds the colour
    // exactly; larger densities repeat each pixel.
    ArtImage ledDot (const char* name, juce::uint32 rgb)
    {
        // LED dots are 4 by 4 in three densities.
        return { name, 4, 4, 3, [=] (int density)
        {
            StraightRgba out (4 * density, 4 * density);
            for (int y = 0; y < out.height; ++y)
                for (int x = 0; x < out.width; ++x)
                {
                    // x / density maps each output pixel to its cell of the 4 x 4 grid: at density
                    // 2, x = 6 and 7 fall in cell 3, an edge.
                    const bool edgeX = x / density == 0 || x / density == 3;
                    const bool edgeY = y / density == 0 || y / density == 3;
                    auto* p = out.pixel (x, y);
                    p[0] = uint8_t (rgb >> 16); p[1] = uint8_t (rgb >> 8); p[2] = uint8_t (rgb);
                    // Corner cells are clear, edge cells take ledEdgeAlpha and the four centre
                    // cells are opaque.
                    p[3] = edgeX && edgeY ? 0 : (edgeX || edgeY ? Look::ledEdgeAlpha : 255);
                    // Clear pixels also get zero colour.
                    if (p[3] == 0)
                        p[0] = p[1] = p[2] = 0;
                }
            return out;
        } };
    }
}

// Copies an image pixel by pixel, through getPixelColour, into an RGBA byte buffer of the same
// size.
StraightRgba toStraight (const juce::Image& image)
{
    StraightRgba out (image.getWidth(), image.getHeight());
    const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const auto c = data.getPixelColour (x, y);
            auto* p = out.pixel (x, y);
            p[0] = c.getRed(); p[1] = c.getGreen(); p[2] = c.getBlue(); p[3] = c.getAlpha();
        }
    return out;
}

std::vector<ArtImage> makeArtSet (juce::Typeface::Ptr labelTypeface)
{
    // Shared, so the lambdas for the main image and the make-up back keep the painter and its
    // typeface alive after this call returns.
    auto painter = std::make_shared<Painter> (std::move (labelTypeface));
    std::vector<ArtImage> set;

    // The panel, in two densities.
    set.push_back (vectorArt ("main", L::designWidth, L::designHeight, 2, [painter] (Graphics& g) { painter->main (g); }));

    // Four knobs share one design with the light pointer; the make-up knob gets the accent pointer
    // and a scale image of its own.
    for (auto* name : { "knob_bass", "knob_mid", "knob_treble", "knob_mix" })
        set.push_back (vectorArt (name, 36, 36, 2, [] (Graphics& g) { Painter::knob (g, Look::knobPointer); }));
    set.push_back (vectorArt ("knob_makeup_front", 36, 36, 2, [] (Graphics& g) { Painter::knob (g, Look::makeupPointer); }));
    set.push_back (vectorArt ("knob_makeup_back", L::makeupBack.width, L::makeupBack.height, 2,
                              [painter] (Graphics& g) { Painter::makeupBack (g, *painter); }));

    // Two-position switch images ds_1 and ds_2 and three-position ms_1 to ms_3, sized from the
    // lookahead and attack switch boxes; the digit in each name is the lit position plus one.
    for (int k = 0; k < 2; ++k)
        set.push_back (vectorArt (k == 0 ? "ds_1" : "ds_2", L::lookaheadSwitch.width, L::lookaheadSwitch.height, 2,
                                  [k] (Graphics& g) { Painter::multiSwitch (g, float (L::lookaheadSwitch.width), float (L::lookaheadSwitch.height), 2, k); }));
    for (int k = 0; k < 3; ++k)
        set.push_back (vectorArt (k == 0 ? "ms_1" : k == 1 ? "ms_2" : "ms_3", L::attackSwitch.width, L::attackSwitch.height, 2,
                                  [k] (Graphics& g) { Painter::multiSwitch (g, float (L::attackSwitch.width), float (L::attackSwitch.height), 3, k); }));

    // Bypass images, unlit and lit, in three densities.
    set.push_back (vectorArt ("btn_bypass", L::bypassSwitch.width, L::bypassSwitch.height, 3, [] (Graphics& g) { Painter::bypassButton (g, false); }));
    set.push_back (vectorArt ("btn_bypass_active", L::bypassSwitch.width, L::bypassSwitch.height, 3, [] (Graphics& g) { Painter::bypassButton (g, true); }));

    // LED dots for the meter ladders: three lit colours and one for off.
    set.push_back (ledDot ("meter_led_green", Look::ledGreen));
    set.push_back (ledDot ("meter_led_yellow", Look::ledYellow));
    set.push_back (ledDot ("meter_led_red", Look::ledRed));
    set.push_back (ledDot ("meter_led_off", Look::ledOff));

    // Zoom button images, normal and pressed, which differ only in the disc's alpha.
    set.push_back (vectorArt ("zoom_normal", 32, 32, 2, [] (Graphics& g) { Painter::zoomButton (g, 0.5f); }));
    set.push_back (vectorArt ("zoom_pressed", 32, 32, 2, [] (Graphics& g) { Painter::zoomButton (g, 0.2f); }));

    // Preset arrows, normal and disabled, pointing left for previous and right for next.
    set.push_back (vectorArt ("preset_previous", 52, 44, 2, [] (Graphics& g) { Painter::arrow (g, true, Look::arrowColour); }));
    set.push_back (vectorArt ("preset_previous_disabled", 52, 44, 2, [] (Graphics& g) { Painter::arrow (g, true, Look::arrowDisabled); }));
    set.push_back (vectorArt ("preset_next", 52, 44, 2, [] (Graphics& g) { Painter::arrow (g, false, Look::arrowColour); }));
    set.push_back (vectorArt ("preset_next_disabled", 52, 44, 2, [] (Graphics& g) { Painter::arrow (g, false, Look::arrowDisabled); }));

    return set;
}

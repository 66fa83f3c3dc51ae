#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>

// Art that does not change from one refresh to the next, drawn once at the pixels of the screen
// it is shown on and then copied. Drawing the panel image again for every 16 ms repaint means
// resampling it to the zoom and the host's scale each time, which on a HiDPI screen kept a
// DAW's GUI thread busy; a copy of pixels costs a small part of that.
//
// The copy is made through the same drawing calls with the same device transform (its scale and
// its offset within a pixel), so it holds exactly what drawing the whole area at once gives. It
// is made anew when the device scale or offset within a pixel, the area or the art's version
// changes. Where the context is not the framework's software renderer, or its transform rotates
// or mirrors, the art is drawn directly as before.
//
// The art must cover every pixel of its area (start with an opaque fill): it is kept without an
// alpha channel, and the copy sets pixels instead of blending them, which gives the same pixels
// in a small part of the time.
class ScreenArtCache
{
public:
    using Painter = std::function<void (juce::Graphics&)>;

    // Draws into g (clipped as g is) what paintArt draws over area, in g's own coordinates.
    // version names the art's look: another version makes the copy anew.
    void draw (juce::Graphics& g, juce::Rectangle<int> area, int version, const Painter& paintArt);

    // How many times the art was drawn anew (kept or directly): a copy counts nothing.
    int timesDrawn() const noexcept { return drawn; }

private:
    struct Key
    {
        float scaleX = 0.0f, scaleY = 0.0f, fractionX = 0.0f, fractionY = 0.0f;
        juce::Rectangle<int> area;
        int version = 0;

        bool matches (const Key& other) const noexcept;
    };

    juce::Image image;
    Key key;
    int drawn = 0;
};

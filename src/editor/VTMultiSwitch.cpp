/*
 * Drives a stepped image switch: paint shows the frame the stored value falls in, the press
 * handlers record the pointer, and mouseUp picks the new position from the release point. Position
 * k of n is stored as k / n, and frameForValue maps any value back into 0..n-1. Each change is set
 * first and then reported as begin, value, end.
 */
#include "VTMultiSwitch.h"

#include "ImageResources.h"

#include <cmath>

void VTMultiSwitch::setup (int parameterId, const char* const* names, int n, VTUICallback* newCallback)
{
    pressed = false;
    setId (parameterId);
    setCallback (newCallback);
    // Held at 1 or more so the division by positionCount in mouseUp never divides by zero, even
    // with no names.
    positionCount = juce::jmax (1, n);

    for (int i = 0; i < n; ++i)
        frames.push_back (loadImageResource (names[i]));
}

int VTMultiSwitch::frameForValue (float v) const
{
    const float scaled = v * static_cast<float> (positionCount);

    // A NaN or out-of-range host value must not index past the frames.
    if (! (scaled >= 0.0f))
        return 0;

    // The inner clamp keeps an infinite or huge value from overflowing the int conversion. With n
    // = 3, v = 0.5 gives 1.5 and frame 1, and v = 1.0 gives 3, clamped to frame 2.
    return juce::jmin (static_cast<int> (juce::jmin (scaled, static_cast<float> (positionCount))), positionCount - 1);
}

void VTMultiSwitch::mouseDown (const juce::MouseEvent& e)
{
    pressed = true;
    lastX = e.x;
    lastY = e.y;
    repaint();
}

void VTMultiSwitch::mouseDrag (const juce::MouseEvent& e)
{
    lastX = e.x;
    lastY = e.y;
    repaint();
}

void VTMultiSwitch::mouseUp (const juce::MouseEvent& e)
{
    pressed = false;

    // With no callback no value is set, and the repaint only clears the pressed look.
    if (callback == nullptr)
    {
        repaint();
        return;
    }

    const int current = frameForValue (value);
    int next;

    if (toggleMode)
    {
        if (e.x < 0 || e.y < 0 || e.x >= getWidth() || e.y >= getHeight())
        {
            repaint();
            return;
        }

        // Flips between frames 0 and 1. A release outside the switch, handled above, leaves the
        // value as it is.
        next = (current + 1) % 2;
    }
    else
    {
        // Any release point counts, also one outside the switch: it picks the nearest end.
        const float p = static_cast<float> (e.x) / static_cast<float> (getWidth()) * static_cast<float> (positionCount);
        // With width 90 and n = 3, x = 45 gives p = 1.5 and position 1. A release past the right
        // edge gives 2, and one far to the left gives a negative int that the next line lifts to
        // 0.
        next = p < static_cast<float> (positionCount) ? static_cast<int> (p) : positionCount - 1;
        next = juce::jmax (next, 0);

        if (next == current)
        {
            repaint();
            return;
        }
    }

    setValue (static_cast<float> (next) / static_cast<float> (positionCount));
    callback->beginChangeGesture (this, id);
    callback->valueChanged (this, id, value);
    callback->endChangeGesture (this, id);
    repaint();
}

void VTMultiSwitch::drawFrame (juce::Graphics& g, int frame) const
{
    if (frame >= 0 && frame < static_cast<int> (frames.size()))
        g.drawImage (frames[static_cast<size_t> (frame)], getLocalBounds().toFloat(),
                     juce::RectanglePlacement::stretchToFit);
}

void VTMultiSwitch::paint (juce::Graphics& g)
{
    const int frame = frameForValue (value);
    // Dimmed while held.
    g.setOpacity (pressed ? 0.8f : 1.0f);
    drawFrame (g, frame);

    // While held in position mode, the position under the pointer shows over the current one.
    if (pressed && ! toggleMode)
    {
        const float n = static_cast<float> (positionCount);
        const float q = juce::jlimit (0.0f, n - 1.0f, n * (static_cast<float> (lastX) / static_cast<float> (getWidth())));
        const int preview = static_cast<int> (q);

        if (preview != frame)
            drawFrame (g, preview);
    }
}

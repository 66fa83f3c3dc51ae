/*
 * Draws three parameter values as one symmetric outline and lets the pointer edit the column under
 * it. A press picks a column with columnAt and stores it in activeColumn, drags then move that
 * column's value, and the release clears activeColumn again; the callback, when set, hears begin,
 * value and end in that order. Paint turns columnValues into half-heights and uses outline for
 * both the main stroke and its fainter copies.
 */
#include "BrumValues.h"

#include "ReadoutFont.h"

namespace
{
const char* const captions[3] = { "INPUT", "SQUEEZE", "OUTPUT" };

// Plateau middles of the three columns as fractions of the width.
const float tickCentres[3] = { 0.125f, 0.5f, 0.875f };
} // namespace

void BrumValues::setValueForId (int parameterId, float v)
{
    for (int k = 0; k < 3; ++k)
        if (columnIds[k] == parameterId)
            columnValues[k] = v;

    repaint();
}

float BrumValues::getValueForId (int parameterId)
{
    for (int k = 0; k < 3; ++k)
        if (columnIds[k] == parameterId)
            return columnValues[k];

    return 0.0f;
}

// Example at width 400: a is 100 and half is 26, so x below 126 gives 1, x below 274 gives 2,
// anything else gives 3; negative x gives 1.
int BrumValues::columnAt (float x) const
{
    const float w = static_cast<float> (getWidth());
    const float a = firstSection * w;
    const double half = static_cast<double> (transitionWidth * w) * 0.5;

    if (x < a + half)
        return 1;

    if (x < a + middleSection * w - half)
        return 2;

    return 3;
}

void BrumValues::mouseDown (const juce::MouseEvent& e)
{
    // Drags measure from the previous event, not from the press, so each step adds only its own
    // movement.
    lastMouse = { static_cast<float> (e.x), static_cast<float> (e.y) };
    activeColumn = columnAt (static_cast<float> (e.x));

    if (callback != nullptr)
    {
        // Columns are numbered from 1 because 0 in activeColumn means no press is active.
        const int parameterId = columnIds[activeColumn - 1];
        callback->beginChangeGesture (this, parameterId);
        callback->showValueReadout (this, parameterId);
    }
}

void BrumValues::mouseDrag (const juce::MouseEvent& e)
{
    // mouseUp sets this to 0, so a drag with no press does nothing.
    if (activeColumn == 0)
        return;

    // Upward movement raises the value by 0.01 per pixel: 50 pixels up adds 0.5, or 0.05 with Alt
    // held; the result is clamped to 0..1.
    float delta = (lastMouse.y - static_cast<float> (e.y)) * 0.01f;

    if (e.mods.isAltDown())
        delta = delta * 0.1f;

    lastMouse = { static_cast<float> (e.x), static_cast<float> (e.y) };

    const int k = activeColumn - 1;
    columnValues[k] = juce::jlimit (0.0f, 1.0f, columnValues[k] + delta);

    if (callback != nullptr)
        callback->valueChanged (this, columnIds[k], columnValues[k]);

    repaint();
}

void BrumValues::mouseUp (const juce::MouseEvent&)
{
    // The readout is hidden before the gesture ends, the reverse of the order mouseDown used.
    if (activeColumn != 0 && callback != nullptr)
    {
        const int parameterId = columnIds[activeColumn - 1];
        callback->hideValueReadout (this, parameterId);
        callback->endChangeGesture (this, parameterId);
    }

    activeColumn = 0;
}

void BrumValues::mouseDoubleClick (const juce::MouseEvent& e)
{
    if (callback == nullptr)
        return;

    // Uses the column under the pointer, not activeColumn, since no press is active between
    // clicks.
    const int k = columnAt (static_cast<float> (e.x)) - 1;
    const int parameterId = columnIds[k];
    columnValues[k] = callback->getDefaultValue (parameterId);
    reportWholeEdit (parameterId, columnValues[k]);

    repaint();
}

void BrumValues::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    // No gesture is begun here; each wheel step reports only a value change.
    const int k = columnAt (static_cast<float> (e.x)) - 1;
    columnValues[k] = wheelStepped (columnValues[k], e, wheel);

    if (callback != nullptr)
        callback->valueChanged (this, columnIds[k], columnValues[k]);

    repaint();
}

// One half of the outline: flat over each column, with a cubic joining neighbouring heights across
// each transition; side -1 draws the top half and +1 the bottom half.
juce::Path BrumValues::outline (float side, const float* halfHeights) const
{
    const float w = static_cast<float> (getWidth());
    const float mid = static_cast<float> (getHeight()) * 0.5f;
    const float a = firstSection * w;
    const float t = transitionWidth * w;
    const float b = a + middleSection * w;
    const float y1 = mid + side * halfHeights[0];
    const float y2 = mid + side * halfHeights[1];
    const float y3 = mid + side * halfHeights[2];

    juce::Path p;
    p.startNewSubPath (0.0f, y1);
    p.lineTo (a, y1);
    // Control points a third and two thirds of the way across keep the curve flat at both ends, so
    // the joins have no corners.
    p.cubicTo (a + 0.33f * t, y1, a + 0.66f * t, y2, a + t, y2);
    p.lineTo (b - t, y2);
    p.cubicTo (b - t + 0.33f * t, y2, b - t + 0.66f * t, y3, b, y3);
    p.lineTo (w, y3);
    return p;
}

void BrumValues::paint (juce::Graphics& g)
{
    const float w = static_cast<float> (getWidth());
    const float mid = static_cast<float> (getHeight()) * 0.5f;
    // Example at height 100: mid is 50 and amp is 44, so the default values 0.8, 0.5 and 0.9 give
    // half-heights of about 33.9, 23.1 and 37.6 pixels.
    const float amp = mid - 6.0f;

    // The factors are worked out in double and rounded once before scaling by amp.
    const float halfHeights[3] = {
        static_cast<float> (static_cast<double> (columnValues[0]) * 0.9 + 0.05) * amp,
        static_cast<float> (static_cast<double> (columnValues[1]) * 0.85 + 0.1) * amp,
        static_cast<float> (static_cast<double> (columnValues[2]) * 0.95) * amp
    };

    const juce::PathStrokeType stroke (1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt);
    g.setColour (juce::Colour (0xcc000000u));
    g.strokePath (outline (-1.0f, halfHeights), stroke);
    g.strokePath (outline (1.0f, halfHeights), stroke);

    useReadoutFont (g, 11.0f);

    for (int k = 0; k < 3; ++k)
    {
        const float tickX = tickCentres[k] * w - 20.0f;
        // The tick sits 3 pixels inside the top edge of the outline.
        const float tickY = (mid - halfHeights[k]) + 3.0f;
        g.fillRect (juce::Rectangle<float> (tickX, tickY, 40.0f, 1.0f));

        // The caption sits above its tick until the value is high enough to push it off the top.
        const auto boxX = static_cast<float> (static_cast<int> (tickX - 10.0f));

        // At 0.8 or above, the caption goes below its tick, which keeps it inside the widget.
        if (columnValues[k] < 0.8f)
            g.drawText (captions[k], juce::Rectangle<float> (boxX, static_cast<float> (static_cast<int> (tickY - 19.0f)), 60.0f, 15.0f),
                        juce::Justification::centredBottom, true);
        else
            g.drawText (captions[k], juce::Rectangle<float> (boxX, tickY + 2.0f, 60.0f, 15.0f),
                        juce::Justification::centredTop, true);
    }

    // Three faint echoes of the outline at a quarter, half and three quarters of its height.
    const juce::PathStrokeType thinStroke (0.5f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt);
    g.setColour (juce::Colour (0x33000000u));

    // The copies use the same half-heights scaled by 0.25, 0.5 and 0.75.
    for (int n = 1; n <= 3; ++n)
    {
        const float f = 0.25f * static_cast<float> (n);
        const float scaled[3] = { halfHeights[0] * f, halfHeights[1] * f, halfHeights[2] * f };
        g.strokePath (outline (-1.0f, scaled), thinStroke);
        g.strokePath (outline (1.0f, scaled), thinStroke);
    }
}

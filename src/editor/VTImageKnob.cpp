#include "VTImageKnob.h"

void VTImageKnob::mouseEnter (const juce::MouseEvent&)
{
    if (callback != nullptr)
        callback->mouseEntered (this, id);

    repaint();
}

void VTImageKnob::mouseExit (const juce::MouseEvent&)
{
    if (callback != nullptr)
        callback->mouseExited (this, id);

    repaint();
}

void VTImageKnob::mouseDown (const juce::MouseEvent& e)
{
    if (! isEnabled())
        return;

    dragging = true;
    const auto down = e.getMouseDownPosition();
    lastX = down.x;
    lastY = down.y;

    if (callback != nullptr)
    {
        callback->beginChangeGesture (this, id);
        callback->showValueReadout (this, id);
    }
}

void VTImageKnob::mouseDrag (const juce::MouseEvent& e)
{
    // Only a press that opened a gesture may drag: a press refused while disabled leaves a stale
    // last position that would make the value jump.
    if (! dragging || ! isEnabled())
        return;

    float delta = static_cast<float> (e.y - lastY) * 0.45f;

    if (e.mods.isAltDown())
        delta = delta * 0.1f;

    lastX = e.x;
    lastY = e.y;

    const float divisor = static_cast<float> (juce::jmax (getHeight(), 60));
    value = juce::jlimit (0.0f, 1.0f, value - delta / divisor);

    // Reported on every drag event, also when the value is pinned at an end.
    if (callback != nullptr)
        callback->valueChanged (this, id, value);

    repaint();
}

void VTImageKnob::mouseUp (const juce::MouseEvent&)
{
    // The gesture opened by the press is closed whatever the enabled state is now, and none is
    // closed that was never opened: the host must see begin and end in pairs.
    const bool wasDragging = dragging;
    dragging = false;

    if (wasDragging && callback != nullptr)
    {
        callback->hideValueReadout (this, id);
        callback->endChangeGesture (this, id);
    }
}

void VTImageKnob::mouseDoubleClick (const juce::MouseEvent&)
{
    if (! isEnabled() || callback == nullptr)
        return;

    value = callback->getDefaultValue (id);
    reportWholeEdit (id, value);

    repaint();
}

void VTImageKnob::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    if (! isEnabled())
        return;

    value = wheelStepped (value, e, wheel);

    if (callback != nullptr)
        callback->valueChanged (this, id, value);

    repaint();
}

void VTImageKnob::paint (juce::Graphics& g)
{
    if (! image.isValid())
        return;

    // Value 0.5 shows the art as drawn; 0 and 1 turn it 135 degrees either way.
    const auto angle = static_cast<float> (static_cast<double> (value) * 1.5 * juce::MathConstants<double>::pi
                                           - 2.356194490192345);

    g.setOpacity (1.0f);

    const int w = getWidth();
    const int iw = image.getWidth();
    const int ih = image.getHeight();

    if (iw == w && angle == 0.0f)
    {
        g.drawImageAt (image, 0, 0);
        return;
    }

    // Turned about the image centre, then scaled so that both art densities fill the knob.
    const float scale = static_cast<float> (w) / static_cast<float> (iw);
    const auto transform = juce::AffineTransform::rotation (angle, static_cast<float> (iw) * 0.5f,
                                                            static_cast<float> (ih) * 0.5f)
                               .scaled (scale);
    g.drawImageTransformed (image, transform);
}

void VTImageKnob::updateFromHost (bool notify)
{
    if (dragging)
        return;

    EComponent::updateFromHost (notify);
}

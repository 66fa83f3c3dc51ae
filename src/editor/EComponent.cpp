/*
 * Shared behaviour of the parameter widgets: storing a value with an optional repaint, pulling the
 * host's value through the callback, reporting a one-shot edit as a full gesture, and stepping by
 * the mouse wheel. updateFromHost returns early without a callback; reportWholeEdit requires one.
 */
#include "EComponent.h"

void EComponent::setValue (float v, bool shouldRepaint)
{
    value = v;

    if (shouldRepaint)
        repaint();
}

void EComponent::updateFromHost (bool notify)
{
    if (callback == nullptr)
        return;

    const float v = callback->getParameterValue (id);

    // Written as a negated equality so that a NaN from the host counts as a change.
    if (! (v == value))
    {
        setValue (v);

        if (notify)
            callback->valueChanged (this, id, value);
    }
}

void EComponent::reportWholeEdit (int parameterId, float v)
{
    // The gesture brackets the change, so the host records one edit; the read-out is hidden last,
    // so it then fades out rather than vanishing.
    callback->beginChangeGesture (this, parameterId);
    callback->showValueReadout (this, parameterId);
    callback->valueChanged (this, parameterId, v);
    callback->hideValueReadout (this, parameterId);
    callback->endChangeGesture (this, parameterId);
}

float EComponent::wheelStepped (float v, const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    const double step = e.mods.isAltDown() ? 0.02 : 0.2;
    // With v = 0.5 and deltaY = 0.5 this gives 0.6, or 0.51 with Alt; deltaY = -3 clamps to 0.
    return static_cast<float> (juce::jlimit (0.0, 1.0, static_cast<double> (v) + static_cast<double> (wheel.deltaY) * step));
}

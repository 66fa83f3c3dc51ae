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

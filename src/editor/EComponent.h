#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "VTUICallback.h"

// Base of the editor's parameter widgets: one normalised value, the index of the parameter it
// stands for, and the owner's callback (not owned). Message thread only.
class EComponent : public juce::Component
{
public:
    EComponent() = default;

    virtual void setCallback (VTUICallback* newCallback) { callback = newCallback; }
    virtual void setValue (float v) { setValue (v, true); }
    virtual void setValue (float v, bool shouldRepaint);
    virtual float getExtraValueA() { return 0.0f; }
    virtual float getExtraValueB() { return 0.0f; }
    virtual float getValue() { return value; }
    virtual void setId (int newId) { id = newId; }
    virtual int getId() { return id; }

    // The editor's refresh moves host values in and out by parameter index; a widget that
    // stands for one parameter ignores the index.
    virtual float getValueForId (int) { return getValue(); }
    virtual void setValueForId (int, float v) { setValue (v); }

    virtual void emptyHookA() {}

    // Pulls the parameter's value through the callback; a change is stored (and repainted)
    // and, when notify is set, reported back as valueChanged.
    virtual void updateFromHost (bool notify);

    virtual void emptyHookB() {}

protected:
    // A whole edit in one go (a double-click reset): its own gesture, the read-out shown while
    // the value goes out. Needs a callback.
    void reportWholeEdit (int parameterId, float v);

    // The wheel's new value from v: 0.2 per notch, 0.02 with Alt, kept within 0..1.
    static float wheelStepped (float v, const juce::MouseEvent&, const juce::MouseWheelDetails&);

    VTUICallback* callback = nullptr;
    float value = 0.0f;
    int id = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EComponent)
};

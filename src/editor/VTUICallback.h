#pragma once

#include <juce_core/juce_core.h>

class EComponent;

// How every parameter widget talks to its owner (the editor). `id` is always a parameter
// index 0..14; the owner looks it up without a range check. Message thread only.
class VTUICallback
{
public:
    virtual ~VTUICallback() = default;

    virtual void valueChanged (EComponent* source, int id, float value) = 0;
    virtual void mouseEntered (EComponent* source, int id) = 0;
    virtual void mouseExited (EComponent* source, int id) = 0;
    virtual void showValueReadout (EComponent* source, int id) = 0;
    virtual void hideValueReadout (EComponent* source, int id) = 0;
    virtual void emptyHookA() {}
    virtual void emptyHookB() {}
    virtual juce::String getParameterName (int id) = 0;
    virtual juce::String getControlName (int id) = 0;
    virtual float getDefaultValue (int id) = 0;
    virtual float getParameterValue (int id) = 0;
    virtual void beginChangeGesture (EComponent* source, int id) = 0;
    virtual void endChangeGesture (EComponent* source, int id) = 0;
};

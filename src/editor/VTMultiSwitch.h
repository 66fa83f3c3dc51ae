#pragma once

#include "EComponent.h"

#include <vector>

// An image switch for a stepped parameter: n frames, position k stored as the value k / n.
// On release it selects the position under the pointer, or in toggle mode flips between the
// first two. Every change is reported inside its own gesture.
class VTMultiSwitch : public EComponent
{
public:
    VTMultiSwitch() = default;

    // Wires the switch to its parameter and appends one frame per name (n names).
    void setup (int parameterId, const char* const* names, int n, VTUICallback* newCallback);

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override {}

    // The frame shown for a value: min(trunc(v * n), n - 1), never outside 0..n-1.
    int frameForValue (float v) const;

    int positionCount = 1;
    std::vector<juce::Image> frames;
    bool pressed = false;
    bool toggleMode = false;

private:
    void drawFrame (juce::Graphics&, int frame) const;

    int lastX = 0, lastY = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VTMultiSwitch)
};

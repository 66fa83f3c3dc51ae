#pragma once

#include "EComponent.h"

// A rotary knob drawn from one image turned through 270 degrees by the value. Vertical drag,
// the wheel and double-click change it; Alt makes drag and wheel ten times finer.
class VTImageKnob : public EComponent
{
public:
    VTImageKnob() = default;

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void paint (juce::Graphics&) override;
    void resized() override {}

    // A host value never overrides the user's drag in progress.
    void updateFromHost (bool notify) override;

    // The knob art; a null image draws nothing. The owner sets it when it builds the knob.
    juce::Image image;

private:
    bool dragging = false;
    int lastX = 0, lastY = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VTImageKnob)
};

#pragma once

#include "EComponent.h"

// The three value columns "INPUT", "SQUEEZE" and "OUTPUT" in one widget: a symmetric outline
// whose half-height shows each column's parameter, edited by drag, wheel and double-click on
// the column under the pointer. Its own EComponent value and id are unused.
class BrumValues : public EComponent
{
public:
    BrumValues() = default;

    // Every column bound to `parameterId` takes the value; repaints even when none matched.
    void setValueForId (int parameterId, float v) override;

    // The first column bound to `parameterId`, or 0 when none is.
    float getValueForId (int parameterId) override;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void paint (juce::Graphics&) override;
    void resized() override {}

    // 1 = INPUT, 2 = SQUEEZE, 3 = OUTPUT for a position across the width. The boundaries are
    // the middles of the two transitions; a point on one belongs to the column on its right.
    int columnAt (float x) const;

    juce::Point<float> lastMouse;
    int activeColumn = 0;
    int columnIds[3] = { 0, 1, 2 };
    float columnValues[3] = { 0.8f, 0.5f, 0.9f };
    float firstSection = 0.25f;
    float lastSection = 0.25f;
    float middleSection = 0.5f;
    float transitionWidth = 0.13f;

private:
    juce::Path outline (float side, const float* halfHeights) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BrumValues)
};

#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "LevelData.h"

// The level history behind the value columns: the engine's three rings of recent levels drawn
// as thin vertical bars, input on the left, compressed in the middle, output on the right,
// cross-faded across the transitions. Each paint halves the rings in place, so the picture
// decays once the engine stops writing. Draws nothing until the editor hands it the rings.
class BrumView : public juce::Component
{
public:
    BrumView() = default;

    void paint (juce::Graphics&) override;
    void resized() override {}

    float firstSection = 0.25f;
    float middleSection = 0.5f;
    float lastSection = 0.25f;
    float transitionWidth = 0.13f;

    // The engine's rings, read in storage order and halved by each paint. The audio thread
    // writes them meanwhile without a lock; each element is a relaxed atomic, so a read sees a
    // whole value, and a value written between the read and the halving may be lost.
    RingValue* inputRing = nullptr;
    RingValue* outputRing = nullptr;
    RingValue* compressedRing = nullptr;

    // Curve of the middle section, from the threshold: (t * 0.95 + 0.05)^2.
    float shapeExponent = 0.0f;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BrumView)
};

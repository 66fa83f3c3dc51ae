#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A vertical ladder of LED images showing one level in dB; LED 0 is at the bottom. The owner
// sets ledCount and bounds, then writes level and repaints. Clicks pass through.
class Meters : public juce::Component
{
public:
    Meters();

    void paint (juce::Graphics&) override;
    void resized() override {}

    // The level an LED stands for: sqrt(i / n) * 105 - 100 dB, denser towards the top.
    static float ledDecibels (int index, int count);

    // The image an LED shows, lit or not; its colour depends on its position only.
    const juce::Image& ledImage (int index, bool lit) const;

    // Whether LED index is lit at the current level.
    bool isLit (int index) const;

    // How many LEDs are lit at the current level; they are the bottom ones.
    int litCount() const;

    // The owner's refresh: takes a new level and repaints only when that lights or darkens an
    // LED, so a meter resting at the floor, or within one LED's step, costs no drawing.
    void showLevel (float newLevel);

    float ledSize = 4.0f;
    int ledCount = 0;
    float level = -100.0f;
    juce::Image ledGreen, ledYellow, ledRed, ledOff;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Meters)
};

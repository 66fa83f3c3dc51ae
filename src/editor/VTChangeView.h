#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The small value read-out box the editor shows beside a control while it is changed. The
// editor owns its position, `shown` and `fadeLevel`; clicks pass through.
class VTChangeView : public juce::Component
{
public:
    VTChangeView();

    // Stores what to show and repaints; the caption is kept but not drawn.
    void showValue (const juce::String& newText, const juce::String& newCaption, float newValue);

    void paint (juce::Graphics&) override;
    void resized() override {}

    bool shown = false;
    float value = 0.0f;
    juce::String text;
    juce::String caption;
    float fadeLevel = 0.0f;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VTChangeView)
};

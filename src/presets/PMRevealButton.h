#pragma once

#include "presets/PMSimpleButton.h"
#include "processor/PresetStore.h"

#include <array>

// The current preset's name with previous/next arrows; a click on the name opens the browser.
class PMRevealButton : public juce::Component,
                       public PMSimpleButton::Delegate
{
public:
    class Delegate
    {
    public:
        virtual ~Delegate() = default;
        virtual void revealButtonClicked() = 0;
        virtual void nextPresetRequested() = 0;
        virtual void previousPresetRequested() = 0;
        virtual bool hasNextPreset() = 0;
        virtual bool hasPreviousPreset() = 0;
    };

    struct ImageSize
    {
        float width = 0.0f, height = 0.0f;
    };

    // The look, built by the editor and copied into the button. Images are normal, pressed,
    // disabled.
    struct Style
    {
        juce::Font font;
        float fontHeight = 14.0f;
        juce::Image backgroundImage;            // null: nothing under the text
        juce::uint32 textColour = 0xff000000;   // ARGB
        juce::uint32 noPresetTextColour = 0xff000000;
        std::array<juce::Image, 3> previousImages, nextImages;
        ImageSize arrowImageSize;
        bool showArrows = true;
    };

    explicit PMRevealButton (const Style& style);

    // Shows the record and enables the arrows as the delegate answers (previous asked first).
    void setPreset (const PresetRecord& record);

    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;
    void resized() override;
    void simpleButtonClicked (PMSimpleButton* button) override;

    juce::Font font;
    float fontHeight;
    juce::Image backgroundImage;
    juce::uint32 textColour, noPresetTextColour;
    std::array<juce::Image, 3> previousImages, nextImages;
    ImageSize arrowImageSize;
    bool showArrows;
    juce::Justification justification { juce::Justification::centred };
    bool pressed = false;
    Delegate* delegate = nullptr;   // not owned
    PresetRecord preset;            // starts not valid, named "Unknown"
    PMSimpleButton previousButton, nextButton;

private:
    JUCE_DECLARE_NON_COPYABLE (PMRevealButton)
};

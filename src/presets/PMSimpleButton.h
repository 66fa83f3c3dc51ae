#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// An image button of the preset browser that reports a completed click to its delegate.
// It keeps its own enabled flag (the framework's one is not used) and always draws one of its
// three images, centred at imageWidth x imageHeight, or stretched over the bounds when either
// is 0. The owner writes the fields directly and repaints after changing `enabled`.
class PMSimpleButton : public juce::Component
{
public:
    class Delegate
    {
    public:
        virtual ~Delegate() = default;
        virtual void simpleButtonClicked (PMSimpleButton* button) = 0;
    };

    PMSimpleButton();

    // Sets the three images and the size they are drawn at.
    void setImages (const juce::Image& normal, const juce::Image& pressedArt, const juce::Image& disabled,
                    float width, float height);

    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    juce::Image normalImage, pressedImage, disabledImage;
    float imageWidth = 0.0f, imageHeight = 0.0f;
    Delegate* delegate = nullptr;   // not owned
    bool enabled = true;
    bool pressed = false;           // a press that began on the enabled button is in progress

private:
    JUCE_DECLARE_NON_COPYABLE (PMSimpleButton)
};

#pragma once

#include "presets/PMSimpleButton.h"

#include <cstdint>

// The yes/no question before a preset is deleted. It answers once per showing and then removes
// itself from parentComponent.
class PMModalDialogue : public juce::Component,
                        public PMSimpleButton::Delegate
{
public:
    class Delegate
    {
    public:
        virtual ~Delegate() = default;
        // result 1 = confirmed, 0 = cancelled; value1 and value2 as the owner stored them.
        virtual void modalDialogueFinished (int32_t dialogueId, int32_t result, int32_t value1, int32_t value2) = 0;
    };

    PMModalDialogue();

    void paint (juce::Graphics& g) override;
    void resized() override;
    void simpleButtonClicked (PMSimpleButton* button) override;

    int32_t value1 = 0, value2 = 0;     // stored by the owner before showing, reported back
    int32_t dialogueId = 0;
    juce::Label titleLabel, messageLabel;
    PMSimpleButton confirmButton, cancelButton;
    juce::Font font;
    juce::Component* parentComponent = nullptr;     // not owned
    Delegate* delegate = nullptr;                   // not owned

private:
    JUCE_DECLARE_NON_COPYABLE (PMModalDialogue)
};

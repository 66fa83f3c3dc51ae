#pragma once

#include "presets/PMSimpleButton.h"

// The browser header's four action buttons: Save and Save as... at the left, Load... and
// Export... at the right. Paints nothing itself.
class PMPanel : public juce::Component,
                public PMSimpleButton::Delegate
{
public:
    class Delegate
    {
    public:
        virtual ~Delegate() = default;
        virtual void saveAsClicked() = 0;
        virtual void saveClicked() = 0;
        virtual void importClicked() = 0;
        virtual void exportClicked() = 0;
    };

    PMPanel();

    void paint (juce::Graphics&) override;
    void resized() override;
    void simpleButtonClicked (PMSimpleButton* button) override;

    PMSimpleButton saveAsButton, saveButton, importButton, exportButton;
    Delegate* delegate = nullptr;   // not owned

private:
    JUCE_DECLARE_NON_COPYABLE (PMPanel)
};

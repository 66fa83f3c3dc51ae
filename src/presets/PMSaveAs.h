#pragma once

#include "presets/PMSimpleButton.h"
#include "processor/PresetStore.h"

#include <cstdint>
#include <memory>

// The save-as panel's name field; its look is set by PMSaveAs.
class PMTextInput : public juce::TextEditor
{
public:
    PMTextInput() : juce::TextEditor ({}, 0) {}
    ~PMTextInput() override = default;
};

// The name entry shown over the browser when saving under a new name. Save is offered only for
// a name of 2 or more characters that the preset writer will accept and that does not exist in
// the destination category; an existing name offers Overwrite instead, which replaces the one
// preset the name stands for, or, when it fits several, names the first one's file and asks
// again.
class PMSaveAs : public juce::Component,
                 public PMSimpleButton::Delegate,
                 public juce::TextEditor::Listener
{
public:
    class Delegate
    {
    public:
        virtual ~Delegate() = default;
        virtual bool presetNameExists (int32_t category, const juce::String& name) = 0;
        virtual void saveAsCancelled() = 0;
        // data belongs to the panel and may be used only during the call.
        virtual void saveAsConfirmed (int32_t category, const juce::String& name, juce::MemoryBlock* data) = 0;
        // Whether the preset writer would store a file under this name in the category.
        virtual bool presetNameAccepted (int category, const juce::String& name) = 0;
        // The names (without extension) of the files Overwrite under this name would replace:
        // one, or more when the name fits several presets; none for a new name.
        virtual juce::StringArray presetFilesNamed (int category, const juce::String& name) = 0;
    };

    PMSaveAs();
    ~PMSaveAs() override;

    // Shows Save (enabled or not) or Overwrite for the field's current text.
    void validateName();

    // Puts name in the field, checked and selected, with the keyboard in the field: what the
    // user types replaces it.
    void offerName (const juce::String& name);

    // Frees presetData, if any, and leaves it null.
    void releasePresetData();

    void paint (juce::Graphics& g) override;
    void resized() override;
    // Follows the panel onto the window it is shown in, for the keys that reach that window.
    void parentHierarchyChanged() override;
    void textEditorTextChanged (juce::TextEditor&) override;
    void textEditorReturnKeyPressed (juce::TextEditor&) override;
    void textEditorEscapeKeyPressed (juce::TextEditor&) override;
    void textEditorFocusLost (juce::TextEditor&) override {}
    void simpleButtonClicked (PMSimpleButton* button) override;

    juce::Image captionImage;
    PMTextInput nameInput;
    Delegate* delegate = nullptr;   // not owned
    PresetRecord sourcePreset;      // the preset being saved from, copied in by the owner
    // The payload to save, owned by the panel (std::unique_ptr): the owner hands it over when it
    // opens the panel; every confirm and cancel releases it.
    std::unique_ptr<juce::MemoryBlock> presetData;
    PMSimpleButton cancelButton, saveButton, overwriteButton;
    int32_t destinationCategory = 0;

private:
    // While the panel is open, keys that reach its window without a component holding the
    // keyboard go to the name field. A host may keep the keyboard focus on its own window (a
    // window manager gives it the focus on every click, and the host answers after the plug-in
    // took it) and still pass on the keys typed over the plug-in; the framework's focus has
    // left the field then.
    struct KeysToField : juce::KeyListener
    {
        explicit KeysToField (PMSaveAs& p) : panel (p) {}
        bool keyPressed (const juce::KeyPress& key, juce::Component*) override;
        PMSaveAs& panel;
    };

    KeysToField keysToField { *this };
    juce::Component::SafePointer<juce::Component> keyWindow;

    JUCE_DECLARE_NON_COPYABLE (PMSaveAs)
};

#pragma once

#include "presets/PresetChangeObserver.h"
#include "presets/PresetMessages.h"
#include "presets/PresetManagerView.h"

#include <functional>
#include <memory>
#include <optional>

// Connects the preset browser to the preset catalogue and to the editor: it reads, imports,
// exports and deletes preset files and hands payloads to the editor through PresetDataProvider.
// Message thread only.
class PresetManagerController : public PresetManagerView::Delegate,
                                public PresetChangeObserver::Delegate,
                                public juce::Timer
{
public:
    // How the preset manager gets and applies the plug-in state; implemented by the editor.
    class PresetDataProvider
    {
    public:
        virtual ~PresetDataProvider() = default;

        // The current state as a preset payload (60 bytes, no preset identity); never null.
        virtual std::unique_ptr<juce::MemoryBlock> getPresetData() = 0;
        // Applies a preset payload (header already removed) with host notification.
        virtual void setPresetData (const void* data, int size) = 0;
        virtual juce::Component* getHostComponent() = 0;
        // Where the open browser is shown; asked once, when the view is built.
        virtual juce::Component* getPresetManagerParent() = 0;
        // Told after a catalogue preset was loaded, with the names' String::hashCode values.
        virtual void presetChanged (int categoryNameHash, int presetNameHash);
        virtual bool defaultTrueQuery();
    };

    // Asks the user for a file: title, wildcard pattern and juce::FileBrowserComponent flags;
    // nothing when cancelled.
    using FileChooserFunction = std::function<std::optional<juce::File> (const juce::String& title,
                                                                         const juce::String& pattern, int flags)>;

    // The native modal file dialogue, the plug-in's only chooser.
    static std::optional<juce::File> runNativeFileChooser (const juce::String& title, const juce::String& pattern, int flags);

    // provider and store must outlive the controller.
    PresetManagerController (PresetDataProvider* provider, PresetStore* store, const PMRevealButton::Style& style);
    ~PresetManagerController() override;

    // PresetManagerView::Delegate
    bool presetSelected (int categoryIndex, int presetIndex) override;
    std::unique_ptr<juce::MemoryBlock> getPresetData() override;
    // Applies a chosen preset file and closes the browser, whether the file was valid or not;
    // a file that is no preset is told.
    void importPreset() override;
    // Writes the current state to a chosen file, replacing it only once the new file is whole.
    void exportPreset() override;
    void deletePreset (int categoryIndex, int presetIndex) override;

    // Never started.
    void timerCallback() override;

    // PresetChangeObserver::Delegate
    void presetChangeNotification (PresetChangeObserver* sender, const char* message) override;

    // Lists the current preset's category and shows the current preset; the editor calls it
    // once it is built and on every change message from the processor.
    void updatePresetDisplay();

    PresetDataProvider* provider;   // not owned
    PresetStore* store;             // not owned
    PMRevealButton::Style style;
    PresetManagerView view;         // the editor gives it bounds and shows view.revealButton

    // The file dialogue of import and export; tests put their own answer here.
    FileChooserFunction chooseFile = runNativeFileChooser;

    // Tells the producer, with a title and a message, that an import, export or delete did not
    // happen; a warning box unless a test listens here instead.
    std::function<void (const juce::String& title, const juce::String& message)> warn = PresetMessages::warn;

private:
    void applyImported (const juce::MemoryBlock& payload, const juce::String& name);

    JUCE_DECLARE_NON_COPYABLE (PresetManagerController)
};

#pragma once

#include "presets/BackgroundPlateDelegate.h"
#include "presets/PMList.h"
#include "presets/PMModalDialogue.h"
#include "presets/PMPanel.h"
#include "presets/PMRevealButton.h"
#include "presets/PMSaveAs.h"
#include "presets/PMScrollableList.h"
#include "processor/PresetStore.h"

#include <memory>

// The preset browser: categories on the left, the shown category's presets on the right, the
// action buttons in the header, and the reveal button (shown by the editor at all times) that
// opens it over its parent component. Everything that needs data, files or dialogues goes to
// the Delegate (the controller).
class PresetManagerView : public juce::Component,
                          public PMRevealButton::Delegate,
                          public BackgroundPlateDelegate,
                          public PMList::Delegate,
                          public PMPanel::Delegate,
                          public PMSaveAs::Delegate,
                          public PMModalDialogue::Delegate
{
public:
    class Delegate
    {
    public:
        virtual ~Delegate() = default;

        // True when the preset was read and applied.
        virtual bool presetSelected (int categoryIndex, int presetIndex) = 0;
        // The current state as a preset payload.
        virtual std::unique_ptr<juce::MemoryBlock> getPresetData() = 0;
        virtual void importPreset() = 0;
        virtual void exportPreset() = 0;
        virtual void deletePreset (int categoryIndex, int presetIndex) = 0;
    };

    // The half-transparent plate that covers the parent behind the open browser; a press on it
    // closes the browser.
    class Background : public juce::Component
    {
    public:
        explicit Background (BackgroundPlateDelegate* delegate = nullptr);

        void mouseDown (const juce::MouseEvent&) override;
        void paint (juce::Graphics& g) override;

        BackgroundPlateDelegate* delegate;  // not owned

    private:
        JUCE_DECLARE_NON_COPYABLE (Background)
    };

    // Neither sizes the view nor adds it anywhere: the owner gives it bounds, and the reveal
    // button opens it over parentComponent.
    PresetManagerView (PresetStore* store, juce::Component* parentComponent, Delegate* delegate,
                       const PMRevealButton::Style& revealStyle);
    ~PresetManagerView() override;

    // Only the panel inside the 11-pixel drop shadow takes clicks; the shadow belongs to the
    // plate underneath.
    bool hitTest (int x, int y) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    // Lists category i's presets (none when out of range), marking the current one.
    void showCategory (int categoryIndex);
    void rebuildCategoryList();
    // Shows the store's current preset and clears the preset list's mark (after an import).
    void updateRevealButton();
    // Shows a record in the reveal button; Save is enabled only for a current user preset.
    void setShownPreset (const PresetRecord& preset);

    // PMSaveAs::Delegate
    bool presetNameExists (int32_t categoryIndex, const juce::String& name) override;
    void saveAsCancelled() override;
    void saveAsConfirmed (int32_t categoryIndex, const juce::String& name, juce::MemoryBlock* data) override;
    bool presetNameAccepted (int categoryIndex, const juce::String& name) override;
    juce::StringArray presetFilesNamed (int categoryIndex, const juce::String& name) override;

    // PMPanel::Delegate
    void saveAsClicked() override;
    void saveClicked() override;
    void importClicked() override;
    void exportClicked() override;

    // BackgroundPlateDelegate: closes the browser.
    void backgroundClicked() override;

    // PMRevealButton::Delegate: a click on the name opens the browser.
    void revealButtonClicked() override;
    void nextPresetRequested() override;
    void previousPresetRequested() override;
    bool hasNextPreset() override;
    bool hasPreviousPreset() override;

    // PMList::Delegate
    void listItemSelected (int32_t listId, int32_t index) override;
    void listItemDeleteRequested (int32_t listId, int32_t index) override;

    // PMModalDialogue::Delegate
    void modalDialogueFinished (int32_t dialogueId, int32_t result, int32_t value1, int32_t value2) override;

    PMModalDialogue modalDialogue;      // the delete question; a child only while it asks
    PMSaveAs saveAsPanel;               // a child only while open
    Delegate* delegate;                 // not owned
    PMRevealButton revealButton;        // the editor adds it to itself
    Background background;              // a child of parentComponent while the browser is open
    PMScrollableList categoryScroller, presetScroller;
    PMList categoryList, presetList;    // list ids 0 and 1
    PMPanel panel;
    int32_t shownCategory = -1;         // whose presets presetList shows; -1 none
    PresetStore* store;                 // not owned
    juce::Component* parentComponent;   // not owned
    juce::Image categoryCaption, presetCaption, frameTop, frameLeft, frameRight, frameBottom,
                frameTopLeft, frameTopRight, frameBottomLeft, frameBottomRight, frameCentre;

private:
    // Copies taken under the store's lock: a host may restore state on another thread.
    PresetRecord currentPreset() const;
    int categoryCount() const;
    juce::Array<PresetRecord> presetsOf (int categoryIndex) const;

    void stepTo (int categoryIndex, int presetIndex);
    // Opens the save-as panel over the browser, saving into a category, with a name offered.
    void openSaveAs (int destinationCategory, const juce::String& offeredName);

    JUCE_DECLARE_NON_COPYABLE (PresetManagerView)
};

#include "presets/PresetManagerView.h"

#include "presets/PresetArtImages.h"
#include "presets/PresetMessages.h"
#include "PresetArt.h"

namespace
{
    // The header layout shared by paint and resized, computed in double precision and stored in
    // single precision so that the wells and the scrollers inside them line up.
    struct Columns
    {
        float presetX, categoryWidth, presetWidth;
    };

    Columns columnsFor (float width)
    {
        const double inner = static_cast<double> (width) - 32.0;
        return { static_cast<float> (inner * 0.4 + 39.0 - 3.0),
                 static_cast<float> (inner * 0.4 - 2.0 + 10.0),
                 static_cast<float> (inner * 0.6 - 26.0) };
    }

    // A save that did not reach the disk must not look like one that did.
    void tellSaveFailed (const juce::String& presetName)
    {
        PresetMessages::warn ("Save Preset", "The preset " + PresetMessages::quoted (presetName) + " could not be saved.");
    }
}

//==============================================================================
PresetManagerView::Background::Background (BackgroundPlateDelegate* d)
    : delegate (d)
{
}

void PresetManagerView::Background::mouseDown (const juce::MouseEvent&)
{
    if (delegate != nullptr)
        delegate->backgroundClicked();
}

void PresetManagerView::Background::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0x99000000u));
}

//==============================================================================
PresetManagerView::PresetManagerView (PresetStore* s, juce::Component* parent, Delegate* d,
                                      const PMRevealButton::Style& revealStyle)
    : delegate (d),
      revealButton (revealStyle),
      background (this),
      categoryList (this, 0),
      presetList (this, 1),
      store (s),
      parentComponent (parent)
{
    modalDialogue.dialogueId = 0;
    modalDialogue.parentComponent = this;
    modalDialogue.delegate = this;
    saveAsPanel.delegate = this;
    revealButton.delegate = this;
    panel.delegate = this;

    rebuildCategoryList();

    presetScroller.setup (&presetList);
    categoryScroller.setup (&categoryList);
    addAndMakeVisible (categoryScroller);
    addAndMakeVisible (presetScroller);

    categoryCaption = PRESET_ART (pm_caption_category_png);
    presetCaption = PRESET_ART (pm_caption_preset_png);
    frameTop = PRESET_ART (pm_frame_top_png);
    frameLeft = PRESET_ART (pm_frame_left_png);
    frameRight = PRESET_ART (pm_frame_right_png);
    frameBottom = PRESET_ART (pm_frame_bottom_png);
    frameTopLeft = PRESET_ART (pm_frame_top_left_png);
    frameTopRight = PRESET_ART (pm_frame_top_right_png);
    frameBottomLeft = PRESET_ART (pm_frame_bottom_left_png);
    frameBottomRight = PRESET_ART (pm_frame_bottom_right_png);
    frameCentre = PRESET_ART (pm_frame_centre_png);

    const auto current = currentPreset();

    if (current.valid)
        showCategory (current.categoryIndex);

    setShownPreset (current);

    addAndMakeVisible (panel);
}

PresetManagerView::~PresetManagerView() = default;

//==============================================================================
PresetRecord PresetManagerView::currentPreset() const
{
    const juce::ScopedLock sl (store->lock);
    return store->current;
}

int PresetManagerView::categoryCount() const
{
    const juce::ScopedLock sl (store->lock);
    return store->categories.size();
}

juce::Array<PresetRecord> PresetManagerView::presetsOf (int categoryIndex) const
{
    const juce::ScopedLock sl (store->lock);

    if (! juce::isPositiveAndBelow (categoryIndex, store->categories.size()))
        return {};

    return store->categories.getReference (categoryIndex).presets;
}

//==============================================================================
bool PresetManagerView::hitTest (int x, int y)
{
    return getLocalBounds().reduced (11).contains (x, y);
}

void PresetManagerView::paint (juce::Graphics& g)
{
    const auto w = static_cast<float> (getWidth());
    const auto h = static_cast<float> (getHeight());
    const auto draw = [&g] (const juce::Image& image, float x, float y, float width, float height)
    {
        g.drawImage (image, { x, y, width, height }, juce::RectanglePlacement::stretchToFit);
    };

    draw (frameTopLeft, 0.0f, 0.0f, 16.0f, 16.0f);
    draw (frameTop, 16.0f, 0.0f, w - 32.0f, 16.0f);
    draw (frameTopRight, w - 16.0f, 0.0f, 16.0f, 16.0f);
    draw (frameRight, w - 16.0f, 16.0f, 16.0f, h - 32.0f);
    draw (frameBottomRight, w - 16.0f, h - 16.0f, 16.0f, 16.0f);
    draw (frameBottom, 16.0f, h - 16.0f, w - 32.0f, 16.0f);
    draw (frameBottomLeft, 0.0f, h - 16.0f, 16.0f, 16.0f);
    draw (frameLeft, 0.0f, 16.0f, 16.0f, h - 32.0f);
    draw (frameCentre, 16.0f, 16.0f, w - 32.0f, h - 32.0f);

    juce::Path header;
    header.addRoundedRectangle (12.0f, 12.0f, w - 24.0f, 40.0f, 2.0f, 2.0f, true, true, false, false);
    g.setColour (juce::Colour (0xff141414u));
    g.fillPath (header);

    const auto columns = columnsFor (w);
    draw (categoryCaption, 19.0f, 60.0f, 41.0f, 7.0f);
    draw (presetCaption, columns.presetX, 60.0f, 30.0f, 7.0f);

    g.setColour (juce::Colour (0xff2b2b2bu));
    g.fillRoundedRectangle (19.0f, 70.0f, columns.categoryWidth + 2.0f, h - 91.0f, 2.0f);
    g.fillRoundedRectangle (columns.presetX, 70.0f, columns.presetWidth + 2.0f, h - 91.0f, 2.0f);
}

void PresetManagerView::resized()
{
    const auto w = static_cast<float> (getWidth());
    const auto h = static_cast<float> (getHeight());
    const auto columns = columnsFor (w);
    const auto listHeight = static_cast<int> (h - 91.0f);

    if (parentComponent != nullptr)
        background.setBounds (parentComponent->getBounds());

    panel.setBounds (23, 20, static_cast<int> (w - 32.0f - 3.0f - 10.0f), 24);
    categoryScroller.setBounds (19, 71, static_cast<int> (columns.categoryWidth), listHeight);
    presetScroller.setBounds (static_cast<int> (columns.presetX), 71, static_cast<int> (columns.presetWidth), listHeight);
    saveAsPanel.setBounds (13, 13, getWidth() - 26, getHeight() - 26);
    modalDialogue.setBounds (13, 13, getWidth() - 26, getHeight() - 26);
}

//==============================================================================
void PresetManagerView::showCategory (int categoryIndex)
{
    const int previous = shownCategory;

    if (categoryIndex != shownCategory)
    {
        categoryList.setSelectedIndex (categoryIndex);
        shownCategory = categoryIndex;
        categoryScroller.updateContentSize (false);
    }

    const auto presets = presetsOf (categoryIndex);
    const auto current = currentPreset();

    presetList.clearItems();

    for (const auto& preset : presets)
    {
        // Only presets directly in the user root can be deleted from the browser.
        const bool deletable = preset.kind == 1
                                && juce::File (preset.fullPath).getParentDirectory().getParentDirectory().getFileName()
                                       != store->userRootName;
        const bool selected = current.valid && current.categoryIndex == categoryIndex
                               && current.presetIndex == preset.presetIndex;

        presetList.addItem (preset.displayName, preset.presetIndex, deletable, selected);
    }

    setShownPreset (current);

    presetScroller.updateContentSize (categoryIndex == previous);
    presetList.resized();
}

void PresetManagerView::rebuildCategoryList()
{
    const juce::ScopedLock sl (store->lock);

    categoryList.clearItems();

    for (const auto& category : store->categories)
        categoryList.addItem (category.displayName, category.index, false, category.index == store->current.categoryIndex);
}

void PresetManagerView::updateRevealButton()
{
    setShownPreset (currentPreset());
    presetList.setSelectedIndex (-1);
}

void PresetManagerView::setShownPreset (const PresetRecord& preset)
{
    revealButton.setPreset (preset);

    const bool canSave = preset.valid && preset.kind != 0;

    if (panel.saveButton.enabled != canSave)
    {
        panel.saveButton.enabled = canSave;
        panel.saveButton.repaint();
    }
}

//==============================================================================
bool PresetManagerView::presetNameExists (int32_t categoryIndex, const juce::String& name)
{
    for (const auto& preset : presetsOf (categoryIndex))
        if (preset.displayName == name)
            return true;

    // Saving would replace a file, or stand beside one listed under the same name: the name's
    // own file, one whose listed name lost its dots as this name would, or one another instance
    // saved since the list was read.
    return ! store->presetFilesNamed (categoryIndex, name).isEmpty();
}

juce::StringArray PresetManagerView::presetFilesNamed (int categoryIndex, const juce::String& name)
{
    juce::StringArray names;

    for (const auto& file : store->presetFilesNamed (categoryIndex, name))
        names.add (file.getFileNameWithoutExtension());

    return names;
}

bool PresetManagerView::presetNameAccepted (int categoryIndex, const juce::String& name)
{
    return store->acceptsPresetName (categoryIndex, name);
}

void PresetManagerView::saveAsCancelled()
{
    removeChildComponent (&saveAsPanel);
}

void PresetManagerView::saveAsConfirmed (int32_t categoryIndex, const juce::String& name, juce::MemoryBlock* data)
{
    const bool saved = data != nullptr && store->writePresetFile (*data, name, categoryIndex);

    // The answer to Save's question can save into a sub-category of "User Presets". The
    // writer's scan lists every user category with prefixes; listed as a rescan lists it, the
    // preset keeps the name by which a host state finds it again.
    if (saved && ! store->listsPrefixes (categoryIndex))
        store->scanCategory (categoryIndex, true);

    removeChildComponent (&saveAsPanel);
    showCategory (categoryIndex);

    if (! saved)
        tellSaveFailed (name);
}

//==============================================================================
void PresetManagerView::saveAsClicked()
{
    // Save As always goes into the user root, whatever category is shown.
    openSaveAs (categoryCount() - 1, currentPreset().displayName);
}

void PresetManagerView::openSaveAs (int destinationCategory, const juce::String& offeredName)
{
    saveAsPanel.sourcePreset = currentPreset();
    saveAsPanel.presetData = delegate->getPresetData();
    saveAsPanel.destinationCategory = destinationCategory;
    saveAsPanel.setBounds (13, 13, getWidth() - 26, getHeight() - 26);
    addAndMakeVisible (saveAsPanel);
    saveAsPanel.toFront (false);
    saveAsPanel.offerName (offeredName);
}

void PresetManagerView::saveClicked()
{
    // Save replaces the current preset's own file: its display name may have lost a prefix or
    // dots, so a file named after it would be a second preset beside the one being edited.
    const auto current = currentPreset();

    if (! current.valid || current.kind == 0 || current.fullPath.isEmpty())
        return;

    // Chosen by a name that several presets fit (a host state names its preset by name hashes):
    // its file is only a guess. The save-as panel names it and writes nothing until the user
    // answers, with Overwrite or another name.
    if (current.ambiguous)
    {
        openSaveAs (current.categoryIndex, juce::File (current.fullPath).getFileNameWithoutExtension());
        return;
    }

    auto data = delegate->getPresetData();

    if (data == nullptr)
        return;

    store->prependFileHeader (*data);

    if (! PresetStore::writeFileImage (juce::File (current.fullPath), *data))
        tellSaveFailed (current.displayName);
}

void PresetManagerView::importClicked()
{
    delegate->importPreset();
}

void PresetManagerView::exportClicked()
{
    delegate->exportPreset();
}

//==============================================================================
void PresetManagerView::backgroundClicked()
{
    saveAsPanel.releasePresetData();
    removeChildComponent (&saveAsPanel);
    removeChildComponent (&modalDialogue);

    if (parentComponent != nullptr)
    {
        parentComponent->removeChildComponent (this);
        parentComponent->removeChildComponent (&background);
    }
}

void PresetManagerView::revealButtonClicked()
{
    if (parentComponent == nullptr)
        return;

    background.setBounds (0, 0, parentComponent->getWidth(), parentComponent->getHeight());
    parentComponent->addAndMakeVisible (background);
    background.toFront (false);
    parentComponent->addAndMakeVisible (this);
    toFront (false);
}

bool PresetManagerView::hasNextPreset()
{
    return store->hasNextPreset();
}

bool PresetManagerView::hasPreviousPreset()
{
    const auto current = currentPreset();
    return current.valid && (current.categoryIndex > 0 || current.presetIndex >= 1);
}

void PresetManagerView::nextPresetRequested()
{
    // The arrow is disabled in this state; it arises only when the catalogue changed since,
    // and there is then no preset to step to.
    if (! store->hasNextPreset())
        return;

    const auto current = currentPreset();
    const int k = current.categoryIndex, j = current.presetIndex;

    if (j == presetsOf (k).size() - 1)
        stepTo (k + 1, 0);
    else
        stepTo (k, j + 1);
}

void PresetManagerView::previousPresetRequested()
{
    if (! hasPreviousPreset())
        return;

    const auto current = currentPreset();
    const int k = current.categoryIndex, j = current.presetIndex;

    if (k >= 1 && j == 0)
        stepTo (k - 1, presetsOf (k - 1).size() - 1);
    else
        stepTo (k, j - 1);
}

void PresetManagerView::stepTo (int categoryIndex, int presetIndex)
{
    // A failed selection (an empty category) leaves the current preset, which is loaded again.
    store->selectPreset (categoryIndex, presetIndex);

    const auto current = currentPreset();

    if (current.categoryIndex != shownCategory)
        showCategory (current.categoryIndex);

    if (delegate->presetSelected (shownCategory, current.presetIndex))
        setShownPreset (current);
}

//==============================================================================
void PresetManagerView::listItemSelected (int32_t listId, int32_t index)
{
    if (listId == 0)
    {
        // A click in the category list keeps its scroll position.
        const int y = categoryScroller.getViewPositionY();
        showCategory (index);
        categoryScroller.setViewPosition (0, y);
        return;
    }

    if (delegate->presetSelected (shownCategory, index))
    {
        store->selectPreset (shownCategory, index);
        setShownPreset (currentPreset());
    }
}

void PresetManagerView::listItemDeleteRequested (int32_t listId, int32_t index)
{
    if (listId != 1)
        return;

    const auto name = store->presetAt (shownCategory, index).displayName; // empty when out of range

    modalDialogue.value1 = shownCategory;
    modalDialogue.value2 = index;
    modalDialogue.titleLabel.setText ("Delete preset?", juce::dontSendNotification);
    modalDialogue.messageLabel.setText (name, juce::dontSendNotification);
    addAndMakeVisible (modalDialogue);
    modalDialogue.toFront (false);
}

void PresetManagerView::modalDialogueFinished (int32_t, int32_t result, int32_t value1, int32_t value2)
{
    if (result == 1)
        delegate->deletePreset (value1, value2);
}

/*
 * Connects the browser view, the preset store and the plug-in's data provider. Selection reads
 * bytes from the store, gives them to the provider and reports hashes of the names. Imports and
 * Base64 notifications go through applyImported, which also names the store's current entry and
 * refreshes the reveal button. Export and delete work on files directly. The store's current
 * record and category list are read under store->lock.
 */
#include "presets/PresetManagerController.h"

void PresetManagerController::PresetDataProvider::presetChanged (int, int)
{
}

bool PresetManagerController::PresetDataProvider::defaultTrueQuery()
{
    return true;
}

//==============================================================================
std::optional<juce::File> PresetManagerController::runNativeFileChooser (const juce::String& title,
                                                                         const juce::String& pattern, int flags)
{
#if JUCE_MODAL_LOOPS_PERMITTED
    // The dialog is modal. When the user dismisses it, or when modal loops are not permitted in
    // this build, the result is nullopt, which callers treat as a cancel.
    juce::FileChooser chooser (title, {}, pattern);

    if (chooser.showDialog (flags, nullptr))
        return chooser.getResult();
#else
    juce::ignoreUnused (title, pattern, flags);
#endif

    return std::nullopt;
}

PresetManagerController::PresetManagerController (PresetDataProvider* p, PresetStore* s, const PMRevealButton::Style& st)
    : provider (p),
      store (s),
      style (st),
      view (s, p->getPresetManagerParent(), this, st)
{
}

PresetManagerController::~PresetManagerController() = default;

//==============================================================================
bool PresetManagerController::presetSelected (int categoryIndex, int presetIndex)
{
    const auto data = store->readPresetData (categoryIndex, presetIndex);

    // An unreadable preset leaves the provider untouched and reports false.
    if (data == nullptr)
        return false;

    provider->setPresetData (data->getData(), static_cast<int> (data->getSize()));

    const auto categoryName = store->categoryNameAt (categoryIndex);
    const auto presetName = store->presetAt (categoryIndex, presetIndex).displayName;

    // The provider is told by the hashCode of the category name and the preset's display name, not
    // by indexes.
    provider->presetChanged (categoryName.hashCode(), presetName.hashCode());
    return true;
}

std::unique_ptr<juce::MemoryBlock> PresetManagerController::getPresetData()
{
    return provider->getPresetData();
}

void PresetManagerController::applyImported (const juce::MemoryBlock& payload, const juce::String& name)
{
    provider->setPresetData (payload.getData(), static_cast<int> (payload.getSize()));
    store->setImportedName (name);
    view.updateRevealButton();
}

void PresetManagerController::importPreset()
{
    const auto chosen = chooseFile ("Import Preset", "*." + store->fileExtension,
                                    juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles);

    if (! chosen.has_value())
        return;

    // The browser closes either way; a file that is no preset is applied nowhere, and said so.
    const auto payload = store->readPresetFile (*chosen);

    // The chosen file's name, extension included, becomes the imported name.
    if (payload != nullptr)
        applyImported (*payload, chosen->getFileName());

    // The browser is closed before any warning is shown.
    view.backgroundClicked();

    if (payload == nullptr)
        warn ("Import Preset", "The file " + PresetMessages::quoted (chosen->getFileName()) + " is not a preset. Nothing was loaded.");
}

void PresetManagerController::exportPreset()
{
    auto image = provider->getPresetData();

    if (image == nullptr)
        return;

    // The header goes in front of the provider's bytes before the dialog opens, so a cancel
    // discards the built image.
    store->prependFileHeader (*image);

    const auto chosen = chooseFile ("Export Preset", "*." + store->fileExtension,
                                    juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
                                        | juce::FileBrowserComponent::warnAboutOverwriting);

    // An empty path is treated like a cancel.
    if (! chosen.has_value() || chosen->getFullPathName().isEmpty())
        return;

    // The old file is replaced only by a complete new one; a failed write leaves it as it was.
    if (! PresetStore::writeFileImage (*chosen, *image))
        warn ("Export Preset", "The preset could not be written to " + PresetMessages::quoted (chosen->getFileName()) + ".");
}

void PresetManagerController::deletePreset (int categoryIndex, int presetIndex)
{
    // Only user presets are deleted; a record out of range has no path.
    const auto record = store->presetAt (categoryIndex, presetIndex);

    if (record.kind != 1)
        return;

    if (record.fullPath.isEmpty())
        return;

    // A file that stays (a read-only folder) leaves the list as it is, and the producer is told.
    if (! juce::File (record.fullPath).deleteFile())
    {
        warn ("Delete Preset", "The preset " + PresetMessages::quoted (record.displayName) + " could not be deleted.");
        return;
    }

    {
        // Cleared only once the file is gone, so that a failed delete leaves the preset current;
        // the rescan below then cannot re-find it.
        const juce::ScopedLock sl (store->lock);

        // The comparison is made under the lock because the current record is shared with other
        // readers of the store.
        if (store->current.categoryIndex == categoryIndex && store->current.presetIndex == presetIndex)
            store->current.valid = false;
    }

    // The rescan drops the deleted file from the category, and showCategory refreshes the list on
    // screen.
    store->scanCategory (categoryIndex);
    view.showCategory (categoryIndex);
}

void PresetManagerController::timerCallback()
{
}

//==============================================================================
void PresetManagerController::presetChangeNotification (PresetChangeObserver*, const char* message)
{
    if (message == nullptr)
        return;

    const auto text = juce::String::fromUTF8 (message);

    if (text == "p")
    {
        // The names are taken before the rescan because indexes may shift, and the selection is
        // restored by name. categoryName stays empty when the current preset is not valid.
        juce::String categoryName, presetName;

        {
            const juce::ScopedLock sl (store->lock);
            presetName = store->current.displayName;

            if (store->current.valid)
                categoryName = store->categoryNameAt (store->current.categoryIndex);
        }

        store->rescan();
        store->selectPresetByName (categoryName, presetName);

        view.rebuildCategoryList();
        // The lists are rebuilt, so both scrollers are set up again and scrolled to the top before
        // the lists lay out.
        view.presetScroller.setup (&view.presetList);
        view.categoryScroller.setup (&view.categoryList);
        view.presetScroller.updateContentSize (false);
        view.categoryScroller.updateContentSize (false);
        view.categoryList.resized();
        view.presetList.resized();

        // The current record is copied under the lock and shown outside it.
        PresetRecord current;
        {
            const juce::ScopedLock sl (store->lock);
            current = store->current;
        }
        view.setShownPreset (current);
        return;
    }

    if (text == "r")
    {
        int last;
        {
            const juce::ScopedLock sl (store->lock);
            // The last category is the one rescanned for a user-preset change.
            last = store->categories.size() - 1;
        }

        store->scanCategory (last);
        view.showCategory (last);
        return;
    }

    // 256 is only the starting capacity; the stream grows as it decodes.
    juce::MemoryOutputStream decoded (256);

    // Text that is not valid Base64 is dropped without a message.
    if (! juce::Base64::convertFromBase64 (decoded, text))
        return;

    // Bytes that the store does not validate as a preset are ignored.
    if (const auto payload = store->validatePresetData (decoded.getData(), static_cast<int> (decoded.getDataSize())))
        applyImported (*payload, "** Imported **");
}

void PresetManagerController::updatePresetDisplay()
{
    int categoryIndex;
    {
        const juce::ScopedLock sl (store->lock);
        // Only the category of the current preset is read here; showCategory redraws that
        // category's list.
        categoryIndex = store->current.categoryIndex;
    }

    view.showCategory (categoryIndex);
}

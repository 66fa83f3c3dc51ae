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

    if (data == nullptr)
        return false;

    provider->setPresetData (data->getData(), static_cast<int> (data->getSize()));

    juce::String categoryName, presetName;

    {
        const juce::ScopedLock sl (store->lock);

        if (juce::isPositiveAndBelow (categoryIndex, store->categories.size()))
        {
            const auto& category = store->categories.getReference (categoryIndex);
            categoryName = category.displayName;

            if (juce::isPositiveAndBelow (presetIndex, category.presets.size()))
                presetName = category.presets.getReference (presetIndex).displayName;
        }
    }

    provider->presetChanged (categoryName.hashCode(), presetName.hashCode());
    return true;
}

std::unique_ptr<juce::MemoryBlock> PresetManagerController::getPresetData()
{
    return provider->getPresetData();
}

std::unique_ptr<juce::MemoryBlock> PresetManagerController::readImportFile (const juce::File& file) const
{
    if (! file.existsAsFile())
        return nullptr;

    juce::FileInputStream in (file);

    if (! in.openedOk())
        return nullptr;

    // The header (when there is one) tells how long a valid file must be; a raw payload has
    // one fixed length.
    char start[16];
    const auto startSize = in.read (start, sizeof (start));

    if (startSize < 0)
        return nullptr;

    const auto limit = store->largestAcceptedSize (start, static_cast<size_t> (startSize));
    juce::MemoryBlock bytes (start, static_cast<size_t> (startSize));

    if (limit >= startSize)
        in.readIntoMemoryBlock (bytes, static_cast<ssize_t> (limit + 1 - startSize));

    if (static_cast<juce::int64> (bytes.getSize()) > limit)
        return nullptr;

    return store->validatePresetData (bytes.getData(), static_cast<int> (bytes.getSize()));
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

    // An invalid file is not reported; the browser closes either way.
    if (const auto payload = readImportFile (*chosen))
        applyImported (*payload, chosen->getFileName());

    view.backgroundClicked();
}

void PresetManagerController::exportPreset()
{
    auto image = provider->getPresetData();

    if (image == nullptr)
        return;

    store->prependFileHeader (*image);

    const auto chosen = chooseFile ("Export Preset", "*." + store->fileExtension,
                                    juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
                                        | juce::FileBrowserComponent::warnAboutOverwriting);

    if (! chosen.has_value() || chosen->getFullPathName().isEmpty())
        return;

    // The old file is replaced only by a complete new one; a failed write leaves it as it was.
    if (! PresetStore::writeFileImage (*chosen, *image))
        juce::AlertWindow::showMessageBoxAsync (juce::MessageBoxIconType::WarningIcon, "Export Preset",
                                                "The preset could not be written to \"" + chosen->getFileName() + "\".");
}

void PresetManagerController::deletePreset (int categoryIndex, int presetIndex)
{
    PresetRecord record;

    {
        const juce::ScopedLock sl (store->lock);

        if (! juce::isPositiveAndBelow (categoryIndex, store->categories.size())
             || store->categories.getReference (categoryIndex).kind != 1)
            return;

        const auto& presets = store->categories.getReference (categoryIndex).presets;

        if (juce::isPositiveAndBelow (presetIndex, presets.size()))
            record = presets.getReference (presetIndex);
    }

    if (record.fullPath.isEmpty() || ! juce::File (record.fullPath).deleteFile())
        return;

    {
        // Cleared only once the file is gone, so that a failed delete leaves the preset current;
        // the rescan below then cannot re-find it.
        const juce::ScopedLock sl (store->lock);

        if (store->current.categoryIndex == categoryIndex && store->current.presetIndex == presetIndex)
            store->current.valid = false;
    }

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
        juce::String categoryName, presetName;

        {
            const juce::ScopedLock sl (store->lock);
            const auto& current = store->current;
            presetName = current.displayName;

            if (current.valid && juce::isPositiveAndBelow (current.categoryIndex, store->categories.size()))
                categoryName = store->categories.getReference (current.categoryIndex).displayName;
        }

        store->rescan();
        store->selectPresetByName (categoryName, presetName);

        view.rebuildCategoryList();
        view.presetScroller.setup (&view.presetList);
        view.categoryScroller.setup (&view.categoryList);
        view.presetScroller.updateContentSize (false);
        view.categoryScroller.updateContentSize (false);
        view.categoryList.resized();
        view.presetList.resized();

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
            last = store->categories.size() - 1;
        }

        store->scanCategory (last);
        view.showCategory (last);
        return;
    }

    juce::MemoryOutputStream decoded (256);

    if (! juce::Base64::convertFromBase64 (decoded, text))
        return;

    if (const auto payload = store->validatePresetData (decoded.getData(), static_cast<int> (decoded.getDataSize())))
        applyImported (*payload, "** Imported **");
}

void PresetManagerController::updatePresetDisplay()
{
    int categoryIndex;
    {
        const juce::ScopedLock sl (store->lock);
        categoryIndex = store->current.categoryIndex;
    }

    view.showCategory (categoryIndex);
}

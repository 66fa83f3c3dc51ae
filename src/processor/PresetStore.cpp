#include "PresetStore.h"

#include <iostream>
#include <limits>

namespace
{
    constexpr size_t headerSize = 16;
    const char fileMagic[4] = { 't', 'n', 'a', 'V' };
    const char productTag[4] = { 'm', 'u', 'r', 'B' };

    void writeLittleEndian (juce::uint8* destination, juce::uint32 value)
    {
        for (int i = 0; i < 4; ++i)
            destination[i] = static_cast<juce::uint8> (value >> (8 * i));
    }
}

PresetStore::PresetStore()
    : formatWord (0x01000000),
      fileExtension ("brumpreset"),
      appGroupId ("group.vantrelle.brumbolator"),
      expectedPayloadSize (60),
      folders ("Brumbolator", appGroupId),
      factoryRootName ("Factory Presets"),
      userRootName ("User Presets")
{
}

juce::String PresetStore::displayNameFromFileName (const juce::String& name, bool keepPrefix)
{
    auto text = name;

    if (! keepPrefix)
    {
        const auto underscore = name.indexOfChar ('_');

        if (underscore < 0)
            return "Unknown name";

        text = name.substring (underscore + 1);
    }

    // The last extension goes and every other dot is dropped: A.B.brumpreset gives AB.
    if (text.containsChar ('.'))
        text = text.upToLastOccurrenceOf (".", false, false).removeCharacters (".");

    return text;
}

void PresetStore::rescan()
{
    const juce::ScopedLock sl (lock);

    categories.clearQuick();
    current.valid = false;
    current.displayName = "missing preset";

    // The order of the additions fixes every index: factory, user sub-folders, user root.
    auto addCategory = [this] (juce::uint8 kind, const juce::String& displayName,
                               const juce::String& folder, bool stripAllPrefixes)
    {
        const int index = categories.size();
        categories.add ({ kind, displayName, folder, index, {} });
        scanCategory (index, stripAllPrefixes);
    };

    juce::File factoryRoot;

    if (folders.resolveCommonFile (factoryRootName, factoryRoot))
        for (const auto& folder : ProductFolders::findChildFiles (factoryRoot, 1, "*"))
            addCategory (0, displayNameFromFileName (folder.getFileName(), false), folder.getFileName(), false);

    juce::File userRoot;
    folders.resolveUserFile (userRootName, userRoot);

    for (const auto& folder : ProductFolders::findChildFiles (userRoot, 1, "*"))
        addCategory (1, displayNameFromFileName (folder.getFileName(), false),
                     userRootName + "/" + folder.getFileName(), true);

    addCategory (1, userRootName, userRootName, false);
}

bool PresetStore::scanCategory (int categoryIndex, bool stripAllPrefixes)
{
    const juce::ScopedLock sl (lock);

    if (! juce::isPositiveAndBelow (categoryIndex, categories.size()))
        return false;

    auto& category = categories.getReference (categoryIndex);
    juce::File folder;

    const bool exists = category.kind == 0
                          ? folders.resolveCommonFile (factoryRootName + "/" + category.folder, folder)
                          : folders.resolveUserFile (category.folder, folder);

    if (! exists)
        return false;

    category.presets.clearQuick();

    // Factory names lose their prefix, user names keep it unless asked otherwise.
    const bool keepPrefix = ! stripAllPrefixes && category.kind != 0;

    // Re-finding the current preset. A user preset is found again as its own file: Save writes
    // into the current preset's file, and another file showing the same name (names drop their
    // dots) must not take its place. A factory preset is found again by name.
    const bool refindsCurrent = current.valid && current.categoryIndex == categoryIndex;
    const juce::File currentFile (current.fullPath);
    // Found again, a guess is still a guess.
    const bool currentAmbiguous = current.ambiguous;

    for (const auto& file : ProductFolders::findChildFiles (folder, 2, "*." + fileExtension))
    {
        if (! isValidPresetFile (file.getFullPathName()))
            continue;

        const PresetRecord record { true,
                                    displayNameFromFileName (file.getFileName(), keepPrefix),
                                    category.presets.size(),
                                    categoryIndex,
                                    category.kind,
                                    file.getFullPathName() };
        category.presets.add (record);

        // By name, every later record of the same name replaces it again: the last one wins.
        if (refindsCurrent && (category.kind != 0 ? file == currentFile : current.displayName == record.displayName))
        {
            current = record;
            current.ambiguous = currentAmbiguous;
        }
    }

    return true;
}

bool PresetStore::selectPresetByName (const juce::String& categoryName, const juce::String& presetName)
{
    const juce::ScopedLock sl (lock);

    // A category of that name without the preset does not end the search.
    const bool found = selectFirstOf ([&] (const PresetCategory& category, const PresetRecord& record)
                                      { return category.displayName == categoryName && record.displayName == presetName; });

    if (! found)
    {
        current.valid = false;
        current.displayName = presetName;
    }

    return found;
}

bool PresetStore::selectPresetByHashes (int categoryNameHash, int presetNameHash)
{
    const juce::ScopedLock sl (lock);

    return selectFirstOf ([&] (const PresetCategory& category, const PresetRecord& record)
                          { return category.displayName.hashCode() == categoryNameHash
                                && record.displayName.hashCode() == presetNameHash; });
}

template <typename Fits>
bool PresetStore::selectFirstOf (Fits&& fits)
{
    const PresetRecord* first = nullptr;
    int count = 0;

    for (const auto& category : categories)
    {
        for (const auto& record : category.presets)
        {
            if (! fits (category, record))
                continue;

            if (first == nullptr)
                first = &record;

            ++count;
        }
    }

    if (first == nullptr)
        return false;

    current = *first;
    current.ambiguous = count > 1;
    return true;
}

const PresetRecord* PresetStore::recordAt (int categoryIndex, int presetIndex) const
{
    if (! juce::isPositiveAndBelow (categoryIndex, categories.size()))
        return nullptr;

    const auto& presets = categories.getReference (categoryIndex).presets;

    if (! juce::isPositiveAndBelow (presetIndex, presets.size()))
        return nullptr;

    return &presets.getReference (presetIndex);
}

bool PresetStore::selectPreset (int categoryIndex, int presetIndex)
{
    const juce::ScopedLock sl (lock);

    const auto* record = recordAt (categoryIndex, presetIndex);
    if (record == nullptr)
        return false;

    current = *record;
    return true;
}

PresetRecord PresetStore::presetAt (int categoryIndex, int presetIndex) const
{
    const juce::ScopedLock sl (lock);

    const auto* record = recordAt (categoryIndex, presetIndex);
    return record != nullptr ? *record : PresetRecord();
}

juce::String PresetStore::categoryNameAt (int categoryIndex) const
{
    const juce::ScopedLock sl (lock);

    return juce::isPositiveAndBelow (categoryIndex, categories.size())
             ? categories.getReference (categoryIndex).displayName
             : juce::String();
}

bool PresetStore::hasNextPreset() const
{
    const juce::ScopedLock sl (lock);

    const int count = categories.size();

    if (! current.valid || count == 0)
        return false;

    const int lastInLast = categories.getReference (count - 1).presets.size() - 1;

    if (current.categoryIndex >= count - 1 && current.presetIndex >= lastInLast)
        return false;

    // Only the last category is looked into; an empty one further back still counts as "next".
    if (count >= 2 && current.categoryIndex == count - 2
         && current.presetIndex >= categories.getReference (count - 2).presets.size() - 1)
        return lastInLast >= 0;

    return true;
}

void PresetStore::setImportedName (const juce::String& name)
{
    const juce::ScopedLock sl (lock);

    current.valid = false;
    current.displayName = displayNameFromFileName (name, true);
}

int PresetStore::payloadOffset (const juce::MemoryBlock& block) const
{
    const auto size = block.getSize();

    if (size < 4)
        return -1;

    if (std::memcmp (block.getData(), fileMagic, sizeof (fileMagic)) == 0)
    {
        // Only the magic and the total size are checked; bytes 4..11 may hold anything.
        if (size <= headerSize)
            return -1;

        const auto totalSize = juce::ByteOrder::littleEndianInt (static_cast<const char*> (block.getData()) + 12);
        return static_cast<size_t> (totalSize) == size ? static_cast<int> (headerSize) : -1;
    }

    return expectedPayloadSize == -1 || static_cast<juce::int64> (size) == expectedPayloadSize ? 0 : -1;
}

juce::int64 PresetStore::largestAcceptedSize (const void* start, size_t available) const
{
    // The size passes through int interfaces, so nothing longer can be accepted either.
    constexpr juce::int64 intLimit = std::numeric_limits<int>::max() - 1;
    const auto* bytes = static_cast<const char*> (start);

    if (available >= sizeof (fileMagic) && std::memcmp (bytes, fileMagic, sizeof (fileMagic)) == 0)
    {
        // Without its whole header a block is too short to be accepted; one more byte shows it.
        if (available < headerSize)
            return static_cast<juce::int64> (headerSize);

        return juce::jmin (intLimit, static_cast<juce::int64> (static_cast<juce::uint32> (juce::ByteOrder::littleEndianInt (bytes + 12))));
    }

    return expectedPayloadSize < 0 ? intLimit : static_cast<juce::int64> (expectedPayloadSize);
}

std::unique_ptr<juce::MemoryBlock> PresetStore::stripToPayload (std::unique_ptr<juce::MemoryBlock> block) const
{
    if (block == nullptr)
        return nullptr;

    const auto offset = payloadOffset (*block);

    if (offset < 0)
        return nullptr;

    block->removeSection (0, static_cast<size_t> (offset));
    return block;
}

std::unique_ptr<juce::MemoryBlock> PresetStore::readPresetFileData (int categoryIndex, int presetIndex) const
{
    const auto record = presetAt (categoryIndex, presetIndex);

    if (! record.valid)
        return nullptr;

    return folders.loadFile (record.fullPath);
}

std::unique_ptr<juce::MemoryBlock> PresetStore::readPresetData (int categoryIndex, int presetIndex) const
{
    return stripToPayload (readPresetFileData (categoryIndex, presetIndex));
}

bool PresetStore::isValidPresetFile (const juce::String& path) const
{
    return readPresetFile (folders.userFolder.getChildFile (path)) != nullptr;
}

std::unique_ptr<juce::MemoryBlock> PresetStore::readPresetFile (const juce::File& file) const
{
    if (! file.existsAsFile())
        return nullptr;

    juce::FileInputStream in (file);

    if (! in.openedOk())
        return nullptr;

    // The header (when there is one) tells how long a valid file must be; a raw payload has
    // one fixed length.
    char start[headerSize];
    const auto startSize = in.read (start, sizeof (start));

    if (startSize < 0)
        return nullptr;

    const auto limit = largestAcceptedSize (start, static_cast<size_t> (startSize));
    juce::MemoryBlock bytes (start, static_cast<size_t> (startSize));

    if (limit >= startSize)
        in.readIntoMemoryBlock (bytes, static_cast<ssize_t> (limit + 1 - startSize));

    if (static_cast<juce::int64> (bytes.getSize()) > limit)
        return nullptr;

    return validatePresetData (bytes.getData(), static_cast<int> (bytes.getSize()));
}

std::unique_ptr<juce::MemoryBlock> PresetStore::validatePresetData (const void* data, int size) const
{
    if (size < 0 || (data == nullptr && size > 0))
        return nullptr;

    return stripToPayload (std::make_unique<juce::MemoryBlock> (data, static_cast<size_t> (size)));
}

bool PresetStore::writeFileImage (const juce::File& file, const juce::MemoryBlock& image)
{
    // A short name of its own: one built from the preset's name would pass the file system's
    // limit on a name before the preset's name does. The random part keeps two instances that
    // save into one folder apart.
    const auto temporary = file.getSiblingFile (".brum-" + juce::String::toHexString (juce::Random::getSystemRandom().nextInt())
                                                + ".tmp").getNonexistentSibling (false);
    juce::TemporaryFile temp (file, temporary);

    {
        juce::FileOutputStream out (temporary, 8192);

        if (! out.openedOk() || ! out.write (image.getData(), image.getSize()))
            return false;

        out.flush();

        if (out.getStatus().failed())
            return false;
    }

    // A short write (a full disk, a size limit) is not always reported by the stream.
    if (temporary.getSize() != static_cast<juce::int64> (image.getSize()))
        return false;

    return temporary.replaceFileIn (file);
}

void PresetStore::prependFileHeader (juce::MemoryBlock& block) const
{
    juce::uint8 header[headerSize];
    std::memcpy (header, fileMagic, 4);
    std::memcpy (header + 4, productTag, 4);
    writeLittleEndian (header + 8, formatWord);
    writeLittleEndian (header + 12, static_cast<juce::uint32> (block.getSize() + headerSize));

    block.insert (header, headerSize, 0);
}

juce::File PresetStore::userCategoryFolder (const PresetCategory& category) const
{
    auto folder = folders.userFolder;

    for (const auto& level : juce::StringArray::fromTokens (category.folder, "/", ""))
        folder = folder.getChildFile (level);

    return folder;
}

juce::File PresetStore::presetFileFor (const PresetCategory& category, const juce::String& name) const
{
    return userCategoryFolder (category).getChildFile (name + "." + fileExtension);
}

bool PresetStore::acceptsPresetName (int categoryIndex, const juce::String& name) const
{
    const juce::ScopedLock sl (lock);

    if (! juce::isPositiveAndBelow (categoryIndex, categories.size()))
        return false;

    const auto& category = categories.getReference (categoryIndex);

    if (category.kind == 0)
        return false;

    // The name comes from the user: one holding a path ("/", "..", an absolute path) would
    // write outside the category, so only a plain file name directly inside it is accepted.
    const auto file = presetFileFor (category, name);

    return file.getParentDirectory() == userCategoryFolder (category) && file.getFileName() == name + "." + fileExtension;
}

juce::String PresetStore::listedNameFor (int categoryIndex, const juce::String& name) const
{
    const juce::ScopedLock sl (lock);

    if (! juce::isPositiveAndBelow (categoryIndex, categories.size()))
        return {};

    return displayNameFromFileName (name + "." + fileExtension, keepsPrefixes (categories.getReference (categoryIndex)));
}

bool PresetStore::listsPrefixes (int categoryIndex) const
{
    const juce::ScopedLock sl (lock);

    return juce::isPositiveAndBelow (categoryIndex, categories.size())
        && keepsPrefixes (categories.getReference (categoryIndex));
}

bool PresetStore::keepsPrefixes (const PresetCategory& category) const
{
    // As a rescan lists them: only the user root shows its names with their prefixes.
    return category.kind != 0 && category.folder == userRootName;
}

juce::Array<juce::File> PresetStore::presetFilesNamed (int categoryIndex, const juce::String& name) const
{
    const juce::ScopedLock sl (lock);

    if (! acceptsPresetName (categoryIndex, name))
        return {};

    const auto& category = categories.getReference (categoryIndex);
    const auto exact = presetFileFor (category, name);

    if (exact.existsAsFile())
        return { exact };

    const auto listed = listedNameFor (categoryIndex, name);
    juce::Array<juce::File> files;

    for (const auto& record : category.presets)
        if (record.displayName == listed)
            files.addIfNotAlreadyThere (juce::File (record.fullPath));

    for (const auto& file : ProductFolders::findChildFiles (userCategoryFolder (category), 2, "*." + fileExtension))
        if (! files.contains (file)
             && displayNameFromFileName (file.getFileName(), keepsPrefixes (category)) == listed
             && isValidPresetFile (file.getFullPathName()))
            files.add (file);

    return files;
}

bool PresetStore::writePresetFile (juce::MemoryBlock& block, const juce::String& name, int categoryIndex)
{
    const juce::ScopedLock sl (lock);

    if (! acceptsPresetName (categoryIndex, name))
        return false;

    const auto& category = categories.getReference (categoryIndex);
    const auto levels = juce::StringArray::fromTokens (category.folder, "/", "");

    prependFileHeader (block);

    bool folderReady = true;
    auto folder = folders.userFolder;

    for (const auto& level : levels)
    {
        folder = folder.getChildFile (level);

        if (folder.isDirectory())
            continue;

        if (folder.exists())
        {
            std::cout << "Invalid path (pathname is file)" << std::endl;
            folderReady = false;
            break;
        }

        folder.createDirectory();
    }

    const auto file = presetFileFor (category, name);
    const bool written = folderReady && writeFileImage (file, block);

    scanCategory (categoryIndex, false);

    // Not after a failed write: an older preset of that name would become current although it
    // does not hold what was being saved.
    if (! written)
        return false;

    // The file just written becomes current, found by its path: its listed name can differ from
    // the name typed (dots are dropped), and another preset's name can differ from it only in
    // case; either way the next Save would land in that other preset.
    for (const auto& record : categories.getReference (categoryIndex).presets)
    {
        if (juce::File (record.fullPath) == file)
        {
            current = record;
            break;
        }
    }

    return true;
}

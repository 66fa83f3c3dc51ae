#pragma once

#include <juce_core/juce_core.h>

#include "ProductFolders.h"

// One preset of the catalogue.
struct PresetRecord
{
    bool valid = false;            // set for every catalogue record; clear in an empty one
    juce::String displayName;
    int presetIndex = 0;           // position in its category
    int categoryIndex = 0;         // position of its category in the catalogue
    juce::uint8 kind = 0;          // 0 factory, 1 user
    juce::String fullPath;
    // Only ever set in the current record: it was chosen by a name (or a state's name hashes)
    // that more than one preset fits, so its file is a guess that Save must not write into.
    bool ambiguous = false;
};

// One category (a folder) of the catalogue.
struct PresetCategory
{
    juce::uint8 kind = 0;          // 0 factory, 1 user
    juce::String displayName;
    juce::String folder;           // factory: its own name under "Factory Presets"; user: relative to the user folder
    int index = 0;                 // position in the catalogue
    juce::Array<PresetRecord> presets;
};

// The preset catalogue: factory and user categories scanned from disk, the current preset's
// identity, and the reading and writing of preset files.
class PresetStore
{
public:
    // Fields as the catalogue needs them; does not scan (the owner calls rescan).
    PresetStore();

    // Rebuilds the catalogue: factory sub-folders, user sub-folders, then the user root.
    // Clears the current flag and names the current preset "missing preset".
    void rescan();

    // Rebuilds one category's presets from disk; false (presets untouched) when its folder is
    // missing. A current user preset is found again by its file, a factory one by its name.
    bool scanCategory (int categoryIndex, bool stripAllPrefixes = false);

    // Both pick the first preset that fits; when another fits too, the current record is marked
    // ambiguous.
    bool selectPresetByName (const juce::String& categoryName, const juce::String& presetName);
    // By the hashes of the category's and the preset's display names, as a host state names the
    // current preset.
    bool selectPresetByHashes (int categoryNameHash, int presetNameHash);
    bool selectPreset (int categoryIndex, int presetIndex);

    // Copies taken under the lock: the record at a position (an empty one, valid clear, when
    // either index is out of range) and a category's name (empty when out of range).
    PresetRecord presetAt (int categoryIndex, int presetIndex) const;
    juce::String categoryNameAt (int categoryIndex) const;
    bool hasNextPreset() const;
    void setImportedName (const juce::String& name);

    static juce::String displayNameFromFileName (const juce::String& name, bool keepPrefix);

    // Every reader returns a new block the caller owns, or null.
    std::unique_ptr<juce::MemoryBlock> readPresetFileData (int categoryIndex, int presetIndex) const;
    std::unique_ptr<juce::MemoryBlock> readPresetData (int categoryIndex, int presetIndex) const;
    bool isValidPresetFile (const juce::String& path) const;
    // The payload of a preset file anywhere on disk, or null when it is not a valid preset.
    // Reads at most one byte more than a valid preset could hold, so a huge file is never
    // read whole.
    std::unique_ptr<juce::MemoryBlock> readPresetFile (const juce::File& file) const;
    std::unique_ptr<juce::MemoryBlock> validatePresetData (const void* data, int size) const;

    // The longest block the acceptance rule could accept, judged from the block's first bytes
    // (its 16-byte header when it has one): a headered image exactly as long as its size field,
    // a raw payload exactly expectedPayloadSize. A reader of a file it did not write reads at
    // most this plus one byte before deciding, so a huge file is never read whole.
    juce::int64 largestAcceptedSize (const void* start, size_t available) const;

    // Turns a payload into a complete preset-file image in place (16-byte header in front).
    void prependFileHeader (juce::MemoryBlock& block) const;

    // Stores the payload in block as name.brumpreset in the user category categoryIndex and
    // makes that file the current preset. Factory categories, indices out of range and names
    // that would not give a file directly inside the category's folder are refused, leaving
    // everything unchanged.
    // Otherwise block becomes the complete file image, whether or not the file can be written;
    // a write that fails leaves the current preset as it was. True when the file was written
    // whole, so the caller can tell the user otherwise.
    bool writePresetFile (juce::MemoryBlock& block, const juce::String& name, int categoryIndex);

    // True exactly when writePresetFile would write a file for this name into this category.
    bool acceptsPresetName (int categoryIndex, const juce::String& name) const;

    // The name a preset saved under name would be listed under in the category (its prefix and
    // dots dropped as a rescan lists that category).
    juce::String listedNameFor (int categoryIndex, const juce::String& name) const;

    // Whether a rescan lists the category's names with their prefixes: only the user root does.
    bool listsPrefixes (int categoryIndex) const;

    // The preset files that saving under name in the category would replace or stand beside
    // under one listed name: the file of exactly that name when it exists (the producer typed
    // it), otherwise every file listed under the name it would get, and every valid preset file
    // in the folder that a rescan would list so (another instance may have saved it), in list
    // order. Empty when the name is new there, or not one the writer takes.
    juce::Array<juce::File> presetFilesNamed (int categoryIndex, const juce::String& name) const;

    // Writes image to file completely or not at all: into a hidden temporary file beside it
    // (with a short name of its own), size checked, then moved over it, so a failed write (a
    // full disk, a read-only folder) leaves an old file of that name as it was. The temporary
    // name does not match the preset wildcard, so a leftover one is never listed. True when file
    // now holds exactly image.
    static bool writeFileImage (const juce::File& file, const juce::MemoryBlock& image);

    // Guards `current` and `categories`: a host may restore state on another thread while the
    // browser reads the current record on the message thread. Recursive; taken by the store's
    // own operations and by the processor's state writer/reader around their multi-step use.
    // Never taken on the audio thread.
    mutable juce::CriticalSection lock;

    juce::uint32 formatWord;
    juce::String fileExtension;
    juce::String appGroupId;
    int expectedPayloadSize;            // raw files must be this long; -1 accepts any length
    PresetRecord current;
    juce::Array<PresetCategory> categories;
    ProductFolders folders;
    juce::String factoryRootName, userRootName;

private:
    // The folder of a user category below the user folder.
    juce::File userCategoryFolder (const PresetCategory& category) const;
    // Where writePresetFile puts name in a user category, whether or not it would accept it.
    juce::File presetFileFor (const PresetCategory& category, const juce::String& name) const;

    // Makes the first record that fits current, marked ambiguous when another fits too. The
    // caller holds the lock.
    template <typename Fits>
    bool selectFirstOf (Fits&& fits);
    bool keepsPrefixes (const PresetCategory& category) const;

    // The catalogue record at a position, or null when either index is out of range. The caller
    // holds the lock.
    const PresetRecord* recordAt (int categoryIndex, int presetIndex) const;

    // Where the payload of an accepted block starts (0 raw, 16 headered); -1 when rejected.
    int payloadOffset (const juce::MemoryBlock& block) const;
    std::unique_ptr<juce::MemoryBlock> stripToPayload (std::unique_ptr<juce::MemoryBlock> block) const;

    JUCE_DECLARE_NON_COPYABLE (PresetStore)
};

#pragma once

#include <juce_core/juce_core.h>

#include <memory>

// The user's and the machine-wide folders of one product. The user's folder holds the user
// presets and the settings file; the machine-wide one holds the installed factory presets.
class ProductFolders
{
public:
    // appGroupId: empty means none. Locates (and on the user side creates) the folders at once.
    ProductFolders (const juce::String& productName, const juce::String& appGroupId = {});

    void locateFolders();

    // out := folder / relativePath (an absolute path is taken as it is); true when out exists,
    // file or folder.
    bool resolveUserFile (const juce::String& relativePath, juce::File& out) const;
    bool resolveCommonFile (const juce::String& relativePath, juce::File& out) const;

    // The whole file at path (relative to the user folder, or absolute); null when it is missing,
    // cannot be opened or is not read whole.
    std::unique_ptr<juce::MemoryBlock> loadFile (const juce::String& path) const;

    // Direct children of folder: what 1 = folders, 2 = files. Hidden entries included, the
    // wildcard matched ignoring case, sorted by full path ignoring case.
    static juce::Array<juce::File> findChildFiles (const juce::File& folder, int what, const juce::String& wildcard);

    // While one of these lives, locateFolders uses userBase in place of the user's
    // application-data folder and commonBase in place of the machine-wide one. Process-wide and
    // meant for tests only: the plug-in never makes one.
    struct ScopedRootOverride
    {
        ScopedRootOverride (const juce::File& userBase, const juce::File& commonBase);
        ~ScopedRootOverride();

    private:
        bool previousActive;
        juce::File previousUser, previousCommon;

        JUCE_DECLARE_NON_COPYABLE (ScopedRootOverride)
    };

    juce::String appGroupId;
    juce::File userFolder;
    juce::File commonFolder;
    juce::String productName;
};

#include "ProductFolders.h"

namespace
{
    const char* const applicationSupportName = "Application Support";
    const char* const makerName = "Vantrelle";

    struct RootOverride
    {
        bool active = false;
        juce::File userBase, commonBase;
    };

    RootOverride& rootOverride()
    {
        static RootOverride instance;
        return instance;
    }

    juce::File userBaseFolder()
    {
        auto& o = rootOverride();
        return o.active ? o.userBase : juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory);
    }

    juce::File commonBaseFolder()
    {
        auto& o = rootOverride();
        return o.active ? o.commonBase : juce::File::getSpecialLocation (juce::File::commonApplicationDataDirectory);
    }
}

ProductFolders::ScopedRootOverride::ScopedRootOverride (const juce::File& userBase, const juce::File& commonBase)
    : previousActive (rootOverride().active),
      previousUser (rootOverride().userBase),
      previousCommon (rootOverride().commonBase)
{
    rootOverride() = { true, userBase, commonBase };
}

ProductFolders::ScopedRootOverride::~ScopedRootOverride()
{
    rootOverride() = { previousActive, previousUser, previousCommon };
}

ProductFolders::ProductFolders (const juce::String& name, const juce::String& groupId)
    : appGroupId (groupId), productName (name)
{
    locateFolders();
}

void ProductFolders::locateFolders()
{
    userFolder = userBaseFolder().getChildFile (applicationSupportName).getChildFile (makerName);

    // Failures are not reported here: later reads and writes under the folder simply fail.
    if (! userFolder.exists())
        userFolder.createDirectory();

    userFolder = userFolder.getChildFile (productName);

    if (! userFolder.exists())
        userFolder.createDirectory();

    // Nothing is ever created on the machine-wide side; without the maker level the factory
    // presets are looked for directly under it.
    commonFolder = commonBaseFolder().getChildFile (applicationSupportName).getChildFile (makerName);

    if (commonFolder.exists())
        commonFolder = commonFolder.getChildFile (productName);
}

bool ProductFolders::resolveUserFile (const juce::String& relativePath, juce::File& out) const
{
    out = userFolder.getChildFile (relativePath);
    return out.exists();
}

bool ProductFolders::resolveCommonFile (const juce::String& relativePath, juce::File& out) const
{
    out = commonFolder.getChildFile (relativePath);
    return out.exists();
}

std::unique_ptr<juce::MemoryBlock> ProductFolders::loadFile (const juce::String& path) const
{
    juce::File file;

    // A folder resolves too, but is never read as a file.
    if (! resolveUserFile (path, file) || ! file.existsAsFile())
        return nullptr;

    juce::FileInputStream in (file);

    if (! in.openedOk())
        return nullptr;

    auto block = std::make_unique<juce::MemoryBlock>();
    const auto expectedSize = file.getSize();
    const auto bytesRead = in.readIntoMemoryBlock (*block);

    // A short read (or a size the file system could not give) means the file was not read whole.
    if (static_cast<juce::int64> (bytesRead) != expectedSize)
        return nullptr;

    return block;
}

juce::Array<juce::File> ProductFolders::findChildFiles (const juce::File& folder, int what, const juce::String& wildcard)
{
    juce::Array<juce::File> result;

    if (! folder.isDirectory())
        return result;

    // Only the folder/file choice is taken from the caller, so hidden entries are always listed.
    const int whatToLookFor = what & juce::File::findFilesAndDirectories;

    // The framework matches wildcards case-sensitively where the file system is; match here
    // ignoring case on every platform.
    for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*", whatToLookFor,
                                                            juce::File::FollowSymlinks::yes))
        if (entry.getFile().getFileName().matchesWildcard (wildcard, true))
            result.add (entry.getFile());

    // Ties between names equal but for case are broken case-sensitively so the order is stable.
    std::sort (result.begin(), result.end(), [] (const juce::File& a, const juce::File& b)
    {
        const auto order = a.getFullPathName().compareIgnoreCase (b.getFullPathName());
        return order != 0 ? order < 0 : a.getFullPathName().compare (b.getFullPathName()) < 0;
    });

    return result;
}

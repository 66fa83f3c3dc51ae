#include "VTGlobalSettings.h"

#include <cstring>
#include <limits>

namespace
{
    // This program writes one short entry. The framework adds each entry it reads with a search
    // through those before it, so a large file (or one that unpacks large) of many entries would
    // keep every instance from loading for minutes; a file over this size is none of ours.
    constexpr juce::int64 largestSettings = 64 * 1024;

    // Whether the framework's reader can take the file as it is. A file without one of the
    // binary tags is parsed as XML straight from its bytes, and on malformed UTF-8 that parser
    // steps over the end of its buffer. The binary forms count their entries down from a
    // stored int, which overflows when that int is the lowest one.
    bool frameworkCanRead (const juce::File& file)
    {
        // A missing file is not parsed at all.
        if (! file.existsAsFile())
            return true;

        if (file.getSize() > largestSettings)
            return false;

        juce::MemoryBlock bytes;

        // Nor is one that cannot be read.
        if (! file.loadFileAsData (bytes))
            return true;

        const auto* data = static_cast<const char*> (bytes.getData());
        const auto size = bytes.getSize();
        const auto tagged = [&] (const char* tag) { return size >= 4 && std::memcmp (data, tag, 4) == 0; };

        if (tagged ("PROP") || tagged ("CPRP"))
        {
            juce::MemoryInputStream stored (data + 4, size - 4, false);
            std::unique_ptr<juce::InputStream> unpacked;

            if (tagged ("CPRP"))
                unpacked = std::make_unique<juce::GZIPDecompressorInputStream> (stored);

            juce::MemoryBlock entries;
            (unpacked != nullptr ? *unpacked : stored).readIntoMemoryBlock (entries, largestSettings + 1);

            if (static_cast<juce::int64> (entries.getSize()) > largestSettings)
                return false;

            return juce::MemoryInputStream (entries, false).readInt() != std::numeric_limits<int>::min();
        }

        bytes.append ("", 1);
        return juce::CharPointer_UTF8::isValidString (static_cast<const char*> (bytes.getData()),
                                                      static_cast<int> (bytes.getSize()));
    }
}

VTGlobalSettings::VTGlobalSettings (const juce::String& name)
    : ProductFolders (name)
{
    juce::PropertiesFile::Options options;
    options.applicationName = name;
    options.filenameSuffix = ".settings";
    options.folderName = "Vantrelle";
    options.osxLibrarySubFolder = "Application Support";
    options.commonToAllUsers = false;
    options.ignoreCaseOfKeyNames = false;
    options.doNotSave = false;
    options.millisecondsBeforeSaving = 3000;
    options.storageFormat = juce::PropertiesFile::storeAsCompressedBinary;
    options.processLock = nullptr;

    // The file is given explicitly, so the folder options above only describe it; the
    // framework loads the file when it exists and starts empty otherwise.
    const auto file = userFolder.getChildFile (name + ".settings");

    setAsideIfDamaged (file);
    settingsFile = std::make_unique<juce::PropertiesFile> (file, options);
    dropDamagedEntries (*settingsFile);
}

void VTGlobalSettings::setAsideIfDamaged (const juce::File& file)
{
    // A file the framework cannot read safely or quickly is damaged beyond use, and reading it
    // could crash or stall the host as each instance opens: it goes, as the next save would
    // replace it anyway.
    if (! frameworkCanRead (file))
        file.deleteFile();
}

void VTGlobalSettings::reload()
{
    if (settingsFile == nullptr)
        return;

    // This copy's own unsaved change goes to disk first rather than being lost.
    settingsFile->saveIfNeeded();

    const auto file = settingsFile->getFile();
    setAsideIfDamaged (file);

    // The framework's reload adds what it reads to what the copy holds; a key removed from the
    // file, or a file gone, must not leave the old value behind.
    {
        const juce::ScopedLock sl (settingsFile->getLock());
        settingsFile->getAllProperties().clear();
    }

    settingsFile->reload();
    dropDamagedEntries (*settingsFile);
}

void VTGlobalSettings::dropDamagedEntries (juce::PropertiesFile& file)
{
    // A damaged file can hand back text that is not valid UTF-8. The framework writes text back
    // with the length its characters decode to, not the bytes held, which runs such an entry
    // into the ones after it, so every later save would lose the zoom. Such an entry is no
    // setting of ours: it goes.
    const auto isWhole = [] (const juce::String& text)
    {
        const auto* bytes = text.toRawUTF8();
        return juce::CharPointer_UTF8::isValidString (bytes, std::numeric_limits<int>::max())
            && text.getNumBytesAsUTF8() == std::strlen (bytes);
    };

    auto& entries = file.getAllProperties();

    for (int i = entries.size(); --i >= 0;)
        if (! isWhole (entries.getAllKeys()[i]) || ! isWhole (entries.getAllValues()[i]))
            entries.remove (i);
}

VTGlobalSettings::~VTGlobalSettings()
{
    // The properties file writes pending changes as it goes, before the folder fields.
    settingsFile.reset();
}

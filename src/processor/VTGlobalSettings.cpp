#include "VTGlobalSettings.h"

#include <cstring>
#include <limits>

namespace
{
    // Whether the framework would parse the file as XML text that is not valid UTF-8. A file
    // without one of its binary tags is read as XML straight from the bytes, and on malformed
    // UTF-8 that parser steps over the end of its buffer.
    bool holdsMalformedText (const juce::File& file)
    {
        juce::MemoryBlock bytes;

        if (! file.existsAsFile() || ! file.loadFileAsData (bytes))
            return false;

        const auto* data = static_cast<const char*> (bytes.getData());

        if (bytes.getSize() >= 4 && (std::memcmp (data, "CPRP", 4) == 0 || std::memcmp (data, "PROP", 4) == 0))
            return false;

        bytes.append ("", 1);
        return ! juce::CharPointer_UTF8::isValidString (static_cast<const char*> (bytes.getData()),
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

    // Such a file holds nothing that could be read (this program writes only the binary form),
    // and reading it could crash the host as each instance opens: it goes, as the next save
    // would replace it anyway.
    if (holdsMalformedText (file))
        file.deleteFile();

    settingsFile = std::make_unique<juce::PropertiesFile> (file, options);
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

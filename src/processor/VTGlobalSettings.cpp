#include "VTGlobalSettings.h"

#include <cstring>
#include <limits>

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
    settingsFile = std::make_unique<juce::PropertiesFile> (userFolder.getChildFile (name + ".settings"), options);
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

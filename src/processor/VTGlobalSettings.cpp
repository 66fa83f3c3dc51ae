#include "VTGlobalSettings.h"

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
}

VTGlobalSettings::~VTGlobalSettings()
{
    // The properties file writes pending changes as it goes, before the folder fields.
    settingsFile.reset();
}

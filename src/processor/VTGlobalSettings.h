#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include "ProductFolders.h"

// The processor's settings object: the product folders plus the settings file, a properties
// file named after the product in the user's product folder. It holds the key "Zoom".
class VTGlobalSettings : public ProductFolders
{
public:
    explicit VTGlobalSettings (const juce::String& productName = "Brumbolator");
    ~VTGlobalSettings();

    std::unique_ptr<juce::PropertiesFile> settingsFile;

private:
    static void dropDamagedEntries (juce::PropertiesFile& file);

    JUCE_DECLARE_NON_COPYABLE (VTGlobalSettings)
};

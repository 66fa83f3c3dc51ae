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

    // Reads the settings file again as it is on disk now, through the same checks as at
    // construction: every instance in the process has its own copy of the file, and another
    // one may have saved since this one was built.
    void reload();

    std::unique_ptr<juce::PropertiesFile> settingsFile;

private:
    // Sets a file the framework cannot read safely or quickly aside, before the framework reads it.
    static void setAsideIfDamaged (const juce::File& file);
    static void dropDamagedEntries (juce::PropertiesFile& file);

    JUCE_DECLARE_NON_COPYABLE (VTGlobalSettings)
};

#include "editor/ImageResources.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include "BinaryData.h"

#include <string>

juce::Image loadImageResource (const char* name)
{
    const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay();
    if (display == nullptr || name == nullptr)
        return {};

    // Any display scaled above 1 gets the double-density art, drawn into the same logical size.
    std::string identifier (name);
    identifier += display->scale > 1.0 ? "2x_png" : "_png";

    // The generated table is searched by the identifier's 31-based hash over its bytes.
    int size = 0;
    const char* data = BinaryData::getNamedResource (identifier.c_str(), size);
    if (data == nullptr || size <= 0)
        return {};

    // The cache keys by the data's address, so every widget asking for the same name shares
    // one decoded image.
    return juce::ImageCache::getFromMemory (data, size);
}

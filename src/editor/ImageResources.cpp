#include "editor/ImageResources.h"

juce::Image loadImageResource (const char*)
{
    return {};
}

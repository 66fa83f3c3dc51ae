#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// What the preset browser tells the producer when a file operation did not happen: one warning
// box, shown without blocking, so that a failure never looks like success.
namespace PresetMessages
{
    // A preset or file name in quotes, as a message shows it. A long name is cut short in the
    // middle, so that the box stays on the screen whatever the name.
    juce::String quoted (const juce::String& name);

    void warn (const juce::String& title, const juce::String& message);
}

#include "presets/PresetMessages.h"

namespace PresetMessages
{
    juce::String quoted (const juce::String& name)
    {
        // Long enough to tell names apart; a name without spaces is not wrapped, so a longer
        // one would widen the box past the screen.
        constexpr int longest = 40, head = 24, tail = 12;

        if (name.length() <= longest)
            return "\"" + name + "\"";

        return "\"" + name.substring (0, head) + "..." + name.substring (name.length() - tail) + "\"";
    }

    void warn (const juce::String& title, const juce::String& message)
    {
        juce::AlertWindow::showMessageBoxAsync (juce::MessageBoxIconType::WarningIcon, title, message);
    }
}

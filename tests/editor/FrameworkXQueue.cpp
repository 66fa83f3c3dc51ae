#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include <juce_gui_basics/juce_gui_basics.h>

#include "FrameworkXQueue.h"

namespace juce
{
// The framework's loop step that its plug-in clients run from a host's idle call.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

namespace frameworkx
{
int eventsQueued (bool readFirst)
{
    auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating();
    auto* display = windowSystem != nullptr ? windowSystem->getDisplay() : nullptr;
    if (display == nullptr)
        return 0;

    auto& x = *juce::X11Symbols::getInstance();
    juce::XWindowSystemUtilities::ScopedXLock lock;
    if (readFirst)
        x.xSync (display, False);
    return x.xEventsQueued (display, QueuedAlready);
}

void hostIdle()
{
    while (juce::dispatchNextMessageOnSystemQueue (true))
    {
    }
}
} // namespace frameworkx

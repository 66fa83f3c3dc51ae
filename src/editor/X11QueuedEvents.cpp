// The framework's X declarations, which the rest of the program keeps out.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include <juce_gui_basics/juce_gui_basics.h>

#if JUCE_LINUX || JUCE_BSD
 // The framework's hook for hosts that run its descriptors from their own loop (the VST3 run
 // loop does): runs the callback registered for one descriptor.
 #include <juce_events/native/juce_linux_EventLoopInternal.h>
#endif

#include "X11QueuedEvents.h"

#if JUCE_LINUX || JUCE_BSD
namespace
{
::Display* connection()
{
    auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating();
    return windowSystem != nullptr ? windowSystem->getDisplay() : nullptr;
}

void takeNow()
{
    // The connection is looked up again: the last window may have closed meanwhile.
    if (auto* display = connection())
        juce::LinuxEventLoopInternal::invokeEventLoopCallbackForFd (juce::X11Symbols::getInstance()->xConnectionNumber (display));
}
} // namespace
#endif

void takeQueuedWindowEvents()
{
#if JUCE_LINUX || JUCE_BSD
    auto* display = connection();
    if (display == nullptr)
        return;

    {
        juce::XWindowSystemUtilities::ScopedXLock lock;

        // Only what has been read off the connection and not taken: no I/O.
        if (juce::X11Symbols::getInstance()->xEventsQueued (display, QueuedAlready) == 0)
            return;
    }

    // No note of a take already posted: a framework shut down with it undelivered would leave
    // that note set for the next editor. A second take finds nothing and returns.
    juce::MessageManager::callAsync (takeNow);
#endif
}

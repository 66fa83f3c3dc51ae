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
// Message thread only: one take waits in the message queue at a time, however many editors ask.
bool takePosted = false;

::Display* connection()
{
    auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating();
    return windowSystem != nullptr ? windowSystem->getDisplay() : nullptr;
}

void takeNow()
{
    takePosted = false;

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
    if (display == nullptr || takePosted)
        return;

    {
        juce::XWindowSystemUtilities::ScopedXLock lock;

        // Only what has been read off the connection and not taken: no I/O.
        if (juce::X11Symbols::getInstance()->xEventsQueued (display, QueuedAlready) == 0)
            return;
    }

    takePosted = juce::MessageManager::callAsync (takeNow);
#endif
}

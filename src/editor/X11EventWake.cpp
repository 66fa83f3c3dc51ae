// The framework's X declarations, which the rest of the program keeps out.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include <juce_gui_basics/juce_gui_basics.h>

#include "X11EventWake.h"

void wakeForQueuedWindowEvents (juce::ComponentPeer* peer)
{
#if JUCE_LINUX || JUCE_BSD
    auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating();
    auto* display = windowSystem != nullptr ? windowSystem->getDisplay() : nullptr;
    if (peer == nullptr || display == nullptr)
        return;

    auto& x = *juce::X11Symbols::getInstance();
    juce::XWindowSystemUtilities::ScopedXLock lock;

    // Only what has been read off the connection and not taken: no I/O.
    if (x.xEventsQueued (display, QueuedAlready) == 0)
        return;

    static const Atom wake = x.xInternAtom (display, "VANTRELLE_WAKE", False);

    XEvent event {};
    event.xclient.type = ClientMessage;
    event.xclient.window = (::Window) peer->getNativeHandle();
    event.xclient.message_type = wake;
    event.xclient.format = 32;
    x.xSendEvent (display, event.xclient.window, False, NoEventMask, &event);
    x.xFlush (display);
#else
    juce::ignoreUnused (peer);
#endif
}

#pragma once

namespace juce { class ComponentPeer; }

// JUCE 7.0.5's X11 event loop wakes only when the display connection has unread data. Its
// painting reads the connection to look for the completions of its own image transfers, and any
// other event read on the way (an expose of a window that just grew, a click) waits in Xlib's
// queue until the next event arrives: a window grown by a zoom stayed partly black, and a click
// went unanswered, until the pointer moved. While the editor repainted at every tick, its own
// transfers kept the connection busy; now that an idle editor draws nothing, the refresh looks
// for events left queued and sends the window an event the framework ignores, which wakes the
// loop to take them all in order. Does nothing where there is no X display.
void wakeForQueuedWindowEvents (juce::ComponentPeer* peer);

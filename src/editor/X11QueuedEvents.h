#pragma once

// JUCE 7.0.5's X11 event loop takes window events only when the display connection has unread
// data. Anything that reads the connection on the message thread leaves the events it read on the
// way in Xlib's queue: the painting, which looks for the completions of its own image transfers,
// and the framework's mouse-position query (a round trip every 20-100 ms). An expose of a window
// a zoom just grew, or a click, then waits for the next event the server sends, which in a quiet
// window is the next pointer movement.
//
// Called from the editor's refresh: when Xlib holds events already read, it posts a message that
// runs the framework's own handler for the connection, which takes them all in order. It sends
// the X server nothing, so nothing it does can come back as another event to take. The events are
// taken from the message queue, never inside the caller, so a handler that closes the editor
// (a host closing its window on a key) cannot delete it under its own timer callback. Does
// nothing where there is no X display.
void takeQueuedWindowEvents();

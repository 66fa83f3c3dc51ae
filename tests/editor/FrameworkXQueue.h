#pragma once

// The framework's own X connection as a host's loop sees it, kept apart from the test sources,
// whose framework headers leave out the X declarations.
namespace frameworkx
{
    // Events Xlib holds on the framework's connection, read and not yet taken. With readFirst,
    // after a round trip that reads whatever the server has sent so far; else without I/O.
    int eventsQueued (bool readFirst);

    // What JUCE's LV2 UI does on a host's idle call (jalv's, 30 times a second): runs every
    // message and descriptor that is ready now, and returns without waiting.
    void hostIdle();
}

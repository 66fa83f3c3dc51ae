#pragma once

// Mouse and keyboard input as the X server delivers it from real devices (the XTest extension):
// it goes to whatever window lies under the pointer or holds the focus, in whichever process or
// plug-in copy of the framework that window belongs to. The pointer and the focus are the whole
// display's, so a test using this runs on an X server of its own. Kept apart from the
// framework's headers, whose X declarations clash with Xlib's own.

#include <string>

namespace realinput
{
    // Opens a connection to $DISPLAY; false when there is none or it lacks XTest.
    bool available();

    // The colour on screen at a position, as 0xRRGGBB.
    unsigned long pixelAt (int screenX, int screenY);

    // Moves the pointer to a screen position and clicks the left button there.
    void click (int screenX, int screenY);

    // Types text (lower-case letters, digits and spaces), then Return when asked, into whatever
    // holds the keyboard focus.
    void type (const std::string& text, bool thenReturn);
}

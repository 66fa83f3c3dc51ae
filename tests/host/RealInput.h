#pragma once

// Mouse and keyboard input as the X server delivers it from real devices (the XTest extension):
// it goes to whatever window lies under the pointer or holds the focus, in whichever process or
// plug-in copy of the framework that window belongs to. The pointer and the focus are the whole
// display's, so a test using this runs on an X server of its own. Kept apart from the
// framework's headers, whose X declarations clash with Xlib's own.

#include <string>
#include <vector>

namespace realinput
{
    // Opens a connection to $DISPLAY; false when there is none or it lacks XTest.
    bool available();

    // The colour on screen at a position, as 0xRRGGBB.
    unsigned long pixelAt (int screenX, int screenY);

    // The mean of each colour channel over an area of the screen, as 0xRRGGBB.
    unsigned long meanColour (int screenX, int screenY, int width, int height);

    // What the screen shows in an area, row by row, each pixel as 0xRRGGBB; empty when it cannot
    // be read.
    std::vector<unsigned long> screenPixels (int screenX, int screenY, int width, int height);

    // Moves the pointer to a screen position and clicks the left button there.
    void click (int screenX, int screenY);

    // Types text (lower-case letters, digits and spaces), then Return when asked, into whatever
    // holds the keyboard focus.
    void type (const std::string& text, bool thenReturn);

    // The innermost window below an X window (the first child at each level): the window a
    // plug-in draws into, a few levels below the host's.
    unsigned long innermostWindow (unsigned long window);

    struct Size { int width = 0, height = 0; };
    Size windowSize (unsigned long window);

    // A shown top-level window of another program, found by its title; 0 while there is none.
    unsigned long shownWindowNamed (const std::string& title);

    // Where a window is on screen, and its size.
    struct Area { int x = 0, y = 0, width = 0, height = 0; };
    Area windowArea (unsigned long window);

    // A click as a window manager that focuses on click sees it: the press, then the manager
    // gives the keyboard focus to another window (the host's frame), then the release, all
    // before the clicked program reads the press.
    void clickWhileFocusMovesTo (int screenX, int screenY, unsigned long focusWindow);

    // Gives the keyboard focus to an X window, as a window manager does.
    void focus (unsigned long window);

    // A small window of its own, shown, to take the keyboard focus away from the others.
    unsigned long otherWindow();
}

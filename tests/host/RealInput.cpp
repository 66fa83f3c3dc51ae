/*
 * Drives and reads the X display through one Xlib connection, opened on first use and kept for the
 * life of the process. Input is sent as XTest fake events, and each sequence ends in XSync so the
 * server has handled it before the call returns. Reads go through XGetImage on the root window,
 * XQueryTree and window attributes. Each public function gets the connection from display(), and
 * only available() tests it for null, so a caller checks available() before using the others.
 */
#include "RealInput.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace realinput
{
    namespace
    {
        Display* display()
        {
            // A function-local static initialiser, so the display is opened once, on the first
            // call. A display without XTest is closed and stored as null, so later calls neither
            // retry nor succeed.
            static Display* d = [] () -> Display*
            {
                auto* opened = XOpenDisplay (nullptr);
                int event, error, major, minor;
                // Only the result of XTestQueryExtension is used; the four numbers it fills in are
                // ignored.
                if (opened != nullptr && ! XTestQueryExtension (opened, &event, &error, &major, &minor))
                {
                    XCloseDisplay (opened);
                    return nullptr;
                }
                return opened;
            }();
            return d;
        }

        void key (Display* d, KeySym symbol)
        {
            // Press and release of the keycode the symbol has in the server's current keyboard
            // map. XSync waits until both are handled, so the next key cannot overtake them.
            const auto code = XKeysymToKeycode (d, symbol);
            XTestFakeKeyEvent (d, code, True, CurrentTime);
            XTestFakeKeyEvent (d, code, False, CurrentTime);
            XSync (d, False);
        }
    }

    std::vector<unsigned long> screenPixels (int screenX, int screenY, int width, int height)
    {
        auto* d = display();
        // Read from the root window, so the area is in screen coordinates and not tied to any one
        // window.
        auto* image = XGetImage (d, DefaultRootWindow (d), screenX, screenY, (unsigned) width, (unsigned) height, AllPlanes, ZPixmap);
        if (image == nullptr)
            return {};

        std::vector<unsigned long> pixels;
        pixels.reserve (static_cast<size_t> (width * height));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                pixels.push_back (XGetPixel (image, x, y) & 0xffffff);
        XDestroyImage (image);
        return pixels;
    }

    unsigned long pixelAt (int screenX, int screenY)
    {
        const auto pixels = screenPixels (screenX, screenY, 1, 1);
        // An unreadable screen gives 0, the same value as a black pixel.
        return pixels.empty() ? 0 : pixels.front();
    }

    unsigned long meanColour (int screenX, int screenY, int width, int height)
    {
        const auto pixels = screenPixels (screenX, screenY, width, height);
        if (pixels.empty())
            return 0;

        // Channel c is byte c of the pixel: 0 is blue, 1 is green and 2 is red.
        unsigned long sum[3] = {};
        for (const auto pixel : pixels)
            for (int c = 0; c < 3; ++c)
                sum[c] += (pixel >> (8 * c)) & 0xff;

        const auto n = static_cast<unsigned long> (pixels.size());
        // Each mean is truncated. For example, blue values 1 and 2 give 3 / 2 = 1.
        return (sum[2] / n) << 16 | (sum[1] / n) << 8 | (sum[0] / n);
    }

    bool available()
    {
        return display() != nullptr;
    }

    void click (int screenX, int screenY)
    {
        auto* d = display();
        // A screen number of -1 means the pointer's current screen. Button 1 is the left button.
        XTestFakeMotionEvent (d, -1, screenX, screenY, CurrentTime);
        XTestFakeButtonEvent (d, 1, True, CurrentTime);
        XTestFakeButtonEvent (d, 1, False, CurrentTime);
        XSync (d, False);
    }

    unsigned long innermostWindow (unsigned long window)
    {
        auto* d = display();
        auto current = static_cast<Window> (window);

        // Goes down one level per pass and stops at a window with no children, or at one
        // XQueryTree fails on. That window is returned.
        for (;;)
        {
            Window root, parent, *children = nullptr;
            unsigned int count = 0;

            if (! XQueryTree (d, current, &root, &parent, &children, &count) || count == 0)
                return current;

            current = children[0];
            XFree (children);
        }
    }

    Size windowSize (unsigned long window)
    {
        XWindowAttributes attributes;
        // A failed query gives 0 x 0.
        if (! XGetWindowAttributes (display(), static_cast<Window> (window), &attributes))
            return {};

        return { attributes.width, attributes.height };
    }

    unsigned long shownWindowNamed (const std::string& title)
    {
        auto* d = display();
        // Makes sure requests already sent on this connection have taken effect before the tree is
        // read.
        XSync (d, False);
        Window root, parent, *children = nullptr;
        unsigned int count = 0;
        unsigned long found = 0;

        // Only direct children of the root are searched.
        if (! XQueryTree (d, DefaultRootWindow (d), &root, &parent, &children, &count))
            return 0;

        // Stops at the first viewable match. IsViewable needs the window and all of its ancestors
        // to be mapped.
        for (unsigned int i = 0; i < count && found == 0; ++i)
        {
            // The title's bytes as set, whatever their encoding (JUCE sets UTF8_STRING, which
            // XFetchName does not read).
            XTextProperty name;
            XWindowAttributes attributes;
            if (XGetWMName (d, children[i], &name) && name.value != nullptr)
            {
                // The property holds nitems bytes and need not end in NUL, so the length is passed
                // explicitly and the comparison is exact, byte for byte.
                const std::string named (reinterpret_cast<const char*> (name.value), name.nitems);
                if (named == title && XGetWindowAttributes (d, children[i], &attributes) && attributes.map_state == IsViewable)
                    found = children[i];
                XFree (name.value);
            }
        }

        XFree (children);
        return found;
    }

    Area windowArea (unsigned long window)
    {
        auto* d = display();
        XWindowAttributes attributes;
        Window child;
        int x = 0, y = 0;

        // Translating the window's origin to root coordinates gives its screen position even when
        // it is nested. The attributes' own x and y are relative to the parent. Either failure
        // gives an all-zero Area.
        if (! XGetWindowAttributes (d, static_cast<Window> (window), &attributes)
            || ! XTranslateCoordinates (d, static_cast<Window> (window), DefaultRootWindow (d), 0, 0, &x, &y, &child))
            return {};

        return { x, y, attributes.width, attributes.height };
    }

    void clickWhileFocusMovesTo (int screenX, int screenY, unsigned long focusWindow)
    {
        auto* d = display();
        XTestFakeMotionEvent (d, -1, screenX, screenY, CurrentTime);
        XTestFakeButtonEvent (d, 1, True, CurrentTime);
        // RevertToParent: if the focus window goes away, the focus passes to its parent.
        XSetInputFocus (d, static_cast<Window> (focusWindow), RevertToParent, CurrentTime);
        XTestFakeButtonEvent (d, 1, False, CurrentTime);
        XSync (d, False);
    }

    void focus (unsigned long window)
    {
        auto* d = display();
        XSetInputFocus (d, static_cast<Window> (window), RevertToParent, CurrentTime);
        XSync (d, False);
    }

    unsigned long otherWindow()
    {
        auto* d = display();
        // 40 x 40 at the screen's top-left corner, with no border. It is mapped and synced so that
        // it is shown before the caller gives it the focus.
        const auto window = XCreateSimpleWindow (d, DefaultRootWindow (d), 0, 0, 40, 40, 0, 0, 0);
        XMapWindow (d, window);
        XSync (d, False);
        return window;
    }

    void type (const std::string& text, bool thenReturn)
    {
        auto* d = display();

        for (char c : text)
            key (d, c == ' ' ? XK_space : static_cast<KeySym> (c));

        if (thenReturn)
            key (d, XK_Return);
    }
}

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
            static Display* d = [] () -> Display*
            {
                auto* opened = XOpenDisplay (nullptr);
                int event, error, major, minor;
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
            const auto code = XKeysymToKeycode (d, symbol);
            XTestFakeKeyEvent (d, code, True, CurrentTime);
            XTestFakeKeyEvent (d, code, False, CurrentTime);
            XSync (d, False);
        }
    }

    unsigned long pixelAt (int screenX, int screenY)
    {
        auto* d = display();
        auto* image = XGetImage (d, DefaultRootWindow (d), screenX, screenY, 1, 1, AllPlanes, ZPixmap);
        if (image == nullptr)
            return 0;
        const auto pixel = XGetPixel (image, 0, 0) & 0xffffff;
        XDestroyImage (image);
        return pixel;
    }

    bool available()
    {
        return display() != nullptr;
    }

    void click (int screenX, int screenY)
    {
        auto* d = display();
        XTestFakeMotionEvent (d, -1, screenX, screenY, CurrentTime);
        XTestFakeButtonEvent (d, 1, True, CurrentTime);
        XTestFakeButtonEvent (d, 1, False, CurrentTime);
        XSync (d, False);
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

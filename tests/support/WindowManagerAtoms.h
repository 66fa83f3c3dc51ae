#pragma once

#include <dlfcn.h>

namespace xdisplay
{

// The framework reads the window-manager atoms once, when it opens its display, and passes a
// zero atom to the server for any that does not exist yet, which a bare Xvfb (no window
// manager) answers with a fatal BadAtom. Create them first on a connection of our own, kept
// open so that the server does not reset and forget them.
inline bool internWindowManagerAtoms()
{
    auto* lib = dlopen ("libX11.so.6", RTLD_NOW);
    if (lib == nullptr)
        return false;

    using OpenDisplay = void* (*) (const char*);
    using InternAtom = unsigned long (*) (void*, const char*, int);
    using ErrorHandler = int (*) (void*, void*);
    using SetErrorHandler = ErrorHandler (*) (ErrorHandler);
    auto openDisplay = reinterpret_cast<OpenDisplay> (dlsym (lib, "XOpenDisplay"));
    auto internAtom = reinterpret_cast<InternAtom> (dlsym (lib, "XInternAtom"));

    // A test binary is a host, not a JUCE application, so the framework installs no X error
    // handler and Xlib's default one ends the process on any error. A window just closed (by the
    // test, or by a plug-in it hosts) can still be named by the server's focus (the framework then
    // asks for that window's tree and gets BadWindow). Hosts install a handler that ignores such
    // errors; so do the tests.
    if (auto setErrorHandler = reinterpret_cast<SetErrorHandler> (dlsym (lib, "XSetErrorHandler")))
        setErrorHandler ([] (void*, void*) { return 0; });
    void* display = openDisplay != nullptr ? openDisplay (nullptr) : nullptr;
    if (display == nullptr || internAtom == nullptr)
        return false;

    for (auto* name : { "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "_NET_WM_PING",
                        "WM_CHANGE_STATE", "WM_STATE", "_NET_WM_WINDOW_TYPE", "_NET_WM_STATE",
                        "_NET_WM_STATE_HIDDEN" })
        internAtom (display, name, 0);

    // Held in a static, so that leak checkers see the connection is kept on purpose.
    [[maybe_unused]] static void* keptOpen = nullptr;
    keptOpen = display;
    return true;
}

} // namespace xdisplay

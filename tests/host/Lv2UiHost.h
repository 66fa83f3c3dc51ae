#pragma once

// An LV2 host's plug-in window as jalv and Ardour make it (through suil): the plug-in and its UI
// loaded straight from the bundle's binary, the UI given a parent window, the host's GUI scale
// (the option ui:scaleFactor, at instantiation and later through the UI's options interface)
// and ui:resize, and the host's window sized only from what the UI asks through ui:resize.
// JUCE's own LV2 hosting also follows the configure events of the UI's window, which hides a
// wrong request from a test; a DAW shows it.

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class Lv2UiHost
{
public:
    Lv2UiHost (const juce::File& bundle, const juce::String& pluginUri);
    ~Lv2UiHost();

    // Whether the plug-in was instantiated from the bundle.
    bool loaded() const;

    // Opens the UI in a new host window on the desktop at a position, passing the host's scale.
    bool open (juce::Point<int> at, float hostScale);
    void close();

    // The host's GUI scale changed while the window is open.
    void setHostScale (float hostScale);

    // The host's idle call, which the UI runs its own event loop from.
    void idle();

    // The host's window: where it is on screen, and the size the UI last asked for.
    juce::Rectangle<int> hostArea() const;
    // The X window the UI gave the host.
    unsigned long uiWindow() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

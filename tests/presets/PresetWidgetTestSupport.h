#pragma once

// Pieces shared by the preset browser's widget tests, on top of the editor widget tests' window
// and event helpers.

#include "editor/WidgetTestSupport.h"

#include <functional>

namespace presettest
{

// Lets the framework deliver what it posts (a text editor reports text changes, Return and
// Escape asynchronously) until done() or a generous time-out.
inline bool pumpUntil (const std::function<bool()>& done, int timeoutMs = 2000)
{
    const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32> (timeoutMs);
    while (! done())
    {
        if (juce::Time::getMillisecondCounter() > end)
            return false;
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
    }
    return true;
}

inline void pump (int ms = 30)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (ms);
}

// A wheel turn through the window's peer at a point of c, without the pointer move that
// TestWindow::wheel sends first, so a press in progress stays pressed. Each 1/224 of deltaY is one
// pixel of a viewport's default single step.
inline void wheelWhilePressed (widgettest::TestWindow& window, juce::Component& c, float x, float y, float deltaY)
{
    juce::MouseWheelDetails details {};
    details.deltaY = deltaY;
    juce::ModifierKeys::currentModifiers = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);
    window.getPeer()->handleMouseWheel (juce::MouseInputSource::InputSourceType::mouse,
                                        window.getLocalPoint (&c, juce::Point<float> (x, y)),
                                        juce::Time::currentTimeMillis(), details);
    juce::ModifierKeys::currentModifiers = {};
}

// Keyboard focus on target. Focus is the X server's and is granted asynchronously, so it is
// asked for again until it holds.
inline bool focus (juce::Component& target)
{
    return pumpUntil ([&target]
    {
        if (! target.hasKeyboardFocus (false))
            target.grabKeyboardFocus();
        return target.hasKeyboardFocus (false);
    });
}

// The window holds the X focus, as one a producer has just clicked into does: a real click gives
// its window the focus, a click sent straight to the peer does not, and a component asking for
// the keyboard in a window without it is refused. Asked again until the server has granted it.
inline bool focusWindow (juce::Component& window)
{
    return pumpUntil ([&window]
    {
        auto* peer = window.getPeer();
        if (! peer->isFocused())
            peer->grabFocus();
        return peer->isFocused();
    });
}

// A key typed into the window's peer, which hands it to the focused component; focus is made
// sure of just before, with no event handled in between that could take it away.
inline void type (widgettest::TestWindow& window, juce::Component& target, const juce::KeyPress& key)
{
    ASSERT_TRUE (focus (target));
    window.getPeer()->handleKeyPress (key);
}

inline void type (widgettest::TestWindow& window, juce::Component& target, const juce::String& text)
{
    for (auto c : text)
        type (window, target, juce::KeyPress (static_cast<int> (c), {}, c));
}

// A key typed into whatever holds the focus. When another process took the X focus away, the
// last focused component gets it back as the peer's focus-in would give it.
inline void type (widgettest::TestWindow& window, const juce::KeyPress& key)
{
    if (juce::Component::getCurrentlyFocusedComponent() == nullptr)
        window.getPeer()->handleFocusGain();
    window.getPeer()->handleKeyPress (key);
}

inline void type (widgettest::TestWindow& window, const juce::String& text)
{
    for (auto c : text)
        type (window, juce::KeyPress (static_cast<int> (c), {}, c));
}

// The number of pixels in area whose colour is exactly argb.
inline int countPixels (const juce::Image& image, juce::Rectangle<int> area, juce::uint32 argb)
{
    int n = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (image.getPixelAt (x, y).getARGB() == argb)
                ++n;
    return n;
}

// The bounding box of the pixels that are not fully transparent.
inline juce::Rectangle<int> paintedArea (const juce::Image& image)
{
    juce::Rectangle<int> box;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() != 0)
                box = box.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : box.getUnion ({ x, y, 1, 1 });
    return box;
}

} // namespace presettest

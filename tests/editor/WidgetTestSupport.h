#pragma once

// Shared pieces of the widget tests: a callback that records what widgets report, a desktop
// window that drives widgets with mouse events through its real peer, and pixel helpers.

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "editor/EComponent.h"
#include "editor/VTUICallback.h"
#include "support/WindowManagerAtoms.h"

#include <cstdio>
#include <map>
#include <string>

namespace widgettest
{

inline const bool windowManagerAtomsReady = xdisplay::internWindowManagerAtoms();

// The parameters' normalised defaults, by index.
inline float defaultFor (int id)
{
    static const float defaults[15] = { 0.35f, 1.0f, 1.0f, 0.5f, 0.5f, 0.5f, 1.0f, 0.0f,
                                        1.0f, 0.5f, 0.5f, 0.5f, 1.0f, 0.0f, 1.0f };
    return defaults[id];
}

// Records every report as "what:id" (and "=value" for changes), space separated.
class RecordingCallback : public VTUICallback
{
public:
    void valueChanged (EComponent*, int id, float v) override { add ("value", id, &v); }
    void mouseEntered (EComponent*, int id) override { add ("enter", id); }
    void mouseExited (EComponent*, int id) override { add ("exit", id); }
    void showValueReadout (EComponent*, int id) override { add ("show", id); }
    void hideValueReadout (EComponent*, int id) override { add ("hide", id); }
    juce::String getParameterName (int) override { return {}; }
    juce::String getControlName (int) override { return {}; }
    float getDefaultValue (int id) override { add ("default", id); return defaultFor (id); }
    float getParameterValue (int id) override { return hostValues[id]; }
    void beginChangeGesture (EComponent*, int id) override { add ("begin", id); }
    void endChangeGesture (EComponent*, int id) override { add ("end", id); }

    // The trace without pointer enter/exit, which most tests do not care about.
    std::string changes() const { return withoutHover; }

    std::string trace;
    std::string withoutHover;
    std::map<int, float> hostValues;

private:
    void add (const char* what, int id, const float* v = nullptr)
    {
        char item[64];
        if (v != nullptr)
            std::snprintf (item, sizeof (item), "%s:%d=%.4f", what, id, static_cast<double> (*v));
        else
            std::snprintf (item, sizeof (item), "%s:%d", what, id);

        const std::string prefix = trace.empty() ? "" : " ";
        trace += prefix + item;

        if (std::string (what) != "enter" && std::string (what) != "exit")
            withoutHover += (withoutHover.empty() ? "" : " ") + std::string (item);
    }
};

// A borderless desktop window. Mouse events enter through its peer, exactly as the windowing
// system delivers them, so the framework does its own hit-testing, enter/exit, drag tracking and
// double-click counting. Positions are given in the coordinates of a child widget.
class TestWindow : public juce::Component
{
public:
    explicit TestWindow (int w = 400, int h = 300)
    {
        setBounds (100, 100, w, h);
        addToDesktop (0);
        setVisible (true);
    }

    ~TestWindow() override
    {
        // Leave the shared mouse source pointing nowhere, so the next window starts clean.
        send ({ -5000.0f, -5000.0f }, {});
        removeFromDesktop();
    }

    void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (0xff383d42u)); }

    void move (juce::Component& c, float x, float y) { send (at (c, x, y), keys); }

    // A fresh press: far enough in time from the last one not to count as a second click.
    void press (juce::Component& c, float x, float y)
    {
        clock() += 1000;
        move (c, x, y);
        send (at (c, x, y), keys.withFlags (juce::ModifierKeys::leftButtonModifier));
    }

    void drag (juce::Component& c, float x, float y)
    {
        send (at (c, x, y), keys.withFlags (juce::ModifierKeys::leftButtonModifier));
    }

    void release (juce::Component& c, float x, float y) { send (at (c, x, y), keys); }

    void click (juce::Component& c, float x, float y)
    {
        press (c, x, y);
        release (c, x, y);
    }

    void doubleClick (juce::Component& c, float x, float y)
    {
        click (c, x, y);
        send (at (c, x, y), keys.withFlags (juce::ModifierKeys::leftButtonModifier));
        release (c, x, y);
    }

    void wheel (juce::Component& c, float x, float y, float deltaY)
    {
        move (c, x, y);
        juce::MouseWheelDetails details {};
        details.deltaY = deltaY;
        juce::ModifierKeys::currentModifiers = keys;
        getPeer()->handleMouseWheel (juce::MouseInputSource::InputSourceType::mouse, at (c, x, y), tick(), details);
        juce::ModifierKeys::currentModifiers = {};
    }

    // Keyboard modifiers held during the following events (e.g. Alt).
    juce::ModifierKeys keys;

private:
    // The peer works in physical pixels: logical ones times the process-wide zoom.
    juce::Point<float> at (juce::Component& c, float x, float y)
    {
        return getLocalPoint (&c, juce::Point<float> (x, y)) * juce::Desktop::getInstance().getGlobalScaleFactor();
    }

    void send (juce::Point<float> position, juce::ModifierKeys mods)
    {
        juce::ModifierKeys::currentModifiers = mods;
        getPeer()->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, position, mods,
                                     juce::MouseInputSource::defaultPressure,
                                     juce::MouseInputSource::defaultOrientation, tick());
        juce::ModifierKeys::currentModifiers = {};
    }

    // One clock for every window of the run: the framework's mouse source outlives them and
    // counts double-clicks by event time.
    static juce::int64& clock()
    {
        static juce::int64 now = juce::Time::currentTimeMillis();
        return now;
    }

    static juce::int64 tick() { return clock() += 20; }
};

// Renders a component at 1:1 into an ARGB image.
inline juce::Image render (juce::Component& c)
{
    return c.createComponentSnapshot (c.getLocalBounds(), true, 1.0f);
}

inline juce::Image solidImage (juce::Colour colour, int w, int h)
{
    juce::Image image (juce::Image::ARGB, w, h, true);
    image.clear (image.getBounds(), colour);
    return image;
}

// Where snapshots go: $BRUM_SNAPSHOT_DIR, else a folder in the build tree.
inline juce::File snapshotFolder()
{
    const auto fromEnv = juce::SystemStats::getEnvironmentVariable ("BRUM_SNAPSHOT_DIR", {});
    juce::File folder (fromEnv.isNotEmpty() ? fromEnv : juce::String (BRUM_DEFAULT_SNAPSHOT_DIR));
    folder.createDirectory();
    return folder;
}

inline void writeSnapshot (const juce::Image& image, const juce::String& name)
{
    const auto file = snapshotFolder().getChildFile (name + ".png");
    file.deleteFile();
    juce::FileOutputStream out (file);
    ASSERT_TRUE (out.openedOk()) << file.getFullPathName();
    ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (image, out));
}

} // namespace widgettest

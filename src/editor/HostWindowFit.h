#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Keeps the window a plug-in host embeds the editor in at the editor's fixed size, in pixels
// that follow the process-wide zoom, and tells the host that size.
//
// The zoom is the framework's global scale factor: the wrapper's window (the editor's parent, a
// desktop component) must stay at the editor's size in the framework's units, so that its X
// window measures that size times the zoom, and the host must be asked for those pixels. JUCE
// 7.0.5's wrappers get this wrong in ways a host shows:
// - When the scale changes, the X window keeps its pixel size, so the wrapper's window, and the
//   editor in it, shrink or grow in the framework's units, and the design is drawn displaced.
// - The LV2 client asks the host (ui:resize) for the editor's size in the framework's units,
//   not in pixels, and only when the editor's own size changes; and it takes a size the host
//   gives in pixels as one in the framework's units, so a host that passes its size back
//   (JUCE's own LV2 hosting does) makes the window grow at every turn.
// - A late configure event can leave the VST3 wrapper's window at a stale size.
//
// So whenever the wrapper's window comes to another size, it is set back at once, before the
// host reads it, and after an editor opens and after each change of the zoom the host is asked
// for the pixel size through the wrapper's own path; so also after the host changes the scale it
// draws the editor at (a host that scales its GUI, HiDPI).
//
// The Standalone's window sizes itself to hold the editor, but on a change of the zoom its X
// window keeps its pixel size and passes the editor what that holds in the framework's new
// units: the editor takes its own size back, and the window follows it to the size it has when
// started at that zoom. Other owners (a test) give the editor a size of their own.
class HostWindowFit : private juce::ComponentListener,
                      private juce::AsyncUpdater
{
public:
    enum class Wrapper { none, vst3, lv2, standalone };

    HostWindowFit (juce::Component& editor, int width, int height, Wrapper wrapper);
    ~HostWindowFit() override;

private:
    void componentParentHierarchyChanged (juce::Component&) override;
    void componentMovedOrResized (juce::Component&, bool wasMoved, bool wasResized) override;
    void componentBeingDeleted (juce::Component&) override;
    void handleAsyncUpdate() override;

    // Follows the editor to the window it is in now.
    void watchParent();
    // The window the wrapper shows the editor in, or null while it is not on screen.
    juce::Component* wrapperWindow() const;
    // The wrapper's window and the editor back at the editor's size; no word to the host.
    void fitLocally();
    // The host asked for the wrapper window's size in pixels, through the wrapper's own path.
    // The window is at its size already.
    void tellHost();
    // LV2: the window's size in pixels also in its size hints, where the hosts look for it.
    void keepBaseSizeHint();
    bool hasDesignSize() const;
    // Whether the host was told the window's size at the zoom and host scale in effect.
    bool hostHasPixelSize() const;
    // Whether another correction may go now: a host that kept setting another size would
    // otherwise trade corrections with it for as long as the window is open.
    bool mayCorrect();

    juce::Component& editor;
    const int width, height;
    const Wrapper wrapper;
    juce::Component* watched = nullptr;
    // The zoom and the host's own scale (the transform it gives the editor) that the host was
    // last told the pixel size for.
    float toldZoom = 0.0f;
    juce::AffineTransform toldHostScale;
    bool fitting = false;
    juce::uint32 correctionsSince = 0;
    int corrections = 0;

    JUCE_DECLARE_NON_COPYABLE (HostWindowFit)
};

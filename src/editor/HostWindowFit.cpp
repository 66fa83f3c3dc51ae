// The framework's X declarations, for the one size hint the LV2 hosts read.
#if defined (__linux__) || defined (__FreeBSD__)
 #define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#endif

#include "editor/HostWindowFit.h"

#include <cstdlib>

namespace
{
#if JUCE_LINUX || JUCE_BSD
    // The LV2 hosts' embedding (suil, in jalv and Ardour) sizes the plug-in's window from the
    // base size in its size hints, falling back to the size the window had when it was
    // embedded, which a window that shrinks would keep. The framework writes the hints (position
    // and size only) whenever it sets the window's bounds, so the base size goes in after it.
    void setBaseSizeHint (juce::ComponentPeer& peer, juce::Rectangle<int> pixels)
    {
        auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating();

        if (windowSystem == nullptr)
            return;

        auto* x11 = juce::X11Symbols::getInstance();
        const juce::XWindowSystemUtilities::ScopedXLock lock;

        if (auto* hints = x11->xAllocSizeHints())
        {
            hints->flags = USSize | USPosition | PBaseSize;
            hints->x = pixels.getX();
            hints->y = pixels.getY();
            hints->width = hints->base_width = pixels.getWidth();
            hints->height = hints->base_height = pixels.getHeight();
            x11->xSetWMNormalHints (windowSystem->getDisplay(), (::Window) peer.getNativeHandle(), hints);
            x11->xFree (hints);
        }
    }
#else
    void setBaseSizeHint (juce::ComponentPeer&, juce::Rectangle<int>) {}
#endif

    // The window's size in pixels, as its peer sets it on screen.
    juce::Rectangle<int> pixelBoundsOf (juce::ComponentPeer& peer)
    {
        return (peer.getBounds().toDouble() * peer.getPlatformScaleFactor()).toNearestInt();
    }
}

HostWindowFit::HostWindowFit (juce::Component& e, int w, int h, Wrapper kind)
    : editor (e), width (w), height (h), wrapper (kind)
{
    if (wrapper != Wrapper::none)
        editor.addComponentListener (this);
}

HostWindowFit::~HostWindowFit()
{
    cancelPendingUpdate();

    if (watched != nullptr)
        watched->removeComponentListener (this);

    if (wrapper != Wrapper::none)
        editor.removeComponentListener (this);
}

void HostWindowFit::componentParentHierarchyChanged (juce::Component&)
{
    // The editor went into the wrapper's window, or that window went onto the screen: once it
    // is there, the host is told its size.
    watchParent();
    triggerAsyncUpdate();
}

void HostWindowFit::componentMovedOrResized (juce::Component& component, bool, bool wasResized)
{
    if (wrapper == Wrapper::standalone)
    {
        // After the window's own layout has run, not inside it.
        if (&component == &editor && wasResized && ! hasDesignSize())
            triggerAsyncUpdate();
        return;
    }

    if (&component != watched || ! wasResized)
        return;

    // At once, before the host reads the window's size back: a host that passes its size on to
    // the wrapper again (JUCE's LV2 hosting) then reads the right one and stops there.
    fitLocally();
    keepBaseSizeHint();

    if (! hostHasPixelSize())
        triggerAsyncUpdate();
}

void HostWindowFit::componentBeingDeleted (juce::Component& component)
{
    if (&component == watched)
        watched = nullptr;
}

void HostWindowFit::handleAsyncUpdate()
{
    if (wrapper == Wrapper::standalone)
    {
        if (! hasDesignSize() && mayCorrect())
            editor.setSize (width, height);
        return;
    }

    watchParent();

    if (wrapperWindow() == nullptr)
        return;

    // The window at its size first, so that the size told is the one it has.
    fitLocally();

    if (! hostHasPixelSize())
        tellHost();
}

bool HostWindowFit::hasDesignSize() const
{
    return editor.getWidth() == width && editor.getHeight() == height;
}

bool HostWindowFit::hostHasPixelSize() const
{
    return juce::Desktop::getInstance().getGlobalScaleFactor() == toldZoom && editor.getTransform() == toldHostScale;
}

void HostWindowFit::watchParent()
{
    auto* parent = editor.getParentComponent();

    if (parent == watched)
        return;

    if (watched != nullptr)
        watched->removeComponentListener (this);

    watched = parent;

    if (watched != nullptr)
        watched->addComponentListener (this);
}

juce::Component* HostWindowFit::wrapperWindow() const
{
    auto* parent = editor.getParentComponent();

    if (wrapper == Wrapper::none || parent == nullptr || ! parent->isOnDesktop() || parent->getPeer() == nullptr)
        return nullptr;

    return parent;
}

void HostWindowFit::fitLocally()
{
    auto* window = wrapperWindow();

    if (window == nullptr || fitting)
        return;

    // In the window's units: a host that scales the editor itself (a content scale factor) gives
    // it a transform, and the window holds it transformed.
    const auto wanted = window->getLocalArea (&editor, juce::Rectangle<int> (width, height));

    // Less than a pixel apart is the same size on screen: at a zoom below 100 % a host that
    // passes the window's pixels back (JUCE's LV2 hosting) rounds them to another size in the
    // framework's units, and correcting that would trade corrections with it.
    const auto pixelsPerUnit = juce::Desktop::getInstance().getGlobalScaleFactor() * window->getPeer()->getPlatformScaleFactor();
    const auto sameOnScreen = [pixelsPerUnit] (int a, int b) { return std::abs (a - b) * pixelsPerUnit < 1.0; };
    const bool windowFits = sameOnScreen (window->getWidth(), wanted.getWidth())
                         && sameOnScreen (window->getHeight(), wanted.getHeight());
    const bool editorFits = hasDesignSize();

    if ((windowFits && editorFits) || ! mayCorrect())
        return;

    const juce::ScopedValueSetter<bool> guard (fitting, true);

    // Both wrappers give the editor their window's size from their own resized().
    if (! windowFits)
        window->setSize (wanted.getWidth(), wanted.getHeight());

    if (hasDesignSize())
        return;

    // The LV2 client would ask the host for an editor size of its own, in the wrong units; its
    // own layout sizes the editor from the window without a word to the host.
    if (wrapper == Wrapper::vst3)
        editor.setSize (width, height);
    else
        window->resized();
}

void HostWindowFit::tellHost()
{
    auto* window = wrapperWindow();

    if (window == nullptr)
        return;

    toldZoom = juce::Desktop::getInstance().getGlobalScaleFactor();
    toldHostScale = editor.getTransform();

    if (wrapper == Wrapper::vst3)
    {
        // The VST3 wrapper answers this by asking the host for the editor's size times the zoom.
        window->parentSizeChanged();
        return;
    }

    // The LV2 client asks the host (ui:resize) for the editor's size when the editor's size
    // changes, as the window holds it, and gives the numbers unconverted: the editor takes the
    // size in pixels for a moment, then the window goes back to its size in the framework's
    // units, which the client takes as the host's doing and passes on to nobody. A host that
    // scales its GUI has the editor drawn through its scale, which would multiply the pixels
    // once more: for that moment the editor is drawn unscaled.
    const auto pixels = pixelBoundsOf (*window->getPeer());

    {
        const juce::ScopedValueSetter<bool> guard (fitting, true);
        const auto hostScale = editor.getTransform();
        editor.setTransform ({});

        if (editor.getWidth() == pixels.getWidth() && editor.getHeight() == pixels.getHeight())
            editor.setSize (pixels.getWidth() + 1, pixels.getHeight());

        editor.setSize (pixels.getWidth(), pixels.getHeight());
        editor.setTransform (hostScale);
    }

    fitLocally();
    keepBaseSizeHint();
}

void HostWindowFit::keepBaseSizeHint()
{
    if (wrapper != Wrapper::lv2)
        return;

    if (auto* window = wrapperWindow())
        setBaseSizeHint (*window->getPeer(), pixelBoundsOf (*window->getPeer()));
}

bool HostWindowFit::mayCorrect()
{
    const auto now = juce::Time::getMillisecondCounter();

    if (now - correctionsSince > 1000)
    {
        correctionsSince = now;
        corrections = 0;
    }

    return ++corrections <= 20;
}

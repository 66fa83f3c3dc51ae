/*
 * Loads an LV2 bundle's shared library, instantiates its plug-in and, on request, its UI inside a
 * small desktop window, and reports the area that UI asks for. The constructor opens the library,
 * takes descriptor 0 of the plug-in and of the UI, and instantiates the plug-in at 44100 Hz with a
 * URID map and block-length options. open() makes the parent window and the UI, which may call
 * back into resized() to size that window and record the request that hostArea() reads. Lv2UiHost
 * only forwards to Impl, whose fixed address the map and resize callbacks rely on.
 */
#include "Lv2UiHost.h"

#include <lv2/atom/atom.h>
#include <lv2/buf-size/buf-size.h>
#include <lv2/core/lv2.h>
#include <lv2/instance-access/instance-access.h>
#include <lv2/options/options.h>
#include <lv2/ui/ui.h>
#include <lv2/urid/urid.h>

#include <dlfcn.h>

#include <map>
#include <string>

struct Lv2UiHost::Impl
{
    Impl (const juce::File& bundleIn, const juce::String& uriIn)
        : bundle (bundleIn), pluginUri (uriIn)
    {
        // The library name comes from the bundle directory, so a bundle "Foo.lv2" is expected to
        // hold "libFoo.so".
        library = dlopen (bundle.getChildFile ("lib" + bundle.getFileNameWithoutExtension() + ".so").getFullPathName().toRawUTF8(),
                          RTLD_NOW | RTLD_LOCAL);
        // Any early return leaves plugin null, so loaded() reports false and open() refuses.
        if (library == nullptr)
            return;

        const auto pluginEntry = reinterpret_cast<LV2_Descriptor_Function> (dlsym (library, "lv2_descriptor"));
        const auto uiEntry = reinterpret_cast<LV2UI_DescriptorFunction> (dlsym (library, "lv2ui_descriptor"));
        if (pluginEntry == nullptr || uiEntry == nullptr)
            return;

        // Only index 0 is used; pluginUri is not compared with the descriptor's URI here.
        pluginDescriptor = pluginEntry (0);
        uiDescriptor = uiEntry (0);
        if (pluginDescriptor == nullptr || uiDescriptor == nullptr)
            return;

        // What the plug-in requires of every host: a URID map, bounded blocks and their length.
        const LV2_Options_Option maxBlock { LV2_OPTIONS_INSTANCE, 0, urid (LV2_BUF_SIZE__maxBlockLength), sizeof (int32_t), urid (LV2_ATOM__Int), &blockLength };
        // Both the options array and the features list end with an empty or null entry, as LV2
        // requires; the option's value points at the member blockLength.
        const LV2_Options_Option pluginOptions[] { maxBlock, {} };
        const LV2_Feature optionsFeature { LV2_OPTIONS__options, const_cast<LV2_Options_Option*> (pluginOptions) };
        const LV2_Feature bounded { LV2_BUF_SIZE__boundedBlockLength, nullptr };
        const LV2_Feature* features[] { &mapFeature, &bounded, &optionsFeature, nullptr };
        plugin = pluginDescriptor->instantiate (pluginDescriptor, 44100.0, bundle.getFullPathName().toRawUTF8(), features);
    }

    ~Impl()
    {
        // The UI is cleaned up before the plug-in because it was given direct access to the
        // plug-in instance.
        close();
        if (plugin != nullptr)
            pluginDescriptor->cleanup (plugin);
        // The library stays loaded: JUCE's own LV2 hosting in this process holds it too, and a
        // framework copy cannot be unloaded and loaded again safely.
    }

    LV2_URID urid (const char* uri)
    {
        // emplace keeps an existing entry, so a repeated URI gets its first ID; new IDs are size +
        // 1, giving 1, 2, 3 and never 0, which LV2 reserves.
        const auto [it, added] = urids.emplace (uri, static_cast<LV2_URID> (urids.size() + 1));
        return it->second;
    }

    bool open (juce::Point<int> at, float hostScale)
    {
        // Only one UI at a time: a second open() fails until close() is called.
        if (plugin == nullptr || ui != nullptr)
            return false;

        window = std::make_unique<juce::Component>();
        // A 64 by 64 placeholder until the UI asks for a size through the resize feature.
        window->setBounds (at.x, at.y, 64, 64);
        window->setOpaque (true);
        window->addToDesktop (0);
        window->setVisible (true);

        scale = hostScale;
        // Cleared so hostArea() reflects only this UI's requests; it stays empty if the UI never
        // asks.
        requested = {};
        const LV2_Options_Option uiOptions[] { scaleOption(), {} };
        const LV2_Feature optionsFeature { LV2_OPTIONS__options, const_cast<LV2_Options_Option*> (uiOptions) };
        // The window has a peer here because addToDesktop() was called above.
        const LV2_Feature parent { LV2_UI__parent, window->getPeer()->getNativeHandle() };
        const LV2_Feature instanceAccess { LV2_INSTANCE_ACCESS_URI, plugin };
        const LV2_Feature resizeFeature { LV2_UI__resize, &resize };
        const LV2_Feature* features[] { &mapFeature, &parent, &instanceAccess, &resizeFeature, &optionsFeature, nullptr };

        LV2UI_Widget widget = nullptr;
        ui = uiDescriptor->instantiate (uiDescriptor, pluginUri.toRawUTF8(), bundle.getFullPathName().toRawUTF8(),
                                        [] (LV2UI_Controller, uint32_t, uint32_t, uint32_t, const void*) {},
                                        this, &widget, features);
        // The widget handle is kept as an integer window id for uiWindow().
        uiWidget = reinterpret_cast<unsigned long> (widget);

        // Both interfaces stay null when the UI offers no extension data, making idle() and
        // setHostScale() do nothing to it.
        if (ui != nullptr && uiDescriptor->extension_data != nullptr)
        {
            idleInterface = static_cast<const LV2UI_Idle_Interface*> (uiDescriptor->extension_data (LV2_UI__idleInterface));
            optionsInterface = static_cast<const LV2_Options_Interface*> (uiDescriptor->extension_data (LV2_OPTIONS__interface));
        }

        return ui != nullptr;
    }

    void close()
    {
        if (ui != nullptr)
            uiDescriptor->cleanup (ui);
        // Every field is reset, so close() can repeat and open() can run again.
        ui = nullptr;
        uiWidget = 0;
        idleInterface = nullptr;
        optionsInterface = nullptr;
        window.reset();
    }

    LV2_Options_Option scaleOption()
    {
        // The value points at the member scale, so the option always carries the current factor.
        return { LV2_OPTIONS_INSTANCE, 0, urid (LV2_UI__scaleFactor), sizeof (float), urid (LV2_ATOM__Float), &scale };
    }

    void setHostScale (float hostScale)
    {
        // Stored even with no UI open, so the next open() passes this factor.
        scale = hostScale;
        const LV2_Options_Option options[] { scaleOption(), {} };
        if (ui != nullptr && optionsInterface != nullptr)
            optionsInterface->set (ui, options);
    }

    // The host obeys a request as suil does: its window takes the size asked, nothing else.
    static int resized (LV2UI_Feature_Handle handle, int width, int height)
    {
        auto& self = *static_cast<Impl*> (handle);
        // Returning 0 tells the UI the resize succeeded.
        self.requested = { width, height };
        if (self.window != nullptr)
            self.window->setSize (width, height);
        return 0;
    }

    const juce::File bundle;
    const juce::String pluginUri;
    void* library = nullptr;
    const LV2_Descriptor* pluginDescriptor = nullptr;
    const LV2UI_Descriptor* uiDescriptor = nullptr;
    std::map<std::string, LV2_URID> urids;
    // The handle is this, so Impl must stay at one address; unique_ptr ownership in Lv2UiHost
    // keeps it there.
    LV2_URID_Map map { this, [] (LV2_URID_Map_Handle h, const char* uri) { return static_cast<Impl*> (h)->urid (uri); } };
    const LV2_Feature mapFeature { LV2_URID__map, &map };
    int32_t blockLength = 512;
    LV2_Handle plugin = nullptr;
    LV2UI_Resize resize { this, &Impl::resized };

    std::unique_ptr<juce::Component> window;
    float scale = 1.0f;
    juce::Rectangle<int> requested;
    LV2UI_Handle ui = nullptr;
    unsigned long uiWidget = 0;
    const LV2UI_Idle_Interface* idleInterface = nullptr;
    const LV2_Options_Interface* optionsInterface = nullptr;
};

Lv2UiHost::Lv2UiHost (const juce::File& bundle, const juce::String& pluginUri)
    : impl (std::make_unique<Impl> (bundle, pluginUri))
{
}

Lv2UiHost::~Lv2UiHost() = default;

bool Lv2UiHost::loaded() const { return impl->plugin != nullptr; }
bool Lv2UiHost::open (juce::Point<int> at, float hostScale) { return impl->open (at, hostScale); }
void Lv2UiHost::close() { impl->close(); }
void Lv2UiHost::setHostScale (float hostScale) { impl->setHostScale (hostScale); }
unsigned long Lv2UiHost::uiWindow() const { return impl->uiWidget; }

void Lv2UiHost::idle()
{
    if (impl->ui != nullptr && impl->idleInterface != nullptr)
        impl->idleInterface->idle (impl->ui);
}

juce::Rectangle<int> Lv2UiHost::hostArea() const
{
    if (impl->window == nullptr)
        return {};
    // Size comes from the UI's last request, position from the window on screen; a UI that never
    // asked yields a zero size.
    return impl->requested.withPosition (impl->window->getScreenPosition());
}

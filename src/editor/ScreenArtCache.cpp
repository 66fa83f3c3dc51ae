#include "ScreenArtCache.h"

#include <cmath>

namespace
{
#if JUCE_VERSION < 0x080000
using DeviceTransform = juce::RenderingHelpers::TranslationOrTransform;

// The software renderer keeps its device transform in its state stack, which it does not
// show. A class derived from it may name that protected member, and the member pointer so
// formed reaches it in any renderer.
struct RendererAccess : juce::LowLevelGraphicsSoftwareRenderer
{
    static DeviceTransform& transformOf (juce::LowLevelGraphicsSoftwareRenderer& r)
    {
        return (r.*(&RendererAccess::stack))->transform;
    }
};

DeviceTransform* deviceTransformOf (juce::Graphics& g)
{
    if (auto* renderer = dynamic_cast<juce::LowLevelGraphicsSoftwareRenderer*> (&g.getInternalContext()))
        return &RendererAccess::transformOf (*renderer);

    return nullptr;
}

// One pixel of the image to one device pixel at a whole-pixel position: a plain copy, clipped
// as g is.
void copyToDevice (juce::Graphics& g, DeviceTransform& device, const juce::Image& image, juce::Point<int> at)
{
    juce::Graphics::ScopedSaveState state (g);
    device = DeviceTransform (at);
    g.setOpacity (1.0f);
    g.drawImageAt (image, 0, 0);
}
#else
// Newer renderers keep their state otherwise: the art is drawn directly there.
struct DeviceTransform
{
    bool isRotated = false;
    juce::AffineTransform getTransform() const { return {}; }
};
DeviceTransform* deviceTransformOf (juce::Graphics&) { return nullptr; }
void copyToDevice (juce::Graphics&, DeviceTransform&, const juce::Image&, juce::Point<int>) {}
#endif

// Art this large is drawn directly rather than kept.
constexpr double largestKeptPixels = 64.0 * 1024.0 * 1024.0;

// Offsets within a pixel closer than this draw the same pixels: the renderer places edges and
// image samples in 1/256ths of a pixel.
constexpr float sameFraction = 1.0f / 1024.0f;
} // namespace

bool ScreenArtCache::Key::matches (const Key& other) const noexcept
{
    return area == other.area && version == other.version
        && scaleX == other.scaleX && scaleY == other.scaleY
        && std::abs (fractionX - other.fractionX) < sameFraction
        && std::abs (fractionY - other.fractionY) < sameFraction;
}

void ScreenArtCache::draw (juce::Graphics& g, juce::Rectangle<int> area, int version, const Painter& paintArt)
{
    if (area.isEmpty())
        return;

    auto* device = deviceTransformOf (g);
    const auto t = device != nullptr ? device->getTransform() : juce::AffineTransform();
    const bool keepable = device != nullptr && ! device->isRotated && t.mat00 > 0.0f && t.mat11 > 0.0f
                       && static_cast<double> (area.getWidth()) * t.mat00 * area.getHeight() * t.mat11 < largestKeptPixels;

    if (! keepable)
    {
        ++drawn;
        paintArt (g);
        return;
    }

    // Where the area's top-left corner falls on the device: a whole pixel, and the rest.
    const float left = t.mat00 * static_cast<float> (area.getX()) + t.mat02;
    const float top = t.mat11 * static_cast<float> (area.getY()) + t.mat12;
    const float wholeX = std::floor (left), wholeY = std::floor (top);

    Key wanted;
    wanted.scaleX = t.mat00;
    wanted.scaleY = t.mat11;
    wanted.fractionX = left - wholeX;
    wanted.fractionY = top - wholeY;
    wanted.area = area;
    wanted.version = version;

    if (image.isNull() || ! key.matches (wanted))
    {
        const auto width = static_cast<int> (std::ceil (wanted.fractionX + t.mat00 * static_cast<float> (area.getWidth())));
        const auto height = static_cast<int> (std::ceil (wanted.fractionY + t.mat11 * static_cast<float> (area.getHeight())));

        if (image.isNull() || image.getWidth() != width || image.getHeight() != height)
            image = juce::Image (juce::Image::RGB, width, height, true, juce::SoftwareImageType());
        else
            image.clear (image.getBounds());

        // The same scale and offset within a pixel as on the device, so that every sample of a
        // resampled image and every edge falls where it falls there.
        juce::Graphics kept (image);
        kept.addTransform (juce::AffineTransform::translation (static_cast<float> (-area.getX()), static_cast<float> (-area.getY()))
                               .scaled (t.mat00, t.mat11)
                               .translated (wanted.fractionX, wanted.fractionY));
        paintArt (kept);

        key = wanted;
        ++drawn;
    }

    copyToDevice (g, *device, image, { static_cast<int> (wholeX), static_cast<int> (wholeY) });
}

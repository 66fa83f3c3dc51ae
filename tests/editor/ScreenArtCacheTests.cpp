// The kept panel art: a copy holds exactly what drawing the art directly gives, at any scale and
// offset within a pixel, and it is drawn anew only when the scale, the offset, the area or the
// art's version changes.

#include "WidgetTestSupport.h"

#include "editor/ScreenArtCache.h"

#include <cmath>

namespace
{
// Art with detail in every pixel, resampled when drawn at any scale but 1.
juce::Image texture()
{
    juce::Image image (juce::Image::ARGB, 64, 40, true);
    juce::Random random (3);
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            image.setPixelAt (x, y, juce::Colour ((juce::uint8) random.nextInt (256), (juce::uint8) random.nextInt (256),
                                                  (juce::uint8) random.nextInt (256), (juce::uint8) (x < 8 ? 90 : 255)));
    return image;
}

// Like the editor's panel: an opaque fill, an image stretched over the area, a dimmed overlay.
void paintArt (juce::Graphics& g, const juce::Image& art)
{
    g.fillAll (juce::Colour (0xff383d42u));
    g.drawImage (art, { 3.0f, 2.0f, 90.0f, 50.0f }, juce::RectanglePlacement::stretchToFit);
    g.setOpacity (0.1f);
    g.drawImage (art, { 60.0f, 30.0f, 30.0f, 20.0f }, juce::RectanglePlacement::stretchToFit);
}

struct Device
{
    float scaleX, scaleY, offsetX, offsetY;

    juce::AffineTransform transform() const
    {
        return juce::AffineTransform::scale (scaleX, scaleY).translated (offsetX, offsetY);
    }
};

juce::Image drawnWith (const Device& d, const std::function<void (juce::Graphics&)>& draw)
{
    juce::Image image (juce::Image::ARGB, 400, 300, true);
    juce::Graphics g (image);
    g.addTransform (d.transform());
    draw (g);
    return image;
}
} // namespace

TEST (ScreenArtCache, ACopyIsExactlyWhatDrawingDirectlyGives)
{
    const auto art = texture();
    const juce::Rectangle<int> area (0, 0, 100, 60);

    // Scales of zooms and host scales, whole and fractional offsets, and the uneven scale the
    // framework gives a window whose sides round differently.
    const Device devices[] = { { 1.0f, 1.0f, 0.0f, 0.0f }, { 1.0f, 1.0f, 7.0f, 3.0f }, { 1.5f, 1.5f, 0.0f, 0.0f },
                               { 2.0f, 2.0f, 10.0f, 4.0f }, { 1.5f, 1.5f, 0.5f, 0.25f }, { 0.75f, 0.75f, 3.3f, 1.7f },
                               { 3.0f, 3.0f, 0.5f, 0.5f }, { 1.5f, 503.0f / 335.0f, 0.0f, 0.0f } };
    for (const auto& d : devices)
    {
        SCOPED_TRACE (testing::Message() << d.scaleX << " x " << d.scaleY << " at " << d.offsetX << ", " << d.offsetY);
        ScreenArtCache cache;
        const auto direct = drawnWith (d, [&] (juce::Graphics& g) { paintArt (g, art); });
        const auto copied = drawnWith (d, [&] (juce::Graphics& g) { cache.draw (g, area, 0, [&] (juce::Graphics& a) { paintArt (a, art); }); });

        // Every device pixel the area covers whole.
        const auto covered = area.toFloat().transformedBy (d.transform());
        int differing = 0;
        for (int y = (int) std::ceil (covered.getY()); y < (int) std::floor (covered.getBottom()); ++y)
            for (int x = (int) std::ceil (covered.getX()); x < (int) std::floor (covered.getRight()); ++x)
                differing += direct.getPixelAt (x, y) != copied.getPixelAt (x, y) ? 1 : 0;
        EXPECT_EQ (differing, 0);
    }
}

TEST (ScreenArtCache, DrawsAnewOnlyForAnotherScaleOffsetAreaOrVersion)
{
    const auto art = texture();
    const juce::Rectangle<int> area (0, 0, 100, 60);
    ScreenArtCache cache;
    const auto draw = [&] (const Device& d, juce::Rectangle<int> a, int version)
    {
        drawnWith (d, [&] (juce::Graphics& g) { cache.draw (g, a, version, [&] (juce::Graphics& k) { paintArt (k, art); }); });
        return cache.timesDrawn();
    };

    EXPECT_EQ (draw ({ 1.5f, 1.5f, 0.0f, 0.0f }, area, 0), 1);
    EXPECT_EQ (draw ({ 1.5f, 1.5f, 0.0f, 0.0f }, area, 0), 1) << "the same again: copied";
    EXPECT_EQ (draw ({ 1.5f, 1.5f, 12.0f, 5.0f }, area, 0), 1) << "moved by whole pixels: copied";
    EXPECT_EQ (draw ({ 2.0f, 2.0f, 12.0f, 5.0f }, area, 0), 2) << "another scale";
    EXPECT_EQ (draw ({ 2.0f, 2.0f, 12.5f, 5.0f }, area, 0), 3) << "another offset within a pixel";
    EXPECT_EQ (draw ({ 2.0f, 2.0f, 12.5f, 5.0f }, area, 1), 4) << "another version";
    EXPECT_EQ (draw ({ 2.0f, 2.0f, 12.5f, 5.0f }, area.withWidth (90), 1), 5) << "another area";
}

/*
 * An image button that keeps its own enabled and pressed flags and picks one of three images in
 * paint. It calls its delegate's simpleButtonClicked only for a press and a release that both
 * happen on the enabled button.
 */
#include "presets/PMSimpleButton.h"

PMSimpleButton::PMSimpleButton() = default;

void PMSimpleButton::setImages (const juce::Image& normal, const juce::Image& pressedArt, const juce::Image& disabled,
                                float width, float height)
{
    normalImage = normal;
    pressedImage = pressedArt;
    disabledImage = disabled;
    imageWidth = width;
    imageHeight = height;
}

void PMSimpleButton::mouseDown (const juce::MouseEvent&)
{
    // A disabled button never starts a press, so its release below is ignored too.
    if (! enabled)
        return;

    pressed = true;
    repaint();
}

void PMSimpleButton::mouseUp (const juce::MouseEvent& event)
{
    if (! enabled || ! pressed)
        return;

    pressed = false;
    const auto at = event.getPosition();
    if (at.x >= 0 && at.x < getWidth() && at.y >= 0 && at.y < getHeight() && delegate != nullptr)
        delegate->simpleButtonClicked (this);

    repaint();
}

void PMSimpleButton::paint (juce::Graphics& g)
{
    // Disabled art wins over pressed art, and a null image draws nothing.
    const auto& image = enabled ? (pressed ? pressedImage : normalImage) : disabledImage;
    if (! image.isValid())
        return;

    juce::Rectangle<float> target (0.0f, 0.0f, static_cast<float> (getWidth()), static_cast<float> (getHeight()));
    // For a 48 x 24 button with a 56 x 24 image, x = 24 - 28 = -4, so the image overhangs each
    // side by 4.
    if (imageWidth > 0.0f && imageHeight > 0.0f)
    {
        // Origin in double precision, stored as float: fractional or negative when the image is
        // larger than the button.
        const auto x = static_cast<float> (getWidth() * 0.5 - static_cast<double> (imageWidth) * 0.5);
        const auto y = static_cast<float> (getHeight() * 0.5 - static_cast<double> (imageHeight) * 0.5);
        target = { x, y, imageWidth, imageHeight };
    }

    g.drawImage (image, target, juce::RectanglePlacement::stretchToFit);
}

void PMSimpleButton::resized()
{
}

#include "VTWindowZoom.h"

#include "BinaryData.h"
#include "processor/VTGlobalSettings.h"

#include <cmath>

namespace
{
bool releasedInside (const juce::MouseEvent& e, const juce::Component& c)
{
    return e.x >= 0 && e.y >= 0 && e.x < c.getWidth() && e.y < c.getHeight();
}

// A stored zoom as a factor; nothing when it is not a number or lies outside 20..300 %.
std::optional<float> zoomFactorOf (const juce::String& text)
{
    const float z = text.getFloatValue();

    if (z >= 20.0f && z <= 300.0f)
        return z * 0.01f;

    return std::nullopt;
}
} // namespace

//==============================================================================
void VTWindowZoom::Plate::mouseDown (const juce::MouseEvent&)
{
    if (onClick)
        onClick();
}

void VTWindowZoom::Plate::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0x00000000u));
}

//==============================================================================
void VTWindowZoom::ListItem::mouseDown (const juce::MouseEvent&)
{
    if (! selected)
    {
        pressed = true;
        repaint();
    }
}

void VTWindowZoom::ListItem::mouseUp (const juce::MouseEvent& e)
{
    pressed = false;

    if (! selected && releasedInside (e, *this) && onSelect)
        onSelect (index);

    repaint();
}

void VTWindowZoom::ListItem::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (selected || pressed ? 0xff555555u : 0xff000000u));
    g.setColour (juce::Colour (0xffffffffu));
    g.drawText (text, getLocalBounds(), juce::Justification::centred, true);
}

//==============================================================================
VTWindowZoom::ZoomBtn::ZoomBtn()
    : pressedImage (juce::ImageCache::getFromMemory (BinaryData::zoom_pressed_png, BinaryData::zoom_pressed_pngSize)),
      normalImage (juce::ImageCache::getFromMemory (BinaryData::zoom_normal_png, BinaryData::zoom_normal_pngSize))
{
}

void VTWindowZoom::ZoomBtn::mouseDown (const juce::MouseEvent&)
{
    pressed = true;
    repaint();
}

void VTWindowZoom::ZoomBtn::mouseUp (const juce::MouseEvent& e)
{
    pressed = false;

    if (releasedInside (e, *this) && onClick)
        onClick();

    repaint();
}

void VTWindowZoom::ZoomBtn::paint (juce::Graphics& g)
{
    g.drawImage (pressed ? pressedImage : normalImage, getLocalBounds().toFloat(),
                 juce::RectanglePlacement::stretchToFit);
}

//==============================================================================
VTWindowZoom::VTWindowZoom() = default;

juce::PropertiesFile* VTWindowZoom::settingsFile() const
{
    return settings != nullptr ? settings->settingsFile.get() : nullptr;
}

void VTWindowZoom::init (juce::Component* owner, VTGlobalSettings* globalSettings)
{
    parent = owner;
    settings = globalSettings;

    plate.onClick = [this] { hide(); };
    button.onClick = [this] { show(); };

    for (int i = 0; i < numRows; ++i)
    {
        auto& item = items[i];
        item.text = labels[i];
        item.index = i;
        item.selected = false;
        item.onSelect = [this] (int row) { select (row); };
        addAndMakeVisible (item);
    }

    // Each instance holds its own copy of the settings, read when it was built; the zoom chosen
    // since, in this editor's instance or another, is on disk.
    if (settings != nullptr)
        settings->reload();

    // A stored zoom that is not one of the rows (110, say) is still applied; 100 % is marked.
    markRowOf (readZoomFactor());

    if (parent != nullptr)
        parent->addAndMakeVisible (button);

    // Compared with the scale the process runs at, not with this new object's own: the process
    // may run at a zoom an earlier editor applied from a value since replaced.
    if (const auto stored = storedZoomFactor())
    {
        scale = *stored;

        auto& desktop = juce::Desktop::getInstance();
        if (desktop.getGlobalScaleFactor() != scale)
            desktop.setGlobalScaleFactor (scale);
    }
}

void VTWindowZoom::markRowOf (float factor)
{
    const int percent = static_cast<int> (std::round (factor * 100.0f));
    int row = 1;

    for (int i = 0; i < numRows; ++i)
        if (percentages[i] == percent)
            row = i;

    for (int i = 0; i < numRows; ++i)
    {
        items[i].selected = i == row;
        items[i].repaint();
    }
}

std::optional<float> VTWindowZoom::storedZoomFactor()
{
    auto* file = settingsFile();

    if (file == nullptr || ! file->containsKey ("Zoom"))
        return std::nullopt;

    return zoomFactorOf (file->getValue ("Zoom"));
}

float VTWindowZoom::readZoomFactor()
{
    auto* file = settingsFile();

    if (file == nullptr)
        return scale;

    return zoomFactorOf (file->getValue ("Zoom", "100")).value_or (scale);
}

void VTWindowZoom::show()
{
    if (parent == nullptr)
        return;

    // Another editor of the process may have chosen a zoom since: the row of the one in effect
    // is marked, so that each other row can be chosen.
    scale = juce::Desktop::getInstance().getGlobalScaleFactor();
    markRowOf (scale);

    plate.setBounds (0, 0, parent->getWidth(), parent->getHeight());
    parent->addAndMakeVisible (plate);
    parent->addAndMakeVisible (*this);
}

void VTWindowZoom::hide()
{
    if (parent == nullptr)
        return;

    parent->removeChildComponent (&plate);
    parent->removeChildComponent (this);
}

void VTWindowZoom::select (int row)
{
    for (int j = 0; j < numRows; ++j)
    {
        items[j].selected = j == row;
        items[j].repaint();
    }

    const int percent = percentages[row];

    // A failed save goes unreported: the zoom still applies to this session.
    if (auto* file = settingsFile())
    {
        file->setValue ("Zoom", juce::var (juce::String (percent)));
        file->save();
    }

    scale = static_cast<float> (percent) * 0.01f;
    juce::Desktop::getInstance().setGlobalScaleFactor (scale);
    hide();
}

void VTWindowZoom::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff000000u));
}

void VTWindowZoom::resized()
{
    for (int i = 0; i < numRows; ++i)
        items[i].setBounds (0, 20 * i, getWidth(), 20);
}

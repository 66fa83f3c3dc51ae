#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <optional>

class VTGlobalSettings;

// The zoom chooser: a small button on the editor opens a list of six zoom factors; choosing one
// scales every window of the process through the framework's global scale factor and stores it
// as "Zoom" (percent) in the settings file, from which every new editor reads it back. While the
// list is open a transparent plate over the whole editor catches clicks outside it and closes it.
class VTWindowZoom : public juce::Component
{
public:
    // Catches every click outside the open list and closes it.
    class Plate : public juce::Component
    {
    public:
        void mouseDown (const juce::MouseEvent&) override;
        void paint (juce::Graphics&) override;

        std::function<void()> onClick;
    };

    // One row of the list; selects its zoom when released inside it.
    class ListItem : public juce::Component
    {
    public:
        void mouseDown (const juce::MouseEvent&) override;
        void mouseUp (const juce::MouseEvent&) override;
        void paint (juce::Graphics&) override;

        std::function<void (int)> onSelect;
        bool pressed = false;
        bool selected = false;
        juce::String text;
        int index = 0;
    };

    // The button that opens the list when released inside it.
    class ZoomBtn : public juce::Component
    {
    public:
        ZoomBtn();

        void mouseDown (const juce::MouseEvent&) override;
        void mouseUp (const juce::MouseEvent&) override;
        void paint (juce::Graphics&) override;

        std::function<void()> onClick;
        bool pressed = false;
        juce::Image pressedImage, normalImage;
    };

    static constexpr int numRows = 6;
    static constexpr int percentages[numRows] = { 75, 100, 125, 150, 175, 200 };

    VTWindowZoom();

    // Wires the list to the editor and the settings, marks the stored zoom's row, puts the button
    // on the editor and applies the stored zoom. Called once, before the editor takes its size.
    // The zoom is read from the file as it is on disk now and applied when the process runs at
    // another scale, so that every editor agrees with the last zoom chosen in any of them.
    void init (juce::Component* owner, VTGlobalSettings* globalSettings);

    // The stored zoom as a factor, or the current scale when the stored value is missing, not a
    // number or outside 20..300 percent.
    float readZoomFactor();

    // Opens the list with the row of the zoom the process runs at marked: another editor may
    // have chosen one since this list was last shown.
    void show();
    void hide();
    void select (int row);

    void paint (juce::Graphics&) override;
    void resized() override;

    const char* const labels[numRows] = { "75%", "100%", "125%", "150%", "175%", "200%" };
    Plate plate;
    ListItem items[numRows];
    float scale = 1.0f;
    juce::Component* parent = nullptr;
    VTGlobalSettings* settings = nullptr;
    ZoomBtn button;

private:
    juce::PropertiesFile* settingsFile() const;
    // The stored zoom as a factor; nothing when none is stored or it is not a number or lies
    // outside 20..300 percent.
    std::optional<float> storedZoomFactor();
    // Marks the row of a zoom factor, or the 100 % row when no row offers it.
    void markRowOf (float factor);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VTWindowZoom)
};

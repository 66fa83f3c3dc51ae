#pragma once

// The preset browser as the editor holds it: a controller with its view on a real processor and
// its preset store, over preset folders in a temporary root, shown in a desktop window of the
// editor's size and driven with mouse and key events through the window's peer.

#include "editor/WidgetTestSupport.h"
#include "presets/PresetWidgetTestSupport.h"
#include "processor/PresetTestFolders.h"

#include <algorithm>
#include <iterator>

#include "presets/PresetManagerController.h"
#include "support/HostValues.h"
#include "processor/BrumbolatorAudioProcessor.h"

namespace presettest
{

// A preset payload: the parameter defaults with parameter 0 set to marker, so that which preset
// was applied can be read back from the processor.
inline juce::MemoryBlock statePayload (float marker)
{
    float values[15];
    std::copy (std::begin (BrumbolatorAudioProcessor::parameterDefaultTable),
               std::end (BrumbolatorAudioProcessor::parameterDefaultTable), values);
    values[0] = marker;
    return payloadOf (values);
}

// The editor's side of the preset manager, backed by the real processor's state writer and
// reader, recording what the controller asks of it.
class RecordingProvider : public PresetManagerController::PresetDataProvider
{
public:
    RecordingProvider (BrumbolatorAudioProcessor& p, juce::Component& parentComponent)
        : processor (p), parent (parentComponent)
    {
    }

    std::unique_ptr<juce::MemoryBlock> getPresetData() override
    {
        auto block = std::make_unique<juce::MemoryBlock>();
        processor.writeState (*block, true);
        return block;
    }

    void setPresetData (const void* data, int size) override
    {
        calls.add ("set " + juce::String (size));
        processor.readState (data, size, true);
    }

    juce::Component* getHostComponent() override { return &parent; }
    juce::Component* getPresetManagerParent() override { return &parent; }

    void presetChanged (int categoryHash, int presetHash) override
    {
        calls.add ("changed " + juce::String (categoryHash) + " " + juce::String (presetHash));
    }

    float marker() const { return processor.getParameters()[0]->getValue(); }
    void setMarker (float v) { processor.getParameters()[0]->setValueNotifyingHost (v); }

    BrumbolatorAudioProcessor& processor;
    juce::Component& parent;
    juce::StringArray calls;
};

// A triangle pointing left or right, the shape of the reveal button's arrows.
inline juce::Image arrowImage (bool right, juce::Colour colour)
{
    juce::Image image (juce::Image::ARGB, 52, 44, true);
    juce::Graphics g (image);
    juce::Path p;
    if (right)
        p.addTriangle (12.0f, 6.0f, 12.0f, 38.0f, 42.0f, 22.0f);
    else
        p.addTriangle (40.0f, 6.0f, 40.0f, 38.0f, 10.0f, 22.0f);
    g.setColour (colour);
    g.fillPath (p);
    return image;
}

// The reveal button's look as the editor builds it.
inline PMRevealButton::Style editorRevealStyle()
{
    PMRevealButton::Style style;
    style.font = juce::Font (16.0f);
    style.fontHeight = 16.0f;
    style.textColour = 0xcc000000;
    style.noPresetTextColour = 0x80000000;
    const auto black = juce::Colours::black, grey = juce::Colour (0x60000000u);
    style.previousImages = { arrowImage (false, black), arrowImage (false, black), arrowImage (false, grey) };
    style.nextImages = { arrowImage (true, black), arrowImage (true, black), arrowImage (true, grey) };
    style.arrowImageSize = { 26.0f, 26.0f };
    style.showArrows = true;
    return style;
}

class PresetManagerTest : public ::testing::Test
{
protected:
    // Categories, in catalogue order:
    //   0 Master: Default, Warm        1 Bass: Low          2 Empty: (none)
    //   3 Long: P00 .. P13              4 Drums (user sub-folder): Warm (file 01_Warm), Kick
    //   5 User Presets (root): Mine, MyMix (file My.Mix)
    // Every preset's payload carries its own marker in parameter 0.
    void writeCatalogue()
    {
        factory ("01_Master/01_Default", 0.10f);
        factory ("01_Master/02_Warm", 0.12f);
        factory ("02_Bass/01_Low", 0.20f);
        roots.factoryRoot().getChildFile ("03_Empty").createDirectory();

        for (int i = 0; i < 14; ++i)
            factory ("04_Long/" + juce::String (i + 1).paddedLeft ('0', 2) + "_P" + juce::String (i).paddedLeft ('0', 2),
                     0.30f + 0.01f * static_cast<float> (i));

        user ("01_Drums/01_Warm", 0.50f);
        user ("01_Drums/02_Kick", 0.52f);
        user ("Mine", 0.60f);
        user ("My.Mix", 0.62f);
    }

    juce::File factory (const juce::String& path, float marker)
    {
        return writeFile (roots.factoryRoot().getChildFile (path + ".brumpreset"), headered (statePayload (marker)));
    }

    juce::File user (const juce::String& path, float marker)
    {
        return writeFile (roots.userRoot().getChildFile (path + ".brumpreset"), headered (statePayload (marker)));
    }

    // Builds the processor (which scans the folders and selects Master / Default), the editor-sized
    // window and the controller, placed as the editor places them.
    void start()
    {
        processor = std::make_unique<BrumbolatorAudioProcessor>();
        window = std::make_unique<widgettest::TestWindow> (1024, 335);
        provider = std::make_unique<RecordingProvider> (*processor, *window);
        controller = std::make_unique<PresetManagerController> (provider.get(), &processor->presetStore, editorRevealStyle());
        view().setBounds (330, 0, 370, 335);
        view().revealButton.setBounds (388, 306, 247, 23);
        window->addAndMakeVisible (view().revealButton);
        controller->updatePresetDisplay();
    }

    PresetStore& store() { return processor->presetStore; }
    PresetManagerView& view() { return controller->view; }

    bool browserOpen() { return view().getParentComponent() == window.get(); }
    void openBrowser() { window->click (view().revealButton, 123.0f, 11.0f); }

    PMList::Item& presetRow (int row) { return *view().presetList.getItem (row); }
    PMList::Item& categoryRow (int row) { return *view().categoryList.getItem (row); }
    void clickPreset (int row)
    {
        // Scrolled into view first, as a user would.
        auto& scroller = view().presetScroller;
        if (! scroller.getViewArea().contains (presetRow (row).getBounds()))
            scroller.setViewPosition (0, presetRow (row).getY());

        window->click (presetRow (row), 30.0f, 12.0f);
    }
    void clickCategory (int row) { window->click (categoryRow (row), 30.0f, 12.0f); }

    // A list's rows as text: "*" marks the selected row, "+" one with a trash can.
    static juce::String rows (const PMList& list)
    {
        juce::StringArray texts;
        for (int i = 0; i < list.getNumItems(); ++i)
        {
            const auto* item = list.getItem (i);
            texts.add ((item->selected ? "*" : "") + item->text + (item->deletable ? "+" : ""));
        }
        return texts.joinIntoString ("|");
    }

    // The current preset as "category/preset", with "!" in front while no preset is current.
    juce::String current()
    {
        const auto& c = store().current;
        return (c.valid ? "" : "!") + juce::String (c.categoryIndex) + "/" + juce::String (c.presetIndex) + " " + c.displayName;
    }

    TempProductRoots roots;
    std::unique_ptr<BrumbolatorAudioProcessor> processor;
    std::unique_ptr<widgettest::TestWindow> window;
    std::unique_ptr<RecordingProvider> provider;
    std::unique_ptr<PresetManagerController> controller;
};

} // namespace presettest

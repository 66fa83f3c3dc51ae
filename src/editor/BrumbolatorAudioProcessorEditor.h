#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "editor/BrumValues.h"
#include "editor/BrumView.h"
#include "editor/HostWindowFit.h"
#include "editor/Meters.h"
#include "editor/ScreenArtCache.h"
#include "editor/VTChangeView.h"
#include "editor/VTImageKnob.h"
#include "editor/VTMultiSwitch.h"
#include "editor/VTUICallback.h"
#include "editor/VTWindowZoom.h"
#include "presets/PresetManagerController.h"

#include <vector>

class BrumbolatorAudioProcessor;

// The plug-in's window: a fixed 1024 x 335 design drawn from embedded images, centred in
// whatever size the host gives it. It binds one widget to each parameter, writes user changes
// with host gestures, and every 16 ms pulls parameter values, meter readings and the recent
// levels from the processor. Message thread only.
class BrumbolatorAudioProcessorEditor : public juce::AudioProcessorEditor,
                                        public PresetManagerController::PresetDataProvider,
                                        public juce::Timer,
                                        public VTUICallback,
                                        public juce::ChangeListener
{
public:
    explicit BrumbolatorAudioProcessorEditor (BrumbolatorAudioProcessor&);
    ~BrumbolatorAudioProcessorEditor() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    // PresetManagerController::PresetDataProvider: the preset manager gets and applies the
    // plug-in state through the processor's state writer and reader (preset form).
    std::unique_ptr<juce::MemoryBlock> getPresetData() override;
    void setPresetData (const void* data, int size) override;
    juce::Component* getHostComponent() override;
    juce::Component* getPresetManagerParent() override;

    // The processor read a state (a restore or a preset): bring the preset display up to date.
    void changeListenerCallback (juce::ChangeBroadcaster*) override;

    // The 16 ms refresh: parameters into widgets, make-up knob alpha, recent levels, meters,
    // read-out fade.
    void timerCallback() override;

    // VTUICallback: what the widgets report.
    void valueChanged (EComponent* source, int id, float value) override;
    void mouseEntered (EComponent*, int) override {}
    void mouseExited (EComponent*, int) override {}
    void showValueReadout (EComponent* source, int id) override;
    void emptyHookA() override {}
    void hideValueReadout (EComponent* source, int id) override;
    juce::String getParameterName (int id) override;
    float getDefaultValue (int id) override;
    float getParameterValue (int id) override;
    void beginChangeGesture (EComponent* source, int id) override;
    void endChangeGesture (EComponent* source, int id) override;
    juce::String getControlName (int id) override;

    // Read-out text of a gain: one decimal in dB, "-inf dB" at or below 1e-5 or -100 dB.
    static juce::String gainToDecibelText (float gain);

    // Read-out text of parameter id at normalised value v, in the unit the control means.
    static juce::String readoutText (int id, float v);

    // The design origin: where the 1024 x 335 design starts when centred in the current size.
    juce::Point<float> designOrigin() const;

    static constexpr int refreshIntervalMs = 16;
    // The project's version, which hosts also see.
    static constexpr const char* versionText = BRUM_VERSION_STRING;

    // Members in the order they are built; destroyed in reverse.
    VTWindowZoom zoom;
    juce::Image mainImage;
    VTChangeView changeView;
    Meters inputMeterL, inputMeterR;
    Meters outputMeterL, outputMeterR;
    VTImageKnob bassKnob, midKnob, trebleKnob, mixKnob;
    VTMultiSwitch attackSwitch, releaseSwitch, ratioSwitch, lookaheadSwitch, bypassSwitch, maximizeSwitch, brickwallSwitch;
    VTImageKnob makeupKnob;
    BrumView brumView;
    BrumValues brumValues;
    juce::Image makeupBackImage;
    juce::Label versionLabel;
    std::vector<EComponent*> controls; // the widget of parameter i at position i; not owned
    BrumbolatorAudioProcessor& processor;
    PresetManagerController presetManager; // its view's reveal button is a child of this editor
    HostWindowFit hostWindowFit;           // the host's window follows the zoom
    ScreenArtCache panelArt;               // what paint draws, kept at the screen's pixels

private:
    // Meter readings in dB for this tick; -100 when the engine processed nothing since the last.
    struct LevelReadings
    {
        float inL = -100.0f, inR = -100.0f, outL = -100.0f, outR = -100.0f;
    };

    // The one place where the editor touches the engine's level data and rings, which the audio
    // thread writes meanwhile: hands the rings to the level view and takes the meter peaks.
    LevelReadings takeLevelData();

    // The preset name's look: its own SemiBold typeface at 16, dark text, the four arrow images.
    static PMRevealButton::Style revealButtonStyle();
    // Which plug-in wrapper made the processor, for the host's window.
    static HostWindowFit::Wrapper wrapperOf (const juce::AudioProcessor& p);

    void setupKnob (VTImageKnob& knob, const char* imageName, int parameterIndex);
    void setupSwitch (VTMultiSwitch& s, int parameterIndex, const char* const* names, int n);
    void placeReadout (EComponent* source, int id, float v);
    // The panel art behind the children: fill, background image, make-up plate (dimmed or not).
    void paintPanel (juce::Graphics& g, bool makeupDimmed) const;
    juce::AudioProcessorParameter& parameter (int id) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BrumbolatorAudioProcessorEditor)
};

/*
 * Implements the plug-in window: it builds one widget per parameter, places each at a layout
 * offset from a design origin centred in the current size, and paints the panel through a cache.
 * It relays widget reports (values, gestures, read-out show and hide) to the parameters. A 16 ms
 * timer pulls host values into the widgets, takes meter peaks and the level rings from the engine,
 * steps the meters and fades the read-out. `controls` ties each parameter index to its widget: the
 * timer indexes it by parameter, so the constructor must push widgets in parameter order, with
 * brumValues filling slots 0 to 2.
 */
#include "editor/BrumbolatorAudioProcessorEditor.h"

#include "editor/EditorLayout.h"
#include "editor/ImageResources.h"
#include "editor/SharedFonts.h"
#include "editor/X11QueuedEvents.h"
#include "processor/BrumbolatorAudioProcessor.h"

#include "BinaryData.h"

#include <cmath>
#include <limits>

namespace
{
    // Frame names for each switch position; the count passed alongside each array in setupSwitch
    // matches its length.
    const char* const twoWayFrames[] = { "ds_1", "ds_2" };
    const char* const threeWayFrames[] = { "ms_1", "ms_2", "ms_3" };
    const char* const bypassFrames[] = { "btn_bypass", "btn_bypass_active" };

    constexpr int maximizeId = BrumProcessor::maximizeParam;
    constexpr int thresholdId = BrumProcessor::thresholdParam;

    // The read-out box: 44 x 18, shown 16 pixels above a knob or riding with a value column.
    constexpr int readoutWidth = 44;
    constexpr int readoutHeight = 18;

    // Per-tick fade step of the read-out: a full fade takes 13 ticks.
    constexpr float fadeStep = 0.08f;

    // A layout box offset by the design origin; single-precision sums truncated toward zero.
    juce::Rectangle<int> placed (const EditorLayout::Box& b, juce::Point<float> origin)
    {
        // Truncation goes toward zero, not down. With origin.x = 0.5, a box at 620 lands at 620.
        // With origin.x = -10.5, a box at 8 gives -2.5 and lands at -2.
        return { static_cast<int> (origin.x + static_cast<float> (b.x)),
                 static_cast<int> (origin.y + static_cast<float> (b.y)),
                 b.width, b.height };
    }

    // For the zoom controls, which keep their window positions however the design is centred.
    juce::Rectangle<int> fixed (const EditorLayout::Box& b) { return { b.x, b.y, b.width, b.height }; }

    // A meter's reading of one lane: its peak in dB, the peak first kept above the smallest
    // normal float so that silence gives a large negative number instead of -inf.
    float peakDecibels (float peak)
    {
        // A peak of 1 reads 0 dB and 0.5 reads about -6 dB; silence reads about -758 dB, which the
        // meter's 1 dB fall then absorbs.
        return 20.0f * std::log10 (std::max (peak, std::numeric_limits<float>::min()));
    }
}

//==============================================================================
HostWindowFit::Wrapper BrumbolatorAudioProcessorEditor::wrapperOf (const juce::AudioProcessor& p)
{
    // Any other wrapper maps to none.
    switch (p.wrapperType)
    {
        case juce::AudioProcessor::wrapperType_VST3: return HostWindowFit::Wrapper::vst3;
        case juce::AudioProcessor::wrapperType_LV2:  return HostWindowFit::Wrapper::lv2;
        case juce::AudioProcessor::wrapperType_Standalone: return HostWindowFit::Wrapper::standalone;
        default:                                     return HostWindowFit::Wrapper::none;
    }
}

BrumbolatorAudioProcessorEditor::BrumbolatorAudioProcessorEditor (BrumbolatorAudioProcessor& p)
    : juce::AudioProcessorEditor (p),
      processor (p),
      presetManager (this, &p.presetStore, revealButtonStyle()),
      hostWindowFit (*this, EditorLayout::designWidth, EditorLayout::designHeight, wrapperOf (p))
{
    // Paired with the first step of the destructor.
    processor.addChangeListener (this);

    // Pairs with SharedFonts::release() in the destructor.
    auto* fonts = SharedFonts::acquire();

    mainImage = loadImageResource ("main");

    addAndMakeVisible (brumView);

    for (auto* meter : { &inputMeterL, &outputMeterL, &inputMeterR, &outputMeterR })
    {
        meter->ledCount = EditorLayout::meterLedCount;
        addAndMakeVisible (*meter);
    }

    // Column i of the value view stands for parameter i; the host's values then replace the
    // starting values below.
    brumValues.setCallback (this);
    brumValues.activeColumn = 0;
    for (int i = 0; i < 3; ++i)
        brumValues.columnIds[i] = i;
    brumValues.columnValues[0] = 0.8f;
    brumValues.columnValues[1] = 0.5f;
    brumValues.columnValues[2] = 0.9f;
    brumValues.firstSection = EditorLayout::firstSection;
    brumValues.lastSection = EditorLayout::lastSection;
    brumValues.middleSection = EditorLayout::middleSection;
    brumValues.transitionWidth = EditorLayout::transitionWidth;
    // Pushes brumValues three times, so controls[0], [1] and [2] all point at it and setValueForId
    // chooses the column by id.
    for (int i = 0; i < 3; ++i)
    {
        brumValues.setValueForId (i, parameter (i).getValue());
        controls.push_back (&brumValues);
    }
    addAndMakeVisible (brumValues);

    // In parameter order, so that each widget lands at its parameter's index in `controls`.
    setupKnob (bassKnob, "knob_bass", BrumProcessor::eqLowParam);
    setupKnob (midKnob, "knob_mid", BrumProcessor::eqMidParam);
    setupKnob (trebleKnob, "knob_treble", BrumProcessor::eqHighParam);
    setupSwitch (lookaheadSwitch, BrumProcessor::lookaheadParam, twoWayFrames, 2);
    setupSwitch (bypassSwitch, BrumProcessor::bypassParam, bypassFrames, 2);
    setupKnob (mixKnob, "knob_mix", BrumProcessor::mixParam);
    setupSwitch (attackSwitch, BrumProcessor::attackParam, threeWayFrames, 3);
    setupSwitch (releaseSwitch, BrumProcessor::releaseParam, threeWayFrames, 3);
    setupSwitch (ratioSwitch, BrumProcessor::ratioParam, threeWayFrames, 3);
    setupSwitch (maximizeSwitch, BrumProcessor::maximizeParam, twoWayFrames, 2);
    // Loaded here so that paintPanel can draw the plate behind the make-up knob.
    makeupBackImage = loadImageResource ("knob_makeup_back");
    setupKnob (makeupKnob, "knob_makeup_front", BrumProcessor::makeUpGainParam);
    setupSwitch (brickwallSwitch, BrumProcessor::brickwallParam, twoWayFrames, 2);

    versionLabel.setText (juce::String ("v") + versionText, juce::dontSendNotification);
    fonts->labelFont.setHeight (11.0f);
    versionLabel.setFont (fonts->labelFont);
    versionLabel.setJustificationType (juce::Justification::topLeft);
    versionLabel.setColour (juce::Label::textColourId, juce::Colour (0xcc000000u));
    addAndMakeVisible (versionLabel);

    // Shows the current preset at once, before any change message arrives.
    presetManager.updatePresetDisplay();

    // The name and arrows stay on the editor; the browser view joins it when the name is clicked.
    addAndMakeVisible (presetManager.view.revealButton);

    addAndMakeVisible (changeView);

    zoom.init (this, &processor.settings);

    // setSize triggers resized(), which lays out every child; the timer starts last because its
    // callback reads `controls` by index and needs all widgets in place.
    setSize (EditorLayout::designWidth, EditorLayout::designHeight);
    startTimer (refreshIntervalMs);
}

BrumbolatorAudioProcessorEditor::~BrumbolatorAudioProcessorEditor()
{
    // First, so that no change message reaches a half-destroyed editor.
    processor.removeChangeListener (this);
    SharedFonts::release();
}

PMRevealButton::Style BrumbolatorAudioProcessorEditor::revealButtonStyle()
{
    // Goes through the image cache, so repeated loads of the same data reuse one image.
    const auto image = [] (const char* data, int size) { return juce::ImageCache::getFromMemory (data, size); };
    const auto previous = image (BinaryData::preset_previous_png, BinaryData::preset_previous_pngSize);
    const auto previousDisabled = image (BinaryData::preset_previous_disabled_png, BinaryData::preset_previous_disabled_pngSize);
    const auto next = image (BinaryData::preset_next_png, BinaryData::preset_next_pngSize);
    const auto nextDisabled = image (BinaryData::preset_next_disabled_png, BinaryData::preset_next_disabled_pngSize);

    PMRevealButton::Style style;
    style.font = juce::Font (juce::Typeface::createSystemTypefaceFor (BinaryData::Overpass_600SemiBold_ttf,
                                                                      static_cast<size_t> (BinaryData::Overpass_600SemiBold_ttfSize)));
    style.fontHeight = 16.0f;
    style.backgroundImage = {};
    style.textColour = 0xcc000000;
    style.noPresetTextColour = 0x80000000;
    // The first two entries share an image; the third is the disabled arrow.
    style.previousImages = { previous, previous, previousDisabled };
    style.nextImages = { next, next, nextDisabled };
    style.arrowImageSize = { 26.0f, 26.0f };
    style.showArrows = true;
    return style;
}

void BrumbolatorAudioProcessorEditor::setupKnob (VTImageKnob& knob, const char* imageName, int parameterIndex)
{
    // The id and callback are set before the value, so the widget reports under the right
    // parameter from the start.
    knob.setId (parameterIndex);
    knob.setCallback (this);
    knob.image = loadImageResource (imageName);
    controls.push_back (&knob);
    addAndMakeVisible (knob);
    knob.setValue (parameter (parameterIndex).getValue());
}

void BrumbolatorAudioProcessorEditor::setupSwitch (VTMultiSwitch& s, int parameterIndex, const char* const* names, int n)
{
    s.setup (parameterIndex, names, n, this);
    // Only bypass gets toggle mode; the other switches step through their frames.
    if (&s == &bypassSwitch)
        s.toggleMode = true;
    addAndMakeVisible (s);
    s.setValue (parameter (parameterIndex).getValue(), true);
    // Pushed after setup, unlike the knobs, which leaves its position in `controls` unchanged.
    controls.push_back (&s);
}

juce::AudioProcessorParameter& BrumbolatorAudioProcessorEditor::parameter (int id) const
{
    // Not bounds-checked, so id must be a valid parameter index.
    return *processor.getParameters()[id];
}

//==============================================================================
juce::Point<float> BrumbolatorAudioProcessorEditor::designOrigin() const
{
    // At 1024 x 335 the origin is (0, 0); at 1200 x 400 it is (88, 32.5), leaving the fractional
    // half for placed() to truncate.
    return { static_cast<float> (getWidth() * 0.5 - EditorLayout::designWidth * 0.5),
             static_cast<float> (getHeight() * 0.5 - EditorLayout::designHeight * 0.5) };
}

void BrumbolatorAudioProcessorEditor::resized()
{
    namespace L = EditorLayout;
    const auto o = designOrigin();

    // Each box is offset by the same origin, so the whole design moves as one when the window
    // grows.
    bassKnob.setBounds (placed (L::bassKnob, o));
    midKnob.setBounds (placed (L::midKnob, o));
    trebleKnob.setBounds (placed (L::trebleKnob, o));
    mixKnob.setBounds (placed (L::mixKnob, o));
    makeupKnob.setBounds (placed (L::makeupKnob, o));
    lookaheadSwitch.setBounds (placed (L::lookaheadSwitch, o));
    attackSwitch.setBounds (placed (L::attackSwitch, o));
    ratioSwitch.setBounds (placed (L::ratioSwitch, o));
    releaseSwitch.setBounds (placed (L::releaseSwitch, o));
    maximizeSwitch.setBounds (placed (L::maximizeSwitch, o));
    brickwallSwitch.setBounds (placed (L::brickwallSwitch, o));
    bypassSwitch.setBounds (placed (L::bypassSwitch, o));
    brumView.setBounds (placed (L::brumView, o));
    brumValues.setBounds (placed (L::brumValues, o));
    inputMeterL.setBounds (placed (L::inputMeterL, o));
    inputMeterR.setBounds (placed (L::inputMeterR, o));
    outputMeterL.setBounds (placed (L::outputMeterL, o));
    outputMeterR.setBounds (placed (L::outputMeterR, o));
    presetManager.view.revealButton.setBounds (placed (L::revealButton, o));
    // Also while it is not shown, so that it opens in place.
    presetManager.view.setBounds (placed (L::presetView, o));
    versionLabel.setBounds (placed (L::versionLabel, o));
    zoom.button.setBounds (fixed (L::zoomButton));
    zoom.setBounds (fixed (L::zoomList));
}

void BrumbolatorAudioProcessorEditor::paint (juce::Graphics& g)
{
    // With Maximize on, the make-up stage is out of play: its back plate is dimmed.
    const bool dimmed = parameter (maximizeId).getValue() >= 0.5f;

    // The art changes only with the size, the screen's scale and Maximize; the refresh's
    // repaints of the meters and the level view copy it instead of resampling the images.
    panelArt.draw (g, getLocalBounds(), dimmed ? 1 : 0, [this, dimmed] (juce::Graphics& art) { paintPanel (art, dimmed); });
}

void BrumbolatorAudioProcessorEditor::paintPanel (juce::Graphics& g, bool makeupDimmed) const
{
    const auto o = designOrigin();

    // The fill covers the margins around the design when the window is larger than it.
    g.fillAll (juce::Colour (0xff383d42u));
    g.drawImage (mainImage, { o.x, o.y, static_cast<float> (EditorLayout::designWidth), static_cast<float> (EditorLayout::designHeight) },
                 juce::RectanglePlacement::stretchToFit);

    // The opacity applies only to the plate drawn next; the main image is already drawn at full
    // strength.
    if (makeupDimmed)
        g.setOpacity (0.1f);

    const auto& back = EditorLayout::makeupBack;
    g.drawImage (makeupBackImage, { o.x + static_cast<float> (back.x), o.y + static_cast<float> (back.y),
                                    static_cast<float> (back.width), static_cast<float> (back.height) },
                 juce::RectanglePlacement::stretchToFit);
}

//==============================================================================
std::unique_ptr<juce::MemoryBlock> BrumbolatorAudioProcessorEditor::getPresetData()
{
    auto block = std::make_unique<juce::MemoryBlock>();
    // The true flag selects the preset form, matching readState in setPresetData.
    processor.writeState (*block, true);
    return block;
}

void BrumbolatorAudioProcessorEditor::setPresetData (const void* data, int size)
{
    processor.readState (data, size, true);
}

juce::Component* BrumbolatorAudioProcessorEditor::getHostComponent() { return this; }
juce::Component* BrumbolatorAudioProcessorEditor::getPresetManagerParent() { return this; }

void BrumbolatorAudioProcessorEditor::changeListenerCallback (juce::ChangeBroadcaster*)
{
    // Keeps the preset name in step with states the processor reads on its own, such as a host
    // restore.
    presetManager.updatePresetDisplay();
}

//==============================================================================
juce::String BrumbolatorAudioProcessorEditor::gainToDecibelText (float gain)
{
    // 1e-5 is exactly -100 dB, so it stops here. 2e-5 gets past and reads "-94.0 dB".
    if (gain <= 1e-5f)
        return "-inf dB";

    const float d = 20.0f * std::log10 (gain);
    if (d <= -100.0f)
        return "-inf dB";

    return juce::String (static_cast<double> (d), 1) + " dB";
}

juce::String BrumbolatorAudioProcessorEditor::readoutText (int id, float v)
{
    switch (id)
    {
        // v = 0 gives a gain of 0.01 and reads "-40.0 dB"; v = 1 gives 1.99 and reads "6.0 dB".
        case BrumProcessor::inputGainParam:  return gainToDecibelText (1.99f * v + 0.01f);
        // + 0.0f turns the -0 of the default (v = 1) into 0, so it reads "0.0 dB", not "-0.0 dB".
        case BrumProcessor::thresholdParam:  return juce::String (static_cast<double> ((1.0f - v) * -36.0f + 0.0f), 1) + " dB";
        case BrumProcessor::outputGainParam: return gainToDecibelText (v);
        case BrumProcessor::eqLowParam:
        case BrumProcessor::eqMidParam:
        // v = 0.5 is unity and reads "0.0 dB"; v = 1 reads "6.0 dB"; v = 0 reads "-inf dB".
        case BrumProcessor::eqHighParam:     return gainToDecibelText (2.0f * v);
        // v = 0.5 reads "50.0%".
        case BrumProcessor::mixParam:        return juce::String (static_cast<double> (100.0f * v), 1) + "%";
        // v = 0 is unity and reads "0.0 dB"; v = 1 gives a gain of 11 and reads "20.8 dB".
        case BrumProcessor::makeUpGainParam: return gainToDecibelText (10.0f * v + 1.0f);
        // Two decimals for the switches and any other id.
        default:                             return juce::String (static_cast<double> (v), 2);
    }
}

void BrumbolatorAudioProcessorEditor::placeReadout (EComponent* source, int id, float v)
{
    const auto cx = source->getX();
    const auto cy = source->getY();
    const auto cw = source->getWidth();
    int x, y;

    // Ids up to outputGainParam are the value columns, and fraction and shift are indexed by id,
    // so those ids must be 0 to 2.
    if (id <= BrumProcessor::outputGainParam)
    {
        // The box rides with the column's value: 20 pixels above the widget at 1, lower by
        // half the widget's height less 20 at 0.
        static constexpr double fraction[3] = { 0.2, 0.5, 0.8 };
        static constexpr double shift[3] = { -55.0, 0.0, 55.0 };
        const float h = static_cast<float> (brumValues.getHeight());
        // At the design size (x 138, width 748) the box starts at 210 for column 0, 490 for column
        // 1 and 769 for column 2.
        x = static_cast<int> (cx + cw * fraction[id] - readoutWidth / 2 + shift[id]);
        // With y 35 and height 215, the box top is 15 at v = 1 and 102 at v = 0.
        y = static_cast<int> (static_cast<float> (cy - 20) + (h * 0.5f - 20.0f) * (1.0f - v));
    }
    else
    {
        x = static_cast<int> (cx + cw * 0.5 - readoutWidth / 2);
        // A knob at y 275 puts the 18-pixel box at 241 to 259, 16 pixels above the knob.
        y = cy - 34;
    }

    changeView.setBounds (x, y, readoutWidth, readoutHeight);
}

void BrumbolatorAudioProcessorEditor::valueChanged (EComponent* source, int id, float v)
{
    // The host hears the new value before the read-out and panel react to it.
    parameter (id).setValueNotifyingHost (v);

    // A change without showValueReadout (wheel, switch) updates the text but does not show it.
    changeView.showValue (readoutText (id, v), "", v);

    // Knobs keep the place showValueReadout gave them; only a column's box follows its value.
    if (id <= BrumProcessor::outputGainParam)
        placeReadout (source, id, v);

    // Maximize changes the panel art, since the make-up plate dims, so the whole editor repaints.
    if (id == maximizeId)
        repaint();
}

void BrumbolatorAudioProcessorEditor::showValueReadout (EComponent* source, int id)
{
    const float v = parameter (id).getValue();
    placeReadout (source, id, v);
    // Setting shown only starts the timer's fade-in; hideValueReadout clears it and the box then
    // fades out over the following ticks.
    changeView.shown = true;
    changeView.showValue (readoutText (id, v), "", v);
}

void BrumbolatorAudioProcessorEditor::hideValueReadout (EComponent*, int)
{
    changeView.shown = false;
}

juce::String BrumbolatorAudioProcessorEditor::getParameterName (int id)
{
    return BrumbolatorAudioProcessor::parameterNameTable[id];
}

juce::String BrumbolatorAudioProcessorEditor::getControlName (int id)
{
    // The same table as getParameterName, so a control's name is its parameter's name.
    return BrumbolatorAudioProcessor::parameterNameTable[id];
}

float BrumbolatorAudioProcessorEditor::getDefaultValue (int id)
{
    return BrumbolatorAudioProcessor::parameterDefaultTable[id];
}

float BrumbolatorAudioProcessorEditor::getParameterValue (int id)
{
    return parameter (id).getValue();
}

void BrumbolatorAudioProcessorEditor::beginChangeGesture (EComponent*, int id)
{
    parameter (id).beginChangeGesture();
}

void BrumbolatorAudioProcessorEditor::endChangeGesture (EComponent*, int id)
{
    parameter (id).endChangeGesture();
}

//==============================================================================
BrumbolatorAudioProcessorEditor::LevelReadings BrumbolatorAudioProcessorEditor::takeLevelData()
{
    // Requires the processor's engine to exist while the editor runs.
    auto& engine = *processor.engine;

    // Handed over on every tick, fresh or not, so the level view has the rings before the timer
    // calls refresh().
    brumView.inputRing = engine.inputRing.get();
    brumView.outputRing = engine.outputRing.get();
    brumView.compressedRing = engine.compressedRing.get();

    LevelReadings r;
    // With no fresh block the readings stay at -100 dB, and each meter falls by its 1 dB step.
    if (! engine.takeRingsFresh())
        return r;

    // A meter with no block since the last take keeps showing its previous copy.
    const auto take = [] (LevelMeter& meter, float& left, float& right)
    {
        // Channels 0 and 1 are read as left and right.
        meter.takeFreshPeaks();
        left = peakDecibels (meter.displayLevel (0));
        right = peakDecibels (meter.displayLevel (1));
    };

    take (engine.inputMeter, r.inL, r.inR);
    take (engine.outputMeter, r.outL, r.outR);
    return r;
}

void BrumbolatorAudioProcessorEditor::timerCallback()
{
    // Queued window events are handled before anything is drawn this tick.
    takeQueuedWindowEvents();

    // Host values into the widgets; brumValues stands at 0, 1 and 2 and picks its column by id.
    for (int i = 0; i < BrumbolatorAudioProcessor::numParameters; ++i)
    {
        const float v = parameter (i).getValue();
        // An exact comparison: any change at all reaches the widget, and an unchanged value skips
        // it and its repaint.
        if (controls[(size_t) i]->getValueForId (i) != v)
        {
            controls[(size_t) i]->setValueForId (i, v);
            if (i == maximizeId)
                repaint();
        }
    }

    // The widgets now hold this tick's host values, so the two that steer the drawing are read
    // back from them rather than asked of the parameters a second time.
    // setAlpha does nothing when the stored alpha does not change.
    makeupKnob.setAlpha (maximizeSwitch.getValue() < 0.5f ? 1.0f : 0.3f);

    // Read after the loop, so the shape follows this tick's host value. t = 0 gives an exponent of
    // 0.0025, t = 0.5 gives 0.2756, and t = 1 gives 1.
    const float t = brumValues.getValueForId (thresholdId);
    // Must come before refresh(), because it hands the view its rings.
    const auto levels = takeLevelData();
    const float shape = t * 0.95f + 0.05f;
    brumView.shapeExponent = shape * shape;
    brumView.refresh();

    // A meter jumps up at once and falls by 1 dB per tick; it is drawn again when an LED changes.
    const auto step = [] (Meters& meter, float reading)
    {
        // From a level of -10, a reading of -30 shows -11 and a reading of -5 shows -5.
        meter.showLevel (std::max (reading, meter.level - 1.0f));
    };

    // With fewer than two inputs, the right meters repeat the left readings.
    const bool stereo = processor.getTotalNumInputChannels() >= 2;
    step (inputMeterL, levels.inL);
    step (outputMeterL, levels.outL);
    step (inputMeterR, stereo ? levels.inR : levels.inL);
    step (outputMeterR, stereo ? levels.outR : levels.outL);

    // Fading in from 0 rises by 0.08 a tick and clamps at 1 on the 13th; a hidden box already at 0
    // returns early and sets no alpha.
    float f = changeView.fadeLevel;
    if (changeView.shown)
        f = std::min (f + fadeStep, 1.0f);
    else if (f == 0.0f)
        return;
    else
        f = std::max (f - fadeStep, 0.0f);

    changeView.fadeLevel = f;
    changeView.setAlpha (f);
}

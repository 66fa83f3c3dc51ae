// The built plug-ins, loaded through JUCE's hosting the way a DAW loads them. HOME points at a
// scratch folder whose .lv2 holds the built bundle (JUCE's LV2 hosting looks only in ~/.lv2 and
// the system folders), so the user folders the plug-in creates land there too.

#include <gtest/gtest.h>

// The X headers and the framework's X window system, to let the host side drain its X events.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_events/juce_events.h>
#include <juce_gui_basics/juce_gui_basics.h>
#include <juce_gui_extra/juce_gui_extra.h>

#include "Lv2UiHost.h"
#include "RealInput.h"
#include "editor/BrumbolatorAudioProcessorEditor.h"
#include "editor/WidgetTestSupport.h"
#include "processor/BrumbolatorAudioProcessor.h"
#include "processor/PresetTestFolders.h"
#include "processor/VTGlobalSettings.h"
#include "support/HostValues.h"

#include <array>
#include <atomic>
#include <functional>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <optional>
#include <thread>
#include <vector>

namespace
{
using Set = juce::AudioChannelSet;

enum class Format { vst3, lv2 };

const char* formatName (Format f) { return f == Format::vst3 ? "VST3" : "LV2"; }

std::unique_ptr<juce::AudioPluginInstance> loadPlugin (Format format, double rate = 44100.0, int block = 512)
{
    juce::OwnedArray<juce::PluginDescription> types;
    std::unique_ptr<juce::AudioPluginFormat> pluginFormat;
    juce::String fileOrIdentifier;

    if (format == Format::vst3)
    {
        pluginFormat = std::make_unique<juce::VST3PluginFormat>();
        // The binary lies in <bundle>.vst3/Contents/<arch>/.
        fileOrIdentifier = juce::File (BRUM_VST3_BINARY).getParentDirectory().getParentDirectory()
                               .getParentDirectory().getFullPathName();
    }
    else
    {
        pluginFormat = std::make_unique<juce::LV2PluginFormat>();
        fileOrIdentifier = BRUM_LV2_URI;
    }

    pluginFormat->findAllTypesForFile (types, fileOrIdentifier);
    if (types.isEmpty())
    {
        ADD_FAILURE() << "no plug-in found at " << fileOrIdentifier;
        return nullptr;
    }

    juce::String error;
    auto instance = pluginFormat->createInstanceFromDescription (*types[0], rate, block, error);
    EXPECT_TRUE (error.isEmpty()) << error;
    return instance;
}

const char* const parameterNames[15] = { "Input Gain", "Threshold", "Output Gain", "EQ Low Gain", "EQ Mid Gain",
                                         "EQ High Gain", "Lookahead", "Bypass", "Mix", "Attack", "Release", "Ratio",
                                         "Maximize", "MakeUp Gain", "Brickwall" };

// Non-default settings that exercise the whole chain: no lookahead, Maximize off with makeup.
const float testSettings[15] = { 0.6f, 0.4f, 0.8f, 0.7f, 0.4f, 0.6f, 0.0f, 0.0f, 0.9f, 0.8f, 0.2f, 0.7f, 0.0f, 0.3f, 1.0f };

juce::AudioBuffer<float> testSignal (int channels, int samples)
{
    juce::AudioBuffer<float> b (channels, samples);
    juce::Random random (42);
    for (int ch = 0; ch < channels; ++ch)
        for (int i = 0; i < samples; ++i)
            b.setSample (ch, i, 0.6f * std::sin (0.013f * (float) i * (float) (ch + 1)) + 0.2f * (random.nextFloat() - 0.5f));
    return b;
}

// Runs a signal through a processor block by block.
juce::AudioBuffer<float> run (juce::AudioProcessor& p, const juce::AudioBuffer<float>& input, int block)
{
    auto out = input;
    juce::MidiBuffer midi;
    for (int start = 0; start < out.getNumSamples(); start += block)
    {
        const int n = juce::jmin (block, out.getNumSamples() - start);
        juce::AudioBuffer<float> view (out.getArrayOfWritePointers(), out.getNumChannels(), start, n);
        p.processBlock (view, midi);
    }
    return out;
}

// The ID under which a format carries parameter i: VST3 hashes the ID text to a positive 31-bit
// number; LV2 names it under the plug-in's URI, with a leading digit replaced (a URI fragment
// cannot start with one) and spaces escaped.
juce::String expectedId (Format format, int i)
{
    const auto id = juce::String (i) + parameterNames[i];
    if (format == Format::vst3)
        return juce::String ((juce::int32) ((juce::uint32) id.hashCode() & 0x7fffffff));

    return juce::String ("des:") + BRUM_LV2_URI + ":_" + id.substring (1).replace (" ", "_20");
}

juce::AudioProcessorParameter* parameter (juce::AudioPluginInstance& plugin, Format format, int i)
{
    for (auto* p : plugin.getParameters())
        if (auto* hosted = dynamic_cast<juce::HostedAudioProcessorParameter*> (p))
            if (hosted->getParameterID() == expectedId (format, i))
                return p;
    return nullptr;
}

// Runs the message loop until done() holds or a few seconds have passed: the plug-ins pass
// some changes to the host asynchronously.
template <typename Condition>
bool pumpUntil (Condition done)
{
    for (int waited = 0; waited < 5000 && ! done(); waited += 10)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
    return done();
}

// A DAW runs audio after preparing; LV2 reports latency and parameter changes from there.
void runSilentBlock (juce::AudioProcessor& p, int thenPumpMs = 100)
{
    juce::AudioBuffer<float> silence (p.getTotalNumOutputChannels(), 512);
    silence.clear();
    juce::MidiBuffer midi;
    p.processBlock (silence, midi);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (thenPumpMs);
}

// Closes a hosted editor the way the host test can do safely. JUCE 7.0.5's LV2 hosting answers a
// configure event of the embedded window with an asynchronous call that holds a plain pointer to
// its embedding; an editor deleted while such a call is queued crashes the host (this test's
// process, not the plug-in). Let the server deliver every pending event and run the calls they
// queue before closing.
void drainAndClose (std::unique_ptr<juce::AudioProcessorEditor>& editor)
{
    for (int pass = 0; pass < 3; ++pass)
    {
        if (auto* xws = juce::XWindowSystem::getInstanceWithoutCreating())
            juce::X11Symbols::getInstance()->xSync (xws->getDisplay(), False);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    }
    editor.reset();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (30);
}

// The host's window: the plug-in's editor in a real desktop window, as in a DAW.
std::unique_ptr<juce::AudioProcessorEditor> openEditorIn (juce::Component& window, juce::AudioProcessor& plugin,
                                                          juce::Rectangle<int> bounds)
{
    window.setBounds (bounds);
    window.addToDesktop (0);
    window.setVisible (true);

    std::unique_ptr<juce::AudioProcessorEditor> editor (plugin.createEditorIfNeeded());
    if (editor != nullptr)
        window.addAndMakeVisible (*editor);
    return editor;
}

// JUCE 7.0.5's LV2 hosting shows the plug-in's window inside an embedding window of its own,
// sized from the plug-in window's configure events. When the plug-in sizes its window while the
// host is still taking it in, that event can be lost: the embedding stays 1 x 1 pixel and nothing
// of the plug-in shows, or it keeps its old size and cuts the plug-in's window off (seen under the
// sanitizers). The host here mends that as a DAW would, giving the embedding the size of the
// editor around it, which is the size the plug-in asked for.
void sizeLostLv2Embedding (const juce::Component& editor)
{
    auto& desktop = juce::Desktop::getInstance();

    for (int i = 0; i < desktop.getNumComponents(); ++i)
    {
        if (auto* embedding = dynamic_cast<juce::XEmbedComponent*> (desktop.getComponent (i)))
        {
            const auto size = editor.getLocalBounds();

            if (size.getWidth() > 1 && embedding->getLocalBounds() != size)
                embedding->setSize (size.getWidth(), size.getHeight());

            embedding->updateEmbeddedBounds();
        }
    }
}

class HostedPlugin : public ::testing::TestWithParam<Format>
{
};
} // namespace

TEST_P (HostedPlugin, ShowsTheBusesAndParametersADawSees)
{
    auto plugin = loadPlugin (GetParam());
    ASSERT_NE (plugin, nullptr) << formatName (GetParam());

    EXPECT_EQ (plugin->getName(), "Brumbolator");
    ASSERT_EQ (plugin->getBusCount (true), 1);
    ASSERT_EQ (plugin->getBusCount (false), 1);
    EXPECT_EQ (plugin->getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (plugin->getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (plugin->getMainBusNumInputChannels(), 2);
    EXPECT_EQ (plugin->getMainBusNumOutputChannels(), 2);
    EXPECT_FALSE (plugin->acceptsMidi());
    EXPECT_FALSE (plugin->producesMidi());

    // Both wrappers add the host's own bypass switch to the plug-in's fifteen. VST3 keeps the
    // plug-in's order; JUCE's LV2 hosting lists parameters in the order of their URIs.
    const auto& params = plugin->getParameters();
    ASSERT_EQ (params.size(), 16);
    for (int i = 0; i < 15; ++i)
    {
        auto* p = parameter (*plugin, GetParam(), i);
        ASSERT_NE (p, nullptr) << expectedId (GetParam(), i);
        if (GetParam() == Format::vst3)
            EXPECT_EQ (p, params[i]) << "position of " << parameterNames[i];
        EXPECT_EQ (p->getName (100), parameterNames[i]) << i;
        EXPECT_NEAR (p->getValue(), BrumbolatorAudioProcessor::parameterDefaultTable[i], 1e-6f) << i;
    }
}

TEST_P (HostedPlugin, OffersMonoAndStereoButNotMixedLayouts)
{
    auto plugin = loadPlugin (GetParam());
    ASSERT_NE (plugin, nullptr);

    auto layoutOf = [] (Set in, Set out)
    {
        juce::AudioProcessor::BusesLayout l;
        l.inputBuses.add (in);
        l.outputBuses.add (out);
        return l;
    };

    EXPECT_TRUE (plugin->checkBusesLayoutSupported (layoutOf (Set::stereo(), Set::stereo())));
    if (GetParam() == Format::vst3)
    {
        // LV2 fixes its port count in the bundle; VST3 lets the host switch.
        EXPECT_TRUE (plugin->checkBusesLayoutSupported (layoutOf (Set::mono(), Set::mono())));
        EXPECT_FALSE (plugin->checkBusesLayoutSupported (layoutOf (Set::mono(), Set::stereo())));
    }
}

TEST_P (HostedPlugin, ReportsTheDelayAnImpulseReallyHas)
{
    // Mix 0 passes the dry path: the input 3 samples late from the band split, plus 10 ms while
    // Lookahead is on. A DAW shifts the track by the reported figure, so the two must agree.
    struct Case { double rate; float lookahead; int latency; };
    for (const auto& c : { Case { 44100.0, 1.0f, 444 }, Case { 48000.0, 1.0f, 483 }, Case { 48000.0, 0.0f, 3 } })
    {
        SCOPED_TRACE (testing::Message() << formatName (GetParam()) << ", " << c.rate << " Hz, lookahead " << c.lookahead);
        auto plugin = loadPlugin (GetParam(), c.rate);
        ASSERT_NE (plugin, nullptr);
        parameter (*plugin, GetParam(), 6)->setValue (c.lookahead);
        parameter (*plugin, GetParam(), 8)->setValue (0.0f);
        plugin->prepareToPlay (c.rate, 512);
        runSilentBlock (*plugin);
        pumpUntil ([&] { return plugin->getLatencySamples() == c.latency; });
        EXPECT_EQ (plugin->getLatencySamples(), c.latency);

        juce::AudioBuffer<float> impulse (2, 2048);
        impulse.clear();
        impulse.setSample (0, 100, 0.5f);
        impulse.setSample (1, 100, 0.5f);
        const auto out = run (*plugin, impulse, 512);
        for (int ch = 0; ch < 2; ++ch)
        {
            int at = 0;
            for (int i = 1; i < out.getNumSamples(); ++i)
                if (std::abs (out.getSample (ch, i)) > std::abs (out.getSample (ch, at)))
                    at = i;
            EXPECT_EQ (at - 100, plugin->getLatencySamples()) << "channel " << ch;
            EXPECT_NEAR (out.getSample (ch, at), 0.5f, 1e-6f) << "channel " << ch;
        }
        plugin->releaseResources();
    }
}

TEST_P (HostedPlugin, SoundsExactlyLikeTheProcessorInProcess)
{
    struct Case { int channels; const float* settings; };
    std::vector<Case> cases { { 2, BrumbolatorAudioProcessor::parameterDefaultTable }, { 2, testSettings } };
    if (GetParam() == Format::vst3)
        cases.push_back ({ 1, testSettings });

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << formatName (GetParam()) << ", " << c.channels << " channel(s)");
        auto plugin = loadPlugin (GetParam());
        ASSERT_NE (plugin, nullptr);
        BrumbolatorAudioProcessor local;

        if (c.channels == 1)
        {
            juce::AudioProcessor::BusesLayout mono;
            mono.inputBuses.add (Set::mono());
            mono.outputBuses.add (Set::mono());
            ASSERT_TRUE (plugin->setBusesLayout (mono));
            ASSERT_TRUE (local.setBusesLayout (mono));
        }

        for (int i = 0; i < 15; ++i)
        {
            parameter (*plugin, GetParam(), i)->setValue (c.settings[i]);
            local.getParameters()[i]->setValue (c.settings[i]);
        }

        plugin->prepareToPlay (44100.0, 512);
        local.prepareToPlay (44100.0, 512);
        runSilentBlock (*plugin);
        runSilentBlock (local);

        const auto input = testSignal (c.channels, 44100);
        const auto hosted = run (*plugin, input, 512);
        const auto expected = run (local, input, 512);

        EXPECT_GT (expected.getMagnitude (0, 0, expected.getNumSamples()), 0.01f);
        for (int ch = 0; ch < c.channels; ++ch)
            for (int i = 0; i < input.getNumSamples(); ++i)
                ASSERT_EQ (hosted.getSample (ch, i), expected.getSample (ch, i)) << "channel " << ch << ", sample " << i;
        plugin->releaseResources();
    }
}

TEST_P (HostedPlugin, RestoresItsStateThroughTheHost)
{
    auto first = loadPlugin (GetParam());
    ASSERT_NE (first, nullptr);
    first->prepareToPlay (44100.0, 512);
    for (int i = 0; i < 15; ++i)
        parameter (*first, GetParam(), i)->setValue (testSettings[i]);
    runSilentBlock (*first);

    juce::MemoryBlock state;
    first->getStateInformation (state);
    ASSERT_GT (state.getSize(), 0u);

    auto second = loadPlugin (GetParam());
    ASSERT_NE (second, nullptr);
    second->prepareToPlay (44100.0, 512);
    second->setStateInformation (state.getData(), (int) state.getSize());
    runSilentBlock (*second);
    pumpUntil ([&]
    {
        for (int i = 0; i < 15; ++i)
            if (std::abs (parameter (*second, GetParam(), i)->getValue() - testSettings[i]) > 1e-6f)
                return false;
        return true;
    });

    for (int i = 0; i < 15; ++i)
        EXPECT_NEAR (parameter (*second, GetParam(), i)->getValue(), testSettings[i], 1e-6f) << parameterNames[i];
}

// The version a host lists is the one the plug-in's window shows.
TEST_P (HostedPlugin, ReportsTheVersionItsWindowShows)
{
    const juce::String shown (BrumbolatorAudioProcessorEditor::versionText);
    EXPECT_EQ (shown, "2.1.2");

    if (GetParam() == Format::vst3)
    {
        auto plugin = loadPlugin (GetParam());
        ASSERT_NE (plugin, nullptr);
        EXPECT_EQ (plugin->getPluginDescription().version, shown);
    }
    else
    {
        // JUCE's LV2 hosting leaves the description's version empty; hosts read the bundle's.
        const auto dsp = juce::File (BRUM_LV2_BUNDLE).getChildFile ("dsp.ttl").loadFileAsString();
        EXPECT_TRUE (dsp.contains ("doap:revision \"" + shown + "\"")) << dsp;
    }
}

// jalv reads what the window declares from the plug-in's own data: the window's description must
// be named from there, or jalv takes the window for one the user resizes and never lets it shrink
// with the zoom.
TEST (HostedPluginBundle, TheLv2WindowsDescriptionIsNamedFromThePluginsEntry)
{
    const juce::File bundle (BRUM_LV2_BUNDLE);
    const auto manifest = bundle.getChildFile ("manifest.ttl").loadFileAsString();
    EXPECT_TRUE (manifest.contains (juce::String ("<") + BRUM_LV2_URI + "> rdfs:seeAlso <ui.ttl> .")) << manifest;
    EXPECT_TRUE (bundle.getChildFile ("ui.ttl").loadFileAsString().contains ("ui:noUserResize"));
}

// A DAW opens and closes the plug-in's window while audio keeps running on its own thread.
TEST_P (HostedPlugin, OpensAndClosesItsEditorRepeatedlyWhileAudioRuns)
{
    auto plugin = loadPlugin (GetParam());
    ASSERT_NE (plugin, nullptr);
    ASSERT_TRUE (plugin->hasEditor());
    ASSERT_TRUE (widgettest::windowManagerAtomsReady);
    plugin->prepareToPlay (44100.0, 512);
    runSilentBlock (*plugin);

    std::atomic<bool> running { true };
    std::atomic<int> blocks { 0 };
    std::thread audio ([&]
    {
        auto buffer = testSignal (2, 512);
        juce::MidiBuffer midi;
        while (running.load())
        {
            auto copy = buffer;
            plugin->processBlock (copy, midi);
            ++blocks;
            std::this_thread::sleep_for (std::chrono::milliseconds (2));
        }
    });

    const auto heapInUse = [] { return (long long) mallinfo2().uordblks; };

    const auto openAndClose = [&]
    {
        juce::Component window;
        auto editor = openEditorIn (window, *plugin, { 50, 50, 1100, 400 });
        ASSERT_NE (editor, nullptr);

        // Long enough for the plug-in's own 16 ms refresh to run against the audio, and for
        // JUCE's LV2 hosting to finish sizing its embedding window before the editor goes.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (150);

        EXPECT_GT (editor->getWidth(), 1);
        if (GetParam() == Format::vst3) // the plug-in's own window, not a generic one
        {
            EXPECT_EQ (editor->getWidth(), 1024);
            EXPECT_EQ (editor->getHeight(), 335);
        }
        drainAndClose (editor);
    };

    // Warm-up rounds fill the caches the framework keeps for the process's lifetime (glyphs of
    // each new typeface among them), which go on growing more and more slowly, by a few
    // kilobytes a round at first. An editor left alive holds its components and the typefaces
    // of its fonts: about 900 kB a round.
    for (int round = 0; round < 5; ++round)
        openAndClose();
    const auto before = heapInUse();
    constexpr int rounds = 10;
    for (int round = 0; round < rounds; ++round)
        openAndClose();
    const auto grown = heapInUse() - before;

    running = false;
    audio.join();
    EXPECT_GT (blocks.load(), rounds);
    EXPECT_LT (grown / rounds, 16384) << grown << " bytes more after " << rounds << " rounds";
    plugin->releaseResources();
}

// A producer's first minutes with the plug-in in a host, with a real mouse and keyboard: a user
// preset whose values lie outside 0..1 is chosen in the browser, then Save as... is clicked and
// a name typed at once. It runs on an X server of its own (tests/host/CMakeLists.txt).
TEST (HostedPluginWithRealInput, APresetReachesTheHostInRangeAndSaveAsTakesTypingAtOnce)
{
    ASSERT_TRUE (widgettest::windowManagerAtomsReady);
    ASSERT_TRUE (realinput::available()) << "no XTest on the display";

    const float wild[15] = { 5.0f, -3.0f, 1.5f, 0.25f, 0.5f, 0.5f, 1.0f, 0.0f, 1.0f, 0.5f, 0.5f, 0.5f, 1.0f, 0.0f, 1.0f };
    const float inRange[15] = { 1.0f, 0.0f, 1.0f, 0.25f, 0.5f, 0.5f, 1.0f, 0.0f, 1.0f, 0.5f, 0.5f, 0.5f, 1.0f, 0.0f, 1.0f };

    // The user root below the scratch HOME, where the plug-in looks for user presets.
    const auto userRoot = juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
                              .getChildFile ("Application Support/Vantrelle/Brumbolator/User Presets");
    presettest::writeFile (userRoot.getChildFile ("Wild.brumpreset"), presettest::headered (presettest::payloadOf (wild)));
    const auto saved = userRoot.getChildFile ("night bus.brumpreset");

    for (const auto format : { Format::vst3, Format::lv2 })
    {
        SCOPED_TRACE (formatName (format));
        saved.deleteFile();

        auto plugin = loadPlugin (format);
        ASSERT_NE (plugin, nullptr);
        plugin->prepareToPlay (44100.0, 512);
        runSilentBlock (*plugin);

        HostValues heard;
        plugin->addListener (&heard);

        // Where things lie in the plug-in's window, read off the same editor built in this process
        // over the same preset folders: the hosted one belongs to the plug-in's own framework copy.
        BrumbolatorAudioProcessor local;
        std::unique_ptr<juce::AudioProcessorEditor> localEditor (local.createEditorIfNeeded());
        auto& map = dynamic_cast<BrumbolatorAudioProcessorEditor&> (*localEditor);
        auto& browser = map.presetManager.view;
        browser.revealButtonClicked();
        const auto rowOf = [] (PMList& list, const juce::String& text) -> juce::Component*
        {
            for (int i = 0; i < list.getNumItems(); ++i)
                if (list.getItem (i)->text == text)
                    return list.getItem (i);
            return nullptr;
        };

        juce::Component window;
        auto editor = openEditorIn (window, *plugin, { 100, 100, 1024, 335 });
        ASSERT_NE (editor, nullptr);

        // The LV2 passes the plug-in's changes on from its audio thread, so audio keeps running.
        const auto settle = [&] (int ms)
        {
            for (int waited = 0; waited < ms; waited += 10)
                runSilentBlock (*plugin, 10);
        };
        // Screen positions of what the map shows at a point of one of its components.
        const auto onScreen = [&] (juce::Component& c, juce::Point<int> inside)
        {
            return window.getScreenPosition() + editor->getPosition() + map.getLocalPoint (&c, inside);
        };
        const auto centreOf = [&] (juce::Component& c) { return onScreen (c, c.getLocalBounds().getCentre()); };
        const auto click = [&] (juce::Component& c)
        {
            const auto at = centreOf (c);
            realinput::click (at.x, at.y);
        };
        // A producer waits for the window to show something before clicking on or typing into it.
        const auto waitFor = [&] (juce::Point<int> at, std::function<bool (unsigned long)> seen)
        {
            for (int waited = 0; waited < 5000; waited += 10)
            {
                if (seen (realinput::pixelAt (at.x, at.y)))
                    return true;
                settle (10);
            }
            return false;
        };

        // The plug-in's window painted over the host's black one. JUCE's LV2 hosting embeds it a
        // few windows deep, which under load takes a while.
        const auto shown = [] (unsigned long rgb) { return rgb != 0; };
        if (! waitFor (centreOf (browser.revealButton), shown))
            sizeLostLv2Embedding (*editor);
        ASSERT_TRUE (waitFor (centreOf (browser.revealButton), shown)) << "the plug-in's window did not show";

        // A DAW brings a plug-in's window to the front with the keyboard as it opens it. Left to
        // a click inside the plug-in, JUCE's LV2 hosting takes the keyboard for its own window
        // when it gets round to it, and then moves it away from a field the plug-in has focused.
        window.toFront (true);
        for (int waited = 0; waited < 3000 && ! window.hasKeyboardFocus (true); waited += 10)
            settle (10);
        ASSERT_TRUE (window.hasKeyboardFocus (true)) << "the host's window did not take the keyboard";

        // The preset name opens the browser on the user root, the only category here: the preset
        // well shows below the one row.
        click (browser.revealButton);
        const auto well = onScreen (browser.presetScroller, { browser.presetScroller.getWidth() / 2, browser.presetScroller.getHeight() - 10 });
        ASSERT_TRUE (waitFor (well, [] (unsigned long rgb) { return rgb == 0x2b2b2b; })) << "the browser did not open";
        auto* wildRow = rowOf (browser.presetList, "Wild");
        ASSERT_NE (wildRow, nullptr);
        click (*wildRow);

        const auto hostHasTheValues = [&]
        {
            for (int i = 0; i < 15; ++i)
                if (parameter (*plugin, format, i)->getValue() != inRange[i])
                    return false;
            return true;
        };
        for (int waited = 0; waited < 3000 && ! hostHasTheValues(); waited += 10)
            settle (10);
        for (int i = 0; i < 15; ++i)
            EXPECT_EQ (parameter (*plugin, format, i)->getValue(), inRange[i]) << parameterNames[i];
        EXPECT_FALSE (heard.told.empty());
        for (const auto& [index, v] : heard.told)
            EXPECT_TRUE (v >= 0.0f && v <= 1.0f) << "the host was told " << v << " for parameter " << index;

        // Save as... opens with the preset's name in its light field; what the producer types at
        // once replaces the name.
        browser.saveAsClicked(); // lays the map's save-as panel out
        auto& field = browser.saveAsPanel.nameInput;
        click (browser.panel.saveAsButton);
        ASSERT_TRUE (waitFor (onScreen (field, { field.getWidth() - 8, field.getHeight() / 2 }),
                              [] (unsigned long rgb) { return rgb == 0xeeeeee; })) << "no save-as panel";

        // The offered name is selected, and its selection turns solid once the field holds the
        // keyboard. The LV2 host passes the keyboard on to the plug-in's window, a few windows
        // deep, on a later turn of its event loop; keys typed before that go to the host.
        const auto fieldHasTheKeyboard = [&]
        {
            for (int x = 4; x < 40; ++x)
            {
                const auto at = onScreen (field, { x, field.getHeight() / 2 });
                if (realinput::pixelAt (at.x, at.y) == 0x3d3d3d)
                    return true;
            }
            return false;
        };
        // The host may pass focus events on late, so the field must hold the keyboard for a
        // moment, as a producer looks at the field before typing.
        int heldFor = 0;
        for (int waited = 0; waited < 5000 && heldFor < 300; waited += 10)
        {
            heldFor = fieldHasTheKeyboard() ? heldFor + 10 : 0;
            settle (10);
        }
        ASSERT_GE (heldFor, 300) << "the name field did not take the keyboard";
        realinput::type ("night bus", true);
        for (int waited = 0; waited < 3000 && ! saved.existsAsFile(); waited += 10)
            settle (10);
        juce::MemoryBlock bytes;
        saved.loadFileAsData (bytes);
        ASSERT_EQ (bytes.getSize(), 76u) << "the typed name was saved";
        juce::MemoryInputStream payload (bytes, false);
        payload.skipNextBytes (16);
        for (int i = 0; i < 15; ++i)
            EXPECT_EQ (payload.readFloat(), inRange[i]) << parameterNames[i];

        // With a window manager that focuses on click: it gives the host's frame the focus on
        // the click on Save as..., and the host answers it after the plug-in took the focus, so
        // the frame keeps it; the keys typed over the plug-in's window still reach that window.
        // And with the focus going to another window and coming back, as a producer switching
        // windows has it. Either way the name typed at once is the one saved.
        const auto hostFrame = (unsigned long) window.getPeer()->getNativeHandle();
        const auto pluginWindow = realinput::innermostWindow (hostFrame);
        const auto other = realinput::otherWindow();
        struct FocusCase { const char* how; const char* name; };
        const FocusCase focusCases[] = { { "the host's frame takes the focus on the click and keeps it", "wm keeps" },
                                         { "another window takes the focus and gives it back", "wm returns" } };

        for (const auto& c : focusCases)
        {
            SCOPED_TRACE (c.how);
            const auto file = userRoot.getChildFile (juce::String (c.name) + ".brumpreset");
            const auto at = centreOf (browser.panel.saveAsButton);

            if (juce::String (c.name) == "wm keeps")
            {
                realinput::clickWhileFocusMovesTo (at.x, at.y, hostFrame);
                settle (100);
                realinput::focus (hostFrame);
            }
            else
            {
                realinput::click (at.x, at.y);
                settle (100);
                realinput::focus (other);
                settle (100);
                realinput::focus (pluginWindow);
            }

            ASSERT_TRUE (waitFor (onScreen (field, { field.getWidth() - 8, field.getHeight() / 2 }),
                                  [] (unsigned long rgb) { return rgb == 0xeeeeee; })) << "no save-as panel";
            settle (200);
            realinput::type (c.name, true);
            for (int waited = 0; waited < 3000 && ! file.existsAsFile(); waited += 10)
                settle (10);
            EXPECT_EQ (file.getSize(), 76) << "the typed name was saved";
        }

        plugin->removeListener (&heard);
        drainAndClose (editor);
        localEditor.reset();
        plugin->releaseResources();
    }
}

namespace
{
// The zoom every instance reads when its editor opens: the settings file below the scratch HOME.
void storeZoom (const char* percent)
{
    VTGlobalSettings settings;
    settings.settingsFile->setValue ("Zoom", percent);
    ASSERT_TRUE (settings.settingsFile->save());
}

// What a host shows of the plug-in's window at one zoom: its own window's size, the size of the
// plug-in's X window inside it, and whether the panel's four corners show what the panel has
// there (mean colours of a 24 x 24 block at each, against the same editor built in this process
// and drawn at that zoom). A panel drawn displaced or cut off shows other parts, or black.
struct HostView
{
    int hostWidth = 0, hostHeight = 0, windowWidth = 0, windowHeight = 0;
    juce::StringArray wrongCorners;

    bool whole (int w, int h) const
    {
        return hostWidth == w && hostHeight == h && windowWidth == w && windowHeight == h && wrongCorners.isEmpty();
    }
};

bool nearColour (unsigned long a, unsigned long b)
{
    for (int shift = 0; shift < 24; shift += 8)
        if (std::abs (static_cast<int> ((a >> shift) & 0xff) - static_cast<int> ((b >> shift) & 0xff)) > 12)
            return false;
    return true;
}

// The panel's corner blocks as the local editor draws them at one scale. Drawn once for all the
// looks at a window that is still settling: the drawing is the slow part under the sanitizers.
struct PanelCorners
{
    PanelCorners (juce::Component& localEditor, float scale)
        : block (juce::roundToInt (24.0f * scale))
    {
        const auto reference = localEditor.createComponentSnapshot (localEditor.getLocalBounds(), true, scale);
        const int w = reference.getWidth(), h = reference.getHeight();
        at = { { { 2, 2 }, { w - 2 - block, 2 }, { 2, h - 2 - block }, { w - 2 - block, h - 2 - block } } };

        for (size_t i = 0; i < at.size(); ++i)
        {
            unsigned long sum[3] = {};
            for (int y = 0; y < block; ++y)
                for (int x = 0; x < block; ++x)
                {
                    const auto pixel = reference.getPixelAt (at[i].x + x, at[i].y + y).getARGB();
                    for (int c = 0; c < 3; ++c)
                        sum[c] += (pixel >> (8 * c)) & 0xff;
                }
            const auto n = static_cast<unsigned long> (block * block);
            colour[i] = (sum[2] / n) << 16 | (sum[1] / n) << 8 | (sum[0] / n);
        }
    }

    const int block;
    std::array<juce::Point<int>, 4> at;
    std::array<unsigned long, 4> colour {};
};

HostView lookAt (juce::Rectangle<int> hostArea, unsigned long pluginWindow, const PanelCorners& panel)
{
    HostView view;
    view.hostWidth = hostArea.getWidth();
    view.hostHeight = hostArea.getHeight();
    const auto size = realinput::windowSize (pluginWindow);
    view.windowWidth = size.width;
    view.windowHeight = size.height;

    const auto origin = hostArea.getPosition();

    for (size_t i = 0; i < panel.at.size(); ++i)
    {
        const auto corner = panel.at[i];
        const auto shown = realinput::meanColour (origin.x + corner.x, origin.y + corner.y, panel.block, panel.block);

        if (! nearColour (shown, panel.colour[i]))
            view.wrongCorners.add (juce::String (corner.x) + "," + juce::String (corner.y) + ": shows "
                                   + juce::String::toHexString ((int) shown) + ", not "
                                   + juce::String::toHexString ((int) panel.colour[i]));
    }

    return view;
}

std::string describe (const HostView& v)
{
    return (juce::String ("host ") + juce::String (v.hostWidth) + " x " + juce::String (v.hostHeight) + ", window "
            + juce::String (v.windowWidth) + " x " + juce::String (v.windowHeight) + "; "
            + v.wrongCorners.joinIntoString ("; ")).toStdString();
}

// The panel's size in pixels at a scale, rounded as the window's pixels are.
juce::Rectangle<int> panelAt (float scale)
{
    return { juce::roundToInt (1024.0f * scale), juce::roundToInt (335.0f * scale) };
}

// Opens the zoom list and clicks its row once the list shows on screen, where the plug-in draws
// them in its own units; gives the zoom chosen, or nothing when the list never showed. onScreen
// places a design point on the screen; pass lets the application run for a while.
//
// The pointer stays where it clicked, as a producer's hand may: JUCE 7.0.5's X11 loop left a
// click, or the X server's call to paint a window that grew, waiting until the pointer moved
// whenever its painting had read it off the connection, and the editor wakes that loop for them.
std::optional<float> chooseZoom (int row, const std::function<juce::Point<int> (juce::Point<float>)>& onScreen,
                                 const std::function<void (int ms)>& pass)
{
    const auto click = [&] (juce::Point<float> design)
    {
        const auto at = onScreen (design);
        realinput::click (at.x, at.y);
    };
    click ({ 193.0f + 9.0f, 15.0f + 9.0f });

    // The row's left end, clear of its centred label, is black (grey when selected) once the list
    // is painted; the panel behind it is light there. A busy application paints it late.
    const float top = 37.0f + 20.0f * static_cast<float> (row);
    const auto from = onScreen ({ 193.0f + 3.0f, top + 4.0f }), to = onScreen ({ 193.0f + 15.0f, top + 16.0f });
    unsigned long seen = 0;
    const auto listShown = [&]
    {
        seen = realinput::meanColour (from.x, from.y, to.x - from.x, to.y - from.y);
        return nearColour (seen, 0x000000) || nearColour (seen, 0x555555);
    };
    bool shown = listShown();
    for (int waited = 50; waited <= 30000 && ! shown; waited += 50)
    {
        pass (50);
        shown = listShown();
    }
    if (! shown)
    {
        ADD_FAILURE() << "the zoom list did not show within 30 s of a click on its button: row " << row
                      << " shows " << juce::String::toHexString ((int) seen) << ", left unclicked";
        return std::nullopt;
    }

    click ({ 193.0f + 40.0f, top + 10.0f });
    return static_cast<float> (VTWindowZoom::percentages[row]) * 0.01f;
}

// A host that shows the plug-in's window: open, close, pass its GUI scale, and let time pass.
class WindowHost
{
public:
    virtual ~WindowHost() = default;
    virtual bool open (float hostScale) = 0;
    virtual void close() = 0;
    virtual void setHostScale (float hostScale) = 0;
    virtual void settle (int ms) = 0;
    // Where the host shows the plug-in and the size it gives it.
    virtual juce::Rectangle<int> hostArea() = 0;
    virtual unsigned long pluginWindow() = 0;
    // What a DAW would do about JUCE 7.0.5's LV2 hosting losing its own embedding's size.
    virtual void mendHostSide() {}
};

// JUCE's own hosting: the plug-in's editor in a real desktop window, as in a DAW built on it.
class JuceWindowHost : public WindowHost
{
public:
    explicit JuceWindowHost (Format f) : plugin (loadPlugin (f))
    {
        if (plugin != nullptr)
        {
            plugin->prepareToPlay (44100.0, 512);
            runSilentBlock (*plugin);
        }
    }

    ~JuceWindowHost() override
    {
        close();
        if (plugin != nullptr)
            plugin->releaseResources();
    }

    bool open (float hostScale) override
    {
        window = std::make_unique<juce::Component>();
        editor = openEditorIn (*window, *plugin, { 20, 20, 4200, 1450 });
        if (editor != nullptr && hostScale != 1.0f)
            editor->setScaleFactor (hostScale);
        return editor != nullptr;
    }

    void close() override
    {
        drainAndClose (editor);
        window.reset();
    }

    void setHostScale (float hostScale) override { editor->setScaleFactor (hostScale); }

    // The LV2 passes some of its window's work on from the host's idle calls: audio runs.
    void settle (int ms) override
    {
        for (int waited = 0; waited < ms; waited += 10)
            runSilentBlock (*plugin, 10);
    }

    juce::Rectangle<int> hostArea() override { return editor->getScreenBounds(); }
    unsigned long pluginWindow() override
    {
        return realinput::innermostWindow ((unsigned long) window->getPeer()->getNativeHandle());
    }
    void mendHostSide() override { sizeLostLv2Embedding (*editor); }

    std::unique_ptr<juce::AudioPluginInstance> plugin;

private:
    std::unique_ptr<juce::Component> window;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
};

// The LV2 as jalv and Ardour show it: their window takes only the size asked through ui:resize.
class SuilLikeWindowHost : public WindowHost
{
public:
    SuilLikeWindowHost() : host (juce::File (BRUM_LV2_BUNDLE), BRUM_LV2_URI) {}

    bool open (float hostScale) override { return host.loaded() && host.open ({ 20, 20 }, hostScale); }
    void close() override { host.close(); }
    void setHostScale (float hostScale) override { host.setHostScale (hostScale); }

    void settle (int ms) override
    {
        for (int waited = 0; waited < ms; waited += 10)
        {
            host.idle();
            juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
        }
    }

    juce::Rectangle<int> hostArea() override { return host.hostArea(); }
    unsigned long pluginWindow() override { return host.uiWindow(); }

private:
    Lv2UiHost host;
};
} // namespace

// A producer zooms the plug-in's window, closes and opens it again, zooms again, in a host that
// scales its own GUI (HiDPI) or not, and in one whose scale changes while the window is open: the
// host's window is exactly the scaled size every time and shows the whole panel, in both formats
// and in the LV2 hosts producers use.
TEST (HostedPluginWithRealInput, TheHostsWindowFollowsTheZoomAndTheHostsScaleAndShowsTheWholePanel)
{
    ASSERT_TRUE (widgettest::windowManagerAtomsReady);
    ASSERT_TRUE (realinput::available()) << "no XTest on the display";

    // The panel as the editor draws it, built in this process over the same (empty) folders.
    BrumbolatorAudioProcessor local;
    std::unique_ptr<juce::AudioProcessorEditor> localEditor (local.createEditorIfNeeded());

    // What the producer and the host do, in order: open the window, close it, choose a zoom row
    // in the plug-in's list, or (the host) pass the window another scale of its own.
    struct Step { enum { open, close, choose, hostScale } what; float value = 0.0f; const char* when = ""; };
    using S = Step;
    // Reopened several times at 200 %: JUCE's LV2 hosting once grew the window at every reopen.
    // Under a host scale of 2 that window is 4096 pixels wide and slow to draw under the
    // sanitizers, so the run there reopens it once at 200 % and once at 75 %.
    const auto steady = [] (int reopensAt200)
    {
        std::vector<Step> steps { { S::open, 0, "opened" }, { S::choose, 5, "200 % chosen" } };
        for (int i = 0; i < reopensAt200; ++i)
            steps.insert (steps.end(), { { S::close }, { S::open, 0, "opened again" } });
        steps.insert (steps.end(), { { S::choose, 0, "75 % chosen" },
                                     { S::close }, { S::open, 0, "opened again" },
                                     { S::choose, 1, "100 % chosen" },
                                     { S::close } });
        return steps;
    };
    const std::vector<Step> changing { { S::open, 0, "opened" },
                                       { S::hostScale, 2.0f, "host scale 2" },
                                       { S::choose, 0, "75 % chosen" },
                                       { S::hostScale, 1.0f, "host scale 1" },
                                       { S::hostScale, 2.0f, "host scale 2 again" },
                                       { S::choose, 1, "100 % chosen" },
                                       { S::hostScale, 1.0f, "host scale 1 again" },
                                       { S::close } };
    struct Run { const char* what; float hostScale; std::vector<Step> steps; };
    const Run runs[] = { { "host scale 1", 1.0f, steady (3) },
                         { "host scale 2", 2.0f, steady (1) },
                         { "host scale changing while open", 1.0f, changing } };

    enum class Host { juceVst3, juceLv2, suilLv2 };
    const std::pair<Host, const char*> hosts[] = { { Host::juceVst3, "VST3" },
                                                   { Host::juceLv2, "LV2" },
                                                   { Host::suilLv2, "LV2 in a host that follows ui:resize" } };

    for (const auto& [kind, hostName] : hosts)
        for (const auto& run : runs)
        {
            SCOPED_TRACE (std::string (hostName) + ", " + run.what);
            storeZoom ("100");
            std::unique_ptr<WindowHost> host;
            if (kind == Host::suilLv2)
                host = std::make_unique<SuilLikeWindowHost>();
            else
            {
                auto juceHost = std::make_unique<JuceWindowHost> (kind == Host::juceVst3 ? Format::vst3 : Format::lv2);
                ASSERT_NE (juceHost->plugin, nullptr);
                host = std::move (juceHost);
            }

            float zoom = 1.0f, hostScale = run.hostScale;

            // Where the plug-in draws a point given in its own pixels.
            const auto onScreen = [&] (juce::Point<float> design)
            {
                return host->hostArea().getPosition() + (design * zoom * hostScale).roundToInt();
            };
            const auto expectWhole = [&] (const char* when)
            {
                // Design size x host scale x zoom.
                const float scale = zoom * hostScale;
                const int w = panelAt (scale).getWidth(), h = panelAt (scale).getHeight();
                const PanelCorners panel (*localEditor, scale);
                HostView seen;
                for (int waited = 0; waited < 5000; waited += 50)
                {
                    seen = lookAt (host->hostArea(), host->pluginWindow(), panel);
                    if (seen.whole (w, h))
                        break;
                    host->settle (50);
                    host->mendHostSide();
                }
                EXPECT_TRUE (seen.whole (w, h)) << when << " at zoom " << zoom << ", host scale " << hostScale
                                                << ": " << describe (seen);
            };

            for (const auto& step : run.steps)
            {
                switch (step.what)
                {
                    case Step::open:
                        ASSERT_TRUE (host->open (hostScale));
                        break;
                    case Step::close:
                        host->close();
                        continue;
                    case Step::choose:
                    {
                        const auto chosen = chooseZoom (static_cast<int> (step.value), onScreen,
                                                        [&] (int ms) { host->settle (ms); });
                        ASSERT_TRUE (chosen.has_value()) << step.when;
                        zoom = *chosen;
                        break;
                    }
                    case Step::hostScale:
                        hostScale = step.value;
                        host->setHostScale (hostScale);
                        break;
                }

                host->settle (50);
                expectWhole (step.when);
            }
        }
}

// The Standalone application, the first window a new user meets: a zoom chosen while it runs
// gives its window the size it has when started at that zoom, with the whole panel in it.
TEST (HostedPluginWithRealInput, TheStandalonesWindowFollowsAZoomChosenWhileItRuns)
{
    ASSERT_TRUE (realinput::available()) << "no XTest on the display";

    BrumbolatorAudioProcessor local;
    std::unique_ptr<juce::AudioProcessorEditor> localEditor (local.createEditorIfNeeded());

    struct Running
    {
        juce::ChildProcess process;
        unsigned long window = 0;

        ~Running()
        {
            process.kill();
            pumpUntil ([] { return realinput::shownWindowNamed ("Brumbolator") == 0; });
        }

        // The window once it has kept one size for a while.
        realinput::Area settledArea() const
        {
            realinput::Area last;
            for (int waited = 0; waited < 3000; waited += 250)
            {
                juce::Thread::sleep (250);
                const auto now = realinput::windowArea (window);
                if (now.width == last.width && now.height == last.height)
                    break;
                last = now;
            }
            return last;
        }
    };

    // Started with a zoom stored, as after a restart.
    const auto start = [] (const char* zoom)
    {
        storeZoom (zoom);
        auto running = std::make_unique<Running>();
        EXPECT_TRUE (running->process.start (juce::StringArray { BRUM_STANDALONE_BINARY }, 0));
        for (int waited = 0; waited < 30000 && running->window == 0; waited += 100)
        {
            juce::Thread::sleep (100);
            running->window = realinput::shownWindowNamed ("Brumbolator");
        }
        return running;
    };
    const auto sizeWhenStartedAt = [&] (const char* zoom)
    {
        const auto running = start (zoom);
        return running->settledArea();
    };

    // The panel sits at the bottom of the window, inside an even border; all of it scales.
    const auto panelIn = [] (realinput::Area window, float zoom)
    {
        const auto panel = panelAt (zoom);
        const int border = (window.width - panel.getWidth()) / 2;
        return panel.withPosition (window.x + border, window.y + window.height - border - panel.getHeight());
    };

    const auto at200 = sizeWhenStartedAt ("200");
    const auto at75 = sizeWhenStartedAt ("75");
    ASSERT_GT (at200.width, 2048);
    ASSERT_GT (at75.width, 768);

    const auto running = start ("100");
    ASSERT_NE (running->window, 0ul);
    float zoom = 1.0f;

    const auto choose = [&] (int row)
    {
        const auto panel = panelIn (running->settledArea(), zoom);
        const auto chosen = chooseZoom (row, [&] (juce::Point<float> design)
                                        { return panel.getPosition() + (design * zoom).roundToInt(); },
                                        [] (int ms) { juce::Thread::sleep (ms); });
        zoom = chosen.value_or (zoom);
        return chosen.has_value();
    };
    const auto expectWhole = [&] (const char* when, realinput::Area started)
    {
        // The application answers the clicks in its own time, slowly under the sanitizers, with
        // the pointer left where it clicked.
        const PanelCorners panel (*localEditor, zoom);
        realinput::Area now;
        juce::StringArray corners;
        for (const auto from = juce::Time::getMillisecondCounter(); juce::Time::getMillisecondCounter() - from < 60000;)
        {
            now = running->settledArea();
            corners = lookAt (panelIn (now, zoom), running->window, panel).wrongCorners;
            if (now.width == started.width && now.height == started.height && corners.isEmpty())
                break;
        }
        EXPECT_EQ (now.width, started.width) << when;
        EXPECT_EQ (now.height, started.height) << when;
        EXPECT_TRUE (corners.isEmpty()) << when << ": " << corners.joinIntoString ("; ");
    };

    ASSERT_TRUE (choose (5));
    expectWhole ("200 % chosen", at200);
    ASSERT_TRUE (choose (0));
    expectWhole ("75 % chosen", at75);
}

INSTANTIATE_TEST_SUITE_P (Formats, HostedPlugin, ::testing::Values (Format::vst3, Format::lv2),
                          [] (const auto& info) { return std::string (formatName (info.param)); });

int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);

    // A scratch HOME whose .lv2 holds the built bundle.
    const auto scratch = juce::File::createTempFile ("brum-host");
    scratch.createDirectory();
    setenv ("HOME", scratch.getFullPathName().toRawUTF8(), 1);
    const juce::File bundle (BRUM_LV2_BUNDLE);
    bundle.copyDirectoryTo (scratch.getChildFile (".lv2").getChildFile (bundle.getFileName()));

    int result = 0;
    {
        juce::ScopedJuceInitialiser_GUI juce;
        result = RUN_ALL_TESTS();
    }
    scratch.deleteRecursively();
    return result;
}

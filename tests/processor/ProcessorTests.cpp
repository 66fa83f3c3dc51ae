/*
 * Tests BrumbolatorAudioProcessor inside ProcessorFixture, which points the product folders at a
 * temporary folder. They cover the parameter table, the fixed answers given to hosts, accepted bus
 * layouts and AAX plug-in IDs. They check how the reported latency follows the Lookahead (6) and
 * Bypass (7) parameters and the host rate, and they compare processed audio with a bare
 * BrumProcessor. Parameters are set by index through the normalized setValue of the host-facing
 * list, and engine state is read through the processor's engine member after prepareToPlay and
 * processBlock.
 */
#include "ProcessorFixture.h"

#include <cmath>

namespace
{
using Set = juce::AudioChannelSet;
}

TEST_F (ProcessorFixture, ParameterTable)
{
    BrumbolatorAudioProcessor p;
    const auto& params = p.getParameters();
    ASSERT_EQ (params.size(), 15);

    // Each ID is the parameter's index followed by its name, so trimming the leading digits gives
    // the name, e.g. "10Release" becomes "Release".
    const char* ids[15] = { "0Input Gain", "1Threshold", "2Output Gain", "3EQ Low Gain", "4EQ Mid Gain", "5EQ High Gain",
                            "6Lookahead", "7Bypass", "8Mix", "9Attack", "10Release", "11Ratio", "12Maximize",
                            "13MakeUp Gain", "14Brickwall" };
    // Every range is 0 to 1, so these normalized defaults are also the plain values.
    const float defaults[15] = { 0.35f, 1, 1, 0.5f, 0.5f, 0.5f, 1, 0, 1, 0.5f, 0.5f, 0.5f, 1, 0, 1 };

    for (int i = 0; i < 15; ++i)
    {
        SCOPED_TRACE (ids[i]);
        auto* f = dynamic_cast<juce::AudioParameterFloat*> (params[i]);
        ASSERT_NE (f, nullptr);
        EXPECT_EQ (f->getParameterID(), juce::String (ids[i]));
        EXPECT_EQ (f->getVersionHint(), 1);
        EXPECT_EQ (f->getName (100), juce::String (ids[i]).trimCharactersAtStart ("0123456789"));
        EXPECT_EQ (params[i]->getValue(), defaults[i]);
        EXPECT_EQ (params[i]->getDefaultValue(), defaults[i]);
        EXPECT_EQ (f->range.start, 0.0f);
        EXPECT_EQ (f->range.end, 1.0f);
        EXPECT_TRUE (f->isAutomatable());
    }
}

TEST_F (ProcessorFixture, FixedAnswers)
{
    BrumbolatorAudioProcessor p;
    EXPECT_EQ (p.getName(), "Brumbolator");
    EXPECT_EQ (p.getTailLengthSeconds(), 0.0);
    EXPECT_FALSE (p.acceptsMidi());
    EXPECT_FALSE (p.producesMidi());
    EXPECT_FALSE (p.silenceInProducesSilenceOut());
    EXPECT_EQ (p.getNumPrograms(), 1);
    EXPECT_EQ (p.getCurrentProgram(), 0);
    // There is a single program, and an index past it gives an empty name.
    EXPECT_EQ (p.getProgramName (5), juce::String());
    // This is the rate held before any prepareToPlay.
    EXPECT_EQ (p.sampleRate, 44100.0f);
    EXPECT_EQ (p.getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (p.getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (p.getMainBusNumInputChannels(), 2);
    JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")
    EXPECT_EQ (p.getParameterName (10), "Release");
    EXPECT_EQ (p.getParameterText (3), juce::String());
    JUCE_END_IGNORE_WARNINGS_GCC_LIKE
}

TEST_F (ProcessorFixture, BusLayouts)
{
    BrumbolatorAudioProcessor p;
    // The hasInput and hasOutput flags decide whether a bus is added to the layout at all, so
    // missing buses are tested along with disabled ones.
    struct Case { Set in; Set out; bool hasInput; bool hasOutput; bool accepted; };
    // Only matching mono or stereo pairs are accepted; mixed widths, wider sets and a missing or
    // disabled bus are refused.
    const Case cases[] = {
        { Set::mono(), Set::mono(), true, true, true },
        { Set::stereo(), Set::stereo(), true, true, true },
        { Set::mono(), Set::stereo(), true, true, false },
        { Set::stereo(), Set::mono(), true, true, false },
        { Set::disabled(), Set::stereo(), false, true, false },
        { Set::createLCR(), Set::createLCR(), true, true, false },
        { Set::quadraphonic(), Set::quadraphonic(), true, true, false },
        { Set::mono(), Set::disabled(), true, false, false },
    };
    for (const auto& c : cases)
    {
        juce::AudioProcessor::BusesLayout layout;
        if (c.hasInput) layout.inputBuses.add (c.in);
        if (c.hasOutput) layout.outputBuses.add (c.out);
        EXPECT_EQ (p.isBusesLayoutSupported (layout), c.accepted)
            << c.in.getDescription() << " -> " << c.out.getDescription();
    }
}

TEST_F (ProcessorFixture, AAXPluginIds)
{
    BrumbolatorAudioProcessor p;
    auto& aax = p.getAAXClientExtensions();
    struct Case { Set in, out; bool audioSuite; juce::int32 id; };
    // The table mixes the processor's own IDs with cases left to the framework, including
    // AudioSuite and a disabled input.
    const Case cases[] = {
        { Set::mono(), Set::mono(), false, 0x6A636161 },            // jcaa, the plug-in's own
        { Set::stereo(), Set::stereo(), false, 0x6A636162 },        // jcab, the plug-in's own
        { Set::mono(), Set::stereo(), false, 0x6A636263 },          // jcbc, the framework's rule
        { Set::stereo(), Set::stereo(), true, 0x6A796363 },         // jycc
        { Set::mono(), Set::mono(), true, 0x6A796262 },             // jybb
        { Set::create5point1(), Set::create5point1(), false, 0x6A636868 }, // jchh
        { Set::create7point1SDDS(), Set::create7point1(), false, 0x6A636C6E }, // jcln
        { Set::disabled(), Set::stereo(), false, 0x6A636163 },      // jcac
    };
    for (const auto& c : cases)
        EXPECT_EQ (aax.getPluginIDForMainBusConfig (c.in, c.out, c.audioSuite), c.id)
            << c.in.getDescription() << " -> " << c.out.getDescription() << (c.audioSuite ? " (AudioSuite)" : "");
}

TEST_F (ProcessorFixture, LatencyFollowsLookahead)
{
    juce::MidiBuffer midi;
    struct Case { double hostRate; float lookahead; float bypass; int afterPrepare; int afterBlock; };
    // Worked numbers: 44,100 × 0.01 = 441, plus 3 gives 444; 48,000 gives 480 + 3 = 483. At 22,050
    // Hz the engine runs at 44,100, so it reports 444 as well.
    const Case cases[] = {
        // The split's 3 samples plus the dry delay of 10 ms.
        { 44100.0, 1.0f, 0.0f, 444, 444 },
        { 48000.0, 1.0f, 0.0f, 483, 483 },
        { 22050.0, 1.0f, 0.0f, 444, 444 },  // the engine runs at 44,100 at least
        { 44100.0, 0.0f, 0.0f, 444, 3 },    // the first prepare reports the delay whatever the value
        { 44100.0, 1.0f, 1.0f, 444, 444 },  // Bypass keeps the delay that its dry path still has
        { 44100.0, 0.7f, 1.0f, 444, 444 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.hostRate << " Hz, lookahead " << c.lookahead << ", bypass " << c.bypass);
        BrumbolatorAudioProcessor p;
        // The parameters are set before prepareToPlay, so the first prepare sees them.
        p.getParameters()[6]->setValue (c.lookahead);
        p.getParameters()[7]->setValue (c.bypass);
        p.prepareToPlay (c.hostRate, 512);
        EXPECT_EQ (p.getLatencySamples(), c.afterPrepare);
        juce::AudioBuffer<float> buffer (2, 512);
        buffer.clear();
        p.processBlock (buffer, midi);
        // The first block brings the latency in line with the actual Lookahead value, so lookahead
        // 0 drops it to the split's 3 samples.
        EXPECT_EQ (p.getLatencySamples(), c.afterBlock);
        EXPECT_EQ (p.engine->sampleRate, (float) juce::jmax (44100.0, c.hostRate));
    }
}

TEST_F (ProcessorFixture, LatencyAfterLaterPreparesAndSwitches)
{
    juce::MidiBuffer midi;
    BrumbolatorAudioProcessor p;
    juce::AudioBuffer<float> buffer (2, 256);
    buffer.clear();
    p.prepareToPlay (44100.0, 256);
    // Lookahead is turned off after the prepare, so only the next block lowers the latency to 3.
    p.getParameters()[6]->setValue (0.0f);
    p.processBlock (buffer, midi);
    EXPECT_EQ (p.getLatencySamples(), 3);

    // A later prepare at another rate with lookahead off leaves the latency alone: the split's
    // three samples are the delay at every rate.
    p.prepareToPlay (96000.0, 256);
    EXPECT_EQ (p.getLatencySamples(), 3);

    p.getParameters()[6]->setValue (1.0f);
    p.processBlock (buffer, midi);
    // 96,000 × 0.01 = 960, plus 3 gives 963; the new rate from the prepare above is now in force.
    EXPECT_EQ (p.getLatencySamples(), 963);

    // With lookahead on, a rate change reports the new delay at once.
    p.prepareToPlay (48000.0, 256);
    // 48,000 × 0.01 = 480, plus 3 gives 483.
    EXPECT_EQ (p.getLatencySamples(), 483);

    // A rate within 1 Hz leaves the engine, and so its delay, as it is.
    p.prepareToPlay (47999.5, 256);
    p.processBlock (buffer, midi);
    EXPECT_EQ (p.getLatencySamples(), 483);
}

TEST_F (ProcessorFixture, AnImpulseComesOutExactlyAtTheReportedLatency)
{
    // Mix 0 gives the dry path; the host's bypass must delay by the same amount. 44,120 Hz has
    // an odd band delay (883).
    juce::MidiBuffer midi;
    for (double rate : { 44100.0, 48000.0, 88200.0, 96000.0, 192000.0, 44120.0 })
    {
        for (float lookahead : { 1.0f, 0.0f })
        {
            for (bool hostBypass : { false, true })
            {
                SCOPED_TRACE (testing::Message() << rate << " Hz, lookahead " << lookahead
                                                 << (hostBypass ? ", host bypass" : ", mix 0"));
                BrumbolatorAudioProcessor p;
                p.getParameters()[6]->setValue (lookahead);
                // Parameter 8 is Mix; at 0 only the delayed dry signal reaches the output.
                p.getParameters()[8]->setValue (0.0f);
                // A 4,096-sample block holds the largest delay tested: at 192 kHz the impulse at
                // 100 lands at 100 + 1,920 + 3 = 2,023.
                p.prepareToPlay (rate, 4096);

                // The first block settles the latency and the Mix ramp.
                juce::AudioBuffer<float> buffer (2, 4096);
                buffer.clear();
                p.processBlock (buffer, midi);

                buffer.clear();
                // The impulse has opposite signs on the two channels, so a channel swap or a sum
                // would change the peak.
                buffer.setSample (0, 100, 0.5f);
                buffer.setSample (1, 100, -0.5f);
                if (hostBypass)
                    p.processBlockBypassed (buffer, midi);
                else
                    p.processBlock (buffer, midi);

                // The 10 ms delay counts only when Lookahead reads as on (≥ 0.5); e.g. 96 kHz
                // gives 960 + 3 = 963 with lookahead and 3 without.
                const int expected = (int) std::lround (rate * 0.01) * (lookahead >= 0.5f ? 1 : 0) + 3;
                EXPECT_EQ (p.getLatencySamples(), expected);
                for (int ch = 0; ch < 2; ++ch)
                {
                    int at = 0;
                    // Looks for the sample with the largest magnitude; the strict comparison keeps
                    // the first of equal peaks.
                    for (int i = 1; i < buffer.getNumSamples(); ++i)
                        if (std::abs (buffer.getSample (ch, i)) > std::abs (buffer.getSample (ch, at)))
                            at = i;
                    EXPECT_EQ (at - 100, p.getLatencySamples()) << "channel " << ch;
                    // The peak keeps its 0.5 amplitude within 1e-6, so the path passes the impulse
                    // at unit gain.
                    EXPECT_NEAR (std::abs (buffer.getSample (ch, at)), 0.5f, 1e-6f) << "channel " << ch;
                }
            }
        }
    }
}

TEST_F (ProcessorFixture, ProcessBlockRunsTheChainAndHostBypassDelays)
{
    juce::MidiBuffer midi;
    BrumbolatorAudioProcessor p;
    p.prepareToPlay (44100.0, 1024);

    juce::AudioBuffer<float> buffer (2, 1024);
    buffer.clear();
    buffer.setSample (0, 10, 0.5f);
    buffer.setSample (1, 10, -0.5f);

    // Host bypass: the input delayed by exactly the latency, meters and rings untouched.
    auto bypassed = buffer;
    // The meter value is read before the bypassed block so the test can show that the block leaves
    // it alone.
    const float meterBefore = p.engine->outputMeter.peak[0];
    p.processBlockBypassed (bypassed, midi);
    EXPECT_EQ (bypassed.getSample (0, 10 + 444), 0.5f);
    EXPECT_EQ (bypassed.getSample (1, 10 + 444), -0.5f);
    // Nothing reaches the output before the delayed impulse.
    EXPECT_EQ (bypassed.getMagnitude (0, 0, 10 + 444), 0.0f);
    EXPECT_EQ (p.engine->outputMeter.peak[0], meterBefore);
    // A bypassed block leaves ringsFresh at 0, whereas a normal block sets it to 1.
    EXPECT_EQ (p.engine->ringsFresh, 0);

    // The chain: the same as the engine's own block after the same parameters.
    BrumbolatorAudioProcessor q;
    q.prepareToPlay (44100.0, 1024);
    auto processed = buffer;
    q.processBlock (processed, midi);
    EXPECT_EQ (q.engine->ringsFresh, 1);

    BrumProcessor reference (44100.0f);
    // Snapping the smoothers starts the reference at its targets, which makes it match the
    // processor's first block; the comparison below demands exact equality.
    reference.snapSmoothers();
    auto expected = buffer;
    reference.processBlock (expected.getWritePointer (0), expected.getWritePointer (1), 1024);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 1024; ++i)
            ASSERT_EQ (processed.getSample (ch, i), expected.getSample (ch, i)) << ch << ", " << i;
}

TEST_F (ProcessorFixture, MonoBufferAndExtraOutputChannels)
{
    juce::MidiBuffer midi;
    BrumbolatorAudioProcessor p;
    juce::AudioProcessor::BusesLayout mono;
    mono.inputBuses.add (Set::mono());
    mono.outputBuses.add (Set::mono());
    // A mono-in, mono-out layout is accepted, as in the layout table.
    ASSERT_TRUE (p.setBusesLayout (mono));
    p.prepareToPlay (44100.0, 512);

    juce::AudioBuffer<float> buffer (1, 512);
    for (int i = 0; i < 512; ++i)
        buffer.setSample (0, i, 0.25f * std::sin (0.05f * (float) i));
    p.processBlock (buffer, midi);
    // The mono buffer produces non-silent output, and the processor does not add channels to it.
    EXPECT_GT (buffer.getMagnitude (0, 0, 512), 0.0f);
    EXPECT_EQ (buffer.getNumChannels(), 1);
}

TEST_F (ProcessorFixture, ParameterChangeRampsOver256Samples)
{
    juce::MidiBuffer midi;
    BrumbolatorAudioProcessor p;
    p.prepareToPlay (44100.0, 128);
    juce::AudioBuffer<float> buffer (2, 128);
    buffer.clear();
    // This first block settles the smoothers, so the ramp below starts from the old value.
    p.processBlock (buffer, midi);

    p.getParameters()[2]->setValue (0.5f); // Output Gain 1 -> 0.5
    p.processBlock (buffer, midi);
    // Halfway through the 256-sample ramp after one 128-sample block: 1 − 0.5 × 128 / 256 = 0.75.
    EXPECT_NEAR (p.engine->outputGain.current, 0.75f, 1e-6f);
    p.processBlock (buffer, midi);
    EXPECT_NEAR (p.engine->outputGain.current, 0.5f, 1e-6f);
    // After the second block the ramp has reached 0.5, and next() stays at the target.
    EXPECT_EQ (p.engine->outputGain.next(), 0.5f);
}

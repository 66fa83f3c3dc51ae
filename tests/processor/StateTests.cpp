/*
 * Tests how BrumbolatorAudioProcessor saves and restores its 15 parameter values. A host state
 * holds the 60-byte value payload and, when a preset is current, two 32-bit hashes naming its
 * category and preset; a preset payload holds the values alone. The tests cover which preset those
 * hashes select, how short or damaged streams are filled in, and that change messages reach
 * listeners only while an editor is open. ProcessorFixture supplies the factory preset writer,
 * someValues and the value accessors.
 */
#include "ProcessorFixture.h"

#include <cmath>

namespace
{
// Reads a little-endian 32-bit integer at a byte offset, the form the hashes take after the
// values; the offset must leave 4 bytes in the block.
juce::int32 intAt (const juce::MemoryBlock& b, int offset)
{
    return (juce::int32) juce::ByteOrder::littleEndianInt (static_cast<const char*> (b.getData()) + offset);
}

// A change listener that counts the processor's change messages.
struct ChangeCounter : juce::ChangeListener
{
    // Incremented once for each change message delivered on the message thread.
    int count = 0;
    void changeListenerCallback (juce::ChangeBroadcaster*) override { ++count; }
};
} // namespace

TEST_F (ProcessorFixture, NameHashIsTheFrameworkStringHash)
{
    // Pins the framework's String hash on two inputs, since saved preset identities are compared
    // as these numbers.
    EXPECT_EQ (juce::String ("abc").hashCode(), 96354);
    EXPECT_EQ (juce::String().hashCode(), 0);
}

TEST_F (ProcessorFixture, InitialPresetIsAppliedAndRecordedInTheHostState)
{
    // Folder and file names carry numeric prefixes; the hashes checked below are of "Master" and
    // "Default" without them.
    writeFactoryPreset ("01_Master", "01_Default.brumpreset", someValues);
    BrumbolatorAudioProcessor p;

    // The initial preset is applied during construction, with no call from the test.
    ASSERT_TRUE (p.presetStore.current.valid);
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ (value (p, i), someValues[i]) << i;

    juce::MemoryBlock host;
    p.getStateInformation (host);
    // 60 value bytes plus 8 identity bytes, because a preset is current.
    ASSERT_EQ (host.getSize(), 68u);
    EXPECT_EQ (intAt (host, 60), juce::String ("Master").hashCode());
    EXPECT_EQ (intAt (host, 64), juce::String ("Default").hashCode());

    juce::MemoryBlock preset;
    // true asks for the preset form: values only, byte-identical to the first 60 bytes of the host
    // state and to the raw payload.
    p.writeState (preset, true);
    ASSERT_EQ (preset.getSize(), 60u);
    EXPECT_EQ (std::memcmp (preset.getData(), host.getData(), 60), 0);
    EXPECT_EQ (std::memcmp (preset.getData(), presettest::payloadOf (someValues).getData(), 60), 0);

    // writeState appends to what the block already holds.
    juce::MemoryBlock appended ("xy", 2);
    // The block already holds 2 bytes, so the write leaves 2 + 60 = 62.
    p.writeState (appended, true);
    EXPECT_EQ (appended.getSize(), 62u);

    // Restored in a new instance with the same catalogue: the same preset is current again.
    BrumbolatorAudioProcessor q;
    // Cleared by hand so that only setStateInformation can make it valid again.
    q.presetStore.current.valid = false;
    q.setStateInformation (host.getData(), (int) host.getSize());
    EXPECT_TRUE (q.presetStore.current.valid);
    EXPECT_EQ (q.presetStore.current.displayName, "Default");
}

TEST_F (ProcessorFixture, WithoutTheInitialPresetDefaultsStandAndNoPresetIsCurrent)
{
    BrumbolatorAudioProcessor p;
    EXPECT_FALSE (p.presetStore.current.valid);
    // With no preset, every parameter holds its entry from the default table.
    EXPECT_EQ (values (p), std::vector<float> (std::begin (BrumbolatorAudioProcessor::parameterDefaultTable),
                                               std::end (BrumbolatorAudioProcessor::parameterDefaultTable)));
    juce::MemoryBlock host;
    p.getStateInformation (host);
    // No identity is appended when no preset is current: just the 60 value bytes.
    EXPECT_EQ (host.getSize(), 60u);
}

TEST_F (ProcessorFixture, ShortStatesFillTheLateParametersWithDefaults)
{
    // Host states of n values set 0..n-1 from the stream; parameters 8..14 that got nothing take
    // their defaults; 0..7 that got nothing keep their values. A preset payload fills nothing.
    const float incoming[15] = { 0.11f, 0.12f, 0.13f, 0.14f, 0.15f, 0.16f, 0.17f, 0.18f,
                                 0.19f, 0.2f, 0.21f, 0.22f, 0.23f, 0.24f, 0.25f };
    const float before[15] = { 0.9f, 0.9f, 0.9f, 0.9f, 0.9f, 0.9f, 0.9f, 0.9f,
                               0.9f, 0.9f, 0.9f, 0.9f, 0.9f, 0.9f, 0.9f };
    // Each case gives how many bytes of incoming to read and whether to read them as a preset. 6
    // bytes give one whole value and part of a second; 0 bytes read nothing.
    struct Case { int bytes; bool forPreset; };
    for (const auto& c : { Case { 32, false }, Case { 40, false }, Case { 60, false }, Case { 0, false },
                           Case { 32, true }, Case { 0, true }, Case { 6, false } })
    {
        SCOPED_TRACE (testing::Message() << c.bytes << " bytes" << (c.forPreset ? ", preset" : ", host"));
        BrumbolatorAudioProcessor p;
        auto all = presettest::payloadOf (before);
        // Sets every parameter to 0.9 first, so parameters left untouched can be told from
        // defaults and from incoming values.
        p.readState (all.getData(), 60, true);

        auto data = presettest::payloadOf (incoming);
        p.readState (data.getData(), c.bytes, c.forPreset);

        // For 40 host bytes, complete is 10: parameters 0..9 take incoming values and 10..14
        // revert to defaults. For 6 host bytes, complete is 1 with a partial value, so parameter 1
        // reads 0, 2..7 keep 0.9 and 8..14 take defaults.
        const int complete = c.bytes / 4;
        const bool partial = c.bytes % 4 != 0;
        for (int i = 0; i < 15; ++i)
        {
            float expected = before[i];
            if (i < complete)
                expected = incoming[i];
            else if (i == complete && partial)
                expected = 0.0f; // a partial value reads as 0
            else if (! c.forPreset && i >= 8)
                expected = BrumbolatorAudioProcessor::parameterDefaultTable[i];
            EXPECT_EQ (value (p, i), expected) << "parameter " << i;
        }
    }
}

TEST_F (ProcessorFixture, APlainHostStateLeavesTheCurrentPresetAlone)
{
    writeFactoryPreset ("01_Master", "01_Default.brumpreset", someValues);
    BrumbolatorAudioProcessor p;
    ASSERT_TRUE (p.presetStore.current.valid);
    auto data = presettest::payloadOf (someValues);
    // Exactly 60 bytes, values with no identity: the preset that was current stays current.
    p.setStateInformation (data.getData(), 60);
    EXPECT_TRUE (p.presetStore.current.valid);
    EXPECT_EQ (p.presetStore.current.displayName, "Default");
}

TEST_F (ProcessorFixture, IdentityPicksTheFirstCategoryThatHoldsThePreset)
{
    // Two factory categories both shown as "Drums"; only the second holds "Kick".
    writeFactoryPreset ("01_Drums", "01_Snare.brumpreset", someValues);
    // Categories are indexed in folder order, so 01_Drums is 0 and 02_Drums is 1; the expected
    // index 1 shows the first category with that display name that holds Kick is chosen, ahead of
    // 03_Drums.
    writeFactoryPreset ("02_Drums", "01_Kick.brumpreset", someValues);
    writeFactoryPreset ("03_Drums", "01_Kick.brumpreset", someValues);
    BrumbolatorAudioProcessor p;

    auto data = presettest::payloadOf (someValues);
    // Appends to data (the true argument), so the two hashes follow the 60 value bytes.
    juce::MemoryOutputStream out (data, true);
    out.writeInt (juce::String ("Drums").hashCode());
    out.writeInt (juce::String ("Kick").hashCode());
    out.flush();

    p.setStateInformation (data.getData(), (int) data.getSize());
    ASSERT_TRUE (p.presetStore.current.valid);
    EXPECT_EQ (p.presetStore.current.categoryIndex, 1);
    EXPECT_EQ (p.presetStore.current.displayName, "Kick");

    // An identity that names nothing leaves no preset current.
    auto unknown = presettest::payloadOf (someValues);
    juce::MemoryOutputStream out2 (unknown, true);
    out2.writeInt (juce::String ("Drums").hashCode());
    out2.writeInt (juce::String ("Hat").hashCode());
    out2.flush();
    // A category name that exists together with a preset name it lacks clears the current preset,
    // unlike a state with values alone.
    p.setStateInformation (unknown.getData(), (int) unknown.getSize());
    EXPECT_FALSE (p.presetStore.current.valid);
}

TEST_F (ProcessorFixture, DamagedValuesDoNotPoisonTheSound)
{
    // A NaN in a stored blob would stick in the smoothers and silence the plug-in for good.
    float damaged[15];
    std::copy (std::begin (someValues), std::end (someValues), damaged);
    // Parameter 2 made NaN; restoring the state must replace it with its default.
    damaged[2] = std::numeric_limits<float>::quiet_NaN();
    auto data = presettest::payloadOf (damaged);

    BrumbolatorAudioProcessor p;
    p.setStateInformation (data.getData(), 60);
    EXPECT_EQ (value (p, 2), BrumbolatorAudioProcessor::parameterDefaultTable[2]);

    juce::MidiBuffer midi;
    p.prepareToPlay (44100.0, 512);
    juce::AudioBuffer<float> buffer (2, 512);
    for (int i = 0; i < 512; ++i)
        buffer.setSample (0, i, buffer.getSample (1, i) * 0.0f + 0.3f * std::sin ((float) i * 0.1f));
    // A NaN left in the engine would surface as NaN output samples, which the loop below checks
    // for.
    p.processBlock (buffer, midi);
    for (int i = 0; i < 512; ++i)
        ASSERT_FALSE (std::isnan (buffer.getSample (0, i)));
}

TEST_F (ProcessorFixture, ChangeMessageOnlyWithAnEditorOpen)
{
    // Any editor will do to count as open.
    struct WithEditor : BrumbolatorAudioProcessor
    {
        // GenericAudioProcessorEditor suffices; the test only needs some editor to exist.
        juce::AudioProcessorEditor* createEditor() override { return new juce::GenericAudioProcessorEditor (*this); }
    };
    WithEditor p;
    ChangeCounter counter;
    p.addChangeListener (&counter);
    auto data = presettest::payloadOf (someValues);

    // With no editor open, neither form of read posts a change message, even after the dispatch
    // loop has run.
    for (bool forPreset : { true, false })
    {
        p.readState (data.getData(), 60, forPreset);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    }
    EXPECT_EQ (counter.count, 0);

    std::unique_ptr<juce::AudioProcessorEditor> editor (p.createEditorIfNeeded());
    ASSERT_NE (p.getActiveEditor(), nullptr);
    for (bool forPreset : { true, false })
    {
        const int before = counter.count;
        // Zero bytes are read, yet a change message still arrives while the editor is open.
        p.readState (data.getData(), 0, forPreset);
        // Polls for up to 5 seconds in 10 ms steps because the message is delivered asynchronously
        // on the message thread.
        for (int waited = 0; waited < 5000 && counter.count == before; waited += 10)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
    }
    // One message per read, two in all.
    EXPECT_EQ (counter.count, 2);

    // Tells the processor its editor is going before deleting it, as a host does.
    p.editorBeingDeleted (editor.get());
    editor.reset();
    p.removeChangeListener (&counter);
}

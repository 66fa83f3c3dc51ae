#pragma once

// Shared set-up of the fuzz targets: JUCE's message manager, product folders rooted in a
// temporary folder (never the user's real ones) with a small preset catalogue, one processor
// reused across inputs and reset to a known state before each, and the properties every
// target checks after an input. A failed property aborts, so libFuzzer keeps the input.

#include <juce_gui_basics/juce_gui_basics.h>

#include "processor/BrumbolatorAudioProcessor.h"
#include "processor/PresetTestFolders.h"
#include "support/HostValues.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#define FUZZ_CHECK(condition, what)                                                        \
    do                                                                                     \
    {                                                                                      \
        if (! (condition))                                                                 \
        {                                                                                  \
            std::fprintf (stderr, "property failed: %s (%s:%d)\n", what, __FILE__, __LINE__); \
            std::abort();                                                                  \
        }                                                                                  \
    } while (false)

// libFuzzer calls this for every input; each target defines it.
extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size);

namespace fuzz
{
    constexpr float defaultPresetValues[15] = { 0.4f, 0.8f, 0.9f, 0.5f, 0.6f, 0.4f, 1.0f, 0.0f,
                                                1.0f, 0.3f, 0.7f, 0.6f, 0.0f, 0.2f, 1.0f };
    constexpr float goodUserValues[15] = { 0.2f, 0.5f, 0.7f, 0.3f, 0.5f, 0.9f, 0.0f, 0.0f,
                                           0.6f, 0.5f, 0.5f, 0.9f, 1.0f, 0.4f, 0.0f };

    // What the acceptance rule for preset bytes gives, written out from the file layout on its
    // own so the store's reader is checked against it: the payload, or false for a rejection.
    inline bool expectedPayload (const juce::uint8* data, size_t size, juce::MemoryBlock& payload)
    {
        if (size < 4)
            return false;

        if (std::memcmp (data, "tnaV", 4) == 0)
        {
            if (size < 17)
                return false;

            const juce::uint32 total = juce::uint32 (data[12]) | (juce::uint32 (data[13]) << 8)
                                     | (juce::uint32 (data[14]) << 16) | (juce::uint32 (data[15]) << 24);
            if (total != size)
                return false;

            payload = juce::MemoryBlock (data + 16, size - 16);
            return true;
        }

        if (size != 60)
            return false;

        payload = juce::MemoryBlock (data, size);
        return true;
    }

    // Everything a reader of outside bytes may change: the 15 values and the current preset.
    struct Snapshot
    {
        std::vector<float> values;
        bool presetValid = false;
        juce::String presetName;
        int categoryIndex = -1, presetIndex = -1;

        bool operator== (const Snapshot& o) const
        {
            return values == o.values && presetValid == o.presetValid && presetName == o.presetName
                && categoryIndex == o.categoryIndex && presetIndex == o.presetIndex;
        }
        bool operator!= (const Snapshot& o) const { return ! operator== (o); }
    };

    class World
    {
    public:
        World()
        {
            writeFile (folders.factoryRoot().getChildFile ("01_Master/01_Default.brumpreset"), presettest::payloadOf (defaultPresetValues));
            writeFile (folders.factoryRoot().getChildFile ("02_Bass/01_Sub.brumpreset"), presettest::payloadOf (goodUserValues));
            writeFile (folders.userRoot().getChildFile ("01_Lab/01_Good.brumpreset"), presettest::payloadOf (goodUserValues));

            processor = std::make_unique<BrumbolatorAudioProcessor>();
            FUZZ_CHECK (processor->presetStore.current.valid, "the initial preset is found");
            processor->addListener (&host);

            processor->getStateInformation (baseline);
            FUZZ_CHECK (baseline.getSize() == 68, "the baseline state holds the preset identity");
        }

        // Writes bytes as the whole file; no bytes leave an empty file, not a missing one.
        static void writeFile (const juce::File& file, const juce::MemoryBlock& bytes)
        {
            file.getParentDirectory().createDirectory();

            if (bytes.isEmpty())
                FUZZ_CHECK (file.deleteFile() && file.create().wasOk(), "an empty file is written");
            else
                FUZZ_CHECK (file.replaceWithData (bytes.getData(), bytes.getSize()), "a file is written");
        }

        // The same processor for every input, back to the values and the preset the initial
        // preset left. The engine is kept (a new one per input would cost most of the time): its
        // signal state carries over, as it does in a host when a session or preset is loaded
        // while audio runs.
        BrumbolatorAudioProcessor& freshProcessor()
        {
            auto& p = *processor;
            p.setStateInformation (baseline.getData(), (int) baseline.getSize());
            p.prepareToPlay (44100.0, blockSize);
            host.told.clear();
            return p;
        }

        // What a host was told since freshProcessor(): only normalised values, and for each
        // parameter last the value the processor then holds, so a host's automation and session
        // keep what the plug-in plays.
        void checkHostWasToldTheValues (BrumbolatorAudioProcessor& p) const
        {
            std::vector<bool> seen ((size_t) p.getParameters().size(), false);

            for (auto it = host.told.rbegin(); it != host.told.rend(); ++it)
            {
                const auto [index, v] = *it;
                FUZZ_CHECK (std::isfinite (v) && v >= 0.0f && v <= 1.0f, "the host is told only normalised values");

                if (! seen[(size_t) index])
                    FUZZ_CHECK (v == p.getParameters()[index]->getValue(), "the host is told the value the processor holds");
                seen[(size_t) index] = true;
            }
        }

        static Snapshot snapshot (BrumbolatorAudioProcessor& p)
        {
            Snapshot s;

            for (auto* param : p.getParameters())
                s.values.push_back (param->getValue());

            const juce::ScopedLock sl (p.presetStore.lock);
            s.presetValid = p.presetStore.current.valid;
            s.presetName = p.presetStore.current.displayName;
            s.categoryIndex = p.presetStore.current.categoryIndex;
            s.presetIndex = p.presetStore.current.presetIndex;
            return s;
        }

        // What must hold after any input was applied: every value is a normalised value, the
        // sound stays finite for finite input (also through the host's bypass), and the state the
        // processor writes reads back to the same values and the same current preset.
        static void checkProcessorSound (BrumbolatorAudioProcessor& p)
        {
            for (auto* param : p.getParameters())
            {
                const float v = param->getValue();
                FUZZ_CHECK (std::isfinite (v) && v >= 0.0f && v <= 1.0f, "every value is normalised");
            }

            juce::AudioBuffer<float> buffer (2, blockSize);
            juce::MidiBuffer midi;

            for (int block = 0; block < 3; ++block)
            {
                // A loud, a quiet and a silent stretch: gain stages, detectors and the ceiling all move.
                const float level = block == 0 ? 4.0f : (block == 1 ? 0.01f : 0.0f);

                for (int ch = 0; ch < 2; ++ch)
                    for (int i = 0; i < blockSize; ++i)
                        buffer.setSample (ch, i, level * std::sin (0.05f * (float) (i + block * blockSize) + (float) ch));

                if (block == 1)
                    p.processBlockBypassed (buffer, midi);
                else
                    p.processBlock (buffer, midi);

                for (int ch = 0; ch < 2; ++ch)
                    for (int i = 0; i < blockSize; ++i)
                        FUZZ_CHECK (std::isfinite (buffer.getSample (ch, i)), "finite input gives finite output");
            }

            const auto before = snapshot (p);

            for (bool forPreset : { false, true })
            {
                juce::MemoryBlock written;
                p.writeState (written, forPreset);
                p.readState (written.getData(), (int) written.getSize(), forPreset);
                FUZZ_CHECK (snapshot (p) == before, "the written state reads back the same");
            }
        }

        static constexpr int blockSize = 64;

    private:
        // JUCE is started and never shut down: this object is destroyed at exit, after JUCE's own
        // statics may already be gone.
        const bool juceStarted = [] { juce::initialiseJuce_GUI(); return true; }();

    public:
        const TempProductRoots folders;
        HostValues host;
        std::unique_ptr<BrumbolatorAudioProcessor> processor;
        juce::MemoryBlock baseline;
    };

    // Built at the first input and kept until the process ends.
    inline World& world()
    {
        static World instance;
        return instance;
    }
}

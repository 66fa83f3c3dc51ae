#pragma once

// Temporary user and machine-wide roots for the product folders, plus small helpers to lay
// out preset files on disk. Every test works below one temporary folder, never the real ones.

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <csignal>
#include <functional>
#include <map>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "processor/ProductFolders.h"

class TempProductRoots
{
public:
    TempProductRoots()
        : root (juce::File::createTempFile ("brum-preset-test"))
    {
        root.createDirectory();
        rootOverride = std::make_unique<ProductFolders::ScopedRootOverride> (userBase(), commonBase());
    }

    ~TempProductRoots()
    {
        rootOverride.reset();
        root.deleteRecursively();
    }

    juce::File userBase() const { return root.getChildFile ("user"); }
    juce::File commonBase() const { return root.getChildFile ("common"); }
    juce::File userProduct() const { return userBase().getChildFile ("Application Support/Vantrelle/Brumbolator"); }
    juce::File commonProduct() const { return commonBase().getChildFile ("Application Support/Vantrelle/Brumbolator"); }
    juce::File factoryRoot() const { return commonProduct().getChildFile ("Factory Presets"); }
    juce::File userRoot() const { return userProduct().getChildFile ("User Presets"); }

    // Every entry below the temporary root, folders marked by an empty block.
    std::map<juce::String, juce::MemoryBlock> snapshot() const
    {
        std::map<juce::String, juce::MemoryBlock> entries;

        for (const auto& entry : juce::RangedDirectoryIterator (root, true, "*", juce::File::findFilesAndDirectories))
        {
            juce::MemoryBlock bytes;

            if (! entry.isDirectory())
                entry.getFile().loadFileAsData (bytes);

            entries[entry.getFile().getFullPathName()] = std::move (bytes);
        }

        return entries;
    }

    const juce::File root;

private:
    std::unique_ptr<ProductFolders::ScopedRootOverride> rootOverride;
};

namespace presettest
{
    // A raw payload of n bytes whose contents tell payloads apart.
    inline juce::MemoryBlock payload (size_t n, int seed = 1)
    {
        juce::MemoryBlock block (n);

        for (size_t i = 0; i < n; ++i)
            block[i] = static_cast<char> ((i * 7 + static_cast<size_t> (seed) * 31) & 0xff);

        return block;
    }

    // A 60-byte raw preset payload: the 15 values' bit patterns, little-endian, in parameter order.
    inline juce::MemoryBlock payloadOf (const float (&values)[15])
    {
        juce::MemoryOutputStream out;

        for (float v : values)
            out.writeFloat (v);

        return out.getMemoryBlock();
    }

    // A file image built by hand from the documented layout, so the tests do not lean on the
    // code that writes headers.
    inline juce::MemoryBlock headered (const juce::MemoryBlock& body, juce::uint32 sizeField,
                                       const char* tag = "murB", juce::uint32 format = 0x01000000)
    {
        juce::MemoryOutputStream out;
        out.write ("tnaV", 4);
        out.write (tag, 4);
        out.writeInt (static_cast<int> (format));
        out.writeInt (static_cast<int> (sizeField));
        out.write (body.getData(), body.getSize());
        return out.getMemoryBlock();
    }

    inline juce::MemoryBlock headered (const juce::MemoryBlock& body)
    {
        return headered (body, static_cast<juce::uint32> (body.getSize() + 16));
    }

    inline juce::File writeFile (const juce::File& file, const juce::MemoryBlock& bytes)
    {
        file.getParentDirectory().createDirectory();
        file.deleteFile();
        juce::FileOutputStream out (file);

        // An empty block has no data to hand over: the file is left empty.
        if (bytes.getSize() > 0)
            out.write (bytes.getData(), bytes.getSize());
        return file;
    }

    // What changed between two snapshots, one line per entry; empty when nothing did.
    inline juce::String differences (const std::map<juce::String, juce::MemoryBlock>& before,
                                     const std::map<juce::String, juce::MemoryBlock>& after)
    {
        juce::String text;

        for (const auto& [path, bytes] : before)
        {
            const auto found = after.find (path);

            if (found == after.end())
                text << "removed " << path << "\n";
            else if (found->second.getSize() != bytes.getSize()
                     || (! bytes.isEmpty() && found->second != bytes)) // empty blocks have no data to compare
                text << "changed " << path << "\n";
        }

        for (const auto& [path, bytes] : after)
            if (before.count (path) == 0)
                text << "added " << path << "\n";

        return text;
    }

    // Ways a file write fails after an old file of that name is already in the way: the disk
    // fills up part-way (a 50-byte file-size limit stands in for it), or the old file cannot be
    // replaced in a read-only folder (only for users other than root, who may write anywhere).
    struct FailingWrite
    {
        const char* what;
        std::function<void()> restrict, release;
    };

    inline std::vector<FailingWrite> failingWrites (const juce::File& folder)
    {
        rlimit saved {};
        getrlimit (RLIMIT_FSIZE, &saved);
        const auto path = folder.getFullPathName();

        std::vector<FailingWrite> cases {
            { "write stops after 50 bytes",
              [saved] { std::signal (SIGXFSZ, SIG_IGN); const rlimit small { 50, saved.rlim_max }; setrlimit (RLIMIT_FSIZE, &small); },
              [saved] { setrlimit (RLIMIT_FSIZE, &saved); std::signal (SIGXFSZ, SIG_DFL); } },
        };

        if (geteuid() != 0)
            cases.push_back ({ "read-only folder",
                               [path] { ::chmod (path.toRawUTF8(), 0555); },
                               [path] { ::chmod (path.toRawUTF8(), 0755); } });

        return cases;
    }

    inline juce::MemoryBlock bytesOf (const juce::File& file)
    {
        juce::MemoryBlock bytes;
        file.loadFileAsData (bytes);
        return bytes;
    }
}

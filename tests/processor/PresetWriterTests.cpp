/*
 * Tests for PresetStore::writePresetFile run against a temporary product-folder tree. Each test
 * lays out preset files with the presettest helpers and builds a freshly rescanned store through
 * scannedStore. It then saves and checks the file on disk, the caller's block, the catalogue and
 * the current preset. Refused and failed saves are checked with directory snapshots taken before
 * and after the call, so any stray, changed or leftover file shows up as a difference. The tests
 * use the last category index, categories.size() - 1, as the user-root category a plain save goes
 * into.
 */
#include "processor/PresetStore.h"
#include "processor/PresetTestFolders.h"

using namespace presettest;

namespace
{
    class PresetWriterTest : public ::testing::Test
    {
    protected:
        // Replaces any earlier store, so each call scans what is on disk at that moment; the
        // failed-save test relies on this to rebuild the catalogue for every case.
        PresetStore& scannedStore()
        {
            store = std::make_unique<PresetStore>();
            store->rescan();
            return *store;
        }

        // The files of a folder, hidden ones included (a leftover temporary would show here).
        static juce::String fileNames (const juce::File& folder)
        {
            juce::StringArray names;

            // Names are joined with '|' in the order returned. Sub-folders are not listed, so a
            // folder that holds only a sub-category gives an empty string.
            for (const auto& f : ProductFolders::findChildFiles (folder, 2, "*"))
                names.add (f.getFileName());

            return names.joinIntoString ("|");
        }

        // Declared before store, so the store is destroyed first, while the root override is still
        // in place and the temporary folder still exists.
        TempProductRoots roots;
        std::unique_ptr<PresetStore> store;
    };
}

TEST_F (PresetWriterTest, SaveAsIntoTheRootCreatesItsFolder)
{
    // The factory preset makes the catalogue hold a factory category, while the user folder does
    // not exist yet.
    writeFile (roots.factoryRoot().getChildFile ("01_Master/01_Default.brumpreset"), payload (60));
    auto& s = scannedStore();
    ASSERT_FALSE (roots.userRoot().exists());
    // Even with the User Presets folder missing, this last index is accepted as the save target
    // and maps to that folder.
    const int root = s.categories.size() - 1;

    auto block = payload (60, 5);
    EXPECT_TRUE (s.writePresetFile (block, "Warm Bus", root));

    const auto file = roots.userRoot().getChildFile ("Warm Bus.brumpreset");
    EXPECT_EQ (fileNames (roots.userRoot()), "Warm Bus.brumpreset");
    EXPECT_EQ (bytesOf (file), headered (payload (60, 5)));
    // The block is taken by reference and is rewritten in place to the 16-byte header plus
    // payload.
    EXPECT_EQ (block, headered (payload (60, 5))) << "the caller's block becomes the file image";

    ASSERT_EQ (s.categories[root].presets.size(), 1);
    EXPECT_EQ (s.categories[root].presets[0].displayName, "Warm Bus");
    EXPECT_TRUE (s.current.valid);
    EXPECT_EQ (s.current.displayName, "Warm Bus");
    EXPECT_EQ (s.current.categoryIndex, root);
    EXPECT_EQ (s.current.presetIndex, 0);
    EXPECT_EQ (s.current.kind, 1);
    EXPECT_EQ (s.current.fullPath, file.getFullPathName());
}

TEST_F (PresetWriterTest, SavingOverAnExistingNameLeavesExactlyTheNewImage)
{
    // The old file holds 200 bytes, more than the new 76-byte image, so leftover old bytes would
    // show in the size.
    const auto file = writeFile (roots.userRoot().getChildFile ("Warm Bus.brumpreset"), payload (200, 9));
    auto& s = scannedStore();

    auto block = payload (60, 6);
    // With no factory presets on disk, category 0 is the user root.
    EXPECT_TRUE (s.writePresetFile (block, "Warm Bus", 0));

    // 76 = 16 header bytes + 60 payload bytes: the old file's longer tail is not kept.
    EXPECT_EQ (file.getSize(), 76);
    EXPECT_EQ (bytesOf (file), headered (payload (60, 6)));
    // Only one file remains, so no temporary copy is left beside the preset.
    EXPECT_EQ (fileNames (roots.userRoot()), "Warm Bus.brumpreset");
    EXPECT_EQ (s.current.fullPath, file.getFullPathName());
}

TEST_F (PresetWriterTest, SaveIntoAUserSubCategory)
{
    writeFile (roots.userRoot().getChildFile ("01_Drums/01_Kick.brumpreset"), payload (60));
    auto& s = scannedStore();
    // The lookup matches "Kick" although the file is 01_Kick, so the numeric prefix is dropped for
    // matching and for current.displayName.
    ASSERT_TRUE (s.selectPresetByName ("Drums", "Kick"));

    auto block = payload (60, 7);
    s.writePresetFile (block, s.current.displayName, s.current.categoryIndex);

    // The save uses the display name without its prefix, so it creates a new Kick file beside
    // 01_Kick rather than overwriting it.
    const auto file = roots.userRoot().getChildFile ("01_Drums/Kick.brumpreset");
    EXPECT_EQ (bytesOf (file), headered (payload (60, 7)));

    // This single-category scan keeps the user prefixes.
    ASSERT_EQ (s.categories[0].presets.size(), 2);
    EXPECT_EQ (s.categories[0].presets[0].displayName, "01_Kick");
    EXPECT_EQ (s.current.displayName, "Kick");
    // The new preset follows 01_Kick at index 1 in the rescanned category.
    EXPECT_EQ (s.current.presetIndex, 1);
    EXPECT_EQ (s.current.fullPath, file.getFullPathName());
    EXPECT_EQ (fileNames (roots.userRoot()), "");
}

TEST_F (PresetWriterTest, UserPresetsAsAPlainFileIsReportedAndNothingIsWritten)
{
    // A one-byte plain file sits where the User Presets folder should be.
    const auto plain = writeFile (roots.userRoot(), juce::MemoryBlock ("x", 1));
    auto& s = scannedStore();
    const int root = s.categories.size() - 1;
    const auto before = roots.snapshot();

    auto block = payload (60);
    ::testing::internal::CaptureStdout();
    EXPECT_FALSE (s.writePresetFile (block, "Warm Bus", root));
    // The refusal is printed to stdout, which is why stdout is captured around the call.
    EXPECT_EQ (::testing::internal::GetCapturedStdout(), "Invalid path (pathname is file)\n");

    EXPECT_EQ (differences (before, roots.snapshot()), "");
    EXPECT_TRUE (s.categories[root].presets.isEmpty());
    // Nothing was selected before the save, and the failure does not make the unsaved preset
    // current.
    EXPECT_FALSE (s.current.valid);
}

TEST_F (PresetWriterTest, RefusedSavesChangeNothing)
{
    writeFile (roots.factoryRoot().getChildFile ("01_Master/01_Default.brumpreset"), payload (60));
    writeFile (roots.userRoot().getChildFile ("01_Sub/Mine.brumpreset"), payload (60));
    writeFile (roots.userRoot().getChildFile ("Other.brumpreset"), payload (60));
    auto& s = scannedStore();
    // Three categories: factory Master at 0, the user sub-folder 01_Sub at 1 and the user root at
    // 2, matching the indices in the case table.
    ASSERT_EQ (s.categories.size(), 3);
    ASSERT_TRUE (s.selectPresetByName ("Master", "Default"));

    // The target lies inside the temporary root but outside User Presets, so a write that slipped
    // through would still show in the snapshot.
    const auto outside = roots.root.getChildFile ("Outside").getFullPathName();

    struct Case { const char* what; int category; juce::String name; };
    // Every case either points at a factory category or an index out of range, or names a path
    // with a separator, a dot component or an absolute form.
    const Case cases[] = {
        { "factory category",             0,  "Warm Bus" },
        { "index past the catalogue",     3,  "Warm Bus" },
        { "negative index",               -1, "Warm Bus" },
        { "parent folder",                2,  "../Escape" },
        { "two levels up",                2,  "../../Escape" },
        { "up from a sub-category",       1,  "../../Escape" },
        { "into a sub-folder",            2,  "01_Sub/Inside" },
        { "new sub-folder",               2,  "New/Inside" },
        { "absolute path",                2,  outside },
        { "current-folder prefix",        2,  "./Dot" },
        { "climbing through a folder",    2,  "x/../../Escape" },
        { "trailing separator",           2,  "Name/" },
    };

    for (const auto& c : cases)
    {
        const auto before = roots.snapshot();
        // A copy of the current preset is kept, because a refusal must not move the selection.
        const auto current = s.current;
        auto block = payload (60);

        EXPECT_FALSE (s.writePresetFile (block, c.name, c.category)) << c.what;

        EXPECT_EQ (differences (before, roots.snapshot()), "") << c.what;
        // A refused save leaves the caller's block as raw payload, unlike a successful save, which
        // turns it into the file image.
        EXPECT_EQ (block, payload (60)) << c.what;
        EXPECT_TRUE (s.current.valid) << c.what;
        EXPECT_EQ (s.current.fullPath, current.fullPath) << c.what;
        // The two user categories together still hold their original two presets.
        EXPECT_EQ (s.categories[1].presets.size() + s.categories[2].presets.size(), 2) << c.what;
    }
}

// A save that does not reach the disk is reported, keeps every file as it was, and leaves the
// current preset alone: an older preset of that name does not become current in its place.
TEST_F (PresetWriterTest, AFailedSaveIsReportedAndKeepsFilesAndTheCurrentPreset)
{
    struct Case { juce::String what; std::function<void()> restrict, release; };
    // The first case needs no restriction: a folder named like the preset file blocks the write by
    // itself.
    std::vector<Case> cases { { "a folder of that name holding a file", [] {}, [] {} } };
    for (const auto& c : failingWrites (roots.userRoot()))
        cases.push_back ({ c.what, c.restrict, c.release });

    for (const auto& c : cases)
    {
        // Every case starts from a freshly built user folder, so files and permissions from the
        // case before cannot leak into it.
        roots.userRoot().deleteRecursively();
        const bool folderInTheWay = c.what.startsWith ("a folder");
        if (folderInTheWay)
            writeFile (roots.userRoot().getChildFile ("Warm Bus.brumpreset/inside.txt"), payload (10));
        else
            writeFile (roots.userRoot().getChildFile ("Warm Bus.brumpreset"), headered (payload (60, 1)));
        writeFile (roots.userRoot().getChildFile ("Other.brumpreset"), headered (payload (60, 3)));

        // A folder in the user root is a category of its own; the save goes into the root.
        auto& s = scannedStore();
        const int root = s.categories.size() - 1;
        ASSERT_TRUE (s.selectPresetByName ("User Presets", "Other")) << c.what;
        // The snapshot is taken after the scan, so it captures only what the save itself does.
        const auto before = roots.snapshot();
        auto block = payload (60, 2);

        // The restriction is applied just around the save, so the snapshot, the rescan in the next
        // case and the cleanup all run unrestricted.
        c.restrict();
        EXPECT_FALSE (s.writePresetFile (block, "Warm Bus", root)) << c.what;
        c.release();

        EXPECT_EQ (differences (before, roots.snapshot()), "") << c.what;
        EXPECT_EQ (s.current.displayName, "Other") << c.what;
        EXPECT_EQ (s.current.fullPath, roots.userRoot().getChildFile ("Other.brumpreset").getFullPathName()) << c.what;
        // In the folder case the user root holds only Other; otherwise the old Warm Bus file is
        // still listed beside it.
        ASSERT_EQ (s.categories[root].presets.size(), folderInTheWay ? 1 : 2) << c.what;
        if (! folderInTheWay)
        {
            // The old Warm Bus preset still reads back with its original seed-1 payload, without
            // its header.
            EXPECT_EQ (*s.readPresetData (root, 1), payload (60, 1)) << c.what;
        }
    }
}

/*
 * Checks the preset store against file trees written into temporary factory and user roots. It
 * covers which folders become categories and in what order, how file names become display names,
 * and how a current preset is chosen by name, hash or row and what becomes of it on a rescan. It
 * also covers which bytes count as a preset, and that damaged, endless or unreadable files are
 * left out without any user file changing. The fixture writes files, then scannedStore builds and
 * scans a fresh store, which each test inspects through its categories, its current record and its
 * read and write calls. Names are joined with '|' so that one comparison checks a whole list and
 * its order.
 */
#include "processor/PresetStore.h"
#include "processor/PresetTestFolders.h"

#include <sys/stat.h>
#include <unistd.h>

using namespace presettest;

namespace
{
    class PresetStoreTest : public ::testing::Test
    {
    protected:
        // Writes bytes under the factory root, where the first folder of relativePath becomes the
        // category; the default 60-byte payload is the raw form that AcceptanceRule shows is
        // listed.
        juce::File factoryPreset (const juce::String& relativePath, const juce::MemoryBlock& bytes = payload (60))
        {
            return writeFile (roots.factoryRoot().getChildFile (relativePath), bytes);
        }

        // The same for the user root, whose own files form the last category and whose sub-folders
        // form categories of their own.
        juce::File userPreset (const juce::String& relativePath, const juce::MemoryBlock& bytes = payload (60))
        {
            return writeFile (roots.userRoot().getChildFile (relativePath), bytes);
        }

        // Replaces any earlier store with a fresh one and scans it, so each call sees the tree as
        // it is now; a reference from an earlier call refers to a destroyed store after this one.
        PresetStore& scannedStore()
        {
            store = std::make_unique<PresetStore>();
            store->rescan();
            return *store;
        }

        // An empty string when there are no categories.
        static juce::String categoryNames (const PresetStore& s)
        {
            juce::StringArray names;

            for (const auto& c : s.categories)
                names.add (c.displayName);

            return names.joinIntoString ("|");
        }

        // categoryIndex is not checked, so it must be in range.
        static juce::String presetNames (const PresetStore& s, int categoryIndex)
        {
            juce::StringArray names;

            for (const auto& p : s.categories[categoryIndex].presets)
                names.add (p.displayName);

            return names.joinIntoString ("|");
        }

        TempProductRoots roots;
        // Null until scannedStore is first called.
        std::unique_ptr<PresetStore> store;
    };

    // A user-owned folder or file made unreadable for the length of a test.
    struct ScopedNoPermissions
    {
        // Clears every permission bit of the path; the destructor sets 0755, not the earlier mode.
        explicit ScopedNoPermissions (const juce::File& f) : path (f.getFullPathName()) { ::chmod (path.toRawUTF8(), 0); }
        ~ScopedNoPermissions() { ::chmod (path.toRawUTF8(), 0755); }

        juce::String path;
    };

    // Reads by root ignore permission bits, so the tests that rely on chmod skip or branch on
    // this.
    bool runningAsRoot() { return geteuid() == 0; }
}

// A factory folder's category shows the folder name past its first underscore, and a name with no
// underscore shows as "Unknown name"; a file straight in the factory root is not listed. User
// sub-folders follow as kind 1, then the user root itself, whose preset names keep their prefix.
TEST_F (PresetStoreTest, CategoriesComeInScanOrderWithNamesFromTheirFolders)
{
    factoryPreset ("02_Bass/01_Deep.brumpreset");
    factoryPreset ("01_Master/01_Default.brumpreset");
    factoryPreset (".03_Hidden/01_Ghost.brumpreset");
    factoryPreset ("Drums/x_Kick.brumpreset");
    factoryPreset ("01_Loose.brumpreset");   // directly in the factory root: no category
    userPreset ("05_Mine/My.Mix_2.brumpreset");
    userPreset ("My.Mix_2.brumpreset");

    auto& s = scannedStore();

    struct Expected { const char* name; juce::uint8 kind; juce::String folder; const char* presets; };
    // The expected order follows the folder names' bytes: '.' sorts before digits and digits
    // before letters, so the hidden folder comes first. "My.Mix_2" shows as "2" in a sub-folder
    // but as "MyMix_2" in the root.
    const Expected expected[] = {
        { "Hidden",       0, ".03_Hidden",           "Ghost" },
        { "Master",       0, "01_Master",            "Default" },
        { "Bass",         0, "02_Bass",              "Deep" },
        { "Unknown name", 0, "Drums",                "Kick" },
        { "Mine",         1, "User Presets/05_Mine", "2" },
        { "User Presets", 1, "User Presets",         "MyMix_2" },
    };

    ASSERT_EQ (s.categories.size(), (int) std::size (expected)) << categoryNames (s);

    for (int i = 0; i < s.categories.size(); ++i)
    {
        const auto& c = s.categories[i];
        EXPECT_EQ (c.displayName, expected[i].name) << i;
        EXPECT_EQ (c.kind, expected[i].kind) << i;
        EXPECT_EQ (c.folder, expected[i].folder) << i;
        EXPECT_EQ (c.index, i);
        EXPECT_EQ (presetNames (s, i), expected[i].presets) << i;

        // Every record points back to its row and category, carries its category's kind and names
        // a file that exists.
        for (int p = 0; p < c.presets.size(); ++p)
        {
            const auto& record = c.presets[p];
            EXPECT_TRUE (record.valid);
            EXPECT_EQ (record.presetIndex, p);
            EXPECT_EQ (record.categoryIndex, i);
            EXPECT_EQ (record.kind, c.kind);
            EXPECT_TRUE (juce::File (record.fullPath).existsAsFile()) << record.fullPath;
        }
    }

    // The processor's initial selection.
    EXPECT_TRUE (s.selectPresetByName ("Master", "Default"));
    EXPECT_TRUE (s.current.valid);
    // Index 1, because the hidden folder's category comes before Master.
    EXPECT_EQ (s.current.categoryIndex, 1);
    EXPECT_EQ (s.current.fullPath, roots.factoryRoot().getChildFile ("01_Master/01_Default.brumpreset").getFullPathName());
}

TEST_F (PresetStoreTest, UserRootIsAlwaysTheLastCategory)
{
    struct Case { const char* what; std::function<void()> layOut; const char* categories; };
    // The cases share one fixture and the roots are not cleared between them, so each adds to the
    // one before: the third case still has Master, and an empty user sub-folder is listed anyway.
    const Case cases[] = {
        { "nothing installed",         [] {},                                                  "User Presets" },
        { "factory only, no user root", [this] { factoryPreset ("01_Master/01_Default.brumpreset"); }, "Master|User Presets" },
        { "empty user sub-folder",     [this] { roots.userRoot().getChildFile ("01_Empty").createDirectory(); },
                                                                                               "Master|Empty|User Presets" },
    };

    for (const auto& c : cases)
    {
        c.layOut();
        auto& s = scannedStore();
        EXPECT_EQ (categoryNames (s), c.categories) << c.what;
        EXPECT_TRUE (s.categories.getLast().presets.isEmpty()) << c.what;
        EXPECT_EQ (s.categories.getLast().folder, "User Presets") << c.what;
    }
}

TEST (PresetStoreNames, DisplayNamesFromFileNames)
{
    struct Case { const char* name; bool keepPrefix; const char* shown; };
    // The extension and every dot are dropped; without keepPrefix everything up to and including
    // the first underscore goes too ("a__b" gives "_b", "_" gives ""), while a name with no
    // underscore, or an empty one, becomes "Unknown name".
    const Case cases[] = {
        { "My.Mix_2.brumpreset",   true,  "MyMix_2" },
        { "My.Mix_2.brumpreset",   false, "2" },
        { "01_Default.brumpreset", false, "Default" },
        { "A.B.brumpreset",        true,  "AB" },
        { "a__b",                  false, "_b" },
        { "_",                     false, "" },
        { "Drums",                 false, "Unknown name" },
        { "",                      false, "Unknown name" },
        { "** Imported **",        true,  "** Imported **" },
        { "01_Grüße.Ω.brumpreset", false, "GrüßeΩ" },
    };

    // Both sides go through fromUTF8 so that the non-ASCII cases are read as UTF-8.
    for (const auto& c : cases)
        EXPECT_EQ (PresetStore::displayNameFromFileName (juce::String::fromUTF8 (c.name), c.keepPrefix),
                   juce::String::fromUTF8 (c.shown)) << c.name << " keepPrefix " << c.keepPrefix;
}

TEST_F (PresetStoreTest, EqualNamesFirstByNameLastOnRescanOfTheCategory)
{
    // Both folders show as "Keys"; only the second holds presets named "Lead", and it holds two.
    factoryPreset ("01_Keys/01_Pad.brumpreset");
    factoryPreset ("02_Keys/01_Lead.brumpreset");
    factoryPreset ("02_Keys/02_Lead.brumpreset");
    auto& s = scannedStore();

    // The first "Keys" has no Lead: the search goes on into the second one and takes its first.
    ASSERT_TRUE (s.selectPresetByName ("Keys", "Lead"));
    EXPECT_EQ (s.current.categoryIndex, 1);
    EXPECT_EQ (s.current.presetIndex, 0);
    EXPECT_TRUE (s.current.ambiguous) << "two presets fit the name";

    // A rescan of that category finds the name again and now takes the last match, row 1, the
    // 02_Lead file.
    ASSERT_TRUE (s.scanCategory (1));
    EXPECT_TRUE (s.current.valid);
    EXPECT_EQ (s.current.presetIndex, 1);
    EXPECT_TRUE (s.current.fullPath.endsWith ("02_Lead.brumpreset"));
    EXPECT_TRUE (s.current.ambiguous) << "found again by name, still a guess";

    ASSERT_TRUE (s.selectPresetByName ("Keys", "Pad"));
    EXPECT_FALSE (s.current.ambiguous);
    // Selection by juce::String::hashCode of the two names takes row 0, as the name search does,
    // and is marked ambiguous.
    ASSERT_TRUE (s.selectPresetByHashes (juce::String ("Keys").hashCode(), juce::String ("Lead").hashCode()));
    EXPECT_EQ (s.current.presetIndex, 0);
    EXPECT_TRUE (s.current.ambiguous);
    ASSERT_TRUE (s.selectPreset (1, 1));
    EXPECT_FALSE (s.current.ambiguous) << "a row is no guess";

    // A failed search leaves the record invalid and showing the asked-for name, but keeps the
    // earlier file path.
    const auto before = s.current;
    EXPECT_FALSE (s.selectPresetByName ("Keys", "Nope"));
    EXPECT_FALSE (s.current.valid);
    EXPECT_EQ (s.current.displayName, "Nope");
    EXPECT_EQ (s.current.fullPath, before.fullPath);
}

// User presets are what Save writes into: after a rescan of their category the current preset
// is still its own file, even where another file shows the same name (dots are dropped).
TEST_F (PresetStoreTest, ARescanOfAUserCategoryKeepsTheCurrentPresetsOwnFile)
{
    // "Vox 1.5" and "Vox 15" both list as "Vox 15", and the list puts the 1.5 file first, at row
    // 1.
    const auto first = userPreset ("Vox 1.5.brumpreset", headered (payload (60, 1)));
    userPreset ("Vox 15.brumpreset", headered (payload (60, 2)));
    const auto other = userPreset ("A Take.brumpreset", headered (payload (60, 3)));
    auto& s = scannedStore();
    const int root = s.categories.size() - 1;
    ASSERT_EQ (presetNames (s, root), "A Take|Vox 15|Vox 15");

    ASSERT_TRUE (s.selectPreset (root, 1));
    ASSERT_EQ (s.current.fullPath, first.getFullPathName());

    // Another preset goes, so the rows move up.
    ASSERT_TRUE (other.deleteFile());
    // With "A Take" gone the file moves to row 0; the store follows the path, not the row or the
    // name.
    ASSERT_TRUE (s.scanCategory (root));
    EXPECT_TRUE (s.current.valid);
    EXPECT_EQ (s.current.fullPath, first.getFullPathName());
    EXPECT_EQ (s.current.presetIndex, 0);

    // Gone (another instance deleted it): the other file of that name does not take its place.
    ASSERT_TRUE (first.deleteFile());
    // The record keeps the deleted path rather than moving to the other file with the same listed
    // name.
    ASSERT_TRUE (s.scanCategory (root));
    EXPECT_EQ (s.current.fullPath, first.getFullPathName());
}

// Which files a save under a typed name would replace or stand beside under one listed name
// (the list drops dots), so that one listed name never comes to stand for two files.
TEST_F (PresetStoreTest, PresetFilesNamedAreTheFilesASaveWouldMeet)
{
    userPreset ("Drum.Bus.brumpreset", headered (payload (60, 1)));
    userPreset ("Vox 15.brumpreset", headered (payload (60, 2)));
    // Seven bytes, neither raw 60 nor headered, so the file is in the folder but not in the list.
    userPreset ("Bro.ken.brumpreset", payload (7));     // not a preset
    // This file sits in a category of its own, so no lookup in the root category returns it.
    userPreset ("Sub_Folder/Drum.Bus.brumpreset", headered (payload (60, 3)));
    auto& s = scannedStore();
    const int root = s.categories.size() - 1;
    ASSERT_EQ (presetNames (s, root), "DrumBus|Vox 15");

    // Saved by another instance since the scan.
    userPreset ("Late.Take.brumpreset", headered (payload (60, 4)));

    struct Case { const char* typed; const char* files; };
    const Case cases[] = {
        { "Drum.Bus", "Drum.Bus" },    // the file of exactly that name
        { "DrumBus",  "Drum.Bus" },    // listed under the name it would get
        { "Dru.mBus", "Drum.Bus" },
        { "Vox 1.5",  "Vox 15" },
        { "LateTake", "Late.Take" },   // not listed yet, but in the folder
        { "Bro.ken",  "Bro.ken" },     // its own name, preset or not
        { "Broken",   "" },            // no preset stands beside it
        { "drumbus",  "" },            // listed names are compared case-sensitively
        { "New Take", "" },
        { "a/b",      "" },            // a name the writer refuses
    };

    // File names keep their dots, which shows which file came back.
    const auto namesOf = [] (const juce::Array<juce::File>& files)
    {
        juce::StringArray names;
        for (const auto& f : files)
            names.add (f.getFileNameWithoutExtension());
        return names.joinIntoString ("|");
    };

    // Late.Take, written after the scan, is found, so the lookup reads the folder and not only the
    // scanned list.
    for (const auto& c : cases)
        EXPECT_EQ (namesOf (s.presetFilesNamed (root, c.typed)), c.files) << c.typed;

    EXPECT_EQ (s.listedNameFor (root, "Drum.Bus"), "DrumBus");

    // Two files listed under one name (written before, or by hand): both, in list order.
    userPreset ("Dr.umBus.brumpreset", headered (payload (60, 5)));
    ASSERT_TRUE (s.scanCategory (root));
    // "Dr.umBus" comes first, as in the list.
    EXPECT_EQ (namesOf (s.presetFilesNamed (root, "DrumBus")), "Dr.umBus|Drum.Bus");
}

TEST_F (PresetStoreTest, SelectPresetByPositionStaysInRange)
{
    factoryPreset ("01_Master/01_Default.brumpreset");
    auto& s = scannedStore();
    // The categories here are Master at index 0, with one preset, and the empty user root at index
    // 1.
    ASSERT_TRUE (s.selectPresetByName ("Master", "Default"));
    s.setImportedName ("** Imported **");

    struct Case { int category, preset; bool selected; };
    // Refused: a row past the end, negative indices, a category past the end and the empty user
    // root. The one valid pick comes last, so every refusal is checked against the imported state.
    const Case cases[] = { { 0, 1, false }, { -1, 0, false }, { 0, -1, false }, { 2, 0, false }, { 1, 0, false }, { 0, 0, true } };

    for (const auto& c : cases)
    {
        EXPECT_EQ (s.selectPreset (c.category, c.preset), c.selected) << c.category << "/" << c.preset;
        EXPECT_EQ (s.current.valid, c.selected) << "a refused selection changes nothing";
        EXPECT_EQ (s.current.displayName, c.selected ? "Default" : "** Imported **");
    }
}

TEST_F (PresetStoreTest, HasNextPreset)
{
    factoryPreset ("01_Master/01_Default.brumpreset");
    factoryPreset ("01_Master/02_Loud.brumpreset");

    struct Case { const char* what; bool rootPreset; int category, preset; bool expected; };
    // Master holds rows 0 and 1, then the user root follows. The next preset may lie in a later
    // category, so a preset in the root gives Master's last row a next.
    const Case cases[] = {
        { "no current preset",                        false, -1, -1, false },
        { "first of the second-last category",        false, 0, 0, true },
        { "last of second-last, empty root",          false, 0, 1, false },
        { "last of second-last, one preset in root",  true,  0, 1, true },
        { "last of the root",                         true,  1, 0, false },
    };

    for (const auto& c : cases)
    {
        // Cleared in each case so that only rootPreset decides whether the root holds a preset;
        // the factory presets stay.
        roots.userRoot().deleteRecursively();

        if (c.rootPreset)
            userPreset ("Mine.brumpreset");

        auto& s = scannedStore();

        if (c.category >= 0)
        {
            ASSERT_TRUE (s.selectPreset (c.category, c.preset)) << c.what;
        }

        EXPECT_EQ (s.hasNextPreset(), c.expected) << c.what;
    }
}

TEST_F (PresetStoreTest, RescanLeavesMissingPreset)
{
    factoryPreset ("01_Master/01_Default.brumpreset");
    auto& s = scannedStore();
    ASSERT_TRUE (s.selectPresetByName ("Master", "Default"));
    const auto selected = s.current;

    // Even with its file still in place, a full rescan marks the record invalid as "missing
    // preset" but keeps its path and category.
    s.rescan();
    EXPECT_FALSE (s.current.valid);
    EXPECT_EQ (s.current.displayName, "missing preset");
    EXPECT_EQ (s.current.fullPath, selected.fullPath);
    EXPECT_EQ (s.current.categoryIndex, selected.categoryIndex);

    // A file name used as the imported name loses its extension and dots but keeps its prefix.
    s.setImportedName ("01_My.Mix.brumpreset");
    EXPECT_FALSE (s.current.valid);
    EXPECT_EQ (s.current.displayName, "01_MyMix");
}

TEST_F (PresetStoreTest, AcceptanceRule)
{
    const auto raw60 = payload (60);

    juce::MemoryBlock padded = headered (raw60, 76);
    padded.append ("x", 1);
    juce::MemoryBlock truncated = headered (raw60, 76);
    truncated.setSize (70);
    juce::MemoryBlock magicRaw60 = raw60;
    magicRaw60.copyFrom ("tnaV", 0, 4);

    struct Case { const char* name; juce::MemoryBlock bytes; bool accepted; juce::MemoryBlock payload; };
    // Raw data passes only at exactly 60 bytes, and not when it starts with the header's first
    // four bytes. Headered data passes with another tag and format value and with a 32-byte
    // payload. It fails at 77 or 70 bytes against a size field of 76, and with an empty payload.
    // Files of up to three bytes fail.
    const Case cases[] = {
        { "raw60",              raw60,                                              true,  raw60 },
        { "raw59",              payload (59),                                       false, {} },
        { "raw61",              payload (61),                                       false, {} },
        { "headered76",         headered (raw60),                                   true,  raw60 },
        { "headered48",         headered (payload (32)),                            true,  payload (32) },
        { "otherTagAndFormat",  headered (raw60, 76, "zzzz", 0xdeadbeef),           true,  raw60 },
        { "sizeFieldTooSmall",  padded,                                             false, {} },
        { "sizeFieldTooLarge",  truncated,                                          false, {} },
        { "magicRawSixty",      magicRaw60,                                         false, {} },
        { "headerOnly",         headered ({}, 16),                                  false, {} },
        { "empty",              {},                                                 false, {} },
        { "oneByte",            juce::MemoryBlock ("t", 1),                         false, {} },
        { "twoBytes",           juce::MemoryBlock ("tn", 2),                        false, {} },
        { "threeBytes",         juce::MemoryBlock ("tna", 3),                       false, {} },
    };

    // The "x_" prefix is dropped, so each listed name is the case's name.
    for (const auto& c : cases)
        factoryPreset (juce::String ("01_Table/x_") + c.name + ".brumpreset", c.bytes);

    auto& s = scannedStore();
    ASSERT_EQ (s.categories[0].displayName, "Table");

    for (const auto& c : cases)
    {
        const auto path = roots.factoryRoot().getChildFile (juce::String ("01_Table/x_") + c.name + ".brumpreset");
        EXPECT_EQ (s.isValidPresetFile (path.getFullPathName()), c.accepted) << c.name;

        // The same rule on bytes in memory: the payload after any header when accepted, else
        // nullptr.
        const auto validated = s.validatePresetData (c.bytes.getData(), (int) c.bytes.getSize());
        ASSERT_EQ (validated != nullptr, c.accepted) << c.name;

        if (validated != nullptr)
        {
            EXPECT_EQ (*validated, c.payload) << c.name;
        }

        int listedAt = -1;

        for (const auto& record : s.categories[0].presets)
            if (record.displayName == c.name)
                listedAt = record.presetIndex;

        ASSERT_EQ (listedAt >= 0, c.accepted) << c.name;

        if (listedAt >= 0)
        {
            // readPresetData yields the payload, and readPresetFileData yields the whole file as
            // written.
            const auto read = s.readPresetData (0, listedAt);
            ASSERT_NE (read, nullptr) << c.name;
            EXPECT_EQ (*read, c.payload) << c.name;
            EXPECT_EQ (*s.readPresetFileData (0, listedAt), c.bytes) << c.name;
        }
    }

    // A catalogue entry whose file went after the scan, and indices outside the catalogue.
    ASSERT_TRUE (juce::File (s.categories[0].presets[0].fullPath).deleteFile());
    EXPECT_EQ (s.readPresetData (0, 0), nullptr);
    EXPECT_EQ (s.readPresetFileData (0, 0), nullptr);
    EXPECT_EQ (s.readPresetData (0, s.categories[0].presets.size()), nullptr);
    EXPECT_EQ (s.readPresetData (-1, 0), nullptr);
    EXPECT_EQ (s.validatePresetData (nullptr, 60), nullptr);
    EXPECT_EQ (s.validatePresetData (raw60.getData(), -1), nullptr);

    // The header step: 60 bytes become the 76-byte image of the documented layout.
    auto image = raw60;
    // The 16-byte header goes in front, and the 60 payload bytes follow unchanged.
    s.prependFileHeader (image);
    const juce::uint8 expectedHeader[16] = { 't', 'n', 'a', 'V', 'm', 'u', 'r', 'B', 0, 0, 0, 1, 0x4C, 0, 0, 0 };
    ASSERT_EQ (image.getSize(), 76u);
    EXPECT_EQ (juce::MemoryBlock (image.getData(), 16), juce::MemoryBlock (expectedHeader, 16));
    EXPECT_EQ (juce::MemoryBlock (image.begin() + 16, 60), raw60);
}

TEST_F (PresetStoreTest, BadFilesAreLeftOutAndNoUserFileIsLost)
{
    // Truncated and padded headered files, a 1 MiB raw file and an empty file, none of them
    // listed, beside a raw and a headered preset with non-ASCII names.
    userPreset ("truncated.brumpreset", [] { auto b = headered (payload (60)); b.setSize (40); return b; }());
    userPreset ("padded.brumpreset", [] { auto b = headered (payload (60)); b.append ("zz", 2); return b; }());
    userPreset ("huge.brumpreset", payload (1 << 20));
    userPreset ("empty.brumpreset", {});
    roots.userRoot().getChildFile ("folder.brumpreset").createDirectory();
    userPreset (juce::String::fromUTF8 ("Grüße_Ωmega.brumpreset"));
    userPreset (juce::String::fromUTF8 ("01_Ünïcödé/01_Ψ.brumpreset"), headered (payload (60, 2)));
    // Taken before the scan, so the final comparison covers the scan, the reads and the save.
    const auto before = roots.snapshot();

    auto& s = scannedStore();
    // A folder named like a preset is a (nameless) sub-category, never a preset.
    ASSERT_EQ (categoryNames (s), juce::String::fromUTF8 ("Ünïcödé|Unknown name|User Presets"));
    EXPECT_EQ (presetNames (s, 0), juce::String::fromUTF8 ("Ψ"));
    EXPECT_EQ (presetNames (s, 1), "");
    EXPECT_EQ (presetNames (s, 2), juce::String::fromUTF8 ("Grüße_Ωmega"));

    ASSERT_TRUE (s.selectPresetByName (juce::String::fromUTF8 ("Ünïcödé"), juce::String::fromUTF8 ("Ψ")));
    ASSERT_NE (s.readPresetData (0, 0), nullptr);
    EXPECT_EQ (*s.readPresetData (0, 0), payload (60, 2));
    EXPECT_EQ (s.validatePresetData (bytesOf (roots.userRoot().getChildFile ("huge.brumpreset")).getData(), 1 << 20), nullptr);

    // Saving a non-ASCII name next to the bad files.
    auto block = payload (60, 3);
    // Category 2 is the user root; the saved file becomes the current preset and can be read at
    // its new row.
    s.writePresetFile (block, juce::String::fromUTF8 ("Café Ünï"), 2);
    EXPECT_EQ (s.current.displayName, juce::String::fromUTF8 ("Café Ünï"));
    ASSERT_TRUE (s.current.valid);
    EXPECT_EQ (*s.readPresetData (2, s.current.presetIndex), payload (60, 3));

    auto after = roots.snapshot();
    // The new file is the only change allowed: no bad file was removed or rewritten.
    after.erase (roots.userRoot().getChildFile (juce::String::fromUTF8 ("Café Ünï.brumpreset")).getFullPathName());
    EXPECT_EQ (differences (before, after), "");
}

TEST_F (PresetStoreTest, EndlessPresetFileIsLeftOutWithoutReadingItWhole)
{
    // A preset that never ends (a link to a device) would exhaust memory if read whole.
    userPreset ("Open.brumpreset");
    // A symbolic link to /dev/zero, which yields zeros without end. Category 0 is the user root,
    // since nothing else exists.
    ASSERT_TRUE (juce::File ("/dev/zero").createSymbolicLink (roots.userRoot().getChildFile ("Endless.brumpreset"), false));

    auto& s = scannedStore();
    EXPECT_EQ (presetNames (s, 0), "Open");
}

TEST_F (PresetStoreTest, UnreadablePresetFileIsLeftOut)
{
    if (runningAsRoot())
        GTEST_SKIP() << "running as root: file permissions do not stop reads";

    const auto locked = userPreset ("Locked.brumpreset");
    userPreset ("Open.brumpreset");
    // Declared after the file and inside the test body, so the permissions come back before the
    // fixture's roots are removed.
    const ScopedNoPermissions noAccess (locked);

    auto& s = scannedStore();
    EXPECT_EQ (presetNames (s, 0), "Open");
    EXPECT_FALSE (s.isValidPresetFile (locked.getFullPathName()));
    // Refused both by the validity check and by the folder loader, and left in place.
    EXPECT_EQ (s.folders.loadFile (locked.getFullPathName()), nullptr);
    EXPECT_TRUE (locked.existsAsFile());
}

TEST_F (PresetStoreTest, FoldersWithoutPermissionDoNotDisturbTheRest)
{
    factoryPreset ("01_Master/01_Default.brumpreset");
    factoryPreset ("02_Locked/01_Hidden.brumpreset");
    userPreset ("03_Locked/Mine.brumpreset");
    userPreset ("Root.brumpreset");
    const auto before = roots.snapshot();

    {
        // The locks are scoped to this block so that permissions come back before the final
        // snapshot reads the tree.
        const ScopedNoPermissions factoryLock (roots.factoryRoot().getChildFile ("02_Locked"));
        const ScopedNoPermissions userLock (roots.userRoot().getChildFile ("03_Locked"));

        auto& s = scannedStore();
        // Locked folders still appear as categories, named from their folder names.
        ASSERT_EQ (categoryNames (s), "Master|Locked|Locked|User Presets");
        EXPECT_EQ (presetNames (s, 0), "Default");
        EXPECT_EQ (presetNames (s, 3), "Root");

        // Without root rights the locked folders list nothing; with them they read normally.
        if (! runningAsRoot())
        {
            EXPECT_EQ (presetNames (s, 1), "");
            EXPECT_EQ (presetNames (s, 2), "");

            auto block = payload (60);
            // Category 2 is the user's 03_Locked; the save must not create a file there.
            s.writePresetFile (block, "New", 2);
            EXPECT_FALSE (roots.userRoot().getChildFile ("03_Locked/New.brumpreset").exists());
        }

        EXPECT_TRUE (s.selectPresetByName ("Master", "Default"));
        ASSERT_NE (s.readPresetData (0, 0), nullptr);
    }

    auto after = roots.snapshot();
    // The new file is left out of the comparison; every other file must be as it was.
    after.erase (roots.userRoot().getChildFile ("03_Locked/New.brumpreset").getFullPathName());
    EXPECT_EQ (differences (before, after), "");
}

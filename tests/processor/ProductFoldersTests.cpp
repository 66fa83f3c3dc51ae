/*
 * Tests, against temporary folder roots, how ProductFolders places a product's user and
 * machine-wide folders, resolves relative or full paths against them, loads whole files and lists
 * child files, and how VTGlobalSettings stores its settings file. Each test first builds a
 * TempProductRoots, so every folder the code under test computes lands inside that temporary tree.
 * The settings test also checks that separate VTGlobalSettings objects read and write one and the
 * same file, whether they live at the same time or one after another.
 */
#include "processor/PresetTestFolders.h"
#include "processor/VTGlobalSettings.h"

using namespace presettest;

TEST (ProductFolders, CreatesTheUserLevelsAndNeverTheMachineWideOnes)
{
    TempProductRoots roots;
    // The maker level under the machine-wide base; the test creates it by hand further down to
    // switch ProductFolders into appending the product level.
    const auto commonMaker = roots.commonBase().getChildFile ("Application Support/Vantrelle");

    {
        // Scoped so this first instance is gone before the maker folder is created and a second
        // instance is built against the changed tree.
        ProductFolders folders ("Brumbolator", "group.vantrelle.brumbolator");
        EXPECT_EQ (folders.userFolder, roots.userProduct());
        EXPECT_TRUE (roots.userProduct().isDirectory());
        EXPECT_EQ (folders.appGroupId, "group.vantrelle.brumbolator");

        // Without the machine-wide maker level the product level is not appended.
        EXPECT_EQ (folders.commonFolder, commonMaker);
        // Building ProductFolders creates the user product folder but must not create anything
        // under the machine-wide base, not even the base itself.
        EXPECT_FALSE (roots.commonBase().exists());
    }

    // With the maker level present, a fresh ProductFolders appends the product level to the common
    // folder, yet still leaves that product folder uncreated.
    commonMaker.createDirectory();
    ProductFolders folders ("Brumbolator");
    EXPECT_EQ (folders.commonFolder, roots.commonProduct());
    EXPECT_FALSE (roots.commonProduct().exists());
    // The single-argument constructor leaves the app group id empty.
    EXPECT_TRUE (folders.appGroupId.isEmpty());
}

TEST (ProductFolders, ResolvesRelativeAndFullPaths)
{
    TempProductRoots roots;
    ProductFolders folders ("Brumbolator");
    // A file outside both product folders, so a full path can be seen to resolve as given rather
    // than under the user folder.
    const auto outside = writeFile (roots.root.getChildFile ("elsewhere/x.bin"), payload (3));
    writeFile (roots.userProduct().getChildFile ("Sub/file.bin"), payload (3));
    writeFile (roots.commonBase().getChildFile ("Application Support/Vantrelle/common.bin"), payload (3));

    // Each case gives the folder to resolve against, the path, the file that must come out and
    // whether the call must report it exists. The out file is checked even when the file is
    // missing, so location and existence are tested separately; an empty path resolves to the
    // folder itself.
    struct Case { bool common; juce::String path; juce::File expected; bool exists; };
    const Case cases[] = {
        { false, "",                                  roots.userProduct(),                                true },
        { false, "Sub",                               roots.userProduct().getChildFile ("Sub"),          true },
        { false, "Sub/file.bin",                      roots.userProduct().getChildFile ("Sub/file.bin"), true },
        { false, "missing.bin",                       roots.userProduct().getChildFile ("missing.bin"),  false },
        { false, outside.getFullPathName(),           outside,                                            true },
        { false, outside.getFullPathName() + "2",     outside.getSiblingFile ("x.bin2"),                  false },
        { true,  "common.bin",                        folders.commonFolder.getChildFile ("common.bin"),  true },
        { true,  "Factory Presets",                   folders.commonFolder.getChildFile ("Factory Presets"), false },
    };

    for (const auto& c : cases)
    {
        juce::File out;
        // The resolve methods report existence through their return value and the resolved
        // location through the out parameter.
        const bool found = c.common ? folders.resolveCommonFile (c.path, out) : folders.resolveUserFile (c.path, out);
        EXPECT_EQ (found, c.exists) << c.path;
        EXPECT_EQ (out, c.expected) << c.path;
    }
}

TEST (ProductFolders, LoadFileReadsWholeFilesOnly)
{
    TempProductRoots roots;
    ProductFolders folders ("Brumbolator");
    // 76 bytes, so the size check can tell a whole read from a partial or empty one.
    const auto bytes = payload (76);
    const auto file = writeFile (roots.userProduct().getChildFile ("a.brumpreset"), bytes);
    writeFile (roots.userProduct().getChildFile ("empty.brumpreset"), {});

    // Each case gives the path, whether loadFile must return a block and the block's size. An
    // empty file loads as a zero-size block, while a missing path or a directory gives nullptr.
    struct Case { juce::String path; bool loads; size_t size; };
    const Case cases[] = {
        { file.getFullPathName(), true,  76 },
        { "a.brumpreset",         true,  76 },
        { "empty.brumpreset",     true,  0 },
        { "missing.brumpreset",   false, 0 },
        { "",                     false, 0 },   // the user folder itself
       #if JUCE_LINUX
        { "/proc/self/status",    false, 0 },   // reports size 0 but reads more: not read whole
       #endif
    };

    for (const auto& c : cases)
    {
        const auto block = folders.loadFile (c.path);
        // ASSERT rather than EXPECT, so a wrong null result stops the test before the block is
        // dereferenced below.
        ASSERT_EQ (block != nullptr, c.loads) << c.path;

        if (block != nullptr)
        {
            EXPECT_EQ (block->getSize(), c.size) << c.path;
        }
    }

    // Compares contents, not just size, for a relative path.
    EXPECT_EQ (*folders.loadFile ("a.brumpreset"), bytes);
}

TEST (ProductFolders, FindChildFilesListsHiddenEntriesSortedIgnoringCase)
{
    TempProductRoots roots;
    const auto folder = roots.root.getChildFile ("list");

    // Mixed-case names, a hidden file and a name with another extension; the expected listing
    // shows the pattern matches the extension ignoring case and hidden entries are kept.
    for (auto name : { "B.brumpreset", "a.brumpreset", ".hidden.brumpreset", "c.BRUMPRESET", "notes.txt" })
        writeFile (folder.getChildFile (name), payload (1));

    // A directory whose name matches the file pattern and a hidden directory: the second argument
    // selects directories (1) or files (2), as the two expected listings show.
    folder.getChildFile ("Sub.brumpreset").createDirectory();
    folder.getChildFile (".hiddenSub").createDirectory();

    // Joins the file names with "|", so each listing, order included, compares as a single string.
    auto names = [] (const juce::Array<juce::File>& files)
    {
        juce::StringArray result;

        for (const auto& f : files)
            result.add (f.getFileName());

        return result.joinIntoString ("|");
    };

    // Sorted ignoring case, with the leading dot first, then a, B and c; notes.txt and the
    // directory are left out.
    EXPECT_EQ (names (ProductFolders::findChildFiles (folder, 2, "*.brumpreset")),
               ".hidden.brumpreset|a.brumpreset|B.brumpreset|c.BRUMPRESET");
    EXPECT_EQ (names (ProductFolders::findChildFiles (folder, 1, "*")), ".hiddenSub|Sub.brumpreset");
    // A plain file or a missing path given as the folder yields an empty list.
    EXPECT_TRUE (ProductFolders::findChildFiles (folder.getChildFile ("notes.txt"), 2, "*").isEmpty());
    EXPECT_TRUE (ProductFolders::findChildFiles (folder.getChildFile ("missing"), 1, "*").isEmpty());
}

TEST (VTGlobalSettings, SettingsFileIsCompressedBinaryAndSharedByEveryInstance)
{
    TempProductRoots roots;
    // The settings file is named after the product and sits in the user product folder.
    const auto file = roots.userProduct().getChildFile ("Brumbolator.settings");

    {
        VTGlobalSettings first;
        ASSERT_NE (first.settingsFile, nullptr);
        EXPECT_EQ (first.settingsFile->getFile(), file);
        EXPECT_FALSE (file.exists()) << "written only when something is saved";

        first.settingsFile->setValue ("Zoom", "150");
        ASSERT_TRUE (first.settingsFile->save());

        // Not the framework's default XML form: the compressed binary one, tagged CPRP.
        const auto bytes = bytesOf (file);
        // At least 4 bytes are asserted first so the tag read below stays inside the block.
        ASSERT_GE (bytes.getSize(), 4u);
        EXPECT_EQ (juce::String::fromUTF8 (static_cast<const char*> (bytes.getData()), 4), "CPRP");

        // Built while the first instance still lives, it already sees the saved value.
        VTGlobalSettings second;
        EXPECT_EQ (second.settingsFile->getValue ("Zoom", "100"), "150");

        // A change not yet saved is written when the settings object goes.
        second.settingsFile->setValue ("Zoom", "75");
    }

    // Built after both instances went out of scope, so it reads what the destruction of the second
    // one wrote.
    VTGlobalSettings third;
    EXPECT_EQ (third.settingsFile->getValue ("Zoom", "100"), "75");
}

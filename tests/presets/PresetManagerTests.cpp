// The preset browser's view and controller on a real processor and preset store in temporary
// folders, driven through a real window (run under xvfb-run -a).

#include "presets/PresetManagerFixture.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

using namespace presettest;

namespace
{
    juce::String hashOf (const char* name) { return juce::String (juce::String (name).hashCode()); }

    bool near (float a, float b) { return std::abs (a - b) < 1.0e-6f; }

    juce::AlertWindow* shownAlert()
    {
        auto& desktop = juce::Desktop::getInstance();

        for (int i = 0; i < desktop.getNumComponents(); ++i)
            if (auto* alert = dynamic_cast<juce::AlertWindow*> (desktop.getComponent (i)))
                return alert;

        return nullptr;
    }

    void dismissAlerts()
    {
        while (auto* alert = shownAlert())
        {
            alert->exitModalState (0);
            pumpUntil ([alert] { return shownAlert() != alert; });
        }
    }

    // The names in a folder, sorted, "|" between them.
    juce::String fileNames (const juce::File& folder)
    {
        juce::StringArray names;
        for (const auto& f : folder.findChildFiles (juce::File::findFilesAndDirectories, false, "*"))
            names.add (f.getFileName());
        names.sort (false);
        return names.joinIntoString ("|");
    }

    // Replaces the field's text as a user would: select all, then type (or delete).
    void retype (widgettest::TestWindow& window, juce::Component& field, const juce::String& text)
    {
        type (window, field, juce::KeyPress ('a', juce::ModifierKeys::commandModifier, 0));
        if (text.isEmpty())
            type (window, field, juce::KeyPress (juce::KeyPress::backspaceKey));
        else
            type (window, field, text);
        pump();
    }

    // The row of a list that shows text; -1 when none does.
    int rowOf (const PMList& list, const juce::String& text)
    {
        for (int i = 0; i < list.getNumItems(); ++i)
            if (list.getItem (i)->text == text)
                return i;
        return -1;
    }

    // What the save-as panel offers for its current text.
    juce::String offered (const PMSaveAs& panel)
    {
        if (panel.overwriteButton.isVisible())
            return panel.saveButton.isVisible() ? "both" : "overwrite";

        return panel.saveButton.enabled ? "save" : "nothing";
    }
}

//==============================================================================
TEST_F (PresetManagerTest, ARowClickLoadsThePresetAndMarksIt)
{
    writeCatalogue();
    start();
    openBrowser();
    ASSERT_TRUE (browserOpen());
    EXPECT_EQ (rows (view().categoryList), "*Master|Bass|Empty|Long|Drums|User Presets");
    EXPECT_EQ (rows (view().presetList), "*Default|Warm");

    clickCategory (1);
    EXPECT_EQ (rows (view().presetList), "Low");
    EXPECT_TRUE (provider->calls.isEmpty()) << "a category click loads nothing";

    clickPreset (0);
    EXPECT_EQ (provider->calls.joinIntoString (","), "set 60,changed " + hashOf ("Bass") + " " + hashOf ("Low"));
    EXPECT_TRUE (near (provider->marker(), 0.20f));
    EXPECT_EQ (current(), "1/0 Low");
    EXPECT_EQ (rows (view().presetList), "*Low");
    EXPECT_EQ (view().revealButton.preset.displayName, "Low");

    // The marked row is not clicked again.
    provider->calls.clear();
    clickPreset (0);
    EXPECT_TRUE (provider->calls.isEmpty());

    // A preset whose file vanished since the scan loads nothing and moves nothing.
    clickCategory (0);
    roots.factoryRoot().getChildFile ("01_Master/02_Warm.brumpreset").deleteFile();
    clickPreset (1);
    EXPECT_TRUE (provider->calls.isEmpty());
    EXPECT_EQ (current(), "1/0 Low");
    EXPECT_EQ (view().revealButton.preset.displayName, "Low");
    EXPECT_TRUE (near (provider->marker(), 0.20f));
}

TEST_F (PresetManagerTest, APressThatScrollsTheListTwoPixelsIsNotAClick)
{
    writeCatalogue();
    start();
    openBrowser();
    clickCategory (3);
    ASSERT_EQ (view().presetList.getNumItems(), 14);

    struct Case { int row, scroll; bool loads; };
    const Case cases[] = { { 4, 1, true }, { 5, 2, false }, { 6, -1, true }, { 7, -2, false }, { 8, 0, true } };

    for (const auto& c : cases)
    {
        provider->calls.clear();
        view().presetScroller.setViewPosition (0, 20);
        auto& row = presetRow (c.row);

        window->press (row, 30.0f, 12.0f);
        view().presetScroller.setViewPosition (0, 20 + c.scroll);
        window->release (row, 30.0f, 12.0f);

        EXPECT_EQ (provider->calls.size() == 2, c.loads) << "scrolled by " << c.scroll;
        EXPECT_EQ (store().current.presetIndex == c.row, c.loads) << "scrolled by " << c.scroll;
    }
}

TEST_F (PresetManagerTest, ArrowsStepAcrossCategoriesAndAreDisabledWhereNothingLies)
{
    writeCatalogue();
    start();

    // The arrows sit under the open browser's plate: picks open the browser and close it again.
    auto& reveal = view().revealButton;
    const auto next = [&] { window->click (reveal.nextButton, 11.0f, 11.0f); };
    const auto previous = [&] { window->click (reveal.previousButton, 11.0f, 11.0f); };
    const auto pick = [this] (int category, int row)
    {
        return [=] { openBrowser(); clickCategory (category); clickPreset (row); window->click (*window, 40.0f, 40.0f); };
    };

    // Each step, then: the current preset, the category shown, the marker applied, and which of
    // previous / next / Save are enabled.
    struct Step { const char* what; std::function<void()> act; const char* current; int shown; float marker; const char* enabled; };
    const Step steps[] = {
        { "start",                    [] {},          "0/0 Default", 0, 0.10f, "next" },
        { "next inside a category",   next,           "0/1 Warm",    0, 0.12f, "previous next" },
        { "next into the next one",   next,           "1/0 Low",     1, 0.20f, "previous next" },
        { "next into an empty one",   next,           "1/0 Low",     1, 0.20f, "previous next" },
        { "previous back over",       previous,       "0/1 Warm",    0, 0.12f, "previous next" },
        { "previous inside",          previous,       "0/0 Default", 0, 0.10f, "next" },
        { "previous at the first",    previous,       "0/0 Default", 0, 0.10f, "next" },
        { "pick after the empty one", pick (3, 0),    "3/0 P00",     3, 0.30f, "previous next" },
        { "previous into empty one",  previous,       "3/0 P00",     3, 0.30f, "previous next" },
        { "pick the last of Long",    pick (3, 13),   "3/13 P13",    3, 0.43f, "previous next" },
        { "next into a user folder",  next,           "4/0 Warm",    4, 0.50f, "previous next save" },
        { "pick the last of all",     pick (5, 1),    "5/1 MyMix",   5, 0.62f, "previous save" },
        { "next at the last",         next,           "5/1 MyMix",   5, 0.62f, "previous save" },
        { "previous from the root",   previous,       "5/0 Mine",    5, 0.60f, "previous next save" },
    };

    for (const auto& step : steps)
    {
        provider->calls.clear();
        step.act();

        juce::StringArray enabled;
        if (reveal.previousButton.enabled) enabled.add ("previous");
        if (reveal.nextButton.enabled) enabled.add ("next");
        if (view().panel.saveButton.enabled) enabled.add ("save");

        EXPECT_EQ (current(), step.current) << step.what;
        EXPECT_EQ (view().shownCategory, step.shown) << step.what;
        EXPECT_TRUE (near (provider->marker(), step.marker)) << step.what << ": " << provider->marker();
        EXPECT_EQ (enabled.joinIntoString (" "), step.enabled) << step.what;
        EXPECT_EQ (reveal.preset.displayName, juce::String (step.current).fromFirstOccurrenceOf (" ", false, false)) << step.what;
        EXPECT_TRUE (view().categoryList.getItem (step.shown)->selected) << step.what;
    }

    // Stepping into the empty category loads the current preset again rather than nothing.
    pick (1, 0)();
    ASSERT_FALSE (browserOpen());
    provider->calls.clear();
    next();
    EXPECT_EQ (provider->calls.size(), 2);

    // With no current preset both arrows and Save are disabled.
    const auto payload = statePayload (0.5f);
    controller->presetChangeNotification (nullptr, juce::Base64::toBase64 (payload.getData(), payload.getSize()).toRawUTF8());
    EXPECT_FALSE (store().current.valid);
    EXPECT_FALSE (reveal.previousButton.enabled);
    EXPECT_FALSE (reveal.nextButton.enabled);
    EXPECT_FALSE (view().panel.saveButton.enabled);
}

// A preset file with the right header and length can still carry any float: the host must only
// ever be told normalised values, whichever way the preset arrives.
TEST_F (PresetManagerTest, ValuesFromAPresetReachTheHostInRange)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float wild[15] = { 5.0f, -3.0f, 1.5f, inf, -inf, std::nanf (""), 0.25f, -0.0f,
                             1.0f, 0.0f, 0.999f, 1.0000001f, -1.0e-30f, 0.5f, 3.4e38f };
    // Clamped to 0..1; NaN takes the parameter's default; values inside stay bit for bit.
    const float expected[15] = { 1.0f, 0.0f, 1.0f, 1.0f, 0.0f, 0.5f, 0.25f, -0.0f,
                                 1.0f, 0.0f, 0.999f, 1.0f, 0.0f, 0.5f, 1.0f };

    writeCatalogue();
    const auto wildFile = writeFile (roots.userRoot().getChildFile ("Wild.brumpreset"), headered (payloadOf (wild)));
    start();
    controller->chooseFile = [&] (const juce::String&, const juce::String&, int) -> std::optional<juce::File> { return wildFile; };

    HostValues host;
    processor->addListener (&host);

    struct Road { const char* what; std::function<void()> load; };
    const Road roads[] = {
        { "a browser row", [&] { openBrowser(); clickCategory (5); clickPreset (2); } },
        { "the next arrow", [&] { store().selectPreset (5, 1); controller->updatePresetDisplay();
                                  window->click (view().revealButton.nextButton, 11.0f, 11.0f); } },
        { "import", [&] { openBrowser(); window->click (view().panel.importButton, 30.0f, 12.0f); } },
        { "a Base64 notification", [&] { const auto b = bytesOf (wildFile);
                                          controller->presetChangeNotification (nullptr, juce::Base64::toBase64 (b.getData(), b.getSize()).toRawUTF8()); } },
    };

    for (const auto& road : roads)
    {
        provider->setMarker (0.05f);
        host.told.clear();
        road.load();
        ASSERT_EQ (host.told.size(), 15u) << road.what;

        for (const auto& [index, v] : host.told)
        {
            EXPECT_EQ (std::memcmp (&v, &expected[index], sizeof (float)), 0)
                << road.what << ": parameter " << index << " told " << v << ", not " << expected[index];
            EXPECT_EQ (processor->getParameters()[index]->getValue(), expected[index]) << road.what << ": parameter " << index;
        }

        if (browserOpen())
            window->click (*window, 40.0f, 40.0f);
    }

    processor->removeListener (&host);
}

//==============================================================================
TEST_F (PresetManagerTest, SaveAsOffersOnlyNamesTheWriterTakesAndSavesIntoTheUserRoot)
{
    writeCatalogue();
    start();
    openBrowser();
    clickCategory (1);
    clickPreset (0);
    provider->setMarker (0.77f);

    auto& panel = view().saveAsPanel;

    // The field's text is set through its value, which it hears back asynchronously; a user
    // cannot type before that.
    const auto openSaveAs = [&] { window->click (view().panel.saveAsButton, 30.0f, 12.0f); pump(); };
    openSaveAs();
    ASSERT_EQ (panel.getParentComponent(), &view());
    EXPECT_EQ (panel.nameInput.getText(), "Low") << "opens with the current name";
    EXPECT_EQ (panel.destinationCategory, 5) << "the user root, whatever category is shown";
    EXPECT_EQ (offered (panel), "save");

    window->click (panel.nameInput, 100.0f, 12.0f);

    struct Case { const char* name; const char* offers; };
    const Case cases[] = {
        { "Mine",           "overwrite" },
        { "MyMix",          "overwrite" },
        { "mine",           "save" },       // names are compared case-sensitively
        { "M",              "nothing" },
        { "",               "nothing" },
        { "a/b",            "nothing" },    // refused by the writer: never offered
        { "../Escape",      "nothing" },
        { "Name/",          "nothing" },
    };

    const auto before = roots.snapshot();

    for (const auto& c : cases)
    {
        retype (*window, panel.nameInput, c.name);
        EXPECT_EQ (panel.nameInput.getText(), c.name);
        EXPECT_EQ (offered (panel), c.offers) << c.name;

        // Return saves only where Save is offered; it never overwrites.
        if (juce::String (c.offers) != "save")
        {
            type (*window, panel.nameInput, juce::KeyPress (juce::KeyPress::returnKey));
            pump();
            EXPECT_EQ (panel.getParentComponent(), &view()) << c.name;
        }
    }

    EXPECT_EQ (differences (before, roots.snapshot()), "");

    // Escape cancels and writes nothing.
    type (*window, panel.nameInput, juce::KeyPress (juce::KeyPress::escapeKey));
    ASSERT_TRUE (pumpUntil ([&] { return panel.getParentComponent() == nullptr; }));
    EXPECT_EQ (panel.presetData, nullptr);
    EXPECT_EQ (differences (before, roots.snapshot()), "");

    // Return on a new name saves it into the root, lists and marks it, and makes it current.
    openSaveAs();
    window->click (panel.nameInput, 100.0f, 12.0f);
    retype (*window, panel.nameInput, "Fresh Take");
    type (*window, panel.nameInput, juce::KeyPress (juce::KeyPress::returnKey));
    ASSERT_TRUE (pumpUntil ([&] { return panel.getParentComponent() == nullptr; }));

    const auto saved = roots.userRoot().getChildFile ("Fresh Take.brumpreset");
    EXPECT_EQ (bytesOf (saved), headered (*provider->getPresetData()));
    EXPECT_EQ (current(), "5/0 Fresh Take");
    EXPECT_EQ (view().shownCategory, 5);
    EXPECT_EQ (rows (view().presetList), "*Fresh Take+|Mine+|MyMix+");
    EXPECT_EQ (view().revealButton.preset.displayName, "Fresh Take");

    // Overwrite replaces the existing preset of that name.
    provider->setMarker (0.81f);
    openSaveAs();
    window->click (panel.nameInput, 100.0f, 12.0f);
    retype (*window, panel.nameInput, "Mine");
    window->click (panel.overwriteButton, 28.0f, 12.0f);
    EXPECT_EQ (panel.getParentComponent(), nullptr);
    EXPECT_EQ (bytesOf (roots.userRoot().getChildFile ("Mine.brumpreset")), headered (*provider->getPresetData()));
    EXPECT_EQ (current(), "5/1 Mine");
    EXPECT_EQ (fileNames (roots.userRoot()), "01_Drums|Fresh Take.brumpreset|Mine.brumpreset|My.Mix.brumpreset");

    // Closing the browser with the panel open releases the payload it held.
    openSaveAs();
    ASSERT_NE (panel.presetData, nullptr);
    window->click (*window, 40.0f, 40.0f);
    EXPECT_FALSE (browserOpen());
    EXPECT_EQ (panel.getParentComponent(), nullptr);
    EXPECT_EQ (panel.presetData, nullptr);
}

// A producer types the new name as soon as the panel opens, without clicking into the field. A
// window manager that focuses on click gives the host's frame the focus on the click: either the
// plug-in's window loses it between press and release and gets it back once the panel is open
// (its peer then hands the keyboard to the component that had it when the focus went), or the
// host takes it after the panel opened and keeps it, passing on the keys typed over the plug-in.
TEST_F (PresetManagerTest, SaveAsTakesTheKeyboardAtOnce)
{
    writeCatalogue();
    start();
    openBrowser();
    clickCategory (1);
    clickPreset (0);
    auto& panel = view().saveAsPanel;
    auto* peer = window->getPeer();

    enum class Focus { stays, goesAndComesBack, goesForGood };
    struct Case { const char* how; const char* name; Focus focus; };
    const Case cases[] = { { "the window keeps the focus", "Night Bus", Focus::stays },
                           { "the focus goes on the click and comes back", "Drum Bus", Focus::goesAndComesBack },
                           { "the focus goes on the click; keys still come", "Vox.Bus", Focus::goesForGood } };

    for (const auto& c : cases)
    {
        provider->setMarker (0.83f + 0.01f * static_cast<float> (c.focus));
        ASSERT_TRUE (focusWindow (*window));
        window->press (view().panel.saveAsButton, 30.0f, 12.0f);
        if (c.focus == Focus::goesAndComesBack)
            peer->handleFocusLoss();
        window->release (view().panel.saveAsButton, 30.0f, 12.0f);
        if (c.focus == Focus::goesAndComesBack)
            peer->handleFocusGain();
        // The host answers the window manager after the plug-in took the focus, and keeps it.
        if (c.focus == Focus::goesForGood)
            peer->handleFocusLoss();
        ASSERT_EQ (panel.getParentComponent(), &view()) << c.how;

        // Typing replaces the offered name; Return saves. The keys enter through the window's
        // peer, which hands them to whatever holds the keyboard, if anything.
        for (auto ch : juce::String (c.name))
            peer->handleKeyPress (juce::KeyPress (static_cast<int> (ch), {}, ch));
        EXPECT_EQ (panel.nameInput.getText(), c.name) << c.how;
        peer->handleKeyPress (juce::KeyPress (juce::KeyPress::returnKey));
        ASSERT_TRUE (pumpUntil ([&] { return panel.getParentComponent() == nullptr; })) << c.how;

        const auto saved = roots.userRoot().getChildFile (juce::String (c.name) + ".brumpreset");
        EXPECT_EQ (bytesOf (saved), headered (*provider->getPresetData())) << c.how;
        EXPECT_EQ (store().current.fullPath, saved.getFullPathName()) << c.how;
    }
}

TEST_F (PresetManagerTest, SaveReplacesTheCurrentPresetsOwnFile)
{
    writeCatalogue();
    start();
    openBrowser();

    // Display names that lost a prefix or dots: a file named after them would be a second preset.
    struct Case { int category, row; const char* shown; const char* file; float marker; };
    const Case cases[] = {
        { 4, 0, "Warm",  "01_Drums/01_Warm.brumpreset", 0.88f },
        { 5, 1, "MyMix", "My.Mix.brumpreset",           0.91f },
    };

    for (const auto& c : cases)
    {
        clickCategory (c.category);
        clickPreset (c.row);
        ASSERT_EQ (view().revealButton.preset.displayName, c.shown);
        ASSERT_TRUE (view().panel.saveButton.enabled);

        const auto file = roots.userRoot().getChildFile (c.file);
        const auto before = roots.snapshot();
        provider->setMarker (c.marker);
        window->click (view().panel.saveButton, 20.0f, 12.0f);

        EXPECT_EQ (differences (before, roots.snapshot()), "changed " + file.getFullPathName() + "\n") << c.shown;
        EXPECT_EQ (bytesOf (file), headered (*provider->getPresetData())) << c.shown;
        EXPECT_EQ (current(), juce::String (c.category) + "/" + juce::String (c.row) + " " + c.shown);
    }

    // A save that fails part-way leaves the preset's file as it was and says so, naming it.
    clickCategory (4);
    clickPreset (0);
    for (const auto& c : failingWrites (roots.userRoot().getChildFile ("01_Drums")))
    {
        const auto before = roots.snapshot();
        provider->setMarker (0.93f);

        c.restrict();
        window->click (view().panel.saveButton, 20.0f, 12.0f);
        c.release();

        EXPECT_EQ (differences (before, roots.snapshot()), "") << c.what;
        EXPECT_EQ (current(), "4/0 Warm") << c.what;

        auto* alert = shownAlert();
        ASSERT_NE (alert, nullptr) << c.what;
        EXPECT_TRUE (alert->getDescription().contains ("\"Warm\"")) << alert->getDescription();
        dismissAlerts();
    }

    // A save that worked says nothing.
    window->click (view().panel.saveButton, 20.0f, 12.0f);
    EXPECT_EQ (shownAlert(), nullptr);

    // A factory preset cannot be saved over: the button is disabled and a click does nothing.
    clickCategory (0);
    clickPreset (1);
    const auto before = roots.snapshot();
    EXPECT_FALSE (view().panel.saveButton.enabled);
    window->click (view().panel.saveButton, 20.0f, 12.0f);
    EXPECT_EQ (differences (before, roots.snapshot()), "");
}

// Save as... under a name whose file cannot be written: the producer is told, naming the preset,
// and nothing changes: no file, no other current preset.
TEST_F (PresetManagerTest, AFailedSaveAsIsToldAndChangesNothing)
{
    writeCatalogue();
    start();
    openBrowser();
    clickCategory (1);
    clickPreset (0);
    writeFile (roots.userRoot().getChildFile ("Night Bus.brumpreset/inside.txt"), payload (10));

    struct Case { juce::String what, name; std::function<void()> restrict, release; };
    std::vector<Case> cases { { "a folder of that name holding a file", "Night Bus", [] {}, [] {} } };
    for (const auto& c : failingWrites (roots.userRoot()))
    {
        cases.push_back ({ juce::String (c.what) + ", new name", "Fresh Take", c.restrict, c.release });
        cases.push_back ({ juce::String (c.what) + ", over an existing preset", "Mine", c.restrict, c.release });
    }

    auto& panel = view().saveAsPanel;

    for (const auto& c : cases)
    {
        const auto before = roots.snapshot();
        provider->setMarker (0.87f);

        window->click (view().panel.saveAsButton, 30.0f, 12.0f);
        retype (*window, panel.nameInput, c.name);
        auto& confirm = panel.overwriteButton.isVisible() ? panel.overwriteButton : panel.saveButton;
        ASSERT_TRUE (confirm.enabled) << c.what;

        c.restrict();
        window->click (confirm, 28.0f, 12.0f);
        c.release();

        EXPECT_EQ (panel.getParentComponent(), nullptr) << c.what;
        EXPECT_EQ (differences (before, roots.snapshot()), "") << c.what;
        EXPECT_EQ (current(), "1/0 Low") << c.what;
        EXPECT_EQ (view().revealButton.preset.displayName, "Low") << c.what;

        auto* alert = shownAlert();
        ASSERT_NE (alert, nullptr) << c.what;
        EXPECT_TRUE (alert->getDescription().contains ("\"" + c.name + "\"")) << alert->getDescription();
        dismissAlerts();
    }
}

// Save as... under a name whose list name is another text (dots dropped) or that differs from
// the current preset's only in case: the next Save must go into the file just written, never
// into the preset that was current before.
TEST_F (PresetManagerTest, SaveAfterSaveAsGoesIntoTheFileJustWritten)
{
    writeCatalogue();
    const auto loud = user ("Loud", 0.40f);
    start();
    auto& panel = view().saveAsPanel;

    struct Case { const char* typed; const char* listed; };
    const Case cases[] = { { "Vox 1.5", "Vox 15" }, { ".hidden", "hidden" }, { "loud", "loud" } };

    for (const auto& c : cases)
    {
        openBrowser();
        clickCategory (5);
        clickPreset (rowOf (view().presetList, "Loud"));
        ASSERT_EQ (view().revealButton.preset.displayName, "Loud");
        const auto loudBytes = bytesOf (loud);

        provider->setMarker (0.55f);
        ASSERT_TRUE (focusWindow (*window));
        window->click (view().panel.saveAsButton, 30.0f, 12.0f);
        type (*window, c.typed);
        type (*window, juce::KeyPress (juce::KeyPress::returnKey));
        ASSERT_TRUE (pumpUntil ([&] { return panel.getParentComponent() == nullptr; })) << c.typed;

        const auto saved = roots.userRoot().getChildFile (juce::String (c.typed) + ".brumpreset");
        EXPECT_EQ (store().current.fullPath, saved.getFullPathName()) << c.typed;
        EXPECT_TRUE (view().revealButton.preset.valid) << c.typed;
        EXPECT_EQ (view().revealButton.preset.displayName, juce::String (c.listed)) << c.typed;
        EXPECT_TRUE (rows (view().presetList).contains (juce::String ("*") + c.listed + "+")) << rows (view().presetList);

        // A knob moves, then Save.
        provider->setMarker (0.66f);
        window->click (view().panel.saveButton, 20.0f, 12.0f);
        EXPECT_EQ (bytesOf (loud), loudBytes) << c.typed << ": the preset current before is untouched";
        EXPECT_EQ (bytesOf (saved), headered (*provider->getPresetData())) << c.typed;
        EXPECT_EQ (shownAlert(), nullptr);

        window->click (*window, 40.0f, 40.0f);
    }
}

// Return on a name that is taken on disk, though not in the list as this browser last read it:
// typed as the file is named, or saved by another instance sharing the user folder after the
// panel offered Save. Nothing is replaced without a click on Overwrite.
TEST_F (PresetManagerTest, SaveAsNeverReplacesAFileUnasked)
{
    writeCatalogue();
    const auto vox = user ("Vox 1.5", 0.45f);   // listed as "Vox 15"
    start();
    openBrowser();
    auto& panel = view().saveAsPanel;
    const auto openSaveAs = [&] { window->click (view().panel.saveAsButton, 30.0f, 12.0f); ASSERT_EQ (panel.getParentComponent(), &view()); };

    // The name typed as its file is named.
    openSaveAs();
    retype (*window, panel.nameInput, "Vox 1.5");
    EXPECT_EQ (offered (panel), "overwrite");
    const auto voxBytes = bytesOf (vox);
    provider->setMarker (0.91f);
    type (*window, panel.nameInput, juce::KeyPress (juce::KeyPress::returnKey));
    pump();
    EXPECT_EQ (panel.getParentComponent(), &view());
    EXPECT_EQ (bytesOf (vox), voxBytes);
    type (*window, panel.nameInput, juce::KeyPress (juce::KeyPress::escapeKey));
    ASSERT_TRUE (pumpUntil ([&] { return panel.getParentComponent() == nullptr; }));

    // A second instance on the same user folder saves the name after this panel offered Save.
    PresetStore otherInstance;
    otherInstance.rescan();

    struct Case { const char* how; const char* name; std::function<void()> press; };
    const Case cases[] = {
        { "Return",           "Night Bus", [&] { type (*window, panel.nameInput, juce::KeyPress (juce::KeyPress::returnKey)); pump(); } },
        { "a click on Save",  "Drum Bus",  [&] { window->click (panel.saveButton, 28.0f, 12.0f); } },
    };

    for (const auto& c : cases)
    {
        provider->setMarker (0.92f);
        openSaveAs();
        retype (*window, panel.nameInput, c.name);
        ASSERT_EQ (offered (panel), "save") << c.how;

        auto theirs = statePayload (0.33f);
        ASSERT_TRUE (otherInstance.writePresetFile (theirs, c.name, otherInstance.categories.size() - 1));
        const auto file = roots.userRoot().getChildFile (juce::String (c.name) + ".brumpreset");
        const auto before = roots.snapshot();

        c.press();

        EXPECT_EQ (differences (before, roots.snapshot()), "") << c.how;
        EXPECT_EQ (panel.getParentComponent(), &view()) << c.how;
        EXPECT_EQ (offered (panel), "overwrite") << c.how;
        EXPECT_EQ (bytesOf (file), theirs) << c.how;

        // Asked and answered: Overwrite replaces it.
        window->click (panel.overwriteButton, 28.0f, 12.0f);
        EXPECT_EQ (panel.getParentComponent(), nullptr) << c.how;
        EXPECT_EQ (bytesOf (file), headered (*provider->getPresetData())) << c.how;
        EXPECT_EQ (store().current.fullPath, file.getFullPathName()) << c.how;
    }
}

// A host state names its preset by the hashes of two listed names, so one listed name must
// stand for one file. Save as "Drum.Bus", then Save as "DrumBus", listed alike (dots are
// dropped): Overwrite replaces that preset in its own file. The host saves its session, which is
// reopened in a fresh instance; a knob moves; Save goes into the file written last and nowhere
// else.
TEST_F (PresetManagerTest, ASessionSavedAndReopenedSavesIntoThePresetWrittenLast)
{
    writeCatalogue();
    start();
    openBrowser();
    auto& panel = view().saveAsPanel;
    const auto drumBus = roots.userRoot().getChildFile ("Drum.Bus.brumpreset");

    provider->setMarker (0.2f);
    ASSERT_TRUE (focusWindow (*window));
    window->click (view().panel.saveAsButton, 30.0f, 12.0f);
    type (*window, "Drum.Bus");
    type (*window, juce::KeyPress (juce::KeyPress::returnKey));
    ASSERT_TRUE (pumpUntil ([&] { return panel.getParentComponent() == nullptr; }));
    ASSERT_EQ (bytesOf (drumBus), headered (*provider->getPresetData()));

    provider->setMarker (0.6f);
    window->click (view().panel.saveAsButton, 30.0f, 12.0f);
    retype (*window, panel.nameInput, "DrumBus");
    EXPECT_EQ (offered (panel), "overwrite");
    const auto before = roots.snapshot();
    type (*window, panel.nameInput, juce::KeyPress (juce::KeyPress::returnKey));
    pump();
    EXPECT_EQ (differences (before, roots.snapshot()), "") << "Return never overwrites";

    window->click (panel.overwriteButton, 28.0f, 12.0f);
    EXPECT_EQ (panel.getParentComponent(), nullptr);
    EXPECT_EQ (differences (before, roots.snapshot()), "changed " + drumBus.getFullPathName() + "\n");
    EXPECT_EQ (bytesOf (drumBus), headered (*provider->getPresetData()));
    EXPECT_EQ (rows (view().presetList), "*DrumBus+|Mine+|MyMix+");

    juce::MemoryBlock session;
    processor->getStateInformation (session);
    ASSERT_EQ (session.getSize(), 68u);

    controller.reset();
    provider.reset();
    window.reset();
    processor.reset();
    start();
    processor->setStateInformation (session.getData(), static_cast<int> (session.getSize()));
    controller->updatePresetDisplay();  // as the editor does on the processor's change message
    EXPECT_EQ (store().current.fullPath, drumBus.getFullPathName());

    openBrowser();
    provider->setMarker (0.7f);
    const auto reopened = roots.snapshot();
    window->click (view().panel.saveButton, 20.0f, 12.0f);
    EXPECT_EQ (view().saveAsPanel.getParentComponent(), nullptr) << "one preset fits: no question";
    EXPECT_EQ (differences (reopened, roots.snapshot()), "changed " + drumBus.getFullPathName() + "\n");
    EXPECT_EQ (bytesOf (drumBus), headered (*provider->getPresetData()));
}

// Two files listed under one name, written before one listed name stood for one file, or by hand.
// A restored session's name hashes fit both: Save writes into neither until the producer says
// which, in the save-as panel that names the file it would have guessed.
TEST_F (PresetManagerTest, SaveAsksFirstWhereSeveralPresetsFitTheRestoredName)
{
    writeCatalogue();
    const auto first = user ("Dr.umBus", 0.2f);     // listed first
    const auto second = user ("Drum.Bus", 0.6f);
    start();

    auto session = statePayload (0.5f);
    {
        juce::MemoryOutputStream out (session, true);
        out.writeInt (juce::String ("User Presets").hashCode());
        out.writeInt (juce::String ("DrumBus").hashCode());
    }
    processor->setStateInformation (session.getData(), static_cast<int> (session.getSize()));
    controller->updatePresetDisplay();  // as the editor does on the processor's change message
    ASSERT_EQ (store().current.fullPath, first.getFullPathName());

    openBrowser();
    auto& panel = view().saveAsPanel;
    const auto clickSave = [&]
    {
        ASSERT_TRUE (focusWindow (*window));
        window->click (view().panel.saveButton, 20.0f, 12.0f);
        ASSERT_EQ (panel.getParentComponent(), &view());
    };
    provider->setMarker (0.77f);
    const auto before = roots.snapshot();

    clickSave();
    EXPECT_EQ (panel.nameInput.getText(), "Dr.umBus");
    EXPECT_EQ (offered (panel), "overwrite");
    type (*window, juce::KeyPress (juce::KeyPress::returnKey));
    pump();
    EXPECT_EQ (panel.getParentComponent(), &view());
    type (*window, juce::KeyPress (juce::KeyPress::escapeKey));
    ASSERT_TRUE (pumpUntil ([&] { return panel.getParentComponent() == nullptr; }));
    EXPECT_EQ (differences (before, roots.snapshot()), "");

    // Asked again. The listed name both share still fits both: the first one's file is named
    // and nothing is written.
    clickSave();
    retype (*window, panel.nameInput, "DrumBus");
    EXPECT_EQ (offered (panel), "overwrite");
    window->click (panel.overwriteButton, 28.0f, 12.0f);
    EXPECT_EQ (panel.getParentComponent(), &view());
    EXPECT_EQ (panel.nameInput.getText(), "Dr.umBus");
    EXPECT_EQ (differences (before, roots.snapshot()), "");

    // The producer names the other file, typing over the offered name: only it changes, and it
    // is current, so the next Save goes into it without a question.
    type (*window, "Drum.Bus");
    EXPECT_EQ (panel.nameInput.getText(), "Drum.Bus");
    window->click (panel.overwriteButton, 28.0f, 12.0f);
    EXPECT_EQ (panel.getParentComponent(), nullptr);
    EXPECT_EQ (differences (before, roots.snapshot()), "changed " + second.getFullPathName() + "\n");
    EXPECT_EQ (store().current.fullPath, second.getFullPathName());

    provider->setMarker (0.79f);
    const auto answered = roots.snapshot();
    window->click (view().panel.saveButton, 20.0f, 12.0f);
    EXPECT_EQ (panel.getParentComponent(), nullptr);
    EXPECT_EQ (differences (answered, roots.snapshot()), "changed " + second.getFullPathName() + "\n");
    EXPECT_EQ (bytesOf (second), headered (*provider->getPresetData()));

    // The same in a sub-category of "User Presets", which lists names without their prefixes:
    // the answer goes into the file named, and the preset keeps the name a host state finds.
    const auto warm = roots.userRoot().getChildFile ("01_Drums/01_Warm.brumpreset");
    user ("01_Drums/02_Warm", 0.51f);
    store().rescan();
    auto drums = statePayload (0.5f);
    {
        juce::MemoryOutputStream out (drums, true);
        out.writeInt (juce::String ("Drums").hashCode());
        out.writeInt (juce::String ("Warm").hashCode());
    }
    processor->setStateInformation (drums.getData(), static_cast<int> (drums.getSize()));
    controller->updatePresetDisplay();
    provider->setMarker (0.81f);
    const auto inDrums = roots.snapshot();

    clickSave();
    EXPECT_EQ (panel.nameInput.getText(), "01_Warm");
    window->click (panel.overwriteButton, 28.0f, 12.0f);
    EXPECT_EQ (panel.getParentComponent(), nullptr);
    EXPECT_EQ (differences (inDrums, roots.snapshot()), "changed " + warm.getFullPathName() + "\n");
    EXPECT_EQ (store().current.fullPath, warm.getFullPathName());
    EXPECT_EQ (store().current.displayName, "Warm");
    EXPECT_EQ (rows (view().presetList), "*Warm|Kick|Warm");
}

// Names up to the file system's limit on a file name (255 bytes with the extension) are saved and
// exported; a longer one is refused by the file system, and the message saying so fits the screen.
TEST_F (PresetManagerTest, NamesAsLongAsTheFileSystemTakesAreSavedAndExported)
{
    writeCatalogue();
    start();
    openBrowser();
    auto& panel = view().saveAsPanel;
    const auto longest = juce::String::repeatedString ("n", 244);     // + ".brumpreset": 255 bytes

    const auto saveAs = [&] (const juce::String& name)
    {
        window->click (view().panel.saveAsButton, 30.0f, 12.0f);
        retype (*window, panel.nameInput, name);
        window->click (panel.saveButton, 28.0f, 12.0f);
    };

    provider->setMarker (0.71f);
    saveAs (longest);
    const auto saved = roots.userRoot().getChildFile (longest + ".brumpreset");
    EXPECT_EQ (bytesOf (saved), headered (*provider->getPresetData()));
    EXPECT_EQ (store().current.fullPath, saved.getFullPathName());
    EXPECT_EQ (shownAlert(), nullptr);

    const auto exported = roots.root.getChildFile (juce::String::repeatedString ("e", 244) + ".brumpreset");
    controller->chooseFile = [&] (const juce::String&, const juce::String&, int) -> std::optional<juce::File> { return exported; };
    window->click (view().panel.exportButton, 30.0f, 12.0f);
    EXPECT_EQ (bytesOf (exported), headered (*provider->getPresetData()));
    EXPECT_EQ (shownAlert(), nullptr);

    // Nothing but the presets themselves is left in either folder.
    EXPECT_EQ (fileNames (roots.userRoot()), "01_Drums|Mine.brumpreset|My.Mix.brumpreset|" + longest + ".brumpreset");

    // One byte longer: refused, told in a box that lies on the screen.
    const auto before = roots.snapshot();
    saveAs (longest + "n");
    EXPECT_EQ (differences (before, roots.snapshot()), "");
    auto* alert = shownAlert();
    ASSERT_NE (alert, nullptr);
    EXPECT_TRUE (alert->getDescription().contains ("The preset \"nnnn")) << alert->getDescription();
    const auto screen = juce::Desktop::getInstance().getDisplays().getDisplayForRect (alert->getScreenBounds())->userArea;
    EXPECT_TRUE (screen.contains (alert->getScreenBounds())) << alert->getScreenBounds().toString() << " on " << screen.toString();

    // The box lays words out whole beside its icon, so a longer word is cut off at its edge.
    const auto font = alert->getLookAndFeel().getAlertWindowMessageFont();
    for (const auto& word : juce::StringArray::fromTokens (alert->getDescription(), " ", ""))
        EXPECT_LT (font.getStringWidth (word) + 80 + 40, alert->getWidth()) << word;
    widgettest::writeSnapshot (widgettest::render (*alert), "preset-save-failed-long-name");
    dismissAlerts();
}

TEST_F (PresetManagerTest, DeleteIsOfferedForRootPresetsAndAskedFirst)
{
    writeCatalogue();
    start();
    openBrowser();

    // Only presets directly in the user root carry a trash can.
    const char* const expected[] = { "*Default|Warm", "Low", "", "P00", "Warm|Kick", "Mine+|MyMix+" };
    for (int category = 0; category < 6; ++category)
    {
        clickCategory (category);
        EXPECT_EQ (rows (view().presetList).upToFirstOccurrenceOf ("|P01", false, false), expected[category]) << category;
    }

    clickPreset (0);
    ASSERT_EQ (current(), "5/0 Mine");
    const auto mine = roots.userRoot().getChildFile ("Mine.brumpreset");
    auto& dialogue = view().modalDialogue;

    // Asked first: cancelling keeps everything.
    window->click (presetRow (0).deleteButton, 10.0f, 12.0f);
    ASSERT_EQ (dialogue.getParentComponent(), &view());
    EXPECT_EQ (dialogue.titleLabel.getText(), "Delete preset?");
    EXPECT_EQ (dialogue.messageLabel.getText(), "Mine");
    EXPECT_EQ (rows (view().presetList), "*Mine+|MyMix+") << "the trash can does not select";
    window->click (dialogue.cancelButton, 24.0f, 12.0f);
    EXPECT_EQ (dialogue.getParentComponent(), nullptr);
    EXPECT_TRUE (mine.existsAsFile());

    // Confirmed: the file goes, the category is rescanned and the preset is no longer current.
    window->click (presetRow (0).deleteButton, 10.0f, 12.0f);
    window->click (dialogue.confirmButton, 24.0f, 12.0f);
    EXPECT_EQ (dialogue.getParentComponent(), nullptr);
    EXPECT_FALSE (mine.exists());
    EXPECT_EQ (rows (view().presetList), "MyMix+");
    EXPECT_EQ (current(), "!5/0 Mine");
    EXPECT_FALSE (view().revealButton.preset.valid);

    // Deleting another preset leaves the current one current, even at the same row number.
    clickCategory (4);
    clickPreset (0);
    clickCategory (5);
    window->click (presetRow (0).deleteButton, 10.0f, 12.0f);
    window->click (dialogue.confirmButton, 24.0f, 12.0f);
    EXPECT_EQ (fileNames (roots.userRoot()), "01_Drums");
    EXPECT_EQ (rows (view().presetList), "");
    EXPECT_EQ (current(), "4/0 Warm");
}

// A preset file that cannot be removed: the producer is told, naming the preset, and the list,
// the file and the current preset stay as they were.
TEST_F (PresetManagerTest, AFailedDeleteIsToldAndKeepsThePreset)
{
    writeCatalogue();
    start();
    openBrowser();
    clickCategory (5);
    clickPreset (1);
    ASSERT_EQ (current(), "5/1 MyMix");

    const auto mine = roots.userRoot().getChildFile ("Mine.brumpreset");
    const auto path = roots.userRoot().getFullPathName();

    // A folder that took the file's place since the scan holds a file, so it cannot be removed;
    // a read-only folder stops anyone but root.
    struct Case { const char* what; std::function<void()> restrict, release; };
    std::vector<Case> cases { { "a folder in the file's place",
                                [&] { mine.deleteFile(); writeFile (mine.getChildFile ("inside.txt"), payload (10)); },
                                [&] { mine.deleteRecursively(); user ("Mine", 0.60f); } } };
    if (geteuid() != 0)
        cases.push_back ({ "read-only folder", [path] { ::chmod (path.toRawUTF8(), 0555); },
                                               [path] { ::chmod (path.toRawUTF8(), 0755); } });

    auto& dialogue = view().modalDialogue;

    for (const auto& c : cases)
    {
        c.restrict();
        const auto before = roots.snapshot();

        window->click (presetRow (0).deleteButton, 10.0f, 12.0f);
        window->click (dialogue.confirmButton, 24.0f, 12.0f);

        EXPECT_EQ (dialogue.getParentComponent(), nullptr) << c.what;
        EXPECT_EQ (differences (before, roots.snapshot()), "") << c.what;
        EXPECT_EQ (rows (view().presetList), "Mine+|*MyMix+") << c.what;
        EXPECT_EQ (current(), "5/1 MyMix") << c.what;

        auto* alert = shownAlert();
        ASSERT_NE (alert, nullptr) << c.what;
        EXPECT_TRUE (alert->getDescription().contains ("\"Mine\"")) << alert->getDescription();
        dismissAlerts();
        c.release();
    }
}

//==============================================================================
TEST_F (PresetManagerTest, ImportAppliesOnlyAValidFileClosesTheBrowserAndTellsARejectedOne)
{
    writeCatalogue();
    start();

    juce::StringArray asked;
    juce::File chosen;
    controller->chooseFile = [&] (const juce::String& title, const juce::String& pattern, int flags) -> std::optional<juce::File>
    {
        asked.add (title + " " + pattern + " " + juce::String (flags));
        return chosen;
    };

    const auto folder = roots.root.getChildFile ("import");
    const auto file = [&] (const char* name, const juce::MemoryBlock& bytes) { return writeFile (folder.getChildFile (name), bytes); };
    const auto withSize = [] (juce::MemoryBlock b, size_t n) { b.setSize (n, true); return b; };

    struct Case { const char* what; juce::File file; float applied; const char* name; };
    const Case cases[] = {
        { "headered",         file ("Imported.Take_1.brumpreset", headered (statePayload (0.71f))), 0.71f, "ImportedTake_1" },
        { "raw 60 bytes",     file ("raw.brumpreset", statePayload (0.72f)),                        0.72f, "raw" },
        { "raw 59 bytes",     file ("59.brumpreset", withSize (statePayload (0.73f), 59)),          -1.0f, nullptr },
        { "raw 61 bytes",     file ("61.brumpreset", withSize (statePayload (0.73f), 61)),          -1.0f, nullptr },
        { "empty",            file ("empty.brumpreset", {}),                                        -1.0f, nullptr },
        { "foreign",          file ("notes.txt", juce::MemoryBlock ("just some text, not a preset", 28)), -1.0f, nullptr },
        { "size field wrong", file ("padded.brumpreset", headered (statePayload (0.73f), 70)),      -1.0f, nullptr },
        { "huge raw",         file ("huge.brumpreset", payload (8 << 20)),                          -1.0f, nullptr },
        { "huge headered",    file ("hugeh.brumpreset", withSize (headered (statePayload (0.73f)), 8 << 20)), -1.0f, nullptr },
        { "a folder",         folder,                                                               -1.0f, nullptr },
        // Never ends: read whole it would exhaust memory.
        { "endless stream",   juce::File ("/dev/zero"),                                             -1.0f, nullptr },
    };

    for (const auto& c : cases)
    {
        store().selectPreset (0, 0);
        controller->updatePresetDisplay();
        provider->setMarker (0.05f);
        provider->calls.clear();
        openBrowser();
        ASSERT_TRUE (browserOpen());

        chosen = c.file;
        window->click (view().panel.importButton, 30.0f, 12.0f);

        EXPECT_FALSE (browserOpen()) << c.what;

        if (c.name != nullptr)
        {
            EXPECT_EQ (provider->calls.joinIntoString (","), "set 60") << c.what;
            EXPECT_TRUE (near (provider->marker(), c.applied)) << c.what;
            EXPECT_EQ (current(), juce::String ("!0/0 ") + c.name) << c.what;
            EXPECT_EQ (view().revealButton.preset.displayName, c.name) << c.what;
            EXPECT_EQ (rows (view().presetList), "Default|Warm") << c.what;
            EXPECT_EQ (shownAlert(), nullptr) << c.what;
        }
        else
        {
            EXPECT_TRUE (provider->calls.isEmpty()) << c.what;
            EXPECT_TRUE (near (provider->marker(), 0.05f)) << c.what;
            EXPECT_EQ (current(), "0/0 Default") << c.what;

            // Nothing applied is told, naming the file.
            auto* alert = shownAlert();
            ASSERT_NE (alert, nullptr) << c.what;
            EXPECT_TRUE (alert->getDescription().contains ("\"" + c.file.getFileName() + "\"")) << alert->getDescription();
            dismissAlerts();
        }
    }

    EXPECT_EQ (asked[0], "Import Preset *.brumpreset 5");

    // Cancelled: the browser stays open and nothing changes.
    openBrowser();
    controller->chooseFile = [] (const juce::String&, const juce::String&, int) -> std::optional<juce::File> { return {}; };
    window->click (view().panel.importButton, 30.0f, 12.0f);
    EXPECT_TRUE (browserOpen());
    EXPECT_TRUE (provider->calls.isEmpty());
}

TEST_F (PresetManagerTest, ExportReplacesAFileOnlyWithACompleteNewOne)
{
    writeCatalogue();
    start();
    openBrowser();
    provider->setMarker (0.66f);

    juce::StringArray asked;
    std::optional<juce::File> chosen;
    controller->chooseFile = [&] (const juce::String& title, const juce::String& pattern, int flags)
    {
        asked.add (title + " " + pattern + " " + juce::String (flags));
        return chosen;
    };

    const auto folder = roots.root.getChildFile ("export");
    folder.createDirectory();
    const auto image = headered (*provider->getPresetData());
    const auto exportTo = [&] (std::optional<juce::File> file) { chosen = file; window->click (view().panel.exportButton, 30.0f, 12.0f); };

    // A new file, then over an existing longer one: the 16-byte header and the 60-byte state.
    const auto target = folder.getChildFile ("Out.brumpreset");
    exportTo (target);
    EXPECT_EQ (asked[0], "Export Preset *.brumpreset 134");
    EXPECT_EQ (bytesOf (target).getSize(), 76u);
    EXPECT_EQ (bytesOf (target), image);

    const auto existing = writeFile (folder.getChildFile ("Old.brumpreset"), payload (500, 9));
    exportTo (existing);
    EXPECT_EQ (bytesOf (existing), image);
    EXPECT_TRUE (browserOpen()) << "export leaves the browser open";

    // Cancelled: nothing is written.
    auto before = roots.snapshot();
    exportTo (std::nullopt);
    EXPECT_EQ (differences (before, roots.snapshot()), "");

    // A write that fails keeps the old file whole and says so once.
    for (const auto& c : failingWrites (folder))
    {
        const auto old = writeFile (folder.getChildFile ("Keep.brumpreset"), headered (statePayload (0.11f)));
        before = roots.snapshot();

        c.restrict();
        exportTo (old);
        c.release();

        EXPECT_EQ (differences (before, roots.snapshot()), "") << c.what;

        auto* alert = shownAlert();
        ASSERT_NE (alert, nullptr) << c.what;
        EXPECT_TRUE (alert->getDescription().contains ("Keep.brumpreset")) << alert->getDescription();
        dismissAlerts();
    }

    // A successful export shows nothing.
    exportTo (target);
    EXPECT_EQ (shownAlert(), nullptr);
}

//==============================================================================
TEST_F (PresetManagerTest, ChangeNotifications)
{
    writeCatalogue();
    start();
    openBrowser();
    clickCategory (3);
    view().presetScroller.setViewPosition (0, 50);

    // "p": the catalogue is read again, the current preset kept by name, the lists at the top.
    factory ("00_First/01_One", 0.9f);
    controller->presetChangeNotification (nullptr, "p");
    EXPECT_EQ (rows (view().categoryList), "First|*Master|Bass|Empty|Long|Drums|User Presets");
    EXPECT_EQ (current(), "1/0 Default");
    EXPECT_EQ (view().presetScroller.getViewPositionY(), 0);
    EXPECT_EQ (view().revealButton.preset.displayName, "Default");

    // "r": the user root is read again and shown.
    user ("Added", 0.4f);
    controller->presetChangeNotification (nullptr, "r");
    EXPECT_EQ (view().shownCategory, 6);
    EXPECT_EQ (rows (view().presetList), "Added+|Mine+|MyMix+");

    // Base64: a valid payload is applied as an imported preset; anything else changes nothing.
    const auto base64 = [] (const juce::MemoryBlock& b) { return juce::Base64::toBase64 (b.getData(), b.getSize()); };
    struct Case { const char* what; juce::String message; float applied; };
    const Case cases[] = {
        { "invalid Base64",        "@@not base64@@",                                 -1.0f },
        { "59-byte payload",       base64 (juce::MemoryBlock (statePayload (0.3f).getData(), 59)), -1.0f },
        { "headered file image",   base64 (headered (statePayload (0.34f))),         0.34f },
        { "raw payload",           base64 (statePayload (0.35f)),                    0.35f },
    };

    for (const auto& c : cases)
    {
        store().selectPreset (1, 0);
        provider->setMarker (0.05f);
        controller->presetChangeNotification (nullptr, c.message.toRawUTF8());

        if (c.applied < 0.0f)
        {
            EXPECT_EQ (current(), "1/0 Default") << c.what;
            EXPECT_TRUE (near (provider->marker(), 0.05f)) << c.what;
        }
        else
        {
            EXPECT_EQ (current(), "!1/0 ** Imported **") << c.what;
            EXPECT_TRUE (near (provider->marker(), c.applied)) << c.what;
            EXPECT_EQ (view().revealButton.preset.displayName, "** Imported **") << c.what;
        }
    }
}

//==============================================================================
TEST_F (PresetManagerTest, LayoutAtTheEditorSize)
{
    writeCatalogue();
    start();
    auto& v = view();

    struct Hit { int x, y; bool hits; };
    for (const auto& h : { Hit { 10, 100, false }, Hit { 100, 10, false }, Hit { 11, 11, true }, Hit { 358, 323, true },
                           Hit { 359, 100, false }, Hit { 100, 324, false } })
        EXPECT_EQ (v.hitTest (h.x, h.y), h.hits) << h.x << ", " << h.y;

    EXPECT_EQ (v.panel.getBounds(), juce::Rectangle<int> (23, 20, 325, 24));
    EXPECT_EQ (v.categoryScroller.getBounds(), juce::Rectangle<int> (19, 71, 143, 244));
    EXPECT_EQ (v.presetScroller.getBounds(), juce::Rectangle<int> (171, 71, 176, 244));
    EXPECT_EQ (v.saveAsPanel.getBounds(), juce::Rectangle<int> (13, 13, 344, 309));
    EXPECT_EQ (v.modalDialogue.getBounds(), juce::Rectangle<int> (13, 13, 344, 309));
    EXPECT_EQ (v.presetList.getWidth(), 168) << "the scroller's width minus 8";

    // The wells: category (19, 70, 145.2, 244), preset (171.2, 70, 178.8, 244). Pixels fully
    // inside are the well's colour; those just outside are not.
    openBrowser();
    clickCategory (2);
    const auto image = v.createComponentSnapshot (v.getLocalBounds(), true, 1.0f);
    const auto well = juce::Colour (0xff2b2b2bu);
    for (const auto& p : { juce::Point<int> (19, 200), juce::Point<int> (163, 200), juce::Point<int> (172, 200), juce::Point<int> (349, 200) })
        EXPECT_EQ (image.getPixelAt (p.x, p.y), well) << p.toString();
    for (const auto& p : { juce::Point<int> (18, 200), juce::Point<int> (165, 200), juce::Point<int> (170, 200), juce::Point<int> (350, 200) })
        EXPECT_NE (image.getPixelAt (p.x, p.y), well) << p.toString();

    // A click in the shadow margin reaches the plate and closes the browser.
    window->click (v, 5.0f, 100.0f);
    EXPECT_FALSE (browserOpen());
}

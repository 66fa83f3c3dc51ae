// Snapshots of the open preset browser over a plain editor-sized window, written as PNG to the
// snapshot folder for a person to look at.

#include "presets/PresetManagerFixture.h"

using namespace presettest;

TEST_F (PresetManagerTest, SnapshotsOfTheOpenBrowser)
{
    writeCatalogue();
    start();
    openBrowser();
    // Category 4 is the Drums user sub-folder; loading its first row gives the snapshot a marked
    // row and a current preset.
    clickCategory (4);
    clickPreset (0);
    ASSERT_TRUE (browserOpen());
    widgettest::writeSnapshot (widgettest::render (*window), "preset-browser");

    // Long holds fourteen presets, so moving the view 40 pixels down shows the list part-way
    // scrolled.
    clickCategory (3);
    view().presetScroller.setViewPosition (0, 40);
    widgettest::writeSnapshot (widgettest::render (*window), "preset-browser-scrolled");

    // Category 5 is the user root, the only one whose rows carry trash cans, which the delete step
    // below needs.
    clickCategory (5);
    window->click (view().panel.saveAsButton, 30.0f, 12.0f);
    ASSERT_EQ (view().saveAsPanel.getParentComponent(), &view());
    widgettest::writeSnapshot (widgettest::render (*window), "preset-browser-save-as");
    window->click (view().saveAsPanel.cancelButton, 20.0f, 12.0f);

    // Row 1 there is MyMix; its trash can opens the confirmation dialogue.
    window->click (presetRow (1).deleteButton, 10.0f, 12.0f);
    ASSERT_EQ (view().modalDialogue.getParentComponent(), &view());
    widgettest::writeSnapshot (widgettest::render (*window), "preset-browser-delete");
    window->click (view().modalDialogue.cancelButton, 20.0f, 12.0f);

    // The view starts at x 330, so this click lands outside it and closes the browser.
    window->click (*window, 40.0f, 40.0f);
    ASSERT_FALSE (browserOpen());
    widgettest::writeSnapshot (widgettest::render (*window), "preset-browser-closed");
}

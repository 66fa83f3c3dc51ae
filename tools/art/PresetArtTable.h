#pragma once

// The preset browser's art: every file of resources/presets with its size in pixels. All of it
// is double density, drawn at half these sizes. Plain data without JUCE so that the tool that
// paints the files and the code and tests that draw or check them read the same numbers.
namespace PresetArtTable
{
    struct Entry
    {
        const char* name;   // file name without ".png"
        int width, height;  // pixels; drawn at half

        constexpr float drawnWidth() const noexcept  { return static_cast<float> (width) * 0.5f; }
        constexpr float drawnHeight() const noexcept { return static_cast<float> (height) * 0.5f; }
    };

    // The panel body behind everything, and the only colour of the one-bit centre piece.
    inline constexpr unsigned int bodyColour = 0xff202020u;

    // How far the frame's drop shadow reaches outside the panel, in drawn pixels: the view's
    // hit test leaves exactly this margin to the plate underneath.
    inline constexpr int shadowMargin = 11;

    inline constexpr Entry captionCategory   { "pm_caption_category",    82, 14 };
    inline constexpr Entry captionPreset     { "pm_caption_preset",      60, 14 };
    inline constexpr Entry captionPresetName { "pm_caption_preset_name", 106, 14 };

    inline constexpr Entry frameTopLeft      { "pm_frame_top_left",     32, 32 };
    inline constexpr Entry frameTopRight     { "pm_frame_top_right",    32, 32 };
    inline constexpr Entry frameBottomLeft   { "pm_frame_bottom_left",  32, 32 };
    inline constexpr Entry frameBottomRight  { "pm_frame_bottom_right", 32, 32 };
    inline constexpr Entry frameTop          { "pm_frame_top",          32, 32 };
    inline constexpr Entry frameBottom       { "pm_frame_bottom",       32, 32 };
    inline constexpr Entry frameLeft         { "pm_frame_left",         32, 32 };
    inline constexpr Entry frameRight        { "pm_frame_right",        32, 32 };
    inline constexpr Entry frameCentre       { "pm_frame_centre",       32, 32 };

    inline constexpr Entry trash             { "pm_trash",         36, 36 };
    inline constexpr Entry trashPressed      { "pm_trash_pressed", 36, 36 };

    inline constexpr Entry saveAs            { "pm_saveas",          144, 48 };
    inline constexpr Entry saveAsPressed     { "pm_saveas_pressed",  144, 48 };
    inline constexpr Entry save              { "pm_save",            106, 48 };
    inline constexpr Entry savePressed       { "pm_save_pressed",    106, 48 };
    inline constexpr Entry saveDisabled      { "pm_save_disabled",   106, 48 };
    inline constexpr Entry load              { "pm_load",            120, 48 };
    inline constexpr Entry loadPressed       { "pm_load_pressed",    120, 48 };
    inline constexpr Entry exportButton      { "pm_export",          136, 48 };
    inline constexpr Entry exportPressed     { "pm_export_pressed",  136, 48 };

    inline constexpr Entry cancel            { "pm_cancel",                  96, 48 };
    inline constexpr Entry cancelPressed     { "pm_cancel_pressed",          96, 48 };
    inline constexpr Entry confirmSave       { "pm_saveas_save",             112, 48 };
    inline constexpr Entry confirmSavePressed  { "pm_saveas_save_pressed",   112, 48 };
    inline constexpr Entry confirmSaveDisabled { "pm_saveas_save_disabled",  112, 48 };
    inline constexpr Entry overwrite         { "pm_overwrite",               112, 48 };
    inline constexpr Entry overwritePressed  { "pm_overwrite_pressed",       112, 48 };
    inline constexpr Entry deleteButton      { "pm_delete",                  96, 48 };
    inline constexpr Entry deletePressed     { "pm_delete_pressed",          96, 48 };

    // Every file, once.
    inline constexpr Entry all[] = {
        captionCategory, captionPreset, captionPresetName,
        frameTopLeft, frameTopRight, frameBottomLeft, frameBottomRight,
        frameTop, frameBottom, frameLeft, frameRight, frameCentre,
        trash, trashPressed,
        saveAs, saveAsPressed, save, savePressed, saveDisabled,
        load, loadPressed, exportButton, exportPressed,
        cancel, cancelPressed, confirmSave, confirmSavePressed, confirmSaveDisabled,
        overwrite, overwritePressed, deleteButton, deletePressed,
    };
}

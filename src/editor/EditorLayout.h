#pragma once

// Where every child of the editor sits, in design pixels of the fixed 1024 x 335 window.
// Plain data without JUCE so that the editor's resized() and the tool that paints the
// background art read the same numbers: moving a control here moves its printed label too.
namespace EditorLayout
{
    struct Box
    {
        int x, y, width, height;

        constexpr int right() const noexcept  { return x + width; }
        constexpr int bottom() const noexcept { return y + height; }
        constexpr float centreX() const noexcept { return static_cast<float> (x) + static_cast<float> (width) * 0.5f; }
        constexpr float centreY() const noexcept { return static_cast<float> (y) + static_cast<float> (height) * 0.5f; }
    };

    inline constexpr int designWidth  = 1024;
    inline constexpr int designHeight = 335;

    // Offsets from the design origin, which the editor centres in its bounds.
    inline constexpr Box bassKnob        { 620, 275,  36,  36 };
    inline constexpr Box midKnob         { 680, 275,  36,  36 };
    inline constexpr Box trebleKnob      { 740, 275,  36,  36 };
    inline constexpr Box mixKnob         {  40, 161,  36,  36 };
    inline constexpr Box makeupKnob      { 953, 162,  36,  36 };
    inline constexpr Box lookaheadSwitch {  29, 104,  56,  31 };
    inline constexpr Box attackSwitch    { 145, 278,  74,  31 };
    inline constexpr Box ratioSwitch     { 250, 278,  74,  31 };
    inline constexpr Box releaseSwitch   { 355, 278,  74,  31 };
    inline constexpr Box maximizeSwitch  { 943, 102,  56,  31 };
    inline constexpr Box brickwallSwitch { 943, 278,  56,  31 };
    inline constexpr Box bypassSwitch    {   8,   7,  34,  34 };
    inline constexpr Box brumView        { 138,  38, 748, 209 };
    inline constexpr Box brumValues      { 138,  35, 748, 215 };
    inline constexpr Box inputMeterL     { 110,  54,   5, 177 };
    inline constexpr Box inputMeterR     { 115,  54,   5, 177 };
    inline constexpr Box outputMeterL    { 904,  54,   5, 177 };
    inline constexpr Box outputMeterR    { 909,  54,   5, 177 };
    inline constexpr Box revealButton    { 387,  13, 247,  23 };
    inline constexpr Box presetView      { 330,   0, 370, 335 };
    inline constexpr Box versionLabel    {  42,  31,  78,  14 };

    // Painted by the editor itself, behind makeupKnob.
    inline constexpr Box makeupBack      { 932, 149,  64,  66 };

    // Fixed window positions, not offset by the design origin.
    inline constexpr Box zoomButton      { 193,  15,  18,  18 };
    inline constexpr Box zoomList        { 193,  37,  80, 120 };

    // Horizontal division shared by the value columns and the level view, as fractions of
    // their width.
    inline constexpr float firstSection    = 0.25f;
    inline constexpr float middleSection   = 0.5f;
    inline constexpr float lastSection     = 0.25f;
    inline constexpr float transitionWidth = 0.13f;

    // Meter ladder: LED count and side, as the editor configures its four meters.
    inline constexpr int   meterLedCount = 34;
    inline constexpr float meterLedSize  = 4.0f;
}

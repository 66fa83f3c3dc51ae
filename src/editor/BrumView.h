#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "LevelData.h"

#include <vector>

// The level history behind the value columns: the engine's three rings of recent levels drawn
// as thin vertical bars, input on the left, compressed in the middle, output on the right,
// cross-faded across the transitions. Each refresh halves the rings in place (each paint, for a
// view no refresh drives), so the picture decays once the engine stops writing. Draws nothing
// until the editor hands it the rings.
class BrumView : public juce::Component
{
public:
    BrumView() = default;

    void paint (juce::Graphics&) override;
    void resized() override {}

    // The editor's refresh, after it has handed over the rings and the shape: takes this
    // refresh's bars from the rings and halves them, as a paint of the view on its own does,
    // and repaints only the bars whose pixels change: a bar that would draw the same keeps the
    // height it is shown at. From the first refresh on, paint draws the bars the last refresh
    // kept. In silence a refresh draws nothing, whether a block came since the last one or not.
    void refresh();

    float firstSection = 0.25f;
    float middleSection = 0.5f;
    float lastSection = 0.25f;
    float transitionWidth = 0.13f;

    // The engine's rings, read in storage order and halved by each refresh. The audio thread
    // writes them meanwhile without a lock; each element is a relaxed atomic, so a read sees a
    // whole value, and a value written between the read and the halving may be lost.
    RingValue* inputRing = nullptr;
    RingValue* outputRing = nullptr;
    RingValue* compressedRing = nullptr;

    // Curve of the middle section, from the threshold: (t * 0.95 + 0.05)^2.
    float shapeExponent = 0.0f;

private:
    // One bar: 1 pixel wide at x, from mid - v - 0.5 to mid + v + 0.5.
    struct Bar
    {
        int x;
        float v;

        bool operator== (const Bar& other) const noexcept { return x == other.x && v == other.v; }
    };

    bool hasRings() const noexcept;
    // The bars the rings show now.
    void takeBars (std::vector<Bar>& bars) const;
    void halveRings();
    // Bar heights closer than this, in the view's pixels, draw the same pixels at any zoom and
    // host scale up to 8: the renderer places edges in 1/256 of a screen pixel, which at a scale
    // of 8 is 1/2048 of the view's. Half of that keeps a skipped change below one such step.
    static constexpr float sameOnScreen = 1.0f / 4096.0f;
    // Where a new bar draws the same as the one shown, it takes the shown bar's height.
    static void keepBarsThatDrawTheSame (const std::vector<Bar>& before, std::vector<Bar>& after);
    // Repaints where the bars differ from the ones shown, a run of neighbours at a time.
    void repaintChanges (const std::vector<Bar>& before, const std::vector<Bar>& after);

    // What paint draws once a refresh has taken them, and the refresh's next ones.
    std::vector<Bar> shown, next;
    bool refreshed = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BrumView)
};

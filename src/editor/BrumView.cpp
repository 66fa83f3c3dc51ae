#include "BrumView.h"

#include "BrumProcessor.h"

#include <algorithm>
#include <cmath>

bool BrumView::hasRings() const noexcept
{
    return inputRing != nullptr && outputRing != nullptr && compressedRing != nullptr;
}

void BrumView::takeBars (std::vector<Bar>& out) const
{
    out.clear();

    constexpr int ringSize = BrumProcessor::ringSize;
    const float w = static_cast<float> (getWidth());
    const float mid = static_cast<float> (getHeight()) * 0.5f;

    // A bar falls about every 6 pixels; position and countdown run on across the three passes.
    float x = 0.0f;
    float gap = 0.0f;

    // The outer sections: each bar holds the peak since the previous one.
    const auto peakPass = [&] (const RingValue* ring, float gain, float section, bool roundPosition)
    {
        const float step = section * w / static_cast<float> (ringSize);
        float peak = 0.0f;

        for (int i = 0; i < ringSize; ++i)
        {
            peak = std::max (peak, std::abs (ring[i].load()) * mid * gain);

            if (gap < 0.0f)
            {
                gap += 6.0f;
                out.push_back ({ roundPosition ? juce::roundToInt (x) : static_cast<int> (x), peak });
                peak = 0.0f;
            }

            x += step;
            gap -= step;
        }
    };

    peakPass (inputRing, 0.35f, firstSection, true);

    // Compressed, fading in from the input and out to the output across the transitions; no
    // peak hold here, a bar shows the sample it falls on.
    {
        const float step = middleSection * w / static_cast<float> (ringSize);
        const float t = transitionWidth * w;
        const float s = middleSection * w - t;
        const float exponent = shapeExponent * 0.5f + 0.5f;
        float q = 0.0f;

        for (int i = 0; i < ringSize; ++i)
        {
            // Only the samples a bar falls on are drawn, so only they are read.
            if (gap < 0.0f)
            {
                float v = std::pow (std::abs (compressedRing[i].load()), exponent) * mid * 0.8f;

                if (q < t)
                {
                    const float f = 1.0f - q / t;
                    v = (1.0f - f) * v + f * (std::abs (inputRing[i].load()) * mid * 0.35f);
                }

                if (q > s)
                {
                    const float f = (q - s) / t;
                    v = (1.0f - f) * v + f * (std::abs (outputRing[i].load()) * mid * 0.6f);
                }

                gap += 6.0f;
                out.push_back ({ static_cast<int> (x), v });
            }

            x += step;
            q += step;
            gap -= step;
        }
    }

    peakPass (outputRing, 0.6f, lastSection, false);
}

void BrumView::halveRings()
{
    // The picture decays by half per refresh once the engine goes quiet.
    for (auto* ring : { inputRing, outputRing, compressedRing })
        for (int i = 0; i < BrumProcessor::ringSize; ++i)
            ring[i].store (ring[i].load() * 0.5f);
}

void BrumView::paint (juce::Graphics& g)
{
    if (! hasRings())
        return;

    // A view that no refresh drives takes its bars at every paint.
    if (! refreshed)
    {
        takeBars (shown);
        halveRings();
    }

    g.setColour (juce::Colour (0x99000000u));
    const float mid = static_cast<float> (getHeight()) * 0.5f;
    for (const auto& bar : shown)
        g.fillRect (juce::Rectangle<float> (static_cast<float> (bar.x), mid - bar.v - 0.5f, 1.0f, 2.0f * bar.v + 1.0f));
}

void BrumView::refresh()
{
    if (! hasRings())
        return;

    takeBars (next);
    halveRings();

    if (! refreshed || next.size() != shown.size())
        repaint();
    else
    {
        keepBarsThatDrawTheSame (shown, next);
        if (next != shown)
            repaintChanges (shown, next);
    }

    refreshed = true;
    shown.swap (next);
}

void BrumView::keepBarsThatDrawTheSame (const std::vector<Bar>& before, std::vector<Bar>& after)
{
    // The engine's silence is about 1e-11, not 0, so a refresh with no block since the last one
    // finds it halved: a billionth of a pixel, drawn the same. Such a bar keeps the height it is
    // shown at, so it is not repainted and paint goes on drawing what is on screen; a change
    // that builds up is measured against the shown height, so it never drifts unseen.
    for (size_t i = 0; i < after.size(); ++i)
        if (after[i].x == before[i].x && std::abs (after[i].v - before[i].v) < sameOnScreen)
            after[i].v = before[i].v;
}

void BrumView::repaintChanges (const std::vector<Bar>& before, const std::vector<Bar>& after)
{
    // Runs of up to 32 bars (about 190 pixels) share one rectangle as tall as their tallest bar,
    // old or new; a pixel more on each side for the edges' anti-aliasing at any scale.
    constexpr size_t run = 32;
    const float mid = static_cast<float> (getHeight()) * 0.5f;

    for (size_t first = 0; first < after.size(); first += run)
    {
        const size_t end = std::min (first + run, after.size());
        int left = 0, right = 0;
        float tallest = -1.0f;

        for (size_t i = first; i < end; ++i)
        {
            if (before[i] == after[i])
                continue;

            // Values from a host's broken audio: the whole view, rather than arithmetic on them.
            if (! std::isfinite (before[i].v) || ! std::isfinite (after[i].v))
            {
                repaint();
                return;
            }

            if (tallest < 0.0f)
                left = after[i].x;

            right = after[i].x + 1;
            tallest = std::max (tallest, std::max (std::abs (before[i].v), std::abs (after[i].v)));
        }

        if (tallest < 0.0f)
            continue;

        tallest = std::min (tallest, mid + 1.0f); // past the view's edge the view clips it anyway
        const int top = static_cast<int> (std::floor (mid - tallest - 0.5f)) - 1;
        const int bottom = static_cast<int> (std::ceil (mid + tallest + 0.5f)) + 1;
        repaint (left - 1, top, right - left + 2, bottom - top);
    }
}

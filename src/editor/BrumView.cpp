#include "BrumView.h"

#include "BrumProcessor.h"

#include <cmath>

void BrumView::paint (juce::Graphics& g)
{
    if (inputRing == nullptr || outputRing == nullptr || compressedRing == nullptr)
        return;

    constexpr int ringSize = BrumProcessor::ringSize;
    const float w = static_cast<float> (getWidth());
    const float mid = static_cast<float> (getHeight()) * 0.5f;

    g.setColour (juce::Colour (0x99000000u));

    const auto bar = [&g, mid] (int x, float v)
    {
        g.fillRect (juce::Rectangle<float> (static_cast<float> (x), mid - v - 0.5f, 1.0f, 2.0f * v + 1.0f));
    };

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
                bar (roundPosition ? juce::roundToInt (x) : static_cast<int> (x), peak);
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

            if (gap < 0.0f)
            {
                gap += 6.0f;
                bar (static_cast<int> (x), v);
            }

            x += step;
            q += step;
            gap -= step;
        }
    }

    peakPass (outputRing, 0.6f, lastSection, false);

    // Halved once drawn, so the picture decays by half per repaint once the engine goes quiet.
    for (auto* ring : { inputRing, outputRing, compressedRing })
        for (int i = 0; i < ringSize; ++i)
            ring[i].store (ring[i].load() * 0.5f);
}

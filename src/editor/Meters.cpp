#include "Meters.h"

#include "ImageResources.h"

#include <cmath>

Meters::Meters()
    : ledGreen (loadImageResource ("meter_led_green")),
      ledYellow (loadImageResource ("meter_led_yellow")),
      ledRed (loadImageResource ("meter_led_red")),
      ledOff (loadImageResource ("meter_led_off"))
{
    setInterceptsMouseClicks (false, false);
}

float Meters::ledDecibels (int index, int count)
{
    return std::sqrt (static_cast<float> (index) / static_cast<float> (count)) * 105.0f - 100.0f;
}

const juce::Image& Meters::ledImage (int index, bool lit) const
{
    if (! lit)
        return ledOff;

    const float ledDb = ledDecibels (index, ledCount);

    if (ledDb > -3.0f)
        return ledRed;

    if (ledDb > -13.0f)
        return ledYellow;

    return ledGreen;
}

bool Meters::isLit (int index) const
{
    return level - 2.0f > ledDecibels (index, ledCount) && level > -99.9f;
}

int Meters::litCount() const
{
    // The LEDs' levels rise with their index, so the lit ones are a run from the bottom.
    int lit = 0;
    while (lit < ledCount && isLit (lit))
        ++lit;
    return lit;
}

void Meters::showLevel (float newLevel)
{
    const int before = litCount();
    level = newLevel;

    if (litCount() != before)
        repaint();
}

void Meters::paint (juce::Graphics& g)
{
    const int n = ledCount;

    if (n < 1)
        return;

    const float h = static_cast<float> (getHeight());
    const float s = ledSize;

    // A single LED has no spacing; it sits at the bottom rather than at a NaN position.
    const float step = n > 1 ? (h - s) / static_cast<float> (n - 1) : 0.0f;

    for (int i = 0; i < n; ++i)
    {
        const float y = h - static_cast<float> (i) * step - s;
        g.drawImage (ledImage (i, isLit (i)), juce::Rectangle<float> (0.0f, y, s, s),
                     juce::RectanglePlacement::stretchToFit);
    }
}

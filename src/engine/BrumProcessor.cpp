#include "BrumProcessor.h"

#include <algorithm>
#include <cmath>
#include <iterator>

const BrumProcessor::BandDesign BrumProcessor::bandDesigns[4] = {
    { 34.4f, 8.4f,  0.018206645f, 0.12016386f,  0.02f, 0.02f },
    { 84.8f, 10.4f, 0.006372326f, 0.12562585f,  0.02f, 0.0092f },
    { 20.0f, 7.4f,  9.103323e-5f, 0.106508866f, 0.02f, 0.0056f },
    { 20.0f, 10.0f, 0.008192991f, 0.0873919f,   0.02f, 0.02f },
};

namespace
{
constexpr double pi = 3.141592653589793;

// Normalised start values of the eight band settings, in the order of bandSettings.
constexpr float bandStartValues[8] = { 0.59f, 0.68f, 0.54f, 0.73f, 0.29f, 0.51f, 0.62f, 0.70f };

// bandSettings layout: thresholds 0..2, ratios 0..2, threshold 3, ratio 3.
constexpr int thresholdSlot[4] = { 0, 1, 2, 6 };
constexpr int ratioSlot[4] = { 3, 4, 5, 7 };
} // namespace

//==============================================================================
void BandSplitState::prepare (int32_t fs) noexcept
{
    clearSignal();
    std::fill (std::begin (bandWeights), std::end (bandWeights), 1.0);

    const double rate = (double) fs;
    lowCoef = 2.0 * std::sin ((1698.0 / rate) * pi);
    highCoef = 2.0 * std::sin ((3510.0 / rate) * pi);
}

//==============================================================================
float BrumProcessor::timeFactor (float v) noexcept
{
    // Compared in double against the double constants, so the single 0.66f counts as above.
    const double value = (double) v;
    if (value > 0.66)
        return 2.4f;
    if (value < 0.33)
        return 0.3f;
    return 1.0f;
}

BrumProcessor::BrumProcessor (float rate)
    : inputRing (new RingValue[ringSize]()),
      outputRing (new RingValue[ringSize]()),
      compressedRing (new RingValue[ringSize]())
{
    // 1. Rate, meters, rings.
    sampleRate = rate;
    inputMeter.resetTo (meterFloor);
    outputMeter.resetTo (meterFloor);
    ringsFresh = 0;
    ringWriteIndex = 0;

    // 2. Smoothers at their start values.
    eqLow.setTo (0.8f);
    eqMid.setTo (0.8f);
    eqHigh.setTo (0.8f);
    inputGain.setTo (0.35f);
    outputGain.setTo (1.0f);
    threshold.setTo (1.0f);
    makeUpGain.setTo (0.0f);
    mix.setTo (1.0f);

    // 3. Raw values.
    attack = release = ratio = 0.5f;
    maximize = 1.0f;
    brickwall = 1.0f;
    bypass = 0;
    lookahead = 1.0f;

    // 4. Dry delay lines.
    const int32_t fs = (int32_t) sampleRate;
    dryDelayLeft.reset (dryDelayFor (sampleRate));
    dryDelayRight.reset (dryDelayFor (sampleRate));

    // 5. Split states.
    splitLeft.prepare (fs);
    splitRight.prepare (fs);

    // 6. Band start values.
    std::copy (std::begin (bandStartValues), std::end (bandStartValues), bandSettings);

    // 7. Both sets, the lookahead set first.
    const float attackFactor = timeFactor (attack);
    const float releaseFactor = timeFactor (release);

    auto prepareSet = [&] (std::unique_ptr<BandCompressor> (&set)[4], bool withLookahead)
    {
        for (int k = 0; k < 4; ++k)
        {
            const auto& d = bandDesigns[k];
            set[k] = BandCompressor::create();
            const float thresholdDb = 48.0f * bandSettings[thresholdSlot[k]] - 48.0f;
            const float bandRatio = 19.0f * bandSettings[ratioSlot[k]] + 1.0f;
            set[k]->prepare (fs,
                             withLookahead ? d.lookaheadDelay : 0.0f,
                             withLookahead ? d.lookaheadTime : 0.0f,
                             d.cutoffHz, bandRatio, thresholdDb, d.kneeDb,
                             d.baseAttack * attackFactor, d.baseRelease * releaseFactor);
        }
    };
    prepareSet (lookaheadBands, true);
    prepareSet (plainBands, false);

    // 8. The lookahead set becomes active.
    selectBandSet();

    // 9. The parameter defaults, through the setters the host's values take.
    setParameter (inputGainParam, 0.35f);
    setParameter (thresholdParam, 1.0f);
    setParameter (outputGainParam, 1.0f);
    setParameter (eqLowParam, 0.5f);
    setParameter (eqMidParam, 0.5f);
    setParameter (eqHighParam, 0.5f);
    setParameter (lookaheadParam, 1.0f);
    setParameter (bypassParam, 0.0f);
    setParameter (mixParam, 1.0f);
    setParameter (ratioParam, 0.5f);
    setParameter (maximizeParam, 1.0f);
    setParameter (makeUpGainParam, 0.0f);
    setParameter (brickwallParam, 1.0f);
}

BrumProcessor::~BrumProcessor()
{
    dryDelayLeft.release();
    dryDelayRight.release();
    for (auto* set : { lookaheadBands, plainBands })
        for (int k = 0; k < 4; ++k)
            set[k].reset();
    inputRing.reset();
    outputRing.reset();
    compressedRing.reset();
}

//==============================================================================
void BrumProcessor::setParameter (int index, float v) noexcept
{
    switch (index)
    {
        case inputGainParam:  inputGain.setTarget (v * 1.99f + 0.01f); break;
        case thresholdParam:  threshold.setTarget (1.0f - v); updateBandSettings(); break;
        case outputGainParam: outputGain.setTarget (v); break;
        case eqLowParam:      eqLow.setTarget (v + v); break;
        case eqMidParam:      eqMid.setTarget (v + v); break;
        case eqHighParam:     eqHigh.setTarget (v + v); break;
        case lookaheadParam:  setLookahead (v); break;
        case bypassParam:     bypass = v >= 0.5f ? 1 : 0; break;
        case mixParam:        mix.setTarget (v); break;
        case attackParam:     attack = v; break;
        case releaseParam:    release = v; break;
        case ratioParam:      ratio = v; updateBandSettings(); break;
        case maximizeParam:   setMaximize (v); break;
        case makeUpGainParam: makeUpGain.setTarget (v); break;
        case brickwallParam:  brickwall = v; break;
        default: break;
    }
}

void BrumProcessor::selectBandSet() noexcept
{
    auto& set = lookahead >= 0.5f ? lookaheadBands : plainBands;
    for (int k = 0; k < 4; ++k)
        activeBands[k] = set[k].get();
    // A changed set misses the settings cache by itself; the same set keeps valid settings.
    updateBandSettings();
}

void BrumProcessor::setLookahead (float v) noexcept
{
    // The dry lines are cleared only when the value crosses 0.5, that is when the active band
    // set changes. Clearing on every change would drop 10 ms of dry signal whenever automation
    // moves the value inside the "on" range.
    if ((v >= 0.5f) != (lookahead >= 0.5f))
    {
        dryDelayLeft.reset (dryDelayLeft.delay);
        dryDelayRight.reset (dryDelayRight.delay);
    }
    lookahead = v;
    selectBandSet();
}

void BrumProcessor::updateBandSettings() noexcept
{
    // The chain calls this every sample; with the same inputs it would write the same values.
    if (threshold.current == settingsThreshold && ratio == settingsRatio && activeBands[0] == settingsSet)
        return;
    settingsThreshold = threshold.current;
    settingsRatio = ratio;
    settingsSet = activeBands[0];

    // The running value of the Threshold smoother, which holds 1 - Threshold.
    const float u = 1.0f - threshold.current;
    const double ratioValue = (double) ratio;
    const float r = ratioValue > 0.66 ? 3.0f : (ratioValue < 0.33 ? 0.2f : 1.0f);

    // Single precision, in exactly this order.
    const float threshold0 = 48.0f * ((0.86f * u - 0.17f) + 0.17f) - 48.0f;
    const float threshold1 = 48.0f * ((0.84f * u - 0.21f) + 0.21f) - 48.0f;
    const float threshold2 = 48.0f * ((0.84f * u - 0.45f) + 0.45f) - 48.0f;
    const float threshold3 = 48.0f * (0.62f + (0.89f * u - 0.62f)) - 48.0f;
    const float ratio0 = 19.0f * (r * (0.82f - 0.68f * u)) + 1.0f;
    const float ratio1 = 19.0f * (r * (0.88f - 0.78f * u)) + 1.0f;
    const float ratio2 = 19.0f * (r * (0.27f - 0.14000002f * u)) + 1.0f;
    const float ratio3 = 19.0f * (r * (1.0f - 0.87f * u)) + 1.0f;

    bandSettings[0] = threshold0;
    bandSettings[1] = threshold1;
    bandSettings[2] = threshold2;
    bandSettings[3] = ratio0;
    bandSettings[4] = ratio1;
    bandSettings[5] = ratio2;
    bandSettings[6] = threshold3;
    bandSettings[7] = ratio3;

    for (int k = 0; k < 4; ++k)
    {
        auto& sc = activeBands[k]->sidechain;
        sc.curve.ratio = bandSettings[ratioSlot[k]];
        sc.curve.thresholdDb = bandSettings[thresholdSlot[k]];
        if (sc.autoMakeUp)
            sc.makeUpDb = BandSidechain::makeUpFor (sc.curve.ratio, sc.curve.thresholdDb);
    }
}

void BrumProcessor::setMaximize (float v) noexcept
{
    // The active set's makeup is set here from its current curves, as updateBandSettings would.
    maximize = v;
    const bool on = v >= 0.5f;
    for (auto* set : { plainBands, lookaheadBands })
    {
        for (int k = 0; k < 3; ++k)
        {
            auto& sc = set[k]->sidechain;
            sc.autoMakeUp = on ? 1 : 0;
            sc.makeUpDb = on ? BandSidechain::makeUpFor (sc.curve.ratio, sc.curve.thresholdDb) : 0.0f;
        }
    }
}

bool BrumProcessor::setSampleRate (float newRate) noexcept
{
    if (! (std::fabs (newRate - sampleRate) > 1.0f))
        return false;

    sampleRate = newRate;
    const int32_t fs = (int32_t) newRate;

    inputMeter.resetTo (meterFloor);
    outputMeter.resetTo (meterFloor);

    splitLeft.prepare (fs);
    splitRight.prepare (fs);

    for (auto* set : { lookaheadBands, plainBands })
        for (int k = 0; k < 4; ++k)
            set[k]->setSampleRate (fs);

    dryDelayLeft.setDelay (dryDelayFor (newRate));
    dryDelayRight.setDelay (dryDelayFor (newRate));
    return true;
}

void BrumProcessor::snapSmoothers() noexcept
{
    for (auto* s : { &eqLow, &eqMid, &eqHigh, &inputGain, &outputGain, &threshold, &makeUpGain, &mix })
        s->snap();
}

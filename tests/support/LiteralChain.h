/*
 * Works directly on a BrumProcessor's own state. processBlock first applies the attack and release
 * factors, then for each sample advances the parameter smoothers, recomputes the band settings,
 * splits each channel into three weighted bands, runs the compressors through processSample,
 * writes the meters and the three 512-entry rings, and mixes dry with wet. It advances the same
 * filter, smoother, meter and ring state that the engine's processing advances, so one processor's
 * state moves on whichever of the two processes a block.
 */
#pragma once

// A plain transcription of the audio chain, step by step, with none of the engine's
// shortcuts: every band pass runs in full, every logarithm and power is taken. The engine's
// output must match it bit for bit; the benchmark measures how much faster the engine is.

#include "BrumProcessor.h"

#include <algorithm>
#include <cmath>

namespace literal
{

inline float levelDb (float x)
{
    // Level in decibels of the absolute value, computed in double; zero would give minus infinity,
    // which is why both callers test for zero first.
    return static_cast<float> (20.0 * std::log10 (std::fabs (static_cast<double> (x))));
}

inline void processSample (BandCompressor& c, float sideLeft, float sideRight, float& left, float& right)
{
    // An inactive compressor leaves both samples unchanged.
    if (c.inactive)
        return;

    const float dL = c.leftLine.process (left);
    const float dR = c.rightLine.process (right);

    // The detector input is the mean of the absolute sidechain values: 0.2 and -0.4 give 0.3.
    const float s = static_cast<float> ((std::fabs (static_cast<double> (sideLeft)) + std::fabs (static_cast<double> (sideRight))) * 0.5);
    float e = c.detectorLine.process (s);
    if (c.sidechain.highPassOn)
        e = c.sidechain.highPass.process (e);

    // Gain reduction in dB read from the curve; a zero envelope skips the logarithm and gives 0.
    const float g = e == 0.0f ? 0.0f : c.sidechain.curve.gainDb (levelDb (e));

    auto& sm = c.sidechain.smoother;
    // The smoother runs on the squared gain reduction, taking the attack coefficient while it
    // rises and the release coefficient while it falls; the square root turns it back into dB.
    const float q = g * g;
    const float k = q > sm.state ? sm.attackCoef : sm.releaseCoef;
    sm.state = (1.0f - k) * sm.state + q * k;
    const float m = std::sqrt (sm.state);

    // Linear gain is 10^((makeUp - m) / 20): make-up 6 dB with 6 dB of reduction gives 1.
    const float gain = static_cast<float> (std::pow (10.0, static_cast<double> ((c.sidechain.makeUpDb - m) / 20.0f)));
    const float y[2] = { dL * gain, dR * gain };
    float out[2];
    for (int ch = 0; ch < 2; ++ch)
    {
        // A second, per-channel curve acts on the output level, again skipped for exact zeros.
        const float o = y[ch] == 0.0f ? 0.0f : c.outputCurve.gainDb (levelDb (y[ch]));
        out[ch] = y[ch] * static_cast<float> (std::pow (10.0, static_cast<double> (o / 20.0f)));
    }
    left = out[0];
    right = out[1];
}

inline void updateBandSettings (BrumProcessor& e)
{
    // u runs opposite to the smoothed threshold: a threshold of 1 gives u = 0.
    const float u = 1.0f - e.threshold.current;
    const double rv = (double) e.ratio;
    // The ratio parameter selects one of three scales: above 0.66 gives 3, below 0.33 gives 0.2,
    // anything else 1.
    const float r = rv > 0.66 ? 3.0f : (rv < 0.33 ? 0.2f : 1.0f);
    // Per-band thresholds in dB: with u = 1 the first band gets 48 * 0.86 - 48 = -6.72.
    const float t[4] = { 48.0f * ((0.86f * u - 0.17f) + 0.17f) - 48.0f,
                         48.0f * ((0.84f * u - 0.21f) + 0.21f) - 48.0f,
                         48.0f * ((0.84f * u - 0.45f) + 0.45f) - 48.0f,
                         48.0f * (0.62f + (0.89f * u - 0.62f)) - 48.0f };
    // Per-band ratios: with u = 1 and r = 1 the first band gets 19 * 0.14 + 1 = 3.66.
    const float ra[4] = { 19.0f * (r * (0.82f - 0.68f * u)) + 1.0f,
                          19.0f * (r * (0.88f - 0.78f * u)) + 1.0f,
                          19.0f * (r * (0.27f - 0.14000002f * u)) + 1.0f,
                          19.0f * (r * (1.0f - 0.87f * u)) + 1.0f };
    // The stored order is three thresholds, then three ratios, then the fourth band's threshold
    // and ratio.
    const float settings[8] = { t[0], t[1], t[2], ra[0], ra[1], ra[2], t[3], ra[3] };
    std::copy (settings, settings + 8, e.bandSettings);
    // Each of the four active bands takes the new curve; a band with automatic make-up gets (1 /
    // ratio - 1) * threshold / 2, so ratio 2 and threshold -20 give 5 dB.
    for (int k = 0; k < 4; ++k)
    {
        auto& sc = e.activeBands[k]->sidechain;
        sc.curve.ratio = ra[k];
        sc.curve.thresholdDb = t[k];
        if (sc.autoMakeUp)
            sc.makeUpDb = static_cast<float> (static_cast<double> (1.0f / ra[k] - 1.0f) * (static_cast<double> (t[k]) * 0.5));
    }
}

inline void applyBallistics (BrumProcessor& e)
{
    // The same three-way split as the ratio: above 0.66 multiplies the times by 2.4, below 0.33 by
    // 0.3, otherwise by 1.
    const auto factor = [] (float v) { return (double) v > 0.66 ? 2.4f : ((double) v < 0.33 ? 0.3f : 1.0f); };
    const float af = factor (e.attack), rf = factor (e.release);
    // Only the first three bands get new times. Coefficients are recomputed after each of the two
    // passes, so every band ends with coefficients reflecting both its new attack and its new
    // release.
    for (int k = 0; k < 3; ++k)
    {
        auto& sm = e.activeBands[k]->sidechain.smoother;
        sm.attackTime = BrumProcessor::bandDesigns[k].baseAttack * af;
        sm.updateCoefficients (e.activeBands[k]->sampleRate);
    }
    for (int k = 0; k < 3; ++k)
    {
        auto& sm = e.activeBands[k]->sidechain.smoother;
        sm.releaseTime = BrumProcessor::bandDesigns[k].baseRelease * rf;
        sm.updateCoefficients (e.activeBands[k]->sampleRate);
    }
}

// The engine part of processBlock (after the parameters were applied), literally.
inline void processBlock (BrumProcessor& e, float* left, float* right, int numSamples)
{
    constexpr double pi = 3.141592653589793;
    constexpr double eps = 2.3283064370807974e-10;
    const bool stereo = right != nullptr;
    // Bypass zeroes the wet share of the mix, so only the dry path reaches the output.
    const float bypassFactor = e.bypass ? 0.0f : 1.0f;
    applyBallistics (e);

    for (int i = 0; i < numSamples; ++i)
    {
        const float x[2] = { left[i], stereo ? right[i] : 0.0f };
        const float o = e.outputGain.next(), g = e.inputGain.next();
        const float eL = e.eqLow.next(), eM = e.eqMid.next(), eH = e.eqHigh.next();
        const float s = e.threshold.next(), mu = e.makeUpGain.next(), mx = e.mix.next();
        // Band settings follow the threshold smoother, so they are recomputed on every sample.
        updateBandSettings (e);

        // The brickwall ceiling is sin(o * pi / 2) only while the plain bands are active (o = 0.5
        // gives about 0.707), otherwise 1.
        const float lim = e.activeBands[0] == e.plainBands[0].get()
                              ? std::sin (static_cast<float> (static_cast<double> (o) * pi * 0.5)) : 1.0f;

        float band[2][3], dry[2];
        BandSplitState* states[2] = { &e.splitLeft, &e.splitRight };
        for (int ch = 0; ch < 2; ++ch)
        {
            auto& st = *states[ch];
            const double in = x[ch];
            // Each channel runs two four-stage one-pole chains, the low one on lowCoef and the
            // high one on highCoef; eps is added to the first stage of each on every sample.
            st.lowStages[0] = ((in - st.lowStages[0]) * st.lowCoef + eps) + st.lowStages[0];
            for (int k = 1; k < 4; ++k)
                st.lowStages[k] = (st.lowStages[k - 1] - st.lowStages[k]) * st.lowCoef + st.lowStages[k];
            st.highStages[0] = ((in - st.highStages[0]) * st.highCoef + eps) + st.highStages[0];
            for (int k = 1; k < 4; ++k)
                st.highStages[k] = (st.highStages[k - 1] - st.highStages[k]) * st.highCoef + st.highStages[k];
            // history delays the input by three samples before the band differences are formed.
            const double x3 = st.history[2];
            st.history[2] = st.history[1];
            st.history[1] = st.history[0];
            st.history[0] = in;
            double low = st.lowStages[3];
            double high = x3 - st.highStages[3];
            // Mid is what the delayed input holds beyond low and high, so the unweighted bands sum
            // back to the delayed input.
            double mid = x3 - (low + high);
            low *= st.bandWeights[0];
            mid *= st.bandWeights[1];
            high *= st.bandWeights[2];
            // Dry is the weighted band sum without input gain; the processed bands carry the input
            // gain g.
            dry[ch] = static_cast<float> ((low + mid) + high);
            band[ch][0] = static_cast<float> (low * g);
            band[ch][1] = static_cast<float> (mid * g);
            band[ch][2] = static_cast<float> (high * g);
        }

        // Input meter level: both channels times g, scaled by 0.707 for stereo; in mono the second
        // channel's input is 0.
        float inLevel = g * dry[0] + g * dry[1];
        if (stereo)
            inLevel *= 0.707f;
        e.inputRing[e.ringWriteIndex] = inLevel;
        e.inputMeter.push (g * dry[0], g * dry[1]);

        // With lookahead on, the dry path also runs through its own delay lines.
        if (e.lookahead >= 0.5f)
        {
            dry[0] = e.dryDelayLeft.process (dry[0]);
            dry[1] = e.dryDelayRight.process (dry[1]);
        }

        for (int k = 0; k < 3; ++k)
        {
            float aL = band[0][k], aR = band[1][k];
            processSample (*e.activeBands[k], band[0][k], band[1][k], aL, aR);
        }

        float sum[2];
        // Bands are recombined with the EQ gains, mid and high pre-scaled by 0.9 and 1.2.
        for (int ch = 0; ch < 2; ++ch)
            sum[ch] = static_cast<float> (((double) band[ch][0] * eL + ((double) band[ch][1] * (double) 0.9f) * eM)
                                          + ((double) band[ch][2] * (double) 1.2f) * eH);

        // Maximize adds drive once the threshold smoother passes 0.6: at s = 0.8 the excess is 0.2
        // and the drive 1.8.
        const float excess = (e.maximize >= 0.5f && s > 0.6f) ? s - 0.6f : 0.0f;
        const float drive = excess * 4.0f + 1.0f;
        const float dL = sum[0] * drive, dR = drive * sum[1];
        float yL = dL, yR = dR;
        // Band 0's compressor also processes the whole driven sum, and its result is the wet
        // signal.
        processSample (*e.activeBands[0], dL, dR, yL, yR);

        float cLevel = yL + yR;
        if (stereo)
            cLevel *= 0.707f;
        // In maximize mode the compressed level is divided by band 0's make-up in dB.
        if (e.maximize >= 0.5f)
            cLevel /= e.activeBands[0]->sidechain.makeUpDb;
        e.compressedRing[e.ringWriteIndex] = cLevel;

        // Output factor: without maximize it is 1 + 10 * make-up gain; with it, 1 + 2 * excess, so
        // an excess of 0.2 gives 1.4.
        const float factor = 1.0f + (e.maximize < 0.5f ? mu * 10.0f : excess + excess);
        float wL = (factor * yL) * o;
        float wR = (yR * factor) * o;
        // Brickwall clamps each channel to [-lim, lim].
        if (e.brickwall != 0.0f)
        {
            wL = std::max (-lim, std::min (lim, wL));
            wR = std::max (-lim, std::min (lim, wR));
        }

        const float wet = wR + wL;
        e.outputRing[e.ringWriteIndex] = stereo ? static_cast<float> ((double) wet * 0.707) : wet;
        // The rings are 512 entries long and share this write index, which wraps after each
        // sample.
        e.ringWriteIndex = (e.ringWriteIndex + 1) % 512;

        // Dry and wet are crossfaded by the mix smoother, pushed fully dry when bypassed.
        const float m = mx * bypassFactor;
        const float outL = (1.0f - m) * dry[0] + wL * m;
        const float outR = dry[1] * (1.0f - m) + wR * m;
        e.outputMeter.push (outL, outR);
        left[i] = outL;
        if (stereo)
            right[i] = outR;
    }
    // Meters are closed once per block, after every sample has been pushed.
    e.inputMeter.endBlock();
    e.outputMeter.endBlock();
    e.ringsFresh = 1;
}

} // namespace literal

// The per-sample audio chain of BrumProcessor: band split, band passes, tone weights, drive,
// final stage, makeup and output gain, ceiling, rings, mix and meters. Precision and order of
// every step are part of the sound; the casts mark where values are rounded.
//
// Band compressor 0 runs twice per sample, as band pass and as final stage, on the same audio
// delay lines, so those advance two positions per sample. With an even D the final stage reads
// its own write of D / 2 samples ago (441 at 44,100 Hz, the dry delay). With an odd D (44,120 Hz,
// say, or 500 kHz and above where D is held at 9999) the same read would land on the band
// pass's write, the low band alone; there the final stage reads one position later instead: its
// own write of (D - 1) / 2 samples ago, which is the dry delay wherever D is not held at 9999.
//
// What the chain leaves out, because nothing can observe it:
// - the band passes of bands 1 and 2: their audio is discarded and their detectors only ever
//   steer that discarded audio;
// - the gain and output curve of band pass 0: its audio is discarded too, but its delay lines
//   and detector are shared with the final stage, so those still advance.

#include "BrumProcessor.h"

#include <algorithm>
#include <cmath>

// The chain's stages are written once and used by both ways through a block; they must be
// inlined into each, as a call per stage and sample costs more than the stage.
#if defined(__GNUC__)
 #define BRUM_STAGE inline __attribute__ ((always_inline))
#else
 #define BRUM_STAGE inline
#endif

namespace
{
constexpr double pi = 3.141592653589793;
constexpr double splitEpsilon = 2.3283064370807974e-10; // the double nearest 1 / 4294967295

struct Bands
{
    float low, mid, high;
    float dry;
};

// The final stage's audio through band 0's line; see the note at the top.
inline float finalStageAudio (DelayLine& line, float x, bool oddDelay) noexcept
{
    if (! oddDelay)
        return line.process (x);

    line.buffer[(size_t) line.writeIndex] = x;
    int32_t ownWrite = line.readIndex + 1;
    if (ownWrite == line.size)
        ownWrite = 0;
    const float y = line.buffer[(size_t) ownWrite];
    if (++line.writeIndex == line.size) line.writeIndex = 0;
    if (++line.readIndex == line.size) line.readIndex = 0;
    return y;
}

// One channel of the three-band split, in double.
inline Bands splitSample (BandSplitState& st, float input, float g) noexcept
{
    const double x = static_cast<double> (input);

    double* lo = st.lowStages;
    lo[0] = ((x - lo[0]) * st.lowCoef + splitEpsilon) + lo[0];
    lo[1] = (lo[0] - lo[1]) * st.lowCoef + lo[1];
    lo[2] = (lo[1] - lo[2]) * st.lowCoef + lo[2];
    lo[3] = (lo[2] - lo[3]) * st.lowCoef + lo[3];

    double* hi = st.highStages;
    hi[0] = ((x - hi[0]) * st.highCoef + splitEpsilon) + hi[0];
    hi[1] = (hi[0] - hi[1]) * st.highCoef + hi[1];
    hi[2] = (hi[1] - hi[2]) * st.highCoef + hi[2];
    hi[3] = (hi[2] - hi[3]) * st.highCoef + hi[3];

    const double x3 = st.shiftHistory (x);

    double low = lo[3];
    double high = x3 - hi[3];
    double mid = x3 - (low + high);
    low *= st.bandWeights[0];
    mid *= st.bandWeights[1];
    high *= st.bandWeights[2];

    // A NaN or infinite input passes through once; left in the recursive stages it would
    // silence every sample after it until the plug-in is reloaded.
    if (! std::isfinite (lo[3]) || ! std::isfinite (hi[3]))
        st.clearSignal();

    // The band values times the input gain are formed in double and carried on in single.
    const double gain = static_cast<double> (g);
    return { static_cast<float> (low * gain),
             static_cast<float> (mid * gain),
             static_cast<float> (high * gain),
             static_cast<float> ((low + mid) + high) };
}

// Tone weights in double, with the single-precision constants 0.9 and 1.2.
inline float toneSum (const Bands& b, float eL, float eM, float eH) noexcept
{
    return static_cast<float> ((static_cast<double> (b.low) * eL
                                + (static_cast<double> (b.mid) * static_cast<double> (0.9f)) * eM)
                               + (static_cast<double> (b.high) * static_cast<double> (1.2f)) * eH);
}
} // namespace

void BrumProcessor::applyBallistics() noexcept
{
    const float attackFactor = timeFactor (attack);
    const float releaseFactor = timeFactor (release);

    for (int k = 0; k < 3; ++k)
    {
        auto& sm = activeBands[k]->sidechain.smoother;
        sm.attackTime = bandDesigns[k].baseAttack * attackFactor;
        sm.attackCoef = GainSmoother::coefficientFor (sm.attackTime, activeBands[k]->sampleRate);
    }
    for (int k = 0; k < 3; ++k)
    {
        auto& sm = activeBands[k]->sidechain.smoother;
        sm.releaseTime = bandDesigns[k].baseRelease * releaseFactor;
        sm.releaseCoef = GainSmoother::coefficientFor (sm.releaseTime, activeBands[k]->sampleRate);
    }
}

void BrumProcessor::processBlock (float* left, float* right, int numSamples) noexcept
{
    const bool stereo = right != nullptr;
    applyBallistics();

    int done = 0;
    while (done < numSamples)
    {
        float* l = left + done;
        float* r = stereo ? right + done : nullptr;
        const int remaining = numSamples - done;

        // While the Threshold ramps, the band curves change every sample and each sample is
        // taken in turn; otherwise the curves hold and a run of samples goes through the chain
        // one stage at a time.
        if (threshold.countdown > 0)
        {
            const int n = std::min (remaining, (int) threshold.countdown);
            processSamplesInTurn (l, r, n);
            done += n;
        }
        else
        {
            const int n = std::min (remaining, (int) runLength);
            processRunByStage (l, r, n);
            done += n;
        }
    }

    inputMeter.endBlock();
    outputMeter.endBlock();
    ringsFresh = 1;
}

BRUM_STAGE BrumProcessor::FrontEnd BrumProcessor::runFrontEnd (float xL, float xR, bool stereo, int32_t ringIndex) noexcept
{
    FrontEnd f;

    // 1. Smoothed values. The band settings they imply are the caller's (see below).
    f.o = outputGain.next();
    const float g = inputGain.next();
    const float eL = eqLow.next();
    const float eM = eqMid.next();
    const float eH = eqHigh.next();
    const float s = threshold.next();
    f.mu = makeUpGain.next();
    f.mx = mix.next();

    // 3.-4. Split, bands times the input gain.
    const Bands bl = splitSample (splitLeft, xL, g);
    const Bands br = splitSample (splitRight, xR, g);
    f.dryL = bl.dry;
    f.dryR = br.dry;
    f.lowL = bl.low;
    f.lowR = br.low;

    // 5. Input ring and meter.
    const float inL = g * f.dryL;
    const float inR = g * f.dryR;
    float inputLevel = inL + inR;
    if (stereo)
        inputLevel *= 0.707f;
    inputRing[ringIndex] = inputLevel;
    inputMeter.push (inL, inR);

    // 6. Dry delay while lookahead is on.
    if (lookahead >= 0.5f)
    {
        f.dryL = dryDelayLeft.process (f.dryL);
        f.dryR = dryDelayRight.process (f.dryR);
    }

    // 8.-9. Tone weights and drive.
    const float sumL = toneSum (bl, eL, eM, eH);
    const float sumR = toneSum (br, eL, eM, eH);
    f.excess = (maximize >= 0.5f && s > 0.6f) ? s - 0.6f : 0.0f;
    const float drive = f.excess * 4.0f + 1.0f;
    f.dL = sumL * drive;
    f.dR = drive * sumR;
    return f;
}

BRUM_STAGE void BrumProcessor::runFinalAudio (const FrontEnd& f, float& yL, float& yR) noexcept
{
    BandCompressor& band0 = *activeBands[0];

    // 7. Band pass 0 (low): its audio is discarded, but it advances the lines the final
    // stage reads.
    float aL = f.lowL, aR = f.lowR;
    band0.advanceAudio (aL, aR);

    // 10. Final stage audio: band compressor 0 again, with the drive sum.
    const bool oddDelay = (band0.delaySamples & 1) != 0;
    yL = finalStageAudio (band0.leftLine, f.dL, oddDelay);
    yR = finalStageAudio (band0.rightLine, f.dR, oddDelay);
}

BRUM_STAGE void BrumProcessor::runBackEnd (const FrontEnd& f, float yL, float yR, float gain, bool stereo, float* outL, float* outR) noexcept
{
    BandCompressor& band0 = *activeBands[0];
    yL = band0.limitOutput (yL * gain);
    yR = band0.limitOutput (yR * gain);

    // 2. The ceiling: full scale with lookahead, else lowered with the output gain.
    const float o = f.o;
    float lim = 1.0f;
    if (activeBands[0] != lookaheadBands[0].get())
    {
        if (! (o == ceilingGain))
        {
            ceilingGain = o;
            ceilingValue = std::sin (static_cast<float> (static_cast<double> (o) * pi * 0.5));
        }
        lim = ceilingValue;
    }

    // 11. Compressed ring.
    float compressedLevel = yL + yR;
    if (stereo)
        compressedLevel *= 0.707f;
    if (maximize >= 0.5f)
        compressedLevel /= band0.sidechain.makeUpDb;
    compressedRing[ringWriteIndex] = compressedLevel;

    // 12. Makeup and output gain.
    const float factor = 1.0f + (maximize < 0.5f ? f.mu * 10.0f : f.excess + f.excess);
    float wL = (factor * yL) * o;
    float wR = (yR * factor) * o;

    // 13. Brickwall.
    if (brickwall != 0.0f)
    {
        wL = std::max (-lim, std::min (lim, wL));
        wR = std::max (-lim, std::min (lim, wR));
    }

    // 14. Output ring.
    const float wetLevel = wR + wL;
    outputRing[ringWriteIndex] = stereo ? static_cast<float> (static_cast<double> (wetLevel) * 0.707) : wetLevel;
    ringWriteIndex = (ringWriteIndex + 1) % ringSize;

    // 15. Mix.
    const float m = f.mx * (bypass ? 0.0f : 1.0f);
    const float mixedL = (1.0f - m) * f.dryL + wL * m;
    const float mixedR = f.dryR * (1.0f - m) + wR * m;

    // 16. Output meter and buffer.
    outputMeter.push (mixedL, mixedR);
    *outL = mixedL;
    if (outR != nullptr)
        *outR = mixedR;
}

void BrumProcessor::processSamplesInTurn (float* left, float* right, int numSamples) noexcept
{
    const bool stereo = right != nullptr;
    for (int i = 0; i < numSamples; ++i)
    {
        const FrontEnd f = runFrontEnd (left[i], stereo ? right[i] : 0.0f, stereo, ringWriteIndex);
        updateBandSettings();

        BandCompressor& band0 = *activeBands[0];
        band0.advanceDetector (f.lowL, f.lowR);
        band0.advanceDetector (f.dL, f.dR);
        const float gain = band0.currentGain();

        float yL, yR;
        runFinalAudio (f, yL, yR);
        runBackEnd (f, yL, yR, gain, stereo, left + i, stereo ? right + i : nullptr);
    }
}

void BrumProcessor::processRunByStage (float* left, float* right, int numSamples) noexcept
{
    // The same operations on the same values as processSamplesInTurn, grouped by stage: the
    // band curves hold for the whole run, and the logarithms and powers of different samples
    // no longer wait on each other. The detector's filter and smoother keep their order.
    const bool stereo = right != nullptr;
    FrontEnd f[runLength];
    float level[2 * runLength];
    float gain[runLength];

    // The band curves hold for the run, so they can be set before its first sample. Band
    // pass 0 and the final stage take turns in band compressor 0's detector; its filter's
    // recursion overlaps with the front end's work.
    updateBandSettings();
    BandCompressor& band0 = *activeBands[0];
    auto detector = band0.beginDetector();
    for (int i = 0; i < numSamples; ++i)
    {
        f[i] = runFrontEnd (left[i], stereo ? right[i] : 0.0f, stereo, (ringWriteIndex + i) % ringSize);
        level[2 * i] = detector.next (f[i].lowL, f[i].lowR);
        level[2 * i + 1] = detector.next (f[i].dL, f[i].dR);
    }
    band0.endDetector (detector);
    for (int i = 0; i < 2 * numSamples; ++i)
        level[i] = band0.reductionFor (level[i]);

    // The smoother in registers; makeUpDb holds for the run like the curves. Its recursion
    // and the powers of the samples before overlap.
    GainSmoother smoother = band0.sidechain.smoother;
    const float makeUpDb = band0.sidechain.makeUpDb;
    for (int i = 0; i < numSamples; ++i)
    {
        smoother.step (level[2 * i]);
        smoother.step (level[2 * i + 1]);
        gain[i] = band0.gainFor ((makeUpDb - std::sqrt (smoother.state)) / 20.0f);
    }
    band0.sidechain.smoother.state = smoother.state;

    for (int i = 0; i < numSamples; ++i)
    {
        float yL, yR;
        runFinalAudio (f[i], yL, yR);
        runBackEnd (f[i], yL, yR, gain[i], stereo, left + i, stereo ? right + i : nullptr);
    }
}

void BrumProcessor::processBypassed (float* left, float* right, int numSamples) noexcept
{
    // The split's own history gives the three samples, so the dry path runs on unbroken when
    // the host switches its bypass either way.
    const bool delayed = lookahead >= 0.5f;
    for (int i = 0; i < numSamples; ++i)
    {
        float l = static_cast<float> (splitLeft.shiftHistory (left[i]));
        float r = static_cast<float> (splitRight.shiftHistory (right != nullptr ? right[i] : 0.0f));
        if (delayed)
        {
            l = dryDelayLeft.process (l);
            r = dryDelayRight.process (r);
        }
        left[i] = l;
        if (right != nullptr)
            right[i] = r;
    }
}

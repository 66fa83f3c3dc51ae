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
//
// A block takes one of two ways through the chain, with the same operations on the same values
// and so the same bits: sample by sample while the Threshold ramps (the band curves then change
// every sample), and otherwise in runs of up to 64 samples, one stage at a time (front end with
// the detector's filter; band-curve levels; smoother and gain; final stage and back end), so
// that the logarithms and powers of different samples no longer wait on each other.

#include "BrumProcessor.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__) || defined(_M_X64)
 #include <emmintrin.h>
 #define BRUM_SPLIT_SSE2 1
#else
 #define BRUM_SPLIT_SSE2 0
#endif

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
inline float finalStageAudio (DelayLine::Cursor& line, float x, bool oddDelay) noexcept
{
    if (! oddDelay)
        return line.process (x);

    line.buffer[line.writeIndex] = x;
    int32_t ownWrite = line.readIndex + 1;
    if (ownWrite == line.size)
        ownWrite = 0;
    const float y = line.buffer[ownWrite];
    if (++line.writeIndex == line.size) line.writeIndex = 0;
    if (++line.readIndex == line.size) line.readIndex = 0;
    return y;
}

} // namespace

// Two doubles, left in lane 0 and right in lane 1, through the same IEEE operations side by
// side: one vector operation gives exactly the two results of the scalar ones.
struct LanePair
{
#if BRUM_SPLIT_SSE2
    __m128d v;

    static LanePair of (double l, double r) noexcept { return { _mm_set_pd (r, l) }; }
    static LanePair both (double x) noexcept { return { _mm_set1_pd (x) }; }
    friend LanePair operator+ (LanePair a, LanePair b) noexcept { return { _mm_add_pd (a.v, b.v) }; }
    friend LanePair operator- (LanePair a, LanePair b) noexcept { return { _mm_sub_pd (a.v, b.v) }; }
    friend LanePair operator* (LanePair a, LanePair b) noexcept { return { _mm_mul_pd (a.v, b.v) }; }
    double lane (int ch) const noexcept { return ch == 0 ? _mm_cvtsd_f64 (v) : _mm_cvtsd_f64 (_mm_unpackhi_pd (v, v)); }
    LanePair withLaneZero (int ch) const noexcept
    {
        return { ch == 0 ? _mm_move_sd (v, _mm_setzero_pd()) : _mm_unpacklo_pd (v, _mm_setzero_pd()) };
    }

    // Both lanes rounded to single precision.
    void toFloats (float& l, float& r) const noexcept
    {
        const __m128 f = _mm_cvtpd_ps (v);
        l = _mm_cvtss_f32 (f);
        r = _mm_cvtss_f32 (_mm_shuffle_ps (f, f, 1));
    }

    // Whether every lane of a and b is finite: x - x is 0 for a finite x and NaN otherwise.
    static bool allFinite (LanePair a, LanePair b) noexcept
    {
        const __m128d d = _mm_add_pd (_mm_sub_pd (a.v, a.v), _mm_sub_pd (b.v, b.v));
        return _mm_movemask_pd (_mm_cmpeq_pd (d, _mm_setzero_pd())) == 3;
    }
#else
    double l, r;

    static LanePair of (double left, double right) noexcept { return { left, right }; }
    static LanePair both (double x) noexcept { return { x, x }; }
    friend LanePair operator+ (LanePair a, LanePair b) noexcept { return { a.l + b.l, a.r + b.r }; }
    friend LanePair operator- (LanePair a, LanePair b) noexcept { return { a.l - b.l, a.r - b.r }; }
    friend LanePair operator* (LanePair a, LanePair b) noexcept { return { a.l * b.l, a.r * b.r }; }
    double lane (int ch) const noexcept { return ch == 0 ? l : r; }
    LanePair withLaneZero (int ch) const noexcept { return ch == 0 ? LanePair { 0.0, r } : LanePair { l, 0.0 }; }
    void toFloats (float& left, float& right) const noexcept
    {
        left = static_cast<float> (l);
        right = static_cast<float> (r);
    }
    static bool allFinite (LanePair a, LanePair b) noexcept
    {
        return std::isfinite (a.l) && std::isfinite (a.r) && std::isfinite (b.l) && std::isfinite (b.r);
    }
#endif
};

// Both channels' split states, taken out of the engine for a run of samples and put back
// after it, so that the two channels go through the split together and stay in registers.
struct StereoSplit
{
    LanePair lowCoef, highCoef;
    LanePair lo[4], hi[4];
    LanePair history[3];
    LanePair weights[3];

    StereoSplit (const BandSplitState& l, const BandSplitState& r) noexcept
        : lowCoef (LanePair::of (l.lowCoef, r.lowCoef)),
          highCoef (LanePair::of (l.highCoef, r.highCoef))
    {
        for (int k = 0; k < 4; ++k)
        {
            lo[k] = LanePair::of (l.lowStages[k], r.lowStages[k]);
            hi[k] = LanePair::of (l.highStages[k], r.highStages[k]);
        }
        for (int k = 0; k < 3; ++k)
        {
            history[k] = LanePair::of (l.history[k], r.history[k]);
            weights[k] = LanePair::of (l.bandWeights[k], r.bandWeights[k]);
        }
    }

    void storeTo (BandSplitState& l, BandSplitState& r) const noexcept
    {
        for (int k = 0; k < 4; ++k)
        {
            l.lowStages[k] = lo[k].lane (0);
            r.lowStages[k] = lo[k].lane (1);
            l.highStages[k] = hi[k].lane (0);
            r.highStages[k] = hi[k].lane (1);
        }
        for (int k = 0; k < 3; ++k)
        {
            l.history[k] = history[k].lane (0);
            r.history[k] = history[k].lane (1);
        }
    }

    // One sample of the three-band split of both channels, in double.
    BRUM_STAGE void run (float inputL, float inputR, float g, Bands& bl, Bands& br) noexcept
    {
        const LanePair x = LanePair::of (static_cast<double> (inputL), static_cast<double> (inputR));
        const LanePair eps = LanePair::both (splitEpsilon);

        lo[0] = ((x - lo[0]) * lowCoef + eps) + lo[0];
        lo[1] = (lo[0] - lo[1]) * lowCoef + lo[1];
        lo[2] = (lo[1] - lo[2]) * lowCoef + lo[2];
        lo[3] = (lo[2] - lo[3]) * lowCoef + lo[3];

        hi[0] = ((x - hi[0]) * highCoef + eps) + hi[0];
        hi[1] = (hi[0] - hi[1]) * highCoef + hi[1];
        hi[2] = (hi[1] - hi[2]) * highCoef + hi[2];
        hi[3] = (hi[2] - hi[3]) * highCoef + hi[3];

        // The input of three samples ago; the history takes x.
        const LanePair x3 = history[2];
        history[2] = history[1];
        history[1] = history[0];
        history[0] = x;

        LanePair low = lo[3];
        LanePair high = x3 - hi[3];
        LanePair mid = x3 - (low + high);
        low = low * weights[0];
        mid = mid * weights[1];
        high = high * weights[2];

        // A NaN or infinite input passes through once; left in the recursive stages it would
        // silence every sample after it until the plug-in is reloaded.
        if (! LanePair::allFinite (lo[3], hi[3]))
            clearBadChannels();

        // The band values times the input gain are formed in double and carried on in single.
        const LanePair gain = LanePair::both (static_cast<double> (g));
        (low * gain).toFloats (bl.low, br.low);
        (mid * gain).toFloats (bl.mid, br.mid);
        (high * gain).toFloats (bl.high, br.high);
        ((low + mid) + high).toFloats (bl.dry, br.dry);
    }

private:
    // Only the channel that went wrong starts again.
    void clearBadChannels() noexcept
    {
        for (int ch = 0; ch < 2; ++ch)
        {
            if (std::isfinite (lo[3].lane (ch)) && std::isfinite (hi[3].lane (ch)))
                continue;
            for (int k = 0; k < 4; ++k)
            {
                lo[k] = lo[k].withLaneZero (ch);
                hi[k] = hi[k].withLaneZero (ch);
            }
            for (auto& h : history)
                h = h.withLaneZero (ch);
        }
    }
};

namespace
{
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

BRUM_STAGE BrumProcessor::FrontEnd BrumProcessor::runFrontEnd (StereoSplit& split, ChainLines& lines, float xL, float xR, bool stereo, int32_t ringIndex) noexcept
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
    Bands bl, br;
    split.run (xL, xR, g, bl, br);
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
        f.dryL = lines.dryLeft.process (f.dryL);
        f.dryR = lines.dryRight.process (f.dryR);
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

BRUM_STAGE void BrumProcessor::runFinalAudio (ChainLines& lines, const FrontEnd& f, float& yL, float& yR) noexcept
{
    // 7. Band pass 0 (low): its audio is discarded, but it advances the lines the final
    // stage reads.
    lines.bandLeft.process (f.lowL);
    lines.bandRight.process (f.lowR);

    // 10. Final stage audio: band compressor 0 again, with the drive sum.
    const bool oddDelay = (activeBands[0]->delaySamples & 1) != 0;
    yL = finalStageAudio (lines.bandLeft, f.dL, oddDelay);
    yR = finalStageAudio (lines.bandRight, f.dR, oddDelay);
}

BrumProcessor::ChainLines BrumProcessor::takeLines() noexcept
{
    return { dryDelayLeft.cursor(), dryDelayRight.cursor(),
             activeBands[0]->leftLine.cursor(), activeBands[0]->rightLine.cursor() };
}

void BrumProcessor::resumeLines (const ChainLines& lines) noexcept
{
    dryDelayLeft.resume (lines.dryLeft);
    dryDelayRight.resume (lines.dryRight);
    activeBands[0]->leftLine.resume (lines.bandLeft);
    activeBands[0]->rightLine.resume (lines.bandRight);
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
    StereoSplit split (splitLeft, splitRight);
    ChainLines lines = takeLines();
    for (int i = 0; i < numSamples; ++i)
    {
        const FrontEnd f = runFrontEnd (split, lines, left[i], stereo ? right[i] : 0.0f, stereo, ringWriteIndex);
        updateBandSettings();

        BandCompressor& band0 = *activeBands[0];
        band0.advanceDetector (f.lowL, f.lowR);
        band0.advanceDetector (f.dL, f.dR);
        const float gain = band0.currentGain();

        float yL, yR;
        runFinalAudio (lines, f, yL, yR);
        runBackEnd (f, yL, yR, gain, stereo, left + i, stereo ? right + i : nullptr);
    }
    split.storeTo (splitLeft, splitRight);
    resumeLines (lines);
}

void BrumProcessor::processRunByStage (float* left, float* right, int numSamples) noexcept
{
    // processSamplesInTurn grouped by stage; the detector's filter and smoother still take
    // band pass 0 and the final stage in turn, sample after sample.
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
    StereoSplit split (splitLeft, splitRight);
    ChainLines lines = takeLines();
    for (int i = 0; i < numSamples; ++i)
    {
        f[i] = runFrontEnd (split, lines, left[i], stereo ? right[i] : 0.0f, stereo, (ringWriteIndex + i) % ringSize);
        level[2 * i] = detector.next (f[i].lowL, f[i].lowR);
        level[2 * i + 1] = detector.next (f[i].dL, f[i].dR);
    }
    split.storeTo (splitLeft, splitRight);
    band0.endDetector (detector);
    for (int i = 0; i < 2 * numSamples; ++i)
        level[i] = band0.reductionFor (level[i]);

    // The smoother in registers; makeUpDb holds for the run like the curves. Its recursion
    // and the powers of the samples before overlap.
    auto smoother = band0.sidechain.smoother.stepper();
    const float makeUpDb = band0.sidechain.makeUpDb;
    for (int i = 0; i < numSamples; ++i)
    {
        smoother.step (level[2 * i]);
        smoother.step (level[2 * i + 1]);
        gain[i] = band0.gainFor (BandCompressor::gainExponent (makeUpDb, smoother.state));
    }
    band0.sidechain.smoother.state = smoother.state;

    for (int i = 0; i < numSamples; ++i)
    {
        float yL, yR;
        runFinalAudio (lines, f[i], yL, yR);
        runBackEnd (f[i], yL, yR, gain[i], stereo, left + i, stereo ? right + i : nullptr);
    }
    resumeLines (lines);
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

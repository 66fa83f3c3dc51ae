#pragma once

#include "BandCompressor.h"
#include "LevelData.h"

#include <cstdint>
#include <memory>

struct StereoSplit;

// The per-sample signal engine: split state, eight band compressors in two sets of four (with
// and without lookahead), dry delay lines, smoothed parameters, meters and the recent-level
// rings the editor draws. It knows nothing of the host; everything is allocated here, in the
// constructor, and nothing after it.
class BrumProcessor
{
public:
    static constexpr int32_t ringSize = 512;
    static constexpr int32_t delayCapacity = 10000;
    static constexpr float meterFloor = LevelMeter::peakFloor;

    // Creates and prepares the engine for the given rate with its start values, then applies
    // the parameter defaults through the same setters as the host's values.
    explicit BrumProcessor (float rate);
    virtual ~BrumProcessor();

    BrumProcessor (const BrumProcessor&) = delete;
    BrumProcessor& operator= (const BrumProcessor&) = delete;

    // Parameter indices, in the plug-in's parameter order.
    enum Parameter
    {
        inputGainParam, thresholdParam, outputGainParam, eqLowParam, eqMidParam, eqHighParam,
        lookaheadParam, bypassParam, mixParam, attackParam, releaseParam, ratioParam,
        maximizeParam, makeUpGainParam, brickwallParam, numParameters
    };

    // Applies one normalised parameter value to the engine; latency is the caller's business.
    // An index outside the table does nothing.
    void setParameter (int index, float v) noexcept;

    void selectBandSet() noexcept;
    void setLookahead (float v) noexcept;
    void updateBandSettings() noexcept;
    void setMaximize (float v) noexcept;

    // Re-prepares for a new rate when it moved by more than 1 Hz; returns whether it did.
    bool setSampleRate (float newRate) noexcept;

    bool lookaheadOn() const noexcept { return lookahead >= 0.5f; }
    int32_t dryDelaySamples() const noexcept { return dryDelayFor (sampleRate); }
    static int32_t dryDelayFor (float rate) noexcept { return (int32_t) (rate * 0.01f); }

    // The split's dry sum is the input of three samples ago.
    static constexpr int32_t splitDelaySamples = 3;

    // The delay from input to output at the prepared rate: the split's three samples, plus the
    // dry delay while lookahead is on. This is the latency a host must compensate.
    int32_t latencySamples (bool withLookahead) const noexcept
    {
        return splitDelaySamples + (withLookahead ? dryDelayLeft.delaySamples() : 0);
    }

    // Attack and release multiply the band's base times by 0.3, 1 or 2.4.
    static float timeFactor (float v) noexcept;

    // The snapped state the first prepareToPlay leaves.
    void snapSmoothers() noexcept;

    // The audio chain, sample by sample, in place. right is null for a mono buffer: its input
    // is then 0 and nothing is written to it, and the rings get no 0.707 factor.
    void processBlock (float* left, float* right, int numSamples) noexcept;

    // The host's bypass: the input is delayed by the latency (the split's three samples, plus the
    // dry delay while lookahead is on), so the host's compensation still holds; no smoother,
    // meter or ring moves.
    void processBypassed (float* left, float* right, int numSamples) noexcept;

    // Attack and release times of bands 0..2 of the active set from the raw parameter values.
    void applyBallistics() noexcept;

    // Level data shared with the editor, which reads it from the message thread while blocks
    // run: every field it touches is a relaxed atomic (see LevelData.h). Its timer calls
    // takeRingsFresh() and, for each meter, LevelMeter::takeFreshPeaks() and displayLevel();
    // the level view reads the rings with RingValue::load and halves them with store.
    LevelMeter inputMeter;
    LevelMeter outputMeter;
    RelaxedAtomic<uint8_t> ringsFresh { 0 };
    std::unique_ptr<RingValue[]> inputRing;
    std::unique_ptr<RingValue[]> outputRing;
    std::unique_ptr<RingValue[]> compressedRing;
    int32_t ringWriteIndex = 0; // audio thread only; the view reads the rings in storage order

    // Message thread: whether a block has written the rings since the last call; clears the flag.
    bool takeRingsFresh() noexcept { return ringsFresh.exchange (0) != 0; }

    float sampleRate = 0.0f;
    float lookahead = 1.0f;
    BandSplitState splitLeft;
    BandSplitState splitRight;
    LinearSmoother eqLow, eqMid, eqHigh;
    LinearSmoother inputGain, outputGain, threshold, makeUpGain, mix;
    float attack = 0.5f, release = 0.5f, ratio = 0.5f, maximize = 1.0f, brickwall = 1.0f;
    uint8_t bypass = 0;
    float bandSettings[8] = {};
    DelayLine dryDelayLeft { delayCapacity };
    DelayLine dryDelayRight { delayCapacity };
    BandCompressor* activeBands[4] = {};
    std::unique_ptr<BandCompressor> plainBands[4];
    std::unique_ptr<BandCompressor> lookaheadBands[4];

    // How the engine prepares each band: base times in seconds, then the two sets' delays.
    struct BandDesign
    {
        float cutoffHz, kneeDb, baseAttack, baseRelease;
        float lookaheadDelay, lookaheadTime;
    };
    static const BandDesign bandDesigns[4];

private:
    // Samples a run through the chain takes stage by stage.
    static constexpr int32_t runLength = 64;

    // What the chain's front end (smoothers, split, input ring and meter, dry delay, tone
    // weights and drive) hands on for one sample.
    struct FrontEnd
    {
        float lowL, lowR;  // band pass 0's side chain and audio
        float dL, dR;      // the drive sum: the final stage's side chain and audio
        float dryL, dryR;  // the dry pair, delayed
        float o, mu, mx;   // smoothed Output Gain, MakeUp Gain and Mix
        float excess;      // the drive's excess over Threshold 0.6
    };

    // The dry delay lines and band compressor 0's audio lines, held by the chain for a run.
    struct ChainLines
    {
        DelayLine::Cursor dryLeft, dryRight, bandLeft, bandRight;
    };
    ChainLines takeLines() noexcept;
    void resumeLines (const ChainLines& lines) noexcept;

    FrontEnd runFrontEnd (StereoSplit& split, ChainLines& lines, float xL, float xR, bool stereo, int32_t ringIndex) noexcept;
    void runFinalAudio (ChainLines& lines, const FrontEnd& f, float& yL, float& yR) noexcept;
    void runBackEnd (const FrontEnd& f, float yL, float yR, float gain, bool stereo, float* outL, float* outR) noexcept;
    void processSamplesInTurn (float* left, float* right, int numSamples) noexcept;
    void processRunByStage (float* left, float* right, int numSamples) noexcept;

    // Inputs of the last band-settings update; the same inputs give the same settings.
    float settingsThreshold = 0.0f;
    float settingsRatio = 0.0f;
    const BandCompressor* settingsSet = nullptr;
    // Output Gain value and the ceiling sin(o * pi / 2) it gives with lookahead off.
    float ceilingGain = 1.0f;
    float ceilingValue = 1.0f;
};

#include "BrumbolatorAudioProcessor.h"

#include "editor/BrumbolatorAudioProcessorEditor.h"

#include <cmath>
#include <cstring>

const char* const BrumbolatorAudioProcessor::parameterNameTable[numParameters] = {
    "Input Gain", "Threshold", "Output Gain", "EQ Low Gain", "EQ Mid Gain", "EQ High Gain",
    "Lookahead", "Bypass", "Mix", "Attack", "Release", "Ratio", "Maximize", "MakeUp Gain", "Brickwall"
};

const float BrumbolatorAudioProcessor::parameterDefaultTable[numParameters] = {
    0.35f, 1.0f, 1.0f, 0.5f, 0.5f, 0.5f, 1.0f, 0.0f, 1.0f, 0.5f, 0.5f, 0.5f, 1.0f, 0.0f, 1.0f
};

namespace
{
constexpr juce::int32 monoToMonoAAXId = 0x6A636161;     // jcaa
constexpr juce::int32 stereoToStereoAAXId = 0x6A636162; // jcab

// Parameters 8 to 14 came later than the others: a host state too short to hold them gets
// their defaults.
constexpr int firstLateParameter = 8;
} // namespace

//==============================================================================
BrumbolatorAudioProcessor::BrumbolatorAudioProcessor()
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      settings ("Brumbolator")
{
    processorLatencyReportedFlag = false;

    presetStore.rescan();

    aaxClient.monoToMonoId = monoToMonoAAXId;
    aaxClient.stereoToStereoId = stereoToStereoAAXId;
    aaxClient.monoToStereoId = -1;

    sampleRate = juce::jmax (44100.0f, (float) getSampleRate());
    engine = std::make_unique<BrumProcessor> (sampleRate);

    for (int i = 0; i < numParameters; ++i)
    {
        const juce::String name (parameterNameTable[i]);
        addParameter (new juce::AudioParameterFloat (juce::ParameterID { juce::String (i) + name, 1 },
                                                     name,
                                                     juce::NormalisableRange<float> (0.0f, 1.0f, 0.0f, 1.0f),
                                                     parameterDefaultTable[i]));
    }

    // The initial preset; without it the parameters keep their defaults.
    if (presetStore.selectPresetByName ("Master", "Default"))
    {
        int categoryIndex, presetIndex;
        {
            const juce::ScopedLock sl (presetStore.lock);
            categoryIndex = presetStore.current.categoryIndex;
            presetIndex = presetStore.current.presetIndex;
        }
        if (auto data = presetStore.readPresetData (categoryIndex, presetIndex))
            readState (data->getData(), (int) data->getSize(), true);
    }
}

BrumbolatorAudioProcessor::~BrumbolatorAudioProcessor()
{
    // The engine goes first; the preset store and then the settings (which writes a pending
    // save) follow as members.
    engine.reset();
}

//==============================================================================
const juce::String BrumbolatorAudioProcessor::getName() const { return "Brumbolator"; }
void BrumbolatorAudioProcessor::releaseResources() {}
double BrumbolatorAudioProcessor::getTailLengthSeconds() const { return 0.0; }
bool BrumbolatorAudioProcessor::acceptsMidi() const { return false; }
bool BrumbolatorAudioProcessor::producesMidi() const { return false; }
bool BrumbolatorAudioProcessor::silenceInProducesSilenceOut() const { return false; }
int BrumbolatorAudioProcessor::getNumPrograms() { return 1; }
int BrumbolatorAudioProcessor::getCurrentProgram() { return 0; }
void BrumbolatorAudioProcessor::setCurrentProgram (int) {}
const juce::String BrumbolatorAudioProcessor::getProgramName (int) { return {}; }
void BrumbolatorAudioProcessor::changeProgramName (int, const juce::String&) {}

juce::AudioProcessorEditor* BrumbolatorAudioProcessor::createEditor() { return new BrumbolatorAudioProcessorEditor (*this); }
bool BrumbolatorAudioProcessor::hasEditor() const { return true; }

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")
const juce::String BrumbolatorAudioProcessor::getParameterName (int parameterIndex)
{
    return parameterNameTable[parameterIndex];
}

const juce::String BrumbolatorAudioProcessor::getParameterText (int) { return {}; }
JUCE_END_IGNORE_WARNINGS_GCC_LIKE

bool BrumbolatorAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    if (layouts.inputBuses.isEmpty())
        return false;

    const auto input = layouts.getMainInputChannelSet();
    const auto output = layouts.outputBuses.isEmpty() ? juce::AudioChannelSet::disabled()
                                                      : layouts.getMainOutputChannelSet();
    return input == output && (input.size() == 1 || input.size() == 2);
}

void BrumbolatorAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    writeState (destData, false);
}

void BrumbolatorAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    readState (data, sizeInBytes, false);
}

//==============================================================================
int BrumbolatorAudioProcessor::latencyFor (bool lookaheadOn) const noexcept
{
    // What the engine really delays by, not a figure from the host's rate: within 1 Hz the
    // engine keeps its old rate, and its split adds three samples to the dry delay.
    return engine->latencySamples (lookaheadOn);
}

void BrumbolatorAudioProcessor::applyParameter (int index, float value)
{
    engine->setParameter (index, value);

    // The latency follows Lookahead alone. The dry path that Bypass switches to is still
    // delayed while lookahead is on, so reporting 0 for Bypass would shift the track by the
    // dry delay in the host's compensation.
    if (index == BrumProcessor::lookaheadParam)
        setLatencySamples (latencyFor (value >= 0.5f));
}

void BrumbolatorAudioProcessor::prepareToPlay (double newSampleRate, int)
{
    sampleRate = juce::jmax (44100.0f, (float) newSampleRate);

    if (engine->setSampleRate (sampleRate) && engine->lookaheadOn())
    {
        setLatencySamples (latencyFor (true));
        processorLatencyReportedFlag = true;
    }

    // A host asks for the latency right after preparing: report the delay with lookahead until
    // the first block sets what the parameters ask for.
    if (! processorLatencyReportedFlag)
    {
        setLatencySamples (latencyFor (true));
        processorLatencyReportedFlag = true;
    }

    engine->snapSmoothers();
}

void BrumbolatorAudioProcessor::processWith (juce::AudioBuffer<float>& buffer, bool hostBypassed)
{
    // Flush-to-zero and denormals-are-zero for the block; the previous mode comes back after.
    juce::ScopedNoDenormals noDenormals;

    const int numInputs = getTotalNumInputChannels();
    const int numOutputs = getTotalNumOutputChannels();
    const int numSamples = buffer.getNumSamples();

    for (int ch = numInputs; ch < numOutputs && ch < buffer.getNumChannels(); ++ch)
        buffer.clear (ch, 0, numSamples);

    const auto& parameters = getParameters();
    for (int i = 0; i < numParameters; ++i)
        applyParameter (i, parameters.getUnchecked (i)->getValue());

    if (buffer.getNumChannels() < 1 || numSamples < 1)
        return;

    float* left = buffer.getWritePointer (0);
    float* right = (numOutputs >= 2 && numInputs >= 2 && buffer.getNumChannels() >= 2) ? buffer.getWritePointer (1)
                                                                                          : nullptr;
    if (hostBypassed)
        engine->processBypassed (left, right, numSamples);
    else
        engine->processBlock (left, right, numSamples);
}

void BrumbolatorAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    processWith (buffer, false);
}

void BrumbolatorAudioProcessor::processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    processWith (buffer, true);
}

//==============================================================================
void BrumbolatorAudioProcessor::writeState (juce::MemoryBlock& destination, bool forPreset)
{
    juce::MemoryOutputStream out (destination, true);

    const auto& parameters = getParameters();
    for (int i = 0; i < numParameters; ++i)
    {
        const float value = parameters.getUnchecked (i)->getValue();
        juce::int32 bits;
        std::memcpy (&bits, &value, sizeof (bits));
        out.writeInt (bits);
    }

    if (! forPreset)
    {
        const juce::ScopedLock sl (presetStore.lock);
        if (presetStore.current.valid)
        {
            const int c = presetStore.current.categoryIndex;
            const auto categoryName = juce::isPositiveAndBelow (c, presetStore.categories.size())
                                          ? presetStore.categories.getReference (c).displayName
                                          : juce::String();
            out.writeInt (categoryName.hashCode());
            out.writeInt (presetStore.current.displayName.hashCode());
        }
    }

    out.flush();
}

void BrumbolatorAudioProcessor::readState (const void* data, int sizeInBytes, bool forPreset)
{
    juce::MemoryInputStream in (data, (size_t) juce::jmax (0, sizeInBytes), false);
    const auto& parameters = getParameters();

    int valuesRead = 0;
    for (int i = 0; i < numParameters; ++i)
    {
        if (in.getNumBytesRemaining() <= 0)
            break;

        const juce::int32 bits = in.readInt();
        float value;
        std::memcpy (&value, &bits, sizeof (value));
        ++valuesRead;

        // A NaN would stick in the engine's smoothers and silence the output for good;
        // a damaged blob gets the default there instead.
        if (std::isnan (value))
            value = parameterDefaultTable[i];

        // The parameter clamps internally, but setValueNotifyingHost passes the raw value on to
        // the host, which would keep 5.0 or -3.0 in its automation and its session.
        value = juce::jlimit (0.0f, 1.0f, value);

        if (auto* p = dynamic_cast<juce::AudioParameterFloat*> (parameters[i]))
            p->setValueNotifyingHost (value);
    }

    if (! forPreset && valuesRead < numParameters)
        for (int i = juce::jmax (valuesRead, firstLateParameter); i < numParameters; ++i)
            parameters.getUnchecked (i)->setValueNotifyingHost (parameterDefaultTable[i]);

    if (! forPreset && in.getNumBytesRemaining() > 0)
    {
        const int categoryHash = in.readInt();
        const int presetHash = in.readInt();

        // A host may restore on its own thread while the browser reads the current record.
        const juce::ScopedLock sl (presetStore.lock);

        if (! presetStore.selectPresetByHashes (categoryHash, presetHash))
            presetStore.current.valid = false;
    }

    if (getActiveEditor() != nullptr)
        sendChangeMessage();
}

//==============================================================================
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new BrumbolatorAudioProcessor();
}

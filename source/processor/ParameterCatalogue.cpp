#include "processor/PluginProcessor.h"

// The complete parameter set. Registration order is the host's parameter index order, which hosts
// use to store automation: it must never change, which is why the parameters added in later
// releases (the generator offsets, comb resonance and the limiter mode) come after the matrix.

const std::array<const char*, vellicor::numModDestinations> VellicorAudioProcessor::targetIDs {
    "combFrequency", "combFeedback", "combDamping", "combLowCut", "combHighCut", "combFine",
    "combDrive", "combSpread", "combWidth", "combMix", "resFrequency", "resDecay", "resQ",
    "resHarmonicity", "resDamping", "resBrightness", "resDrive", "resSpread", "resWidth", "resMix",
    "masterMix", "masterOutput", "combResonance"
};

juce::String VellicorAudioProcessor::lfoID (int index, const juce::String& suffix)
{
    return "lfo" + juce::String (index + 1) + suffix;
}

juce::String VellicorAudioProcessor::wanderID (int index, const juce::String& suffix)
{
    return "wander" + juce::String (index + 1) + suffix;
}

juce::String VellicorAudioProcessor::modID (int index, const juce::String& suffix)
{
    return "mod" + juce::String (index + 1) + suffix;
}

juce::StringArray VellicorAudioProcessor::midiLearnableParameterIDs()
{
    return { "combFrequency", "combFeedback", "combDamping", "combLowCut", "combHighCut", "combFine",
             "combDrive", "combSpread", "combWidth", "combMix", "resFrequency", "resDecay", "resQ",
             "resHarmonicity", "resDamping", "resBrightness", "resDrive", "resSpread", "resWidth",
             "resMix", "masterMix", "masterOutput", "combResonance", "resModes" };
}

namespace
{
using Layout = juce::AudioProcessorValueTreeState::ParameterLayout;

juce::NormalisableRange<float> linearRange (float start, float end, float interval)
{
    return { start, end, interval };
}

// A range whose centre value sits at the middle of the control's travel.
juce::NormalisableRange<float> centredRange (float start, float end, float interval, float centre)
{
    juce::NormalisableRange<float> range { start, end, interval };
    range.setSkewForCentre (centre);
    return range;
}

void addFloat (Layout& layout, const juce::String& id, const juce::String& name,
               juce::NormalisableRange<float> range, float defaultValue)
{
    layout.add (std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { id, 1 }, name, range, defaultValue));
}

void addChoice (Layout& layout, const juce::String& id, const juce::String& name,
                const juce::StringArray& choices, int defaultIndex)
{
    layout.add (std::make_unique<juce::AudioParameterChoice> (juce::ParameterID { id, 1 }, name, choices, defaultIndex));
}

void addBool (Layout& layout, const juce::String& id, const juce::String& name, bool defaultValue)
{
    layout.add (std::make_unique<juce::AudioParameterBool> (juce::ParameterID { id, 1 }, name, defaultValue));
}

void addEffectParameters (Layout& layout)
{
    addFloat (layout, "combFrequency", "Comb Frequency", centredRange (22.0f, 20000.0f, 0.0f, 440.0f), 220.0f);
    addFloat (layout, "combFeedback", "Comb Feedback", linearRange (-98.0f, 98.0f, 0.1f), 65.0f);
    addFloat (layout, "combDamping", "Comb Damping", linearRange (0.0f, 100.0f, 0.1f), 25.0f);
    addFloat (layout, "combLowCut", "Comb Low Cut", centredRange (10.0f, 2000.0f, 0.0f, 80.0f), 20.0f);
    addFloat (layout, "combHighCut", "Comb High Cut", centredRange (500.0f, 20000.0f, 0.0f, 6000.0f), 18000.0f);
    addFloat (layout, "combFine", "Comb Fine Tune", linearRange (-100.0f, 100.0f, 0.1f), 0.0f);
    addFloat (layout, "combDrive", "Comb Drive", linearRange (0.0f, 12.0f, 0.1f), 0.0f);
    addFloat (layout, "combSpread", "Comb Spread", linearRange (0.0f, 100.0f, 0.1f), 0.0f);
    addFloat (layout, "combWidth", "Comb Width", linearRange (0.0f, 200.0f, 0.1f), 100.0f);
    addFloat (layout, "combMix", "Comb Mix", linearRange (0.0f, 100.0f, 0.1f), 100.0f);
    addFloat (layout, "resFrequency", "Resonator Frequency", centredRange (22.0f, 20000.0f, 0.0f, 440.0f), 220.0f);
    addFloat (layout, "resDecay", "Resonator Decay", centredRange (0.01f, 10.0f, 0.001f, 0.8f), 1.2f);
    addFloat (layout, "resQ", "Resonator Q", centredRange (0.25f, 4.0f, 0.001f, 1.0f), 1.0f);
    addFloat (layout, "resHarmonicity", "Resonator Harmonicity", linearRange (-100.0f, 100.0f, 0.1f), 0.0f);
    addFloat (layout, "resDamping", "Resonator Damping", linearRange (0.0f, 100.0f, 0.1f), 35.0f);
    addFloat (layout, "resBrightness", "Resonator Brightness", linearRange (0.0f, 100.0f, 0.1f), 55.0f);
    addFloat (layout, "resDrive", "Resonator Drive", linearRange (0.0f, 24.0f, 0.1f), 0.0f);
    addFloat (layout, "resSpread", "Resonator Spread", linearRange (0.0f, 100.0f, 0.1f), 0.0f);
    addFloat (layout, "resWidth", "Resonator Width", linearRange (0.0f, 200.0f, 0.1f), 100.0f);
    addFloat (layout, "resMix", "Resonator Mix", linearRange (0.0f, 100.0f, 0.1f), 100.0f);
    addFloat (layout, "masterMix", "Master Mix", linearRange (0.0f, 100.0f, 0.1f), 100.0f);
    addFloat (layout, "masterOutput", "Master Output", linearRange (-24.0f, 12.0f, 0.1f), 0.0f);
    addChoice (layout, "resModes", "Resonator Modes", vellicor::resonatorModeNames(), 3);
    addChoice (layout, "effectOrder", "Effect Order", vellicor::effectOrderNames(), 0);
    addChoice (layout, "frequencyDisplay", "Frequency Display", vellicor::frequencyDisplayNames(), 0);
}

void addLfoParameters (Layout& layout, int i)
{
    using P = VellicorAudioProcessor;
    const auto name = "LFO " + juce::String (i + 1);
    addChoice (layout, P::lfoID (i, "Wave"), name + " Wave", vellicor::lfoWaveNames(), 0);
    addFloat (layout, P::lfoID (i, "Rate"), name + " Rate", centredRange (0.01f, 20.0f, 0.001f, 0.5f), 0.5f);
    addBool (layout, P::lfoID (i, "Sync"), name + " Sync", true);
    addChoice (layout, P::lfoID (i, "Division"), name + " Division", vellicor::lfoDivisionNames(), 4);
    addFloat (layout, P::lfoID (i, "Phase"), name + " Phase", linearRange (0.0f, 360.0f, 1.0f), 0.0f);
    addBool (layout, P::lfoID (i, "Unipolar"), name + " Unipolar", true);
    addBool (layout, P::lfoID (i, "Retrigger"), name + " Retrigger", true);
    addFloat (layout, P::lfoID (i, "Fade"), name + " Fade In", centredRange (0.0f, 10.0f, 0.01f, 1.0f), 0.0f);
}

void addWanderParameters (Layout& layout, int i)
{
    using P = VellicorAudioProcessor;
    const auto name = "Wander " + juce::String (i + 1);
    addFloat (layout, P::wanderID (i, "Rate"), name + " Rate", centredRange (0.005f, 2.0f, 0.001f, 0.08f), 0.08f);
    addBool (layout, P::wanderID (i, "Sync"), name + " Sync", false);
    addChoice (layout, P::wanderID (i, "Division"), name + " Period", vellicor::wanderDivisionNames(), 15);
    addFloat (layout, P::wanderID (i, "Feel"), name + " Feel", linearRange (0.0f, 100.0f, 0.1f), 50.0f);
    addFloat (layout, P::wanderID (i, "Smooth"), name + " Smooth", linearRange (0.0f, 100.0f, 0.1f), 80.0f);
    addFloat (layout, P::wanderID (i, "Range"), name + " Range", linearRange (0.0f, 100.0f, 0.1f), 100.0f);
    addBool (layout, P::wanderID (i, "Unipolar"), name + " Unipolar", true);
    addBool (layout, P::wanderID (i, "Retrigger"), name + " Retrigger", true);
}

void addMatrixSlotParameters (Layout& layout, int i)
{
    using P = VellicorAudioProcessor;
    const auto name = "Mod " + juce::String (i + 1);
    addBool (layout, P::modID (i, "Enabled"), name + " Enabled", false);
    addChoice (layout, P::modID (i, "Source"), name + " Source", vellicor::matrixSourceNames(), 0);
    addChoice (layout, P::modID (i, "Destination"), name + " Destination", vellicor::matrixDestinationNames(), 0);
    addFloat (layout, P::modID (i, "Depth"), name + " Depth", linearRange (-100.0f, 100.0f, 0.1f), 0.0f);
}
} // namespace

juce::AudioProcessorValueTreeState::ParameterLayout VellicorAudioProcessor::createParameterLayout()
{
    Layout layout;
    addEffectParameters (layout);

    for (int i = 0; i < vellicor::numLfos; ++i)
        addLfoParameters (layout, i);

    for (int i = 0; i < vellicor::numWanders; ++i)
        addWanderParameters (layout, i);

    for (int i = 0; i < vellicor::numMatrixSlots; ++i)
        addMatrixSlotParameters (layout, i);

    addFloat (layout, "combResonance", "Comb Resonance", linearRange (0.0f, 100.0f, 0.1f), 0.0f);

    for (int i = 0; i < vellicor::numLfos; ++i)
        addFloat (layout, lfoID (i, "Offset"), "LFO " + juce::String (i + 1) + " Offset", linearRange (-100.0f, 100.0f, 0.1f), 0.0f);

    for (int i = 0; i < vellicor::numWanders; ++i)
        addFloat (layout, wanderID (i, "Offset"), "Wander " + juce::String (i + 1) + " Offset", linearRange (-100.0f, 100.0f, 0.1f), 0.0f);

    addChoice (layout, "limiterMode", "Output Limiter", vellicor::limiterModeNames(), 1);
    return layout;
}

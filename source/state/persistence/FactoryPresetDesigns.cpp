/*
 * Holds the factory presets as one constant table, built on the first call and handed out by
 * reference. A row is a name, a list of parameter IDs with plain values, and a list of matrix
 * routes giving source, destination and depth. The constants above the table turn choice items and
 * modulation sources into the numbers the rows need, so that a row reads as a sound rather than as
 * indices. Nothing here applies a preset or checks an ID or a range: the IDs are strings, so a
 * misspelt one still compiles.
 */
#include "state/persistence/FactoryPresets.h"

// The factory bank as designed: each preset is Init with the settings listed, plus its matrix
// routes in the first slots. Frequencies are mostly notes (A2 = 110 Hz); a route's depth is in
// percent of the destination's travel. Drive in the comb raises its loop gain for quiet signals,
// so with high feedback the comb would sing on for ever after the input stops; the grit of the
// long-feedback presets comes from the resonator's drive or the output stage instead. The vowels
// and the wah keep their decay to a few tens of milliseconds: a mode's Q follows its decay, and
// only a short one gives the broad, voice-like peaks (Q near 10) rather than a ringing pitch.
// The chord presets play the resonator from the held notes, each note ringing in its own group of
// modes; their own frequencies only sound until the first note arrives.

namespace vellicor
{
namespace
{
using namespace Destination;

// A route names its source by the shared source index plus one. The offset is added here, once, so
// rows use these constants as they are; adding it again in a row would pick the neighbouring
// source. lfo2 is counted on from lfo1, which holds only while the LFO sources sit side by side:
// with a first index of n, lfo1 is n + 1 and lfo2 is n + 2.
constexpr int lfo1 = firstLfoSource + 1, lfo2 = lfo1 + 1;
// These are tied to the wander settings by number alone. A row that routes wander3 has to set
// "wander3Rate", not "wander2Rate", and the compiler cannot tell when the two disagree. Breathing
// Fifths shows the pairing: it skips the second wander, so both its settings and its routes name 1
// and 3.
constexpr int wander1 = firstWanderSource + 1, wander2 = wander1 + 1, wander3 = wander1 + 2;
// The performance sources have no rate or wave to set in a row, so the route is all a preset
// needs. One source may drive several destinations by taking several routes, as modWheel does in
// Mod Wheel Morph with feedback at 30 and decay at 40. A negative depth turns the direction round:
// velocity to combDamping at -30 makes a harder note less damped, and so brighter.
constexpr int modWheel = modWheelSource + 1, velocity = velocitySource + 1, aftertouch = aftertouchSource + 1;
// Used with a positive depth in Input Envelope Comb, where a louder input pushes the comb's
// frequency up from its 300 Hz setting.
constexpr int inputEnvelope = inputEnvelopeSource + 1;

// Choice items used below.
constexpr float sine = 0, triangle = 1, sampleAndHold = 5, smoothRandom = 6;
// The values are positions in each parameter's list of choices, held as floats because a setting
// carries a float. They are not the quantity in the name: modes8 is item 5, and writing 8 would
// ask for a different item. The gaps, such as 5 between quarter and eighth, are positions no
// preset here uses. Inserting or reordering items in a parameter's list silently changes what
// these select, so both have to be edited together.
constexpr float quarter = 4, eighth = 6, sixteenth = 8, twoBars = 14; // LFO divisions
constexpr float modes1 = 0, modes2 = 1, modes3 = 2, modes6 = 4, modes8 = 5;
constexpr float resonatorFirst = 1;
constexpr float softClip = 3, saturate = 5;
constexpr float off = 0, on = 1;
constexpr float lowestNote = 1; // key priority

// Only the resonator sounds: the comb's mix at 0 passes the signal through it untouched.
const FactoryPresetDesign::Setting combBypassed { "combMix", 0.0f };
// The counterpart for presets where only the comb sounds. Rows using it set no other resonator
// value and route nothing to the resonator, just as rows with combBypassed leave the comb alone;
// such a setting or route would not be heard. No row uses both, since that would leave neither
// effect sounding.
const FactoryPresetDesign::Setting resonatorBypassed { "resMix", 0.0f };
} // namespace

// The reference stays valid until the program ends and each call returns the same table, so
// callers may keep pointers into it. The first call pays for building the vectors and their
// strings, which makes it a poor one to make from the audio thread.
const std::vector<FactoryPresetDesign>& factoryPresetDesigns()
{
    // Breathing Fifths shows how a row works. The comb at 98 Hz and the resonator at 146.83 Hz
    // stand about 3:2 apart, the fifth of the name. Its first route lets wander1 move
    // combFeedback, set to 92, by 6 percent of its travel; its second lets wander3 move resMix,
    // set to 55, by 25 percent. Depths are whole percents, so 6 is written 6.0f and not 0.06f. A
    // parameter a row leaves out keeps its Init value, which means that a change to Init also
    // changes the presets that do not list that parameter.
    static const std::vector<FactoryPresetDesign> designs {
        // Pitched combs for drums
        { "Drums - Snare Tuned to D",
          { { "combFrequency", 146.83f }, { "combFeedback", 82.0f }, { "combDamping", 40.0f }, { "combLowCut", 90.0f },
            { "combHighCut", 9000.0f }, { "combMix", 45.0f }, resonatorBypassed }, {} },
        { "Drums - Kick Body 55 Hz",
          { { "combFrequency", 55.0f }, { "combFeedback", 88.0f }, { "combDamping", 55.0f }, { "combHighCut", 2500.0f },
            { "combMix", 35.0f }, resonatorBypassed }, {} },
        { "Drums - Tom Ring A2",
          { { "combFrequency", 110.0f }, { "combFeedback", 76.0f }, { "combResonance", 35.0f }, { "combDamping", 30.0f },
            { "combMix", 40.0f }, resonatorBypassed }, {} },
        { "Drums - Hat Sizzle Comb",
          { { "combFrequency", 3520.0f }, { "combFeedback", -88.0f }, { "combDamping", 5.0f }, { "combLowCut", 1500.0f },
            { "combSpread", 40.0f }, { "combWidth", 170.0f }, { "combMix", 60.0f }, resonatorBypassed }, {} },

        // Metal
        { "Metal - Struck Plate",
          { { "combFrequency", 311.13f }, { "combFeedback", 90.0f }, { "combDamping", 15.0f }, { "combSpread", 40.0f },
            { "combWidth", 160.0f }, { "combMix", 50.0f }, { "resFrequency", 622.25f }, { "resHarmonicity", 60.0f },
            { "resModes", modes8 }, { "resDecay", 2.5f }, { "resQ", 1.8f }, { "resBrightness", 80.0f }, { "resMix", 60.0f } }, {} },
        { "Metal - Steel Sheet Shimmer",
          { combBypassed, { "resFrequency", 880.0f }, { "resHarmonicity", 45.0f }, { "resModes", modes8 },
            { "resDecay", 4.0f }, { "resQ", 2.5f }, { "resBrightness", 85.0f }, { "resDamping", 10.0f },
            { "resSpread", 12.0f }, { "resMix", 55.0f } }, {} },
        { "Metal - Gong Wash",
          { { "combFrequency", 196.0f }, { "combFeedback", 60.0f }, { "combMix", 15.0f }, { "resFrequency", 98.0f },
            { "resHarmonicity", 95.0f }, { "resModes", modes8 }, { "resDecay", 9.0f }, { "resQ", 1.6f },
            { "resBrightness", 65.0f }, { "resSpread", 30.0f }, { "resWidth", 170.0f }, { "resMix", 70.0f },
            { "wander1Rate", 0.05f } },
          { { wander1, resBrightness, 20.0f } } },
        { "Metal - Sitar Buzz",
          { { "combFrequency", 146.83f }, { "combFeedback", 93.0f }, { "combDamping", 20.0f },
            { "combMix", 60.0f }, { "resFrequency", 146.83f }, { "resHarmonicity", 10.0f }, { "resModes", modes8 },
            { "resDecay", 3.0f }, { "resBrightness", 80.0f }, { "resDrive", 12.0f }, { "resMix", 40.0f },
            { "limiterMode", softClip } }, {} },

        // Glass and bells
        { "Glass - Harmonica C6",
          { { "combFrequency", 2093.0f }, { "combFeedback", 50.0f }, { "combHighCut", 16000.0f }, { "combMix", 20.0f },
            { "resFrequency", 1046.5f }, { "resHarmonicity", 20.0f }, { "resModes", modes6 }, { "resDecay", 3.5f },
            { "resQ", 3.0f }, { "resBrightness", 90.0f }, { "resDamping", 5.0f }, { "resMix", 60.0f } }, {} },
        { "Glass - Wine Glass E6",
          { combBypassed, { "resFrequency", 1318.5f }, { "resModes", modes3 }, { "resHarmonicity", 35.0f },
            { "resDecay", 5.0f }, { "resQ", 4.0f }, { "resBrightness", 95.0f }, { "resDamping", 0.0f }, { "resMix", 55.0f } }, {} },
        { "Bells - Tubular G4",
          { combBypassed, { "resFrequency", 392.0f }, { "resHarmonicity", 70.0f }, { "resModes", modes8 },
            { "resDecay", 6.0f }, { "resQ", 2.0f }, { "resBrightness", 70.0f }, { "resDamping", 20.0f }, { "resMix", 65.0f } }, {} },
        { "Bells - Small Chimes",
          { combBypassed, { "resFrequency", 1568.0f }, { "resHarmonicity", 85.0f }, { "resModes", modes6 },
            { "resDecay", 2.5f }, { "resQ", 2.2f }, { "resSpread", 20.0f }, { "resWidth", 150.0f }, { "resMix", 50.0f } }, {} },

        // Drones
        { "Drone - Dark Wander C2",
          { { "combFrequency", 65.41f }, { "combFeedback", 94.0f }, { "combDamping", 70.0f }, { "combHighCut", 2500.0f },
            { "combMix", 70.0f }, { "resFrequency", 130.81f }, { "resDecay", 8.0f }, { "resQ", 1.5f },
            { "resBrightness", 20.0f }, { "resDamping", 60.0f }, { "resMix", 60.0f },
            { "wander1Rate", 0.03f }, { "wander2Rate", 0.02f }, { "wander1Unipolar", off }, { "wander2Unipolar", off } },
          { { wander1, combFine, 8.0f }, { wander2, resBrightness, 20.0f } } },
        { "Drone - Abyss E1",
          { { "combFrequency", 41.2f }, { "combFeedback", 96.0f }, { "combDamping", 75.0f }, { "combHighCut", 1800.0f },
            { "combMix", 80.0f }, { "resFrequency", 82.41f }, { "resDecay", 10.0f },
            { "resModes", modes6 }, { "resBrightness", 15.0f }, { "resMix", 50.0f }, { "limiterMode", saturate },
            { "wander1Rate", 0.02f }, { "wander1Unipolar", off }, { "wander2Rate", 0.01f }, { "wander2Unipolar", off } },
          { { wander1, combFine, 30.0f }, { wander2, resFrequency, 4.0f } } },
        { "Drone - Breathing Fifths",
          { { "combFrequency", 98.0f }, { "combFeedback", 92.0f }, { "combDamping", 55.0f }, { "combMix", 60.0f },
            { "resFrequency", 146.83f }, { "resDecay", 7.0f }, { "resModes", modes3 }, { "resQ", 2.0f },
            { "resBrightness", 35.0f }, { "resMix", 55.0f }, { "wander1Rate", 0.04f }, { "wander3Rate", 0.06f } },
          { { wander1, combFeedback, 6.0f }, { wander3, resMix, 25.0f } } },

        // Tempo-synced combs
        { "Flange - Quarter Note Sweep",
          { { "combFrequency", 800.0f }, { "combFeedback", 70.0f }, { "combDamping", 10.0f }, { "combSpread", 20.0f },
            { "combMix", 50.0f }, resonatorBypassed, { "lfo1Wave", triangle }, { "lfo1Division", quarter },
            { "lfo1Unipolar", off } },
          { { lfo1, combFrequency, 40.0f } } },
        { "Flange - Slow Jet Two Bars",
          { { "combFrequency", 1200.0f }, { "combFeedback", -85.0f }, { "combMix", 50.0f }, resonatorBypassed,
            { "lfo1Wave", sine }, { "lfo1Division", twoBars }, { "lfo1Unipolar", off } },
          { { lfo1, combFrequency, 60.0f } } },
        { "Flange - Sixteenth Stutter",
          { { "combFrequency", 440.0f }, { "combFeedback", 85.0f }, { "combMix", 55.0f }, resonatorBypassed,
            { "lfo1Wave", sampleAndHold }, { "lfo1Division", sixteenth } },
          { { lfo1, combFrequency, 35.0f } } },
        { "Chorus - Wide Stereo Comb",
          { { "combFrequency", 2500.0f }, { "combFeedback", 30.0f }, { "combSpread", 80.0f }, { "combWidth", 180.0f },
            { "combMix", 35.0f }, resonatorBypassed, { "lfo1Sync", off }, { "lfo1Rate", 0.4f }, { "lfo1Unipolar", off },
            { "lfo2Sync", off }, { "lfo2Rate", 0.27f }, { "lfo2Unipolar", off } },
          { { lfo1, combFine, 50.0f }, { lfo2, combFrequency, 8.0f } } },

        // Formant-like resonances
        { "Vowel - Open A",
          { combBypassed, { "resFrequency", 700.0f }, { "resHarmonicity", -100.0f }, { "resModes", modes3 },
            { "resQ", 0.6f }, { "resDecay", 0.05f }, { "resBrightness", 60.0f }, { "resMix", 70.0f } }, {} },
        { "Vowel - Round O",
          { combBypassed, { "resFrequency", 450.0f }, { "resHarmonicity", -100.0f }, { "resModes", modes2 },
            { "resQ", 0.7f }, { "resDecay", 0.06f }, { "resBrightness", 40.0f }, { "resMix", 70.0f } }, {} },
        { "Vowel - Talking Box",
          { combBypassed, { "resFrequency", 600.0f }, { "resHarmonicity", -90.0f }, { "resModes", modes3 },
            { "resQ", 0.8f }, { "resDecay", 0.06f }, { "resMix", 75.0f }, { "lfo1Wave", smoothRandom },
            { "lfo1Sync", off }, { "lfo1Rate", 1.5f }, { "lfo1Unipolar", off } },
          { { lfo1, resFrequency, 30.0f } } },
        { "Wah - Eighth Note Resonance",
          { combBypassed, { "resFrequency", 500.0f }, { "resModes", modes1 }, { "resQ", 1.0f }, { "resDecay", 0.05f },
            { "resMix", 80.0f }, { "masterOutput", -4.0f }, { "lfo1Wave", triangle }, { "lfo1Division", eighth } },
          { { lfo1, resFrequency, 50.0f } } },

        // Room colour and bodies
        { "Room - Subtle Colour",
          { { "combFrequency", 1800.0f }, { "combFeedback", 35.0f }, { "combDamping", 60.0f }, { "combHighCut", 7000.0f },
            { "combSpread", 30.0f }, { "combWidth", 120.0f }, { "combMix", 15.0f }, { "resFrequency", 350.0f },
            { "resDecay", 0.3f }, { "resQ", 0.5f }, { "resModes", modes8 }, { "resHarmonicity", 15.0f },
            { "resDamping", 60.0f }, { "resMix", 15.0f } }, {} },
        { "Body - Wooden Box",
          { { "combFrequency", 360.0f }, { "combFeedback", 55.0f }, { "combDamping", 60.0f }, { "combMix", 20.0f },
            { "resFrequency", 180.0f }, { "resHarmonicity", 30.0f }, { "resModes", modes6 }, { "resDecay", 0.5f },
            { "resQ", 1.2f }, { "resBrightness", 40.0f }, { "resDamping", 50.0f }, { "resMix", 45.0f },
            { "effectOrder", resonatorFirst } }, {} },
        { "Strings - Plucked G3",
          { { "combFrequency", 196.0f }, { "combFeedback", 96.0f }, { "combDamping", 45.0f }, { "combHighCut", 8000.0f },
            { "combMix", 70.0f }, resonatorBypassed },
          { { velocity, combDamping, -30.0f } } },

        // Chords: hold notes and the resonator rings in them
        { "Chord - Glass Triad Pad",
          { combBypassed, { "resKeyTrack", on }, { "resChord", on }, { "keyTranspose", 12.0f }, { "keyGlide", 80.0f },
            { "resFrequency", 880.0f }, { "resModes", modes8 }, { "resHarmonicity", 30.0f }, { "resDecay", 4.5f },
            { "resQ", 3.0f }, { "resBrightness", 90.0f }, { "resDamping", 5.0f }, { "resSpread", 15.0f },
            { "resWidth", 150.0f }, { "resMix", 60.0f } }, {} },
        { "Chord - Choir Ah",
          { combBypassed, { "resKeyTrack", on }, { "resChord", on }, { "keyGlide", 150.0f }, { "resFrequency", 220.0f },
            { "resModes", modes8 }, { "resDecay", 0.35f }, { "resQ", 0.6f }, { "resBrightness", 45.0f },
            { "resDamping", 40.0f }, { "resSpread", 25.0f }, { "resWidth", 160.0f }, { "resMix", 75.0f },
            { "wander1Rate", 0.2f }, { "wander1Unipolar", off } },
          { { wander1, resBrightness, 15.0f } } },
        { "Chord - Dark Wander Drone",
          { combBypassed, { "resKeyTrack", on }, { "resChord", on }, { "keyTranspose", -12.0f }, { "keyGlide", 600.0f },
            { "resFrequency", 110.0f }, { "resModes", modes8 }, { "resHarmonicity", 5.0f }, { "resDecay", 9.0f },
            { "resQ", 1.5f }, { "resBrightness", 20.0f }, { "resDamping", 65.0f }, { "resSpread", 20.0f },
            { "resWidth", 170.0f }, { "resMix", 70.0f }, { "wander1Rate", 0.03f }, { "wander1Unipolar", off },
            { "wander2Rate", 0.05f } },
          { { wander1, resBrightness, 25.0f }, { wander2, resSpread, 30.0f } } },
        { "Chord - Plucked Strings",
          { { "combKeyTrack", on }, { "keyPriority", lowestNote }, { "keyTranspose", -12.0f }, { "combFrequency", 110.0f },
            { "combFeedback", 93.0f }, { "combDamping", 45.0f }, { "combHighCut", 8000.0f }, { "combMix", 40.0f },
            { "resKeyTrack", on }, { "resChord", on }, { "resFrequency", 220.0f }, { "resModes", modes8 },
            { "resHarmonicity", 2.0f }, { "resDecay", 2.0f }, { "resQ", 1.2f }, { "resBrightness", 75.0f },
            { "resDamping", 35.0f }, { "resMix", 55.0f } },
          { { velocity, combDamping, -30.0f } } },

        // Played from the performance
        { "Perform - Input Envelope Comb",
          { { "combFrequency", 300.0f }, { "combFeedback", 80.0f }, { "combMix", 50.0f }, resonatorBypassed },
          { { inputEnvelope, combFrequency, 40.0f } } },
        { "Perform - Mod Wheel Morph",
          { { "combFrequency", 220.0f }, { "combFeedback", 70.0f }, { "combMix", 50.0f }, { "resFrequency", 440.0f },
            { "resMix", 40.0f }, { "masterOutput", -6.0f } },
          { { modWheel, combFeedback, 30.0f }, { modWheel, resDecay, 40.0f }, { aftertouch, resBrightness, 30.0f } } },
    };

    // A new row should keep what the present ones share. None sets a comb drive: Sitar Buzz, with
    // feedback at 93, takes its grit from a resDrive of 12 and softClip, and Abyss, at 96, from
    // saturate. The chord presets switch on resKeyTrack and resChord together and use modes8,
    // because held notes divide the modes among them and a smaller count leaves each note fewer.
    // Rows that set an LFO rate also switch its sync off, while those that set a division leave
    // sync as Init has it.
    return designs;
}
} // namespace vellicor

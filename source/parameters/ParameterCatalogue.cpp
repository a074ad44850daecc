/*
 * Expands constant tables of single parameters and numbered families into one list of entries,
 * built on first use and unchanged afterwards. The plugin's parameter layout, the ID lists and the
 * lookups by ID are all read from that list, so they agree with each other. Rows are registered
 * version by version, which lets a table keep related rows together while later additions still go
 * to the end. The lookups hold pointers into the list, so nothing may add to it or reorder it once
 * it is built.
 */
#include "parameters/ParameterCatalogue.h"

#include "parameters/ValueText.h"

#include <algorithm>
#include <map>
#include <optional>

namespace vellicor
{
namespace
{
// A centre of 0 means an even, unskewed range, so a range cannot be skewed around 0 itself. Note
// that ParameterShape stores the centre before the default, while here it is the last argument.
constexpr ParameterShape number (float minimum, float maximum, float interval, float defaultValue, Unit unit,
                                 float centre = 0.0f)
{
    return { ParameterKind::floating, minimum, maximum, interval, centre, defaultValue, unit, nullptr };
}

// Keeps the function that makes the item names rather than the names, because a juce::StringArray
// cannot live in a constexpr table. The limits stay 0: the range of a choice comes from its item
// list once the parameter is created.
constexpr ParameterShape choice (juce::StringArray (*items)(), int defaultItem)
{
    return { ParameterKind::choice, 0.0f, 0.0f, 0.0f, 0.0f, (float) defaultItem, Unit::none, items };
}

// The default is stored as 0 or 1 so that all kinds share one float field; createParameter turns
// it back into a bool.
constexpr ParameterShape toggle (bool defaultOn)
{
    return { ParameterKind::toggle, 0.0f, 1.0f, 0.0f, 0.0f, defaultOn ? 1.0f : 0.0f, Unit::none, nullptr };
}

// Marks a row without a destination or learnable index. The lists below test for >= 0, so such
// entries are left out of them.
constexpr int none = -1;

// Every row ends with the state version that added its parameter (CatalogueEntry::addedInVersion)
// and, where it differs from the default, the value states saved before that version load with.
struct SingleRow
{
    const char* id;
    const char* name;
    ParameterShape shape;
    Section section;
    // Used unchecked as an array index in destinationIDs(), so it must be unique and below
    // numModDestinations.
    int destination;
    // Independent of the row's place in the table: Comb Resonance has 22 and Resonator Modes has
    // 23, although Resonator Modes is registered first. It must be unique and below
    // numLearnableParameters.
    int learnable;
    const char* label;
    int addedInVersion;
    std::optional<float> valueForOlderStates = std::nullopt;
};

// One setting of a family; member n gets the ID prefix + n + suffix and the name
// "<Family> n" + name suffix.
struct FamilyRow
{
    // Part of the parameter ID, which need not match the visible name: the Wander suffix
    // "Division" is shown as " Period", and the LFO suffix "Fade" as " Fade In".
    const char* suffix;
    const char* nameSuffix;
    ParameterShape shape;
    const char* label;
    int addedInVersion;
    std::optional<float> valueForOlderStates = std::nullopt;
};

using namespace Destination;

// The parameters outside the families, in registration order within each version.
constexpr SingleRow singleRows[] {
    { ParameterId::combFrequency, "Comb Frequency", number (22.0f, 20000.0f, 0.0f, 220.0f, Unit::hertz, 440.0f), Section::comb, combFrequency, 0, "FREQUENCY", 0 },
    { ParameterId::combFeedback, "Comb Feedback", number (-98.0f, 98.0f, 0.1f, 65.0f, Unit::percent), Section::comb, combFeedback, 1, "FEEDBACK", 0 },
    { ParameterId::combDamping, "Comb Damping", number (0.0f, 100.0f, 0.1f, 25.0f, Unit::percent), Section::comb, combDamping, 2, "DAMPING", 0 },
    { ParameterId::combLowCut, "Comb Low Cut", number (10.0f, 2000.0f, 0.0f, 20.0f, Unit::hertz, 80.0f), Section::comb, combLowCut, 3, "LOW CUT", 0 },
    { ParameterId::combHighCut, "Comb High Cut", number (500.0f, 20000.0f, 0.0f, 18000.0f, Unit::hertz, 6000.0f), Section::comb, combHighCut, 4, "HIGH CUT", 0 },
    { ParameterId::combFine, "Comb Fine Tune", number (-100.0f, 100.0f, 0.1f, 0.0f, Unit::cents), Section::comb, combFine, 5, "FINE", 0 },
    { ParameterId::combDrive, "Comb Drive", number (0.0f, 12.0f, 0.1f, 0.0f, Unit::decibels), Section::comb, combDrive, 6, "DRIVE", 0 },
    { ParameterId::combSpread, "Comb Spread", number (0.0f, 100.0f, 0.1f, 0.0f, Unit::percent), Section::comb, combSpread, 7, "SPREAD", 0 },
    { ParameterId::combWidth, "Comb Width", number (0.0f, 200.0f, 0.1f, 100.0f, Unit::percent), Section::comb, combWidth, 8, "WIDTH", 0 },
    { ParameterId::combMix, "Comb Mix", number (0.0f, 100.0f, 0.1f, 100.0f, Unit::percent), Section::comb, combMix, 9, "MIX", 0 },
    { ParameterId::resFrequency, "Resonator Frequency", number (22.0f, 20000.0f, 0.0f, 220.0f, Unit::hertz, 440.0f), Section::resonator, resFrequency, 10, "FREQUENCY", 0 },
    { ParameterId::resDecay, "Resonator Decay", number (0.01f, 10.0f, 0.001f, 1.2f, Unit::seconds, 0.8f), Section::resonator, resDecay, 11, "DECAY", 0 },
    { ParameterId::resQ, "Resonator Q", number (0.25f, 4.0f, 0.001f, 1.0f, Unit::none, 1.0f), Section::resonator, resQ, 12, "Q MULT", 0 },
    { ParameterId::resHarmonicity, "Resonator Harmonicity", number (-100.0f, 100.0f, 0.1f, 0.0f, Unit::percent), Section::resonator, resHarmonicity, 13, "HARMONICITY", 0 },
    { ParameterId::resDamping, "Resonator Damping", number (0.0f, 100.0f, 0.1f, 35.0f, Unit::percent), Section::resonator, resDamping, 14, "DAMPING", 0 },
    { ParameterId::resBrightness, "Resonator Brightness", number (0.0f, 100.0f, 0.1f, 55.0f, Unit::percent), Section::resonator, resBrightness, 15, "BRIGHTNESS", 0 },
    { ParameterId::resDrive, "Resonator Drive", number (0.0f, 24.0f, 0.1f, 0.0f, Unit::decibels), Section::resonator, resDrive, 16, "DRIVE", 0 },
    { ParameterId::resSpread, "Resonator Spread", number (0.0f, 100.0f, 0.1f, 0.0f, Unit::percent), Section::resonator, resSpread, 17, "SPREAD", 0 },
    { ParameterId::resWidth, "Resonator Width", number (0.0f, 200.0f, 0.1f, 100.0f, Unit::percent), Section::resonator, resWidth, 18, "WIDTH", 0 },
    { ParameterId::resMix, "Resonator Mix", number (0.0f, 100.0f, 0.1f, 100.0f, Unit::percent), Section::resonator, resMix, 19, "MIX", 0 },
    { ParameterId::masterMix, "Master Mix", number (0.0f, 100.0f, 0.1f, 100.0f, Unit::percent), Section::master, masterMix, 20, "MASTER MIX", 0 },
    { ParameterId::masterOutput, "Master Output", number (-24.0f, 12.0f, 0.1f, 0.0f, Unit::decibels), Section::master, masterOutput, 21, "OUTPUT", 0 },
    { ParameterId::resModes, "Resonator Modes", choice (&resonatorModeNames, 3), Section::resonator, none, 23, "MODES", 0 },
    { ParameterId::effectOrder, "Effect Order", choice (&effectOrderNames, 0), Section::global, none, none, "", 0 },
    { ParameterId::frequencyDisplay, "Frequency Display", choice (&frequencyDisplayNames, 0), Section::global, none, none, "", 0 },
    { ParameterId::combResonance, "Comb Resonance", number (0.0f, 100.0f, 0.1f, 0.0f, Unit::percent), Section::comb, combResonance, 22, "RESONANCE", 3 },
    { ParameterId::limiterMode, "Output Limiter", choice (&limiterModeNames, 1), Section::global, none, none, "", 4 },

    // Playing the stages' pitch from MIDI notes (see KeyTracker). The glide's range is skewed so
    // that the short times sit on most of the travel.
    { ParameterId::combKeyTrack, "Comb Key Tracking", toggle (false), Section::comb, none, none, "KEY", 5 },
    { ParameterId::resKeyTrack, "Resonator Key Tracking", toggle (false), Section::resonator, none, none, "KEY", 5 },
    { ParameterId::keyGlide, "Key Glide", number (0.0f, 2000.0f, 1.0f, 0.0f, Unit::milliseconds, 200.0f), Section::keys, none, none, "GLIDE", 5 },
    { ParameterId::keyBendRange, "Pitch Bend Range", number (0.0f, 24.0f, 1.0f, 2.0f, Unit::semitones), Section::keys, none, none, "BEND", 5 },
    { ParameterId::keyTranspose, "Key Transpose", number (-24.0f, 24.0f, 1.0f, 0.0f, Unit::semitones), Section::keys, none, none, "TRANSPOSE", 5 },

    // Whether the resonator's saturators run as they always did or without aliasing. New
    // instances and Init play Clean; a state saved before the choice existed plays Classic, the
    // sound it was made with.
    { ParameterId::driveQuality, "Drive Quality", choice (&driveQualityNames, 1), Section::resonator, none, none, "CLEAN", 6, 0.0f },

    // Chords: with the resonator tracking, every held note owns a group of its modes. Priority
    // picks the held note a stage playing one pitch follows; "Last" plays as before it existed.
    { ParameterId::resChord, "Resonator Chord", toggle (false), Section::resonator, none, none, "CHORD", 7 },
    { ParameterId::keyPriority, "Key Priority", choice (&keyPriorityNames, 0), Section::keys, none, none, "PRIORITY", 7 },
};

// In the order of LfoSetting.
constexpr FamilyRow lfoRows[] {
    { "Wave", " Wave", choice (&lfoWaveNames, 0), "SHAPE", 0 },
    { "Rate", " Rate", number (0.01f, 20.0f, 0.001f, 0.5f, Unit::hertz, 0.5f), "RATE", 0 },
    { "Sync", " Sync", toggle (true), "SYNC", 0 },
    { "Division", " Division", choice (&lfoDivisionNames, 4), "DIVISION", 0 },
    { "Phase", " Phase", number (0.0f, 360.0f, 1.0f, 0.0f, Unit::degrees), "PHASE", 0 },
    { "Unipolar", " Unipolar", toggle (true), "UNI", 0 },
    { "Retrigger", " Retrigger", toggle (true), "RETRIG", 0 },
    { "Fade", " Fade In", number (0.0f, 10.0f, 0.01f, 0.0f, Unit::seconds, 1.0f), "FADE IN", 0 },
    { "Offset", " Offset", number (-100.0f, 100.0f, 0.1f, 0.0f, Unit::percent), "OFFSET", 3 },
};

// In the order of WanderSetting.
constexpr FamilyRow wanderRows[] {
    { "Rate", " Rate", number (0.005f, 2.0f, 0.001f, 0.08f, Unit::hertz, 0.08f), "RATE", 0 },
    { "Sync", " Sync", toggle (false), "SYNC", 0 },
    { "Division", " Period", choice (&wanderDivisionNames, 15), "PERIOD", 0 },
    { "Feel", " Feel", number (0.0f, 100.0f, 0.1f, 50.0f, Unit::percent), "FEEL", 0 },
    { "Smooth", " Smooth", number (0.0f, 100.0f, 0.1f, 80.0f, Unit::percent), "SMOOTH", 0 },
    { "Range", " Range", number (0.0f, 100.0f, 0.1f, 100.0f, Unit::percent), "RANGE", 0 },
    { "Unipolar", " Unipolar", toggle (true), "UNI", 0 },
    { "Retrigger", " Retrigger", toggle (true), "RETRIG", 0 },
    { "Offset", " Offset", number (-100.0f, 100.0f, 0.1f, 0.0f, Unit::percent), "OFFSET", 3 },
};

// In the order of MatrixSetting.
constexpr FamilyRow matrixRows[] {
    { "Enabled", " Enabled", toggle (false), "", 0 },
    { "Source", " Source", choice (&matrixSourceNames, 0), "", 0 },
    { "Destination", " Destination", choice (&matrixDestinationNames, 0), "", 0 },
    { "Depth", " Depth", number (-100.0f, 100.0f, 0.1f, 0.0f, Unit::percent), "", 0 },
};

// The setting enums index these tables, so each needs one row per setting. Only the count is
// checked here: two swapped rows would still compile, and the by-setting ID functions would then
// return the wrong parameter.
static_assert (std::size (lfoRows) == numGeneratorSettings && std::size (wanderRows) == numGeneratorSettings);
static_assert (std::size (matrixRows) == 4);

// A view of one family's table. It owns nothing: the rows are constexpr arrays that last as long
// as the program, and the row count is kept beside the pointer because the pointer alone has lost
// it.
struct Family
{
    const FamilyRow* rows;
    size_t numRows;
    int count;
    const char* idPrefix;
    const char* namePrefix;
    Section section;
};

// Takes the table by reference so that its length is deduced and cannot disagree with the rows.
template <size_t N>
constexpr Family family (const FamilyRow (&rows)[N], int count, const char* idPrefix, const char* namePrefix,
                         Section section)
{
    return { rows, N, count, idPrefix, namePrefix, section };
}

constexpr Family lfoFamily = family (lfoRows, numLfos, "lfo", "LFO", Section::lfo);
constexpr Family wanderFamily = family (wanderRows, numWanders, "wander", "Wander", Section::wander);
constexpr Family matrixFamily = family (matrixRows, numMatrixSlots, "mod", "Mod", Section::matrix);

// Counts members from 0 in code and from 1 in the ID: index 1 of the LFO family with "Rate" gives
// "lfo2Rate". An index past the family's count still gives a string, but one that findParameter
// does not know.
juce::String memberID (const Family& f, int index, const juce::String& suffix)
{
    return f.idPrefix + juce::String (index + 1) + suffix;
}

// Settles the value for older states here, so a CatalogueEntry always holds a definite one: the
// row's own, or else the default.
CatalogueEntry entryOf (const SingleRow& row)
{
    return { row.id, row.name, row.shape, row.section, row.destination, row.learnable, row.label, row.addedInVersion,
             row.valueForOlderStates.value_or (row.shape.defaultValue) };
}

// Family members are never modulation destinations or MIDI-learnable, whatever their row says. The
// inner brackets in the name make a juce::String first, since two plain character pointers cannot
// be added.
CatalogueEntry entryOf (const Family& f, int index, const FamilyRow& row)
{
    return { memberID (f, index, row.suffix), f.namePrefix + (" " + juce::String (index + 1)) + row.nameSuffix,
             row.shape, f.section, none, none, row.label, row.addedInVersion,
             row.valueForOlderStates.value_or (row.shape.defaultValue) };
}

// The settings one version added to a family, member by member.
void addFamilySettings (std::vector<CatalogueEntry>& entries, const Family& f, int version)
{
    // Goes member by member, so in version 0 all of LFO 1's settings come before LFO 2's. Raising
    // a family's count would therefore insert the new member's settings ahead of parameters that
    // are already registered and shift their host indices.
    for (int i = 0; i < f.count; ++i)
        for (size_t r = 0; r < f.numRows; ++r)
            if (f.rows[r].addedInVersion == version)
                entries.push_back (entryOf (f, i, f.rows[r]));
}

// This order is part of the registration order within each version, so it must stay as it is.
constexpr Family families[] { lfoFamily, wanderFamily, matrixFamily };

// Finds the last version buildCatalogue has to visit, so a row with a higher version is picked up
// without another edit. With the present tables the result is 7.
constexpr int newestAddition()
{
    int newest = 0;

    for (const auto& row : singleRows)
        newest = std::max (newest, row.addedInVersion);

    for (const auto& f : families)
        for (size_t r = 0; r < f.numRows; ++r)
            newest = std::max (newest, f.rows[r].addedInVersion);

    return newest;
}

std::vector<CatalogueEntry> buildCatalogue()
{
    // Registration order is the hosts' parameter index order, which they use to store automation:
    // it never changes, so each version's additions come after everything earlier versions had.
    // Within a version the single parameters come first, then each family's settings.
    std::vector<CatalogueEntry> entries;

    // Each row matches exactly one pass and is added once. Versions without rows, such as 1 and 2,
    // simply add nothing. Comb Resonance, of version 3, thus follows every version 0 matrix
    // setting and comes just before the LFO and Wander offsets.
    for (int version = 0; version <= newestAddition(); ++version)
    {
        for (const auto& row : singleRows)
            if (row.addedInVersion == version)
                entries.push_back (entryOf (row));

        for (const auto& f : families)
            addFamilySettings (entries, f, version);
    }

    return entries;
}

// A parameter that hosts show and set as text through the catalogue's value text: units and a
// precision that fits, item names for choices and switches. Text that reads as no value leaves
// the parameter where it is, where a plain parse would jump to the bottom of the range.
template <typename Base>
class ReadableParameter final : public Base
{
public:
    // Passes everything after the shape on to the JUCE parameter class, so one template serves
    // choices, switches and numbers, whose constructors differ.
    template <typename... BaseArguments>
    explicit ReadableParameter (const ParameterShape& parameterShape, BaseArguments&&... arguments)
        : Base (std::forward<BaseArguments> (arguments)...), shape (parameterShape)
    {
    }

    // Hosts pass the normalised value, while the value text works on the plain one, so it is
    // converted first. A maximum length of 0 or less means no limit.
    juce::String getText (float normalisedValue, int maximumLength) const override
    {
        const auto text = valueToText (shape, this->convertFrom0to1 (normalisedValue));
        return maximumLength > 0 ? text.substring (0, maximumLength) : text;
    }

    float getValueForText (const juce::String& text) const override
    {
        if (const auto plain = textToValue (shape, text))
            return this->convertTo0to1 (*plain);

        // getValue() is private in JUCE's concrete parameter classes but public in
        // AudioProcessorParameter, so the call goes through that base. The result is already
        // normalised and needs no conversion.
        const juce::AudioProcessorParameter& parameter = *this;
        return parameter.getValue();
    }

private:
    const ParameterShape shape;
};

// Makes a new parameter on each call and gives its ownership to the caller. The JUCE class follows
// from the shape's kind.
std::unique_ptr<juce::RangedAudioParameter> createParameter (const CatalogueEntry& entry)
{
    const auto& shape = entry.shape;
    // The 1 is JUCE's version hint, the same for every parameter and unrelated to addedInVersion.
    const juce::ParameterID id { entry.id, 1 };

    switch (shape.kind)
    {
        case ParameterKind::choice:
            // The item names are made at this point, and the default is an item index held as a
            // float.
            return std::make_unique<ReadableParameter<juce::AudioParameterChoice>> (
                shape, id, entry.name, shape.choices(), (int) shape.defaultValue);

        case ParameterKind::toggle:
            return std::make_unique<ReadableParameter<juce::AudioParameterBool>> (shape, id, entry.name,
                                                                                   shape.defaultValue > 0.5f);

        // Numbers need a range set up first, which happens below the switch.
        case ParameterKind::floating:
            break;
    }

    // An interval of 0 leaves the values continuous, as for the comb and resonator frequencies.
    juce::NormalisableRange<float> range { shape.minimum, shape.maximum, shape.interval };

    // Places the centre value at half of the control's travel. Comb Frequency runs from 22 to
    // 20000 Hz with centre 440, so 440 Hz sits at 0.5, where an even range would put it at about
    // 0.02.
    if (shape.centre > 0.0f)
        range.setSkewForCentre (shape.centre);

    return std::make_unique<ReadableParameter<juce::AudioParameterFloat>> (shape, id, entry.name, range,
                                                                           shape.defaultValue);
}

// Copies the suffixes in table order, so a setting's index finds the same setting here as in its
// row.
template <size_t N>
constexpr std::array<const char*, N> suffixesOf (const FamilyRow (&rows)[N])
{
    std::array<const char*, N> suffixes {};
    for (size_t i = 0; i < N; ++i)
        suffixes[i] = rows[i].suffix;
    return suffixes;
}
} // namespace

// Being constant expressions, these three arrays are filled before any code runs, so the ID
// functions also work while other static objects are being set up.
const std::array<const char*, numGeneratorSettings> lfoSettingSuffixes = suffixesOf (lfoRows);
const std::array<const char*, numGeneratorSettings> wanderSettingSuffixes = suffixesOf (wanderRows);
const std::array<const char*, 4> matrixSettingSuffixes = suffixesOf (matrixRows);

const std::vector<CatalogueEntry>& parameterCatalogue()
{
    // Built by the first caller, and C++ makes other threads wait until it is complete.
    // buildCatalogue must not call this function, directly or through a lookup, because the list
    // would then be needed during its own construction.
    static const auto entries = buildCatalogue();
    return entries;
}

const CatalogueEntry* findParameter (const juce::String& id)
{
    // Built once from pointers to the catalogue's entries, which stay valid because the list never
    // changes. If two entries shared an ID, emplace would keep the first.
    static const auto byID = []
    {
        std::map<juce::String, const CatalogueEntry*> map;
        for (const auto& entry : parameterCatalogue())
            map.emplace (entry.id, &entry);
        return map;
    }();

    const auto found = byID.find (id);
    return found != byID.end() ? found->second : nullptr;
}

// The layout owns the new parameters, and they are added in catalogue order, which gives them
// their host index. Each call creates a full new set.
juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout()
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;

    for (const auto& entry : parameterCatalogue())
        layout.add (createParameter (entry));

    return layout;
}

const std::array<const char*, numModDestinations>& destinationIDs()
{
    // The entries live as long as the program, so their IDs' characters do too.
    static const auto ids = []
    {
        // Starts as null pointers, so a destination index that no entry claims stays nullptr.
        std::array<const char*, numModDestinations> list {};

        for (const auto& entry : parameterCatalogue())
            if (entry.destination >= 0)
                list[(size_t) entry.destination] = entry.id.toRawUTF8();

        return list;
    }();

    return ids;
}

juce::StringArray learnableParameterIDs()
{
    // Filled by index rather than appended, because the learnable order differs from the
    // registration order. An index that no entry claims keeps an empty string.
    std::array<juce::String, numLearnableParameters> byIndex;

    for (const auto& entry : parameterCatalogue())
        if (entry.learnable >= 0)
            byIndex[(size_t) entry.learnable] = entry.id;

    return { byIndex.data(), numLearnableParameters };
}

// Registration order separates settings added later from their siblings: for Section::lfo, the
// offsets of all LFOs come after every other LFO setting.
juce::StringArray parameterIDsOf (Section section)
{
    juce::StringArray ids;

    for (const auto& entry : parameterCatalogue())
        if (entry.section == section)
            ids.add (entry.id);

    return ids;
}

juce::String lfoID (int index, const juce::String& suffix) { return memberID (lfoFamily, index, suffix); }
juce::String wanderID (int index, const juce::String& suffix) { return memberID (wanderFamily, index, suffix); }
juce::String modID (int index, const juce::String& suffix) { return memberID (matrixFamily, index, suffix); }

// The setting indexes the suffix array unchecked, so it must be a valid enum value. For example,
// lfoID (1, 8) takes the suffix "Offset" and gives "lfo2Offset".
juce::String lfoID (int index, int setting) { return lfoID (index, lfoSettingSuffixes[(size_t) setting]); }
juce::String wanderID (int index, int setting) { return wanderID (index, wanderSettingSuffixes[(size_t) setting]); }
juce::String modID (int index, int setting) { return modID (index, matrixSettingSuffixes[(size_t) setting]); }

// The leading space lets a caller append the suffix straight to a number.
juce::String unitSuffix (Unit unit)
{
    switch (unit)
    {
        case Unit::hertz:    return " Hz";
        case Unit::percent:  return " %";
        case Unit::cents:    return " ct";
        case Unit::decibels: return " dB";
        case Unit::seconds:  return " s";
        case Unit::milliseconds: return " ms";
        case Unit::degrees:  return " deg";
        case Unit::semitones: return " st";
        case Unit::none:     break;
    }

    return {};
}

// An empty result does not tell an unknown ID from a parameter without a unit, such as Resonator
// Q.
juce::String unitSuffixOf (const juce::String& id)
{
    const auto* entry = findParameter (id);
    return entry != nullptr ? unitSuffix (entry->shape.unit) : juce::String();
}

// Captions are not unique: every LFO's rate has the caption "RATE", so a caption cannot identify a
// parameter.
juce::String labelOf (const juce::String& id)
{
    const auto* entry = findParameter (id);
    return entry != nullptr ? entry->label : juce::String();
}
} // namespace vellicor

// Display names over the generated module tables.
#include "HighLevel/PresetDisplayNames.h"

#include <cstdio>
#include <cstring>

#include "Generated/KALVEX/ModulesConf.h"
#include "HighLevel/CPresetManager.h"
#include "HighLevel/CProgramPreset.h"
#include "HighLevel/Template/Template.h"
#include "HighLevel/Template/TemplateManager.h"
#include "HighLevel/UIParameter/UIModulesConf.h"
#include "HighLevel/UIParameter/UIParameterAddress.h"

namespace UC {
namespace {

// A program slot's names come from its template first; the whole instrument's (target 0) from none.
Template* SlotTemplate(int32_t inTarget)
{
    // A null result makes the callers go on to the built-in names.
    return IsProgramTarget(inTarget) ? TemplateManager::GetInstance().GetSlotTemplate(inTarget) : nullptr;
}

constexpr int32_t kNameBufferSize = 64;
constexpr int32_t kFxMixerId = 59;
constexpr int32_t kZoneParameterBase = 50;
constexpr int32_t kEffectParameterShift = 10;
// The keyboard-follow parameters run in groups of seven: 8 to 14 are the first group, 15 to 21 the
// second.
constexpr int32_t kKeyboardGroupFirst = 8;
constexpr int32_t kKeyboardGroupSize = 7;

// Names built at run time are returned as pointers into these two buffers. Each lasts only until
// the next call that writes the same buffer, so a caller that keeps a name has to copy it, and two
// threads must not build names at once.
char sKindParameterName[kNameBufferSize];
char sParameterName[kNameBufferSize];

// One row of a name table. The key is a module kind, a module id or a packed kind and parameter,
// depending on the table.
struct IdName
{
    int32_t mKey;
    const char* mName;
};

// These names take precedence over the generated ones; a kind without a row gets its generated
// name.
constexpr IdName kKindNames[] = {{2, "KB Follow"}, {7, "Output"}, {10, "Zones"}, {11, "RingMod"},
                                 {40, "Dual Phaser"}, {45, "Prog"}, {47, "Keyboard"}, {76, "Rotary Speaker"}};
// Separate from the long names, with no fallback between them: kind 10 has a long name above but
// no row here, so its short name is the generated one.
constexpr IdName kKindShortNames[] = {{2, "KB Fol."}, {7, "Output"},  {11, "RingMod"},  {22, "No Fx"},
                                      {32, "Distort."}, {40, "Phaser"}, {45, "Prog"}, {47, "Keyboard"},
                                      {76, "Rotary"}};
// Keyed by module id, not by kind: 22 is "Output 1" here, while kind 22 is "No Fx" in the table
// above.
constexpr IdName kModuleNames[] = {
    {0, "KB Follow"},   {22, "Output 1"},   {23, "Output 2"},   {24, "Output 3"},   {25, "Output 4"},
    {26, "Poly Lfo 1"}, {27, "Poly Lfo 2"}, {28, "Poly Lfo 3"}, {29, "Poly Lfo 4"}, {53, "Mono Lfo 1"},
    {54, "Mono Lfo 2"}, {57, "Prog"},       {58, "Keyboard"},   {59, "Prog Mixer"}, {66, "Joystick"},
    {81, "Zones"},      {82, "Multi"}};
constexpr IdName kModuleShortNames[] = {{0, "KBF"},       {26, "PolyLfo1"}, {27, "PolyLfo2"}, {28, "PolyLfo3"},
                                        {29, "PolyLfo4"}, {53, "MonoLfo1"}, {54, "MonoLfo2"}, {57, "Prog"},
                                        {58, "Keyb"},     {59, "Prog"},     {66, "Joystick"}};

// Parameter names of a kind: key = kind << 8 | parameter.
constexpr int32_t P(int32_t inKind, int32_t inParameter)
{
    // The parameter takes the low eight bits, so P(3, 12) is 3 * 256 + 12 = 780. Parameters from
    // 256 up would run into the bits of the kind.
    return inKind << 8 | inParameter;
}

// Rows here win over both the generated names and the rewritten ones, except for the zones kind,
// which GetKindParameterName handles before it searches this table.
constexpr IdName kKindParameterNames[] = {
    {P(3, 12), "Waveform"},           {P(6, 18), "Sustain"},           {P(11, 8), "Speed"},
    {P(11, 9), "Attack"},             {P(11, 10), "Release"},          {P(13, 7), "Depth"},
    {P(28, 9), "Time1"},              {P(28, 10), "Time2"},            {P(28, 11), "Feedback1"},
    {P(28, 12), "Feedback2"},         {P(28, 16), "Damping"},          {P(29, 9), "Size"},
    {P(29, 11), "High Damping"},      {P(40, 10), "Feedback1"},        {P(40, 12), "Depth1"},
    {P(40, 14), "Rate1"},             {P(40, 15), "Feedback2"},        {P(40, 17), "Depth2"},
    {P(40, 19), "Rate2"},             {P(45, 4), "Play Mode"},         {P(45, 6), "Pitch Wheel"},
    {P(45, 7), "Bend Range"},         {P(45, 9), "Legato"},            {P(45, 11), "Portamento"},
    {P(45, 12), "Portamento Time"},   {P(45, 15), "Voice Detune"},     {P(45, 17), "QRX Amount"},
    {P(45, 18), "Polyphony"},         {P(48, 7), "OUT1 Level"},        {P(48, 8), "OUT1=>FX1 Amount"},
    {P(48, 9), "OUT1=>FX2 Amount"},   {P(48, 10), "OUT1=>FX3 Amount"}, {P(48, 11), "OUT2 Level"},
    {P(48, 12), "OUT2=>FX1 Amount"},  {P(48, 13), "OUT2=>FX2 Amount"}, {P(48, 14), "OUT2=>FX3 Amount"},
    {P(48, 15), "OUT3 Level"},        {P(48, 16), "OUT3=>FX1 Amount"}, {P(48, 17), "OUT3=>FX2 Amount"},
    {P(48, 18), "OUT3=>FX3 Amount"},  {P(48, 19), "OUT4 Level"},       {P(48, 20), "OUT4=>FX1 Amount"},
    {P(48, 21), "OUT4=>FX2 Amount"},  {P(48, 22), "OUT4=>FX3 Amount"}, {P(61, 7), "On/Off"},
    {P(68, 10), "Seq1 Slide"},        {P(68, 11), "Seq1 Accent Attack"}, {P(68, 12), "Seq1 Accent Level"},
    {P(68, 13), "Seq1 Accent Decay"}, {P(68, 20), "Seq1 Length"},      {P(68, 55), "Seq2 Slide"},
    {P(68, 56), "Seq2 Accent Attack"}, {P(68, 57), "Seq2 Accent Level"}, {P(68, 58), "Seq2 Accent Decay"},
    {P(68, 65), "Seq2 Length"},       {P(68, 100), "Seq3 Slide"},      {P(68, 101), "Seq3 Accent Attack"},
    {P(68, 102), "Seq3 Accent Level"}, {P(68, 103), "Seq3 Accent Decay"}, {P(68, 110), "Seq3 Length"},
    {P(76, 10), "Slow/Fast"},
};

// Taking the array by reference carries its length along, so the tables need no end marker. The
// first match wins, and a missing key gives null, which lets the caller fall back.
template <size_t N>
const char* Find(const IdName (&inTable)[N], int32_t inKey)
{
    for (const IdName& row : inTable)
        if (row.mKey == inKey)
            return row.mName;
    return nullptr;
}

const char* Or(const char* inFirst, const char* inOther)
{
    // Both names are looked up before the call, so this only chooses; the result is null when
    // neither exists.
    return inFirst != nullptr ? inFirst : inOther;
}

// "ZONE1 MidiChannel" becomes "ZoneA MidiChannel"; "SLICE1 q range" becomes "Seq1 q range".
const char* RewriteGeneratedName(ModuleKind inKind, int32_t inParameter)
{
    const char* generated = ModulesConf::GetParameterName(inKind, inParameter);
    if (generated == nullptr)
        return nullptr;
    if (inKind == KIND_ZONESCONFIG) {
        std::snprintf(sKindParameterName, sizeof sKindParameterName, "%s", generated);
        // Guarantees that indexes 1 to 4, written below, lie within the name.
        if (std::strlen(sKindParameterName) >= 5) {
            // Copies three characters without a terminator, so the rest of the name stays in
            // place.
            std::memcpy(sKindParameterName + 1, "one", 3);
            // Moves a digit to a letter: '1' is 49, and 49 + 16 = 65 is 'A', so '2' becomes 'B'.
            sKindParameterName[4] = static_cast<char>(sKindParameterName[4] + 16);
        }
        return sKindParameterName;
    }
    // Leaves out the first five characters, "SLICE" in the example, and keeps the number after
    // them. A shorter name becomes just "Seq".
    std::snprintf(sKindParameterName, sizeof sKindParameterName, "Seq%s",
                  std::strlen(generated) >= 5 ? generated + 5 : "");
    return sKindParameterName;
}

const char* KeyboardFollowName(const CProgramPreset* inProgram, int32_t inParameter)
{
    // Splits the parameter into a group and its role within the group, expressed as a number of
    // the first group. For 18 the group is (18 - 8) / 7 = 1 and the role 18 - 7 = 11, giving "KF2
    // Slope" or "KF2 Slope2".
    const int32_t group = (inParameter - kKeyboardGroupFirst) / kKeyboardGroupSize;
    const int32_t role = inParameter - kKeyboardGroupSize * group;
    // Reads a word of module 0; without a program or a word the mode counts as 0, which selects
    // the names for modes other than 1.
    const auto modeWord = [&](int32_t inWord) {
        const int16_t* word = inProgram != nullptr ? inProgram->GetModuleWordPtr(0, inWord) : nullptr;
        return word != nullptr ? *word : 0;
    };
    const char* format = nullptr;
    switch (role) {
    case 8: format = "KF%u Min note"; break;
    case 9: format = "KF%u Max note"; break;
    case 10: format = "KF%u Axis"; break;
    // The group's mode is its last parameter, role 14: three places on from role 11 and one on
    // from role 13. Both slope names depend on it and must be asked for again when it changes.
    case 11: format = modeWord(inParameter + 3) == 1 ? "KF%u Slope2" : "KF%u Slope"; break;
    case 12: format = "KF%u Enable Bend"; break;
    case 13: format = modeWord(inParameter + 1) == 1 ? "KF%u Slope1" : "KF%u Slope1 (for mode II)"; break;
    default: format = "KF%u Mode"; break;
    }
    // Every format above takes exactly one unsigned number, the group counted from 1; a new one
    // has to do the same.
    std::snprintf(sParameterName, sizeof sParameterName, format, static_cast<unsigned>(group + 1));
    return sParameterName;
}

}  // namespace

const char* PresetDisplayNames::GetModuleKindName(ModuleKind inKind)
{
    // The fake modules' kinds (86 and above) are named by the UI module configuration.
    if (inKind >= MAX_MODULE_KIND)
        return nullptr;
    return Or(Find(kKindNames, inKind), ModulesConf::GetModuleKindName(inKind));
}

// Works as GetModuleKindName does, from the short tables; kinds from MAX_MODULE_KIND up give null
// here too.
const char* PresetDisplayNames::GetModuleKindShortName(ModuleKind inKind)
{
    if (inKind >= MAX_MODULE_KIND)
        return nullptr;
    return Or(Find(kKindShortNames, inKind), ModulesConf::GetModuleKindShortName(inKind));
}

// Sources are tried from the most specific to the most general: the slot's template, the UI
// configuration for ids from MAX_MODULE_ID up, the table above, and last the generated name.
const char* PresetDisplayNames::GetModuleName(int32_t inTarget, int32_t inModuleId)
{
    if (Template* slotTemplate = SlotTemplate(inTarget))
        if (const char* name = slotTemplate->GetModuleName(inModuleId))
            return name;
    if (inModuleId >= MAX_MODULE_ID)
        return UIModulesConf::GetInstance().GetModuleName(inModuleId);
    return Or(Find(kModuleNames, inModuleId), ModulesConf::GetModuleName(inModuleId));
}

const char* PresetDisplayNames::GetModuleShortName(int32_t inTarget, int32_t inModuleId)
{
    if (Template* slotTemplate = SlotTemplate(inTarget))
        if (const char* name = slotTemplate->GetModuleShortName(inModuleId))
            return name;
    // An effect slot is named after the kind of effect it holds, so its short name changes with
    // the effect. A template name still comes first.
    if (inModuleId >= MODULE_ID_FIRST_EFFECT && inModuleId < MODULE_ID_FIRST_EFFECT + CProgramPreset::kEffectSlotCount)
        return GetModuleKindShortName(CPresetManager::GetModuleKind(inTarget, inModuleId, true));
    if (inModuleId >= MAX_MODULE_ID)
        return UIModulesConf::GetInstance().GetModuleShortName(inModuleId);
    return Or(Find(kModuleShortNames, inModuleId), ModulesConf::GetModuleShortName(inModuleId));
}

const char* PresetDisplayNames::GetKindParameterName(ModuleKind inKind, int32_t inParameter)
{
    if (inKind == KIND_ZONESCONFIG) {
        // Parameter 51 becomes "Prgm 1 Zone". Parameter 50 is not included and goes through the
        // rewriting below.
        if (inParameter > kZoneParameterBase) {
            std::snprintf(sKindParameterName, sizeof sKindParameterName, "Prgm %u Zone",
                          static_cast<unsigned>(inParameter - kZoneParameterBase));
            return sKindParameterName;
        }
        return RewriteGeneratedName(inKind, inParameter);
    }
    // Searched before the sequence rewriting, so a parameter listed in the table keeps its own
    // wording.
    if (const char* name = Find(kKindParameterNames, P(inKind, inParameter)))
        return name;
    if (inKind == KIND_SEQUENCE)
        return RewriteGeneratedName(inKind, inParameter);
    return ModulesConf::GetParameterName(inKind, inParameter);
}

// The special cases run from the template down to the plain kind name, and their order matters:
// the effect branch changes inParameter for all the lookups after it. The result may point into a
// shared buffer, into the template or program, or be null.
const char* PresetDisplayNames::GetParameterName(int32_t inTarget, int32_t inModuleId, int32_t inParameter)
{
    if (Template* slotTemplate = SlotTemplate(inTarget))
        if (const char* name = slotTemplate->GetParameterName(inModuleId, inParameter))
            return name;
    if (inModuleId >= MODULE_ID_FIRST_EFFECT && inModuleId < MODULE_ID_FIRST_EFFECT + CProgramPreset::kEffectSlotCount) {
        // Tested before the shift, so only an original 7 is "Active"; 17 is shifted to 7 and gets
        // the name its kind gives that parameter.
        if (inParameter == 7)
            return "Active";
        // Above 9, an effect slot's numbers lie ten higher than those of its kind: 20 is looked up
        // as 10, which is "Feedback1" for kind 40. Numbers 8 and 9 stay as they are.
        if (inParameter > 9)
            inParameter -= kEffectParameterShift;
    }
    const CProgramPreset* program = CPresetManager::GetProgram(inTarget);
    // The id is checked first, so the generated configuration is not asked about ids from
    // MAX_MODULE_ID up. Only envelopes of type 2 rename parameters 13 and 14.
    if (inModuleId < MAX_MODULE_ID && ModulesConf::GetModuleKind(inModuleId) == KIND_ENVELOPE &&
        CPresetManager::GetVoiceModuleType(inTarget, inModuleId) == 2) {
        if (inParameter == 14)
            return "Initial level";
        if (inParameter == 13)
            return "Attack level";
    }
    if (inModuleId == kFxMixerId && inParameter >= 25 && inParameter <= 27) {
        const CProgramPreset* current = CPresetManager::GetProgram(CPresetManager::GetCurrentSlot());
        static const char* const kReturns[] = {"FX1 RETURN", "FX2 RETURN", "FX3 RETURN"};
        // Parameters 25 to 27 index the three names, so 26 gives "FX2 RETURN". In another mode, or
        // with no program, they go on to the ordinary lookup.
        if (current != nullptr && current->GetFxMixerMode() == 1)
            return kReturns[inParameter - 25];
    }
    // The UI configuration counts slots from 0, so target 1 is passed as 0. The whole instrument
    // has no slot, hence null.
    if (inModuleId >= MAX_MODULE_ID)
        return IsProgramTarget(inTarget)
                   ? UIModulesConf::GetInstance().GetParameterName(inTarget - 1, inModuleId, inParameter)
                   : nullptr;
    // Connection texts come from the program's own connections, so without a program there is no
    // name.
    if (inModuleId == MODULE_ID_CONNECTIONS)
        return program != nullptr ? program->GetConnections().GetConnectionText(inParameter) : nullptr;
    // Parameters below 8 belong to no group and take their names from the kind; letting them
    // through would break the group arithmetic.
    if (inModuleId == 0 && inParameter >= kKeyboardGroupFirst)
        return KeyboardFollowName(program, inParameter);
    return GetKindParameterName(CPresetManager::GetModuleKind(inTarget, inModuleId, true), inParameter);
}

const char* PresetDisplayNames::GetInputName(ModuleKind inKind, int32_t inInput)
{
    static const char* const kJoyMixerInputs[] = {"Audio D", "Audio C", "Audio B", "Audio A"};
    // The inputs are named in reverse: input 0 is "Audio D" and input 3 "Audio A". The range check
    // keeps other numbers out of the array and sends them to the generated names.
    if (inKind == KIND_JOYMIXER && inInput >= 0 && inInput < 4)
        return kJoyMixerInputs[inInput];
    if (inKind == KIND_CVMODULATOR && inInput == 0)
        return "CV IN";
    return ModulesConf::GetInputName(inKind, inInput);
}

const char* PresetDisplayNames::GetOutputName(ModuleKind inKind, int32_t inOutput)
{
    // Gives output 3 the same wording as the label of its row on the performance panel, in place
    // of the generated name.
    if (inKind == KIND_PROGINPUTS && inOutput == 3)
        return "Expr. Pedal";
    if (inKind == KIND_CVMODULATOR && inOutput == 0)
        return "CV OUT";
    return ModulesConf::GetOutputName(inKind, inOutput);
}

}  // namespace UC

// The parameter catalogue: which parameters exist for the modules of a program, the fake modules,
// the joystick, the top level and the system settings, in their creation order.
#include <iterator>

#include "HighLevel/Controllers/HardControllerManager.h"
#include "HighLevel/Action/ActionSetParameter.h"
#include "HighLevel/UIParameter/ParameterValue.h"
#include "HighLevel/CGlobalSettings.h"
#include "HighLevel/CPresetManager.h"
#include "HighLevel/CProgramPreset.h"
#include "HighLevel/UIParameter/JoystickAxisUIParameter.h"
#include "HighLevel/UIParameter/MacroUIParameter.h"
#include "HighLevel/UIParameter/SequenceUIParameters.h"
#include "HighLevel/UIParameter/UIParameterLayerVolume.h"
#include "HighLevel/UIParameter/UIParameterManager.h"
#include "HighLevel/UIParameter/ZoneConfigUIParameter.h"
#include "LowLevel/ReportAssert.h"

namespace UC {
namespace {

// One parameter of a module's list: its word index and whether its range is its own.
struct Entry
{
    int16_t mIndex;
    bool mCustom;
};
// Makes an entry that passes false for the custom range: P(10) is {10, false}. The order of a list
// is the order in which its parameters are created.
constexpr Entry P(int16_t inIndex)
{
    return {inIndex, false};
}
// Makes an entry that passes true for the custom range. In the module lists these are words with a
// row of limits in kProgramRanges: the oscillator list marks 7, 12, 20 and 16, and the rows of
// kind 3 cover the same four indexes.
constexpr Entry C(int16_t inIndex)
{
    return {inIndex, true};
}

constexpr Entry kOscillator[] = {P(10), P(9), P(8), P(22), P(21), C(7), C(12), C(20), C(16)};
constexpr Entry kFilter[] = {P(7), P(8), C(11), P(10), P(9)};
constexpr Entry kEnvelope[] = {C(18), P(17), P(8), P(9), P(11), P(10), P(14), P(13), P(12), P(19), P(16)};
constexpr Entry kVoiceAmplifier[] = {P(7)};
constexpr Entry kLfo[] = {P(8), P(10), P(13), P(14), C(11), C(9)};
constexpr Entry kMixer[] = {P(7), P(8), P(9), P(10), P(11)};
constexpr Entry kRingModulator[] = {P(7), P(8)};
constexpr Entry kFrequencyShifter[] = {C(9), P(10), P(11)};
constexpr Entry kJoystickMixer[] = {C(26), C(25), P(10), P(11), P(20), P(12), P(13), P(21), P(14), P(15),
                                    P(22), P(16), P(17), P(23), P(18), P(19), P(24), C(7),  C(8),  P(9)};
constexpr Entry kWavetableOscillator[] = {C(7), C(12), P(10), P(9)};
constexpr Entry kToneWheels[] = {C(7),  P(10), P(9),  C(15), C(16), C(17), C(18), C(19), C(20),
                                 C(21), C(22), C(23), P(11), C(12), P(13), C(14), P(24), P(25)};
constexpr Entry kCVModulator[] = {P(7), P(8), P(9)};
constexpr Entry kSequencerSettings[] = {C(13), C(12), C(21), C(16), C(15), C(11),
                                        C(10), P(14), C(7),  C(18), C(19), C(20)};
constexpr Entry kVortan[] = {C(23), C(7), P(10), C(8), P(11), C(9), P(12), P(19), P(20), P(21), P(22)};
constexpr Entry kArpeggiator[] = {C(12), C(7), C(9), C(10)};
constexpr Entry kEnvelope2D[] = {C(7),  P(9),  P(10), P(11), P(20), P(12), P(13), P(21), P(14),
                                 P(15), P(22), P(16), P(17), P(23), P(18), P(19), P(24)};
constexpr Entry kTovrin3[] = {C(12), C(13), C(14), C(15), C(16), C(18), C(19),
                              C(20), C(17), C(21), C(22), C(23), C(24), C(25)};
constexpr Entry kTwoMacroParameters[] = {P(0), P(1)};
constexpr Entry kOneMacroParameter[] = {P(0)};

// Ties a run of ids, both ends included, to one list of entries. mEntries points at a static
// array, so nothing here owns memory. In kModuleLists the ids are module ids; in kEffectLists they
// are effect kinds.
struct ModuleList
{
    int32_t mFirstId;
    int32_t mLastId;
    const Entry* mEntries;
    int32_t mCount;
};
// Takes the count from the array's type, so mCount follows when an entry is added. M(10, 13,
// kFilter) gives {10, 13, kFilter, 5}.
template <size_t N>
constexpr ModuleList M(int32_t inFirst, int32_t inLast, const Entry (&inEntries)[N])
{
    return {inFirst, inLast, inEntries, static_cast<int32_t>(N)};
}

// Modules whose parameters are a plain list; the keyboard, program header, effects mixer, effect
// slots and sequence data are built apart.
constexpr ModuleList kModuleLists[] = {
    M(1, 9, kOscillator),        M(10, 13, kFilter),         M(14, 21, kEnvelope),  M(22, 25, kVoiceAmplifier),
    M(26, 29, kLfo),             M(53, 54, kLfo),            M(30, 33, kMixer),     M(34, 34, kRingModulator),
    M(35, 35, kFrequencyShifter), M(36, 36, kJoystickMixer), M(38, 41, kWavetableOscillator),
    M(42, 43, kToneWheels),      M(44, 51, kCVModulator),    M(55, 55, kSequencerSettings), M(56, 56, kVortan),
    M(69, 69, kArpeggiator),     M(71, 71, kEnvelope2D),     M(79, 79, kTovrin3),
    M(94, 95, kTwoMacroParameters), M(96, 96, kOneMacroParameter),
};

constexpr int32_t kOscillatorFineTune = 9;

// The effect parameters of an effect slot, by the kind of the effect placed in it.
constexpr Entry kRingModEffect[] = {P(18), P(21), P(19), P(20), P(17)};
// The words marked custom in the effect lists lie ten above the matching rows of kProgramRanges:
// 19 and 20 here go with the rows (23, 9) and (23, 10).
constexpr Entry kBitCrusher[] = {C(19), C(20), P(17)};
constexpr Entry kChorus[] = {P(20), P(19), P(22), P(23), P(24), C(25), C(21)};
constexpr Entry kDelay[] = {P(26), C(29), C(28), C(30), P(19), P(21), P(20), P(22)};
constexpr Entry kReverb[] = {P(19), P(21)};
constexpr Entry kDistortion[] = {P(20), C(21)};
constexpr Entry kParametricEq[] = {P(19), P(21), P(24), P(27), P(20), P(22), P(25),
                                   P(28), P(23), P(26), C(29), C(30), C(31), C(32)};
constexpr Entry kDualPhaser[] = {P(22), P(24), P(20), P(27), P(29), P(25), P(37), C(23), C(28), C(32), C(33)};
constexpr Entry kRotarySpeaker[] = {C(20), P(18), P(21), P(23), P(25), P(26), P(22), P(24), P(19), P(17)};

constexpr ModuleList kEffectLists[] = {
    M(11, 11, kRingModEffect), M(23, 23, kBitCrusher), M(24, 24, kChorus),     M(28, 28, kDelay),
    M(29, 29, kReverb),        M(32, 32, kDistortion), M(34, 34, kParametricEq), M(40, 40, kDualPhaser),
    M(76, 76, kRotarySpeaker),
};

// Returns the first run that holds the id, or nullptr when none does. With kModuleLists, id 12
// falls in 10 to 13 and gives the filter list, while 52 lies in no run. The pointer leads into the
// static table.
const ModuleList* FindList(const ModuleList* inLists, size_t inCount, int32_t inId)
{
    for (size_t i = 0; i < inCount; ++i) {
        if (inId >= inLists[i].mFirstId && inId <= inLists[i].mLastId) {
            return &inLists[i];
        }
    }
    return nullptr;
}

// The order in which a program's modules are built. The TV3 module 79 comes last: its switch
// parameters are the catalogue's, and the TV3 panels and pages bind them.
constexpr int8_t kProgramBuildOrder[] = {
    0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26,
    27, 28, 29, 30, 31, 32, 33, 38, 39, 40, 41, 44, 45, 46, 47, 48, 49, 50, 51, 42, 43, 35, 34, 36, 53, 54, 57,
    59, 56, 71, 55, 72, 69, 79,
};
constexpr int8_t kEffectSlotIds[] = {60, 61, 62};

constexpr int32_t kKeyboardId = 0;
constexpr int32_t kProgramInputsId = 58;
constexpr int32_t kProgramHeaderId = 57;
constexpr int32_t kEffectsMixerId = 59;
constexpr int32_t kSequenceDataId = 72;
constexpr int32_t kSequenceCount = 3;
constexpr int32_t kSequenceParameters = 43;  // six ranged settings, five others, 32 steps
constexpr int32_t kJoystickId = 66;
// Ids below this, 0 to 51, are built only when the program reports the module as present;
// IsPresent takes the others as given.
constexpr int32_t kVoiceModuleCount = 52;
// Stands for the whole group: UpdateKeyboardInputParameters looks for this one word to tell
// whether the seven inputs exist. It has to stay in kProgramInputs, or the group would be created
// again on every call.
constexpr int32_t kProgramInputsFirst = 5;
constexpr int16_t kProgramInputs[] = {5, 11, 10, 9, 8, 7, 6};
// The last word of each zone, 14 + 12 * z for z from 0 to 3. These words depend on the keyboard
// model, so UpdateZoneParameters creates and removes them.
constexpr int16_t kZoneLocalWords[] = {14, 26, 38, 50};
constexpr int32_t kKeyboardModeKind = 1;
constexpr int32_t kKeyboardModeIndex = 1;

// A group of macro parameters under one fake module id. mCount parameters are made, numbered from
// 0, and each is given mExtra.
struct FakeMacro
{
    int8_t mModuleId;
    int8_t mCount;
    int16_t mExtra;
};
constexpr FakeMacro kFakeMacros[] = {{94, 2, 15}, {95, 2, 4}, {96, 1, 8}, {97, 6, 8}};

// Without a program, modules 0 to 51 count as absent, while ids from 52 up count as present in any
// case.
bool IsPresent(const CProgramPreset* inProgram, int32_t inModuleId)
{
    return inModuleId >= kVoiceModuleCount || (inProgram != nullptr && inProgram->IsModulePresent(inModuleId));
}

}  // namespace

KalvexUIParameter* UIParameterManager::Create(int32_t inTarget, int32_t inModuleId, int32_t inParameterId,
                                              bool inCustomRange)
{
    return CreateKalvexUIParameter(inTarget, inModuleId, inParameterId, inCustomRange, 0, MAX_PARAMETER_VALUE);
}

// Can run again for the same target: tracked modules that exist are skipped, a flag guards the
// fake modules, and the joystick axes are refreshed. The keyboard inputs are matched to the model
// on each call. The effect slots are not in kProgramBuildOrder and follow the joystick and the
// fake modules.
void UIParameterManager::InitProgramParameters(int32_t inTarget)
{
    UpdateKeyboardInputParameters(inTarget);
    for (int8_t id : kProgramBuildOrder) {
        InitModuleParameters(inTarget, id);
    }
    InitJoystickParameters(inTarget);
    InitFakeModuleParameters(inTarget);
    for (int8_t id : kEffectSlotIds) {
        InitModuleParameters(inTarget, id);
    }
    CreateConnectionParameters(inTarget);
    // Manager slots count from 0, so the first program target maps to slot 0. The ranges are set
    // after the connection parameters have been created.
    if (ProgramUIParameterManager* manager = GetProgramManager(inTarget - SYSEX_TARGET_PROGRAM1)) {
        manager->InitModuleRanges(MODULE_ID_CONNECTIONS);
    }
}

// Builds a module unless its created flag is set. An absent module returns before the flag is set,
// so a later call builds it once the program has it. A target outside the four programs is stopped
// by the assertion, as the steps below work per program.
void UIParameterManager::InitModuleParameters(int32_t inTarget, int32_t inModuleId)
{
    if (!UC_ASSERT_TEXT(IsProgramTarget(inTarget),
                        "(inTarget >= SYSEX_TARGET_PROGRAM1) && (inTarget <= SYSEX_TARGET_PROGRAM4)")) {
        return;
    }
    // Ids outside this range have no created flag, and the test keeps them away from
    // IsModuleCreated and SetCreated. For such an id a repeated call creates the parameters again.
    const bool tracked = inModuleId >= 0 && inModuleId < kProgramModuleCount;
    if ((tracked && IsModuleCreated(inTarget, inModuleId)) ||
        !IsPresent(CPresetManager::GetProgram(inTarget), inModuleId)) {
        return;
    }
    CreateModuleParameters(inTarget, inModuleId);
    // Set after the creation step, also when no list was found for the id and nothing was made.
    // The flag records that the step ran, not that parameters exist.
    if (tracked) {
        SetCreated(inTarget, inModuleId, true);
    }
}

// Chooses the builder by module id; an id without special code goes through kModuleLists. Existing
// parameters are not checked for here, so the call should come through InitModuleParameters.
void UIParameterManager::CreateModuleParameters(int32_t inTarget, int32_t inModuleId)
{
    if (inModuleId == kKeyboardId) {
        for (int32_t k = 0; k < 4; ++k) {
            // Four blocks of seven words: the first covers 8 to 14, the last, with d = 21, covers
            // 29 to 35. In a block, words 11 and 13 are made first and have no custom range.
            const int32_t d = 7 * k;
            Create(inTarget, kKeyboardId, 11 + d, false);
            Create(inTarget, kKeyboardId, 13 + d, false);
            for (int32_t index : {10, 8, 9, 12, 14}) {
                Create(inTarget, kKeyboardId, index + d, true);
            }
        }
        return;
    }
    if (inModuleId == kProgramHeaderId) {
        CreateProgramHeaderParameters(inTarget);
        return;
    }
    if (inModuleId == kEffectsMixerId) {
        CreateEffectsMixerParameters(inTarget);
        return;
    }
    if (inModuleId >= MODULE_ID_FIRST_EFFECT && inModuleId < MODULE_ID_FIRST_EFFECT + 3) {
        CreateEffectParameters(inTarget, inModuleId);
        return;
    }
    if (inModuleId == kSequenceDataId) {
        CreateSequenceParameters(inTarget);
        return;
    }
    const ModuleList* list = FindList(kModuleLists, std::size(kModuleLists), inModuleId);
    if (list == nullptr) {
        return;
    }
    if (GlobalUIParameterManager* manager = GetManager(inTarget, inModuleId)) {
        manager->ReserveModuleParameters(inModuleId, list->mCount);
    }
    for (int32_t i = 0; i < list->mCount; ++i) {
        KalvexUIParameter* parameter = Create(inTarget, inModuleId, list->mEntries[i].mIndex, list->mEntries[i].mCustom);
        // Word 9 becomes bipolar just for modules 1 to 9. The filter and wavetable oscillator
        // lists have a word 9 too, so the module id must be tested along with the index.
        if (parameter != nullptr && inModuleId >= 1 && inModuleId <= 9 && list->mEntries[i].mIndex == kOscillatorFineTune) {
            parameter->SetBipolar(true);
        }
    }
}

// The order of the calls is the creation order and differs from the numeric order of the words, so
// sorting the indexes would change it.
void UIParameterManager::CreateProgramHeaderParameters(int32_t inTarget)
{
    for (int32_t index : {4, 18, 9, 6, 7}) {
        Create(inTarget, kProgramHeaderId, index, true);
    }
    // The portamento time also sets the keyboard's word 7.
    if (KalvexUIParameter* portamento = Create(inTarget, kProgramHeaderId, 12, false)) {
        // An extra action beside the main one. The keyboard parameters start at word 8, so word 7
        // has no parameter of its own in this catalogue.
        ActionSetParameter* keyboard = new ActionSetParameter();
        keyboard->Init(inTarget, kKeyboardId, 7);
        portamento->AddKernelAction(keyboard);
    }
    Create(inTarget, kProgramHeaderId, 15, false);
    Create(inTarget, kProgramHeaderId, 11, true);
    Create(inTarget, kProgramHeaderId, 12, false);
    for (int32_t index : {17, 16}) {
        Create(inTarget, kProgramHeaderId, index, false);
    }
    // The pedal glide and release switches: off or on.
    for (int32_t index : {19, 20}) {
        if (KalvexUIParameter* pedal = Create(inTarget, kProgramHeaderId, index, true)) {
            // The cast gives null when there is no main action or one of another type; the pedal
            // is then left as created.
            if (ActionSetParameter* action = dynamic_cast<ActionSetParameter*>(pedal->GetMainKernelAction()))
                action->SetTwoState();
        }
    }
}

// Each VCA has a block of four words from 7 + 4 * v: its volume and three plain words, so VCA 1
// has 11 to 14. The blocks must end below word 24. Four fit; a fifth would take 23 to 26 and meet
// the mixer's own words.
void UIParameterManager::CreateEffectsMixerParameters(int32_t inTarget)
{
    Create(inTarget, kEffectsMixerId, 24, true);
    Create(inTarget, kEffectsMixerId, 28, false);
    for (int32_t v = 0; v < kVcaCount; ++v) {
        mVcaVolumes[inTarget - SYSEX_TARGET_PROGRAM1][v] = CreateVolume(inTarget, kEffectsMixerId, 7 + 4 * v);
        for (int32_t index : {8, 9, 10}) {
            Create(inTarget, kEffectsMixerId, index + 4 * v, false);
        }
    }
    for (int32_t index : {25, 26, 27}) {
        Create(inTarget, kEffectsMixerId, index, false);
    }
}

// Word 7 is made for every slot; the others depend on the kind of the effect in the slot at the
// time of the call. A kind without a list, such as 12, leaves the slot with word 7 alone.
void UIParameterManager::CreateEffectParameters(int32_t inTarget, int32_t inModuleId)
{
    Create(inTarget, inModuleId, 7, true);
    const ModuleList* list =
        FindList(kEffectLists, std::size(kEffectLists), CPresetManager::GetModuleKind(inTarget, inModuleId, true));
    if (list == nullptr) {
        return;
    }
    for (int32_t i = 0; i < list->mCount; ++i) {
        Create(inTarget, inModuleId, list->mEntries[i].mIndex, list->mEntries[i].mCustom);
    }
}

// Builds three sequences inside one module, with the same word offsets in each. Without a program
// manager nothing is created.
void UIParameterManager::CreateSequenceParameters(int32_t inTarget)
{
    ProgramUIParameterManager* manager = GetProgramManager(inTarget - SYSEX_TARGET_PROGRAM1);
    if (manager == nullptr) {
        return;
    }
    manager->ReserveModuleParameters(kSequenceDataId, kSequenceCount * kSequenceParameters);
    for (int32_t s = 0; s < kSequenceCount; ++s) {
        // The stride is 45 words, two more than the 43 in use: the sequences start at 10, 55 and
        // 100, and the last step of the third is word 142.
        const int32_t b = 10 + 45 * s;
        // These are words 14 to 19, 59 to 64 and 104 to 109, the indexes of the kind 68 rows in
        // kProgramRanges. Changing the base or the stride means changing those rows as well.
        for (int32_t offset = 4; offset <= 9; ++offset) {
            Create(inTarget, kSequenceDataId, b + offset, true);
        }
        for (int32_t offset : {1, 3, 2, 0, 10}) {
            Create(inTarget, kSequenceDataId, b + offset, false);
        }
        for (int32_t step = 11; step <= 42; ++step) {
            // Steps have their own class, so they bypass Create and get their main action by hand
            // before they are inserted. In the second sequence, step 11 is word 66.
            SeqStepUIParameter* parameter = new SeqStepUIParameter(static_cast<int8_t>(inTarget), kSequenceDataId, b + step);
            ActionSetParameter* action = new ActionSetParameter();
            action->Init(inTarget, kSequenceDataId, b + step);
            parameter->SetMainKernelAction(action);
            manager->Insert(kSequenceDataId, b + step, parameter);
        }
    }
}

// Gives the volume a main action on its own target, module and word, then hands it to the manager.
// The callers also keep the returned pointer, in mVcaVolumes or mSlotVolumes, and it can be null.
UIParameterLayerVolume* UIParameterManager::CreateVolume(int32_t inTarget, int32_t inModuleId, int32_t inParameterId)
{
    UIParameterLayerVolume* volume =
        new UIParameterLayerVolume(static_cast<int8_t>(inTarget), static_cast<int8_t>(inModuleId), inParameterId);
    ActionSetParameter* action = new ActionSetParameter();
    action->Init(inTarget, inModuleId, inParameterId);
    volume->SetMainKernelAction(action);
    GlobalUIParameterManager* manager = GetManager(inTarget, inModuleId);
    // Without a manager nobody would hold the volume, so it is destroyed and the caller gets null.
    if (manager == nullptr) {
        delete volume;
        return nullptr;
    }
    manager->Add(inModuleId, inParameterId, volume);
    return volume;
}

// Creates the joystick parameters once per program, but refreshes the axes on every call. Both
// axes of a pair are registered before they are joined.
void UIParameterManager::InitJoystickParameters(int32_t inTarget)
{
    ProgramUIParameterManager* manager = GetProgramManager(inTarget - SYSEX_TARGET_PROGRAM1);
    if (manager == nullptr) {
        return;
    }
    constexpr uint8_t kPairCount = 3;
    if (!IsModuleCreated(inTarget, kJoystickId)) {
        Create(inTarget, kJoystickId, 7, false);
        for (uint8_t pair = 0; pair < kPairCount; ++pair) {
            JoystickAxisUIParameter* x = new JoystickAxisUIParameter(inTarget, 0, pair);
            JoystickAxisUIParameter* y = new JoystickAxisUIParameter(inTarget, 1, pair);
            manager->Add(kJoystickId, x->GetParameterId(), x);
            manager->Add(kJoystickId, y->GetParameterId(), y);
            JoystickAxisUIParameter::Pair(x, y);
        }
        SetCreated(inTarget, kJoystickId, true);
    }
    // The axes outlive a load: each one's copies of its pair follow the loaded record.
    UIParameter* axes[2 * kPairCount];
    // Asks for six entries in a row, two axes for each of three pairs. A null entry gives a null
    // cast below and is passed over.
    manager->FindRun(kJoystickId, JoystickAxisUIParameter::kFirstAxisIndex, 2 * kPairCount, axes);
    for (UIParameter* parameter : axes) {
        if (auto* axis = dynamic_cast<JoystickAxisUIParameter*>(parameter)) {
            axis->TakeAxesFromRecord();
        }
    }
}

// Runs once per program: the flag set at the end keeps a later call from adding the macros and the
// sequence selection a second time.
void UIParameterManager::InitFakeModuleParameters(int32_t inTarget)
{
    MacroProgramUIParameterManager* manager = GetMacroManager(inTarget - SYSEX_TARGET_PROGRAM1);
    if (manager == nullptr || mFakeCreated[inTarget - SYSEX_TARGET_PROGRAM1]) {
        return;
    }
    for (const FakeMacro& macro : kFakeMacros) {
        for (int32_t i = 0; i < macro.mCount; ++i) {
            MacroUIParameter* parameter = new MacroUIParameter(static_cast<int8_t>(inTarget), macro.mModuleId, i);
            parameter->SetMacroExtra(macro.mExtra);
            parameter->SetMode(MacroUIParameter::kModeRelative);
            manager->Add(macro.mModuleId, i, parameter);
        }
    }
    // The bank and the pattern are bytes of the slot's program header.
    ProgramInfo& info = CPresetManager::GetProgram(inTarget)->GetProgramInfo();
    SeqBankUIParameter* bank = new SeqBankUIParameter(inTarget);
    // The parameter receives the address of a byte in the program header. This happens once per
    // program, so the header must keep its address for as long as the parameter uses it.
    bank->BindValuePtr(reinterpret_cast<int8_t*>(&info.mBytes[ProgramInfo::kPatternBank]));
    manager->Add(MODULE_ID_SEQUENCE_SELECTION, 1, bank);
    SeqPatternUIParameter* pattern = new SeqPatternUIParameter(inTarget);
    pattern->BindValuePtr(reinterpret_cast<int8_t*>(&info.mBytes[ProgramInfo::kPatternId]));
    manager->Add(MODULE_ID_SEQUENCE_SELECTION, 0, pattern);
    manager->Add(MODULE_ID_SEQUENCE_SELECTION, 2, new SignalUIParameter(inTarget, MODULE_ID_SEQUENCE_SELECTION, 2));
    mFakeCreated[inTarget - SYSEX_TARGET_PROGRAM1] = true;
}

// Brings the program inputs in line with the model: seven parameters on the keyboard model, none
// otherwise. A call that finds the right state changes nothing, so it can run on every load.
void UIParameterManager::UpdateKeyboardInputParameters(int32_t inTarget)
{
    ProgramUIParameterManager* manager = GetProgramManager(inTarget - SYSEX_TARGET_PROGRAM1);
    if (manager == nullptr) {
        return;
    }
    const bool exists = manager->Find(kProgramInputsId, kProgramInputsFirst) != nullptr;
    if (CGlobalSettings::IsKeyboardModel()) {
        if (!exists) {
            for (int16_t index : kProgramInputs) {
                Create(inTarget, kProgramInputsId, index, true);
            }
        }
    } else if (exists) {
        manager->DeleteModuleParameters(kProgramInputsId);
    }
}

UIParameter* UIParameterManager::CreateZoneParameter(int32_t inIndex, bool inCustomRange, int16_t inMin, int16_t inMax)
{
    ZoneConfigUIParameter* parameter = new ZoneConfigUIParameter(inIndex, inCustomRange, inMin, inMax);
    mTopManager->Add(MODULE_ID_ZONES, inIndex, parameter);
    ActionSetParameter* action = new ActionSetParameter();
    action->Init(SYSEX_TARGET_TOP_LEVEL, MODULE_ID_ZONES, inIndex);
    parameter->SetMainKernelAction(action);
    return parameter;
}

// Matches five parameters to the model, in both directions: the four words of kZoneLocalWords and
// the keyboard mode in the system manager. A parameter already in the right state is left alone.
void UIParameterManager::UpdateZoneParameters()
{
    const bool keyboard = CGlobalSettings::IsKeyboardModel();
    for (int16_t index : kZoneLocalWords) {
        UIParameter* existing = mTopManager->Find(MODULE_ID_ZONES, index);
        if (keyboard && existing == nullptr) {
            static_cast<KalvexUIParameter*>(CreateZoneParameter(index, true, 0, MAX_PARAMETER_VALUE))->InitRange();
        } else if (!keyboard && existing != nullptr) {
            // Unlinked and destroyed: each listener hears of it and drops its pointer.
            RemoveUIParameter(SYSEX_TARGET_TOP_LEVEL, MODULE_ID_ZONES, index);
            // The controller manager is told while the object still exists. With the delete first,
            // it would be handed a pointer to freed memory.
            HardControllerManager::GetInstance()->ReleaseParameter(existing);
            delete existing;
        }
    }
    UIParameter* mode = mSystemManager->Find(kKeyboardModeKind, kKeyboardModeIndex);
    if (keyboard && mode == nullptr) {
        // The range is set at once, so that a later call, without the InitAllRanges that ends
        // CreateSystemParameters, sets it too.
        Create(SYSEX_TARGET_SYSTEM, kKeyboardModeKind, kKeyboardModeIndex, true)->InitRange();
    } else if (!keyboard && mode != nullptr) {
        RemoveUIParameter(SYSEX_TARGET_SYSTEM, kKeyboardModeKind, kKeyboardModeIndex);
        HardControllerManager::GetInstance()->ReleaseParameter(mode);
        delete mode;
    }
}

// UpdateZoneParameters comes first and handles the words that depend on the model; the loops below
// leave those out. InitAllRanges comes last, once the system manager holds its parameters.
void UIParameterManager::CreateSystemParameters()
{
    UpdateZoneParameters();
    // Word 4 alone has no custom range, and kSystemRanges has no row (0, 4): its rows for kind 0
    // are 2, 3 and 5 to 15.
    for (int32_t index = 2; index <= 15; ++index) {
        Create(SYSEX_TARGET_SYSTEM, kSystemKindGlobal, index, index != 4);
    }
    for (int32_t index = 2; index <= 8; ++index) {
        Create(SYSEX_TARGET_SYSTEM, kSystemKindMidi, index, true);
    }
    for (int32_t index = 0; index <= 16; ++index) {
        Create(SYSEX_TARGET_SYSTEM, kSystemKindKeyboard, index, index == 16);
    }
    Create(SYSEX_TARGET_TOP_LEVEL, MODULE_ID_GLOBAL_LEVELS, 4, false);
    Create(SYSEX_TARGET_TOP_LEVEL, MODULE_ID_GLOBAL_LEVELS, 5, false);
    Create(SYSEX_TARGET_TOP_LEVEL, MODULE_ID_GLOBAL_LEVELS, 6, false);
    Create(SYSEX_TARGET_TOP_LEVEL, MODULE_ID_KERNEL_SETTINGS, 4, true);
    Create(SYSEX_TARGET_TOP_LEVEL, MODULE_ID_GLOBAL_LEVELS, 5, false);
    // A slice has a stride of nine words: slice 0 uses 8, 9 and 12, slice 1 uses 17, 18 and 21.
    // The kind 46 rows in kProgramRanges cover four slices, so a fifth would need new rows.
    for (int32_t s = 0; s < TOTAL_SLICE_NUMBER; ++s) {
        Create(SYSEX_TARGET_TOP_LEVEL, MODULE_ID_MULTI, 9 + 9 * s, true);
        Create(SYSEX_TARGET_TOP_LEVEL, MODULE_ID_MULTI, 12 + 9 * s, true);
        mSlotVolumes[s] = CreateVolume(SYSEX_TARGET_TOP_LEVEL, MODULE_ID_MULTI, 8 + 9 * s);
    }
    for (int32_t index = 51; index <= 54; ++index) {
        CreateZoneParameter(index, true, 0, MAX_PARAMETER_VALUE);
    }
    // Zone z covers words 3 + 12 * z to 14 + 12 * z, so zone 3 ends at 50. Word 14 of a zone is
    // left to UpdateZoneParameters, and 13 is made before 12.
    for (int32_t z = 0; z < 4; ++z) {
        const int32_t c = 12 * z;
        for (int32_t index = 3; index <= 11; ++index) {
            CreateZoneParameter(index + c, true, 0, MAX_PARAMETER_VALUE);
        }
        CreateZoneParameter(13 + c, true, 0, MAX_PARAMETER_VALUE);
        CreateZoneParameter(12 + c, true, 0, MAX_PARAMETER_VALUE);
    }
    mSystemManager->InitAllRanges();
}

}  // namespace UC

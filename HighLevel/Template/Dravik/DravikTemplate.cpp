// Template 3: names, hidden parameters, waveform tables, the mix link and the decay switch.
#include "HighLevel/Template/Dravik/DravikTemplate.h"

#include <cstdio>

#include "Generated/KALVEX/ModulesConf.h"
#include "HighLevel/Action/ActionSetParameter.h"
#include "HighLevel/CPresetManager.h"
#include "HighLevel/CProgramPreset.h"
#include "HighLevel/PageManager.h"
#include "HighLevel/Template/Dravik/CDravikDialog.h"
#include "HighLevel/UIParameter/KalvexUIParameter.h"
#include "HighLevel/UIParameter/UIParameterManager.h"
#include "LowLevel/ReportAssert.h"
#include "LowLevel/WidgetImages.h"

namespace UC {
namespace {

// Dresses the ordinary modules of a program slot as one fixed instrument, by its own names,
// refused inputs and linked parameters. OnConfigureUIParameters links a slot's parameters and
// starts listening to its decay switch; each change of the switch then reaches OnParameterChanged,
// which sets the releases and rebuilds their links. OnProgramLoaded takes links and listener away
// again. The tables below feed the name, input and waveform queries, which change nothing in the
// slot.
constexpr int32_t kDravikModule = 74;
constexpr int32_t kDecaySwitch = 7;
constexpr int32_t kModMixer = 31;
constexpr int32_t kMixChannel1 = 7;
constexpr int32_t kMix = 8;
constexpr int32_t kOutputEnv = 14;
constexpr int32_t kFilterEnv = 15;
constexpr int32_t kDecayTime = 9;
constexpr int32_t kReleaseTime = 10;
constexpr int32_t kNoise = 4;
constexpr int32_t kWaveform = 12;
constexpr int32_t kRackGroup = 3;
constexpr int32_t kEnvelopeKind = 6;
constexpr int32_t kVoiceLevel = 0;
constexpr int32_t kProgramLevel = 1;
constexpr int32_t kTypeWord = 3;

struct NameRow
{
    int8_t mModuleId;
    const char* mLongName;
    const char* mShortName;
};
constexpr NameRow kModuleNames[] = {
    {10, "Filter", "Filter"},      {14, "Output Env.", "OutEnv"}, {15, "Filter Env.", "FiltEnv"},
    {22, "Output", "Output"},      {30, "MIXER", "MIXER"},        {31, "Mod. Mix", "MdMix"},
    {44, "Env->Filter", "Ev->Flt"},
};

struct ParameterNameRow
{
    int8_t mModuleId;
    int8_t mParameter;
    const char* mName;
};
// Index 7 is "Amount" in module 44 but "Osc1" in module 30, so a lookup has to match both module
// and index.
constexpr ParameterNameRow kParameterNames[] = {
    {44, 7, "Amount"}, {30, 7, "Osc1"},  {30, 8, "Osc2"}, {30, 9, "Osc3"},
    {30, 10, "Noise"}, {30, 11, "Ext."}, {31, 8, "Mix"},
};

// GetParameterValueNames hands out these tables with the last position as maximum, 5 for the six
// entries here and 1 for the two noise entries; a change of length has to be repeated there.
constexpr int16_t kOscillatorWaveforms[] = {3, 7, 0, 1, 8, 9};
constexpr int16_t kNoiseWaveforms[] = {4, 10};

// The envelope words the instrument does not have.
constexpr int8_t kHiddenEnvelopeParameters[] = {10, 12, 13, 14, 16, 17, 19};

constexpr const char* kDecaySwitchTexts[] = {"OFF", "ON"};

// Modules whose section name is the template's own name of the module.
constexpr int8_t kNamedSectionModules[] = {10, 14, 15, 22};

// A module without a row gives null, which GetModuleName and GetModuleShortName pass on to their
// callers.
template <class Row, size_t N>
const Row* FindModuleRow(const Row (&inRows)[N], int32_t inModuleId)
{
    for (const Row& row : inRows) {
        if (row.mModuleId == inModuleId) {
            return &row;
        }
    }
    return nullptr;
}

template <class T, size_t N>
bool Contains(const T (&inValues)[N], int32_t inValue)
{
    for (T value : inValues) {
        if (value == inValue) {
            return true;
        }
    }
    return false;
}

}  // namespace

DravikTemplate::DravikTemplate() : mRackDialog(new CDravikDialog())
{
    SetName("Dravik", mRackDialog);
}

CDialog* DravikTemplate::GetRackDialog()
{
    return mRackDialog;
}

// The synth type is recorded twice: through the shared stamp and in word 3 of module 74, the
// module that also carries the decay switch.
void DravikTemplate::InitProgram(CProgramPreset& ioProgram)
{
    StampSynthType(ioProgram, SYNTH_TYPE_DRAVIK);
    ioProgram.SetModuleWord(kDravikModule, kTypeWord, SYNTH_TYPE_DRAVIK);
}

void DravikTemplate::UnlinkSlot(int32_t inTarget)
{
    // The links sit on the parameters that drive, the mix and the two decay times, so these are
    // cleared and not channel 1 or the releases. A parameter the slot lacks is skipped.
    for (UIParameter* holder : {Parameter(inTarget, kModMixer, kMix), Parameter(inTarget, kOutputEnv, kDecayTime),
                                Parameter(inTarget, kFilterEnv, kDecayTime)}) {
        if (holder != nullptr) {
            holder->ClearKernelActions();
        }
    }
}

// Puts the main action of each envelope's release time on its decay time, so that turning the
// decay also drives the release. Nothing is cleared here: callers do that first, or a second call
// would add the link again.
void DravikTemplate::LinkReleasesToDecays(int32_t inTarget)
{
    for (int32_t envelope : {kOutputEnv, kFilterEnv}) {
        LinkMainAction(Parameter(inTarget, envelope, kReleaseTime), Parameter(inTarget, envelope, kDecayTime));
    }
}

void DravikTemplate::OnConfigureUIParameters(int32_t inTarget)
{
    // A slot configured again without a release in between (a load onto another slot of the multi)
    // starts from no links, so no link is doubled.
    UnlinkSlot(inTarget);
    UIParameter* channel1 = Parameter(inTarget, kModMixer, kMixChannel1);
    if (channel1 != nullptr) {
        if (auto* action = dynamic_cast<ActionSetParameter*>(channel1->GetMainKernelAction())) {
            // One range runs down from MAX_PARAMETER_VALUE to 0 while the other runs up from 0,
            // which inverts the link: channel 1 falls as the mix rises. An action of another type
            // keeps its mapping but is still linked below.
            action->SetMinMaxMapping(MAX_PARAMETER_VALUE, 0, 0, MAX_PARAMETER_VALUE);
        }
        LinkMainAction(channel1, Parameter(inTarget, kModMixer, kMix));
    }
    UIParameter* decaySwitch =
        UIParameterManager::GetInstance()->CreateKalvexUIParameter(inTarget, kDravikModule, kDecaySwitch, true, 0, 1);
    // Without the switch the slot keeps its mix link but gets neither release links nor a
    // listener.
    if (decaySwitch == nullptr) {
        return;
    }
    decaySwitch->SetValueNames(kDecaySwitchTexts, 2);
    // The switch may already be on when the slot is configured, and no change event would then
    // come to make the links.
    if (decaySwitch->GetValue() != 0) {
        LinkReleasesToDecays(inTarget);
    }
    decaySwitch->AddListener(this);
}

// Undoes OnConfigureUIParameters for the program's slot. The mix borrows channel 1's action, so
// the links are dropped before that action is restored.
void DravikTemplate::OnProgramLoaded(CProgramPreset& ioProgram)
{
    const int32_t target = ioProgram.GetSlot();
    UnlinkSlot(target);
    if (UIParameter* decaySwitch = Parameter(target, kDravikModule, kDecaySwitch)) {
        decaySwitch->RemoveListener(this);
    }
    // A later program of another template stores channel 1 as the catalogue does.
    RestoreCatalogueAction(target, kModMixer, kMixChannel1);
}

void DravikTemplate::ParameterChanged(UIParameter* inParameter, int16_t inValue)
{
    OnParameterChanged(inParameter, static_cast<uint16_t>(inValue));
}

// Serves whichever slot the changed switch belongs to, since the target is taken from the
// parameter and not from the current slot.
void DravikTemplate::OnParameterChanged(UIParameter* inParameter, uint16_t inValue)
{
    if (inParameter == nullptr) {
        return;
    }
    const int32_t target = inParameter->GetTarget();
    UIParameter* decays[] = {Parameter(target, kOutputEnv, kDecayTime), Parameter(target, kFilterEnv, kDecayTime)};
    UIParameter* releases[] = {Parameter(target, kOutputEnv, kReleaseTime),
                               Parameter(target, kFilterEnv, kReleaseTime)};
    for (int32_t i = 0; i < 2; ++i) {
        // Each envelope is handled by itself: one that lacks a decay or release is passed over and
        // the other still follows the switch.
        if (decays[i] == nullptr || releases[i] == nullptr) {
            continue;
        }
        // Switching on copies the decay at once, so with a decay of 5000 the release becomes 5000
        // before the decay is next turned; switching off sets it to 0.
        releases[i]->SetValue(inValue == 0 ? 0 : decays[i]->GetValue(), 0, 0, false);
        // Cleared for both switch positions: off needs the link gone, and on must not add a second
        // one.
        decays[i]->ClearKernelActions();
        if (inValue != 0) {
            LinkMainAction(releases[i], decays[i]);
        }
    }
}

void DravikTemplate::OnModuleButton(int32_t inModuleId, int16_t)
{
    PageManager* pages = PageManager::GetInstance();
    const int32_t level = ModulesConf::GetModuleLevel(inModuleId);
    // Module 53 opens a rack panel like the voice modules, whatever its level. Of the
    // program-level modules only 54 and 56 lead to a page; other buttons do nothing.
    if (level == kVoiceLevel || inModuleId == 53) {
        if (pages->GetPageGroup() != kRackGroup) {
            pages->ShowGroupPage(kRackGroup);
        }
        mRackDialog->SelectPanelOfModule(inModuleId);
    } else if (level == kProgramLevel && inModuleId == 54) {
        pages->SetPage(13);
    } else if (level == kProgramLevel && inModuleId == 56) {
        pages->SetPage(11);
    }
}

bool DravikTemplate::IsModuleAllowed(int32_t inModuleId)
{
    return inModuleId != kNoise;
}

// Module 1 is allowed in the instrument but cannot be selected; module 4 fails both tests.
bool DravikTemplate::IsModuleSelectable(int32_t inModuleId)
{
    return IsModuleAllowed(inModuleId) && inModuleId != 1;
}

bool DravikTemplate::IsInputAllowed(int32_t inTarget, int32_t inModuleId, int32_t inParameterIndex, int16_t)
{
    if (!IsModuleAllowed(inModuleId)) {
        return false;
    }
    if (inModuleId == 1 && (inParameterIndex == 9 || inParameterIndex == 10)) {
        return false;
    }
    // The kind is looked up in the given slot, so the hidden words apply to whichever modules are
    // envelopes there. Index 10, the release time, is among them, while the decay time at 9 stays
    // open.
    if (CPresetManager::GetModuleKind(inTarget, inModuleId, true) == kEnvelopeKind &&
        Contains(kHiddenEnvelopeParameters, inParameterIndex)) {
        return false;
    }
    if (inModuleId == 10 && (inParameterIndex == 9 || inParameterIndex == 10)) {
        return false;
    }
    if (inModuleId == 44 && inParameterIndex == 8) {
        return false;
    }
    // Of module 31 only the mix at index 8 can be an input; channel 1 at index 7 is driven by the
    // mix.
    return !(inModuleId == kModMixer && inParameterIndex != kMix);
}

const char* DravikTemplate::GetModuleName(int32_t inModuleId)
{
    const NameRow* row = FindModuleRow(kModuleNames, inModuleId);
    return row != nullptr ? row->mLongName : nullptr;
}

const char* DravikTemplate::GetModuleShortName(int32_t inModuleId)
{
    const NameRow* row = FindModuleRow(kModuleNames, inModuleId);
    return row != nullptr ? row->mShortName : nullptr;
}

const char* DravikTemplate::GetParameterName(int32_t inModuleId, int32_t inParameterIndex)
{
    for (const ParameterNameRow& row : kParameterNames) {
        if (row.mModuleId == inModuleId && row.mParameter == inParameterIndex) {
            return row.mName;
        }
    }
    return nullptr;
}

// Every valid group is refused; a value outside the range is reported by the assertion and
// answered with true.
bool DravikTemplate::IsMacroModuleSelectable(TemplateGroup inGroup)
{
    if (inGroup >= 0 && inGroup < kTemplateGroupCount) {
        return false;
    }
    UC_ASSERT_TEXT(false, "0");
    return true;
}

void DravikTemplate::GetMacroTargetName(TemplateGroup inGroup, bool inIsMacro, int32_t inModuleIndex, char* outText,
                                        int32_t inMaxTextSize)
{
    const int32_t moduleId = GetGroupModuleId(inGroup, inModuleIndex);
    // The base class handles an unusable buffer as well as modules outside the named list.
    if (outText == nullptr || inMaxTextSize <= 0 || !Contains(kNamedSectionModules, moduleId)) {
        Template::GetMacroTargetName(inGroup, inIsMacro, inModuleIndex, outText, inMaxTextSize);
        return;
    }
    // Module 14 in slot 2 gives "Prog 2 - Output Env.", cut to the buffer if need be. Each module
    // in kNamedSectionModules needs a row in kModuleNames, or the name printed here would be null.
    std::snprintf(outText, static_cast<size_t>(inMaxTextSize), "Prog %i - %s", CPresetManager::GetCurrentSlot(),
                  GetModuleName(moduleId));
}

const WidgetImage* DravikTemplate::GetPicture()
{
    return &GetWidgetImage(kImageTemplateDravik);
}

bool DravikTemplate::GetParameterValueNames(int32_t inModuleId, int32_t inParameterIndex, uint16_t& outMin,
                                            uint16_t& outMax, const int16_t*& outTable, int16_t& outCount)
{
    // Cleared before any test, so a caller that gets false finds an empty range and no table.
    outMin = 0;
    outMax = 0;
    outCount = 0;
    outTable = nullptr;
    if (inModuleId < 1 || inParameterIndex != kWaveform) {
        return false;
    }
    if (inModuleId <= 3) {
        outMax = 5;
        outTable = kOscillatorWaveforms;
        outCount = 6;
        return true;
    }
    if (inModuleId == kNoise) {
        outMax = 1;
        outTable = kNoiseWaveforms;
        outCount = 2;
        return true;
    }
    return false;
}

}  // namespace UC

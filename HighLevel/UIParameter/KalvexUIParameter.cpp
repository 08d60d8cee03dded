// The standard parameter: lazy range and texts, MIDI echo of IO-thread changes.
#include "HighLevel/UIParameter/KalvexUIParameter.h"

#include "HighLevel/CGlobalSettings.h"
#include "HighLevel/Controllers/EncoderAssignableManager.h"
#include "HighLevel/CPresetManager.h"
#include "HighLevel/CProgramPreset.h"
#include "HighLevel/DspLoadEstimate.h"
#include "HighLevel/LinkSend.h"
#include "HighLevel/MidiMapping.h"
#include "HighLevel/Template/Template.h"
#include "HighLevel/Template/TemplateManager.h"
#include "LowLevel/BlockPool.h"
#include "LowLevel/IODriverBuffers.h"
#include "HighLevel/UIParameter/UIParameterAddress.h"
#include "HighLevel/UIParameter/UITranscodingTables.h"

namespace UC {
namespace {

// Extends the basic parameter with a range and texts looked up on demand, a MIDI echo, a DSP load
// update and the colour of its assigned encoder. InitRange finds the module's kind and variant,
// fills in display mode, texts and range, and records whether a change affects the DSP load.
// SetValueInternal lets the base class apply a change, then recomputes the load if needed and
// echoes stored changes from the IO thread as a control change. The echo goes through a
// replaceable route, by default the program's own MIDI mapping and the USB link.
constexpr int32_t kEffectSlotKind = 49;
constexpr int32_t kEffectOwnWords = 9;  // an effect slot's words up to 9 are the slot's own
constexpr int32_t kEffectShift = 10;
constexpr int32_t kOscillatorKind = 3;
constexpr int32_t kFilterKind = 4;
constexpr int32_t kSendControlChangeSetting = 4;

// Indexed by the polarity value, whose range is 0..1.
constexpr const char* kPolarityTexts[] = {"U", "B"};

// The program's own route: its MIDI mapping, the multi's control channel of the slot, and the
// control change appended to this IO cycle's USB output.
class ProgramMidiEchoRoute : public MidiEchoRoute
{
public:
    // Slots count from 0 here, while programs are fetched by target, hence the offset. A slot
    // without a program answers -1, which SendMidiCC takes as no controller.
    int32_t FindCCOfParameter(int32_t inSlot, int32_t inModuleId, int32_t inParameterId) override
    {
        CProgramPreset* program = CPresetManager::GetProgram(inSlot + SYSEX_TARGET_PROGRAM1);
        return program != nullptr
                   ? UC::FindCCOfParameter(program->GetMidiMapping(), inModuleId, static_cast<uint32_t>(inParameterId))
                   : -1;
    }
    int32_t GetSliceCtrlMidiChan(int32_t inSlot) override { return CPresetManager::GetSliceCtrlMidiChan(inSlot); }
    void SendControlChange(int32_t inChannel, int32_t inController, int32_t inValue) override
    {
        // inChannel counts from 0: channel 2, controller 7 and value 100 give B2 07 64. The masks
        // keep the data bytes below 0x80, where a byte would read as a status.
        const uint8_t message[3] = {static_cast<uint8_t>(0xB0 | (inChannel & 0x0F)),
                                    static_cast<uint8_t>(inController & 0x7F), static_cast<uint8_t>(inValue & 0x7F)};
        SendOnLink(IODRIVER_USB_LINK, message, 3, true);
    }
};

// Every parameter the catalogue creates at once: four full programs (modules, sequences,
// connections), the top level and the settings.
constexpr size_t kParameterBlockCount = 4096;
using ParameterBlocks = BlockPool<sizeof(KalvexUIParameter), kParameterBlockCount>;

ProgramMidiEchoRoute sProgramRoute;
std::atomic<MidiEchoRoute*> sMidiEchoRoute{&sProgramRoute};

bool IsEffectSlot(int32_t inModuleId)
{
    return inModuleId >= MODULE_ID_FIRST_EFFECT && inModuleId < MODULE_ID_FIRST_EFFECT + 3;
}

// Ranges that follow the module's current type are looked up again at every InitRange.
bool FollowsModuleType(int32_t inModuleId, int32_t inKind, int32_t inIndex)
{
    return IsEffectSlot(inModuleId) || (inKind == kOscillatorKind && (inIndex == 7 || inIndex == 12)) ||
           (inKind == kFilterKind && inIndex == 11);
}

// The slot's template may give a program parameter a range and table of its own.
bool TemplateRange(int32_t inTarget, int32_t inModuleId, int32_t inIndex, int16_t& outMin, int16_t& outMax,
                   const int16_t*& outElements, int16_t& outSize)
{
    // On false, outMin and outMax are untouched and the caller falls back to the general range
    // table.
    if (!IsProgramTarget(inTarget)) {
        return false;
    }
    Template* slotTemplate = TemplateManager::GetInstance().GetSlotTemplate(inTarget);
    uint16_t min = 0;
    uint16_t max = 0;
    if (slotTemplate == nullptr ||
        !slotTemplate->GetParameterTranscoding(inModuleId, inIndex, min, max, outElements, outSize)) {
        return false;
    }
    outMin = static_cast<int16_t>(min);
    outMax = static_cast<int16_t>(max);
    return true;
}

}  // namespace

// A standard value drops its low 7 bits: 8192 gives 64. A custom range is scaled to 0..127 and
// truncated: 1 in 0..3 gives 127 / 3 = 42. A range of a single value returns that value, which
// avoids dividing by zero.
int32_t MidiEchoValue(int16_t inValue, bool inCustomRange, int16_t inMin, int16_t inMax)
{
    if (!inCustomRange) {
        return inValue >> 7;
    }
    if (inMax == inMin) {
        return inMin;
    }
    return (static_cast<int32_t>(inValue) - inMin) * 127 / (static_cast<int32_t>(inMax) - inMin);
}

// Derived classes such as JoystickAxisUIParameter inherit this operator, so inBytes can be larger
// than sizeof(KalvexUIParameter). It must stay matched with the operator delete below, which
// returns the block to the same pool.
void* KalvexUIParameter::operator new(size_t inBytes)
{
    return ParameterBlocks::Allocate(inBytes);
}

void KalvexUIParameter::operator delete(void* inBlock)
{
    ParameterBlocks::Free(inBlock);
}

// Null restores the program's own route. The route is borrowed and must outlive its use by changes
// on the IO thread; the release store pairs with the acquire load in SendMidiCC.
void KalvexUIParameter::SetMidiEchoRoute(MidiEchoRoute* inRoute)
{
    sMidiEchoRoute.store(inRoute != nullptr ? inRoute : &sProgramRoute, std::memory_order_release);
}

void KalvexUIParameter::SetValueInternal(bool inFromIO, int16_t inValue, int16_t inRelative, int16_t inMultiplier,
                                         bool inWrap, bool inNoStore)
{
    // Comes first, so that the load estimate and the echo see the new value.
    UIParameter::SetValueInternal(inFromIO, inValue, inRelative, inMultiplier, inWrap, inNoStore);
    if (mAffectsDspLoad) {
        ComputeDspLoad(GetTarget() - SYSEX_TARGET_PROGRAM1);
    }
    if (inFromIO && !inNoStore) {
        SendMidiCC();
    }
}

void KalvexUIParameter::SendMidiCC()
{
    if (!GetMidiEcho() || CGlobalSettings::GetSystemParameter(kSystemKindMidi, kSendControlChangeSetting) == 0 ||
        !IsProgramTarget(GetTarget())) {
        return;
    }
    MidiEchoRoute* route = sMidiEchoRoute.load(std::memory_order_acquire);
    if (route == nullptr) {
        return;
    }
    const int32_t slot = GetTarget() - SYSEX_TARGET_PROGRAM1;
    const int32_t controller = route->FindCCOfParameter(slot, GetModuleId(), GetParameterId());
    if (controller < 0) {
        return;
    }
    const int32_t channel = route->GetSliceCtrlMidiChan(slot);
    if (channel < 0) {
        return;
    }
    // The control channel counts from 1 and the route wants it from 0: 1 becomes 0 and 16 becomes
    // 15, while 0 stays 0.
    route->SendControlChange(channel == 0 ? 0 : channel - 1, controller,
                             MidiEchoValue(GetValue(), HasCustomRange(), GetMin(), GetMax()));
}

void KalvexUIParameter::InitRange()
{
    if (mRangeInitialised) {
        return;
    }
    SetMidiEcho(true);
    const int32_t target = GetTarget();
    const int32_t moduleId = GetModuleId();
    // Among connection parameters only a polarity has a custom range; an amount goes on to the
    // lookup below.
    if (moduleId == MODULE_ID_CONNECTIONS && HasCustomRange()) {
        SetValueNames(kPolarityTexts, 2);
        return;
    }
    int32_t kind = CPresetManager::GetModuleKind(target, moduleId, true);
    // Leaves the parameter uninitialised, so a later call tries again.
    if (kind == -1) {
        return;
    }
    const int32_t variant = CPresetManager::GetVoiceModuleType(target, moduleId);
    int32_t index = GetParameterId();
    if (IsEffectSlot(moduleId)) {
        // Ids up to 9 are looked up under the slot's own kind. Higher ids belong to the loaded
        // effect and lose the offset of 10: id 12 becomes index 2 of that effect's kind.
        if (index <= kEffectOwnWords) {
            kind = kEffectSlotKind;
        } else {
            index -= kEffectShift;
        }
    }
    const char* const* texts = nullptr;
    int32_t count = 0;
    SetDisplayMode(static_cast<uint8_t>(LookupValueTextTable(target, kind, index, variant, &texts, &count)));
    if (HasCustomRange()) {
        if (GetDisplayMode() == kDisplayValueTexts && texts != nullptr && count > 0) {
            SetValueNames(texts, count);
        }
        int16_t min = 0;
        int16_t max = 0;
        const int16_t* elements = nullptr;
        int16_t size = 0;
        // The template is asked with the unshifted parameter id, the general table with the
        // shifted index.
        if (!TemplateRange(target, moduleId, GetParameterId(), min, max, elements, size)) {
            LookupParameterRange(target, kind, variant, index, &min, &max, &elements, &size);
        }
        if (GetMainKernelAction() != nullptr) {
            SetTranscodingArray(elements, size);
        }
        SetMin(min);
        SetMax(max);
    }
    mAffectsDspLoad = IsProgramTarget(target) && UC::AffectsDspLoad(kind, GetParameterId());
    // Parameters that follow the module type are never marked as done, so a change of type reaches
    // their range at the next call.
    if (!FollowsModuleType(moduleId, kind, GetParameterId())) {
        mRangeInitialised = true;
    }
}

void KalvexUIParameter::NotifyListeners()
{
    // Refreshed before the listeners are told, so that they see the current colour; the two
    // methods below keep the same order.
    mEncoderColour = EncoderAssignableManager::GetInstance()->FindAssignedEncoder(this);
    UIParameter::NotifyListeners();
}

void KalvexUIParameter::NotifyListener(UIParameterListener* inListener)
{
    mEncoderColour = EncoderAssignableManager::GetInstance()->FindAssignedEncoder(this);
    UIParameter::NotifyListener(inListener);
}

void KalvexUIParameter::NotifyListenerList(UIParameterListener* const* inListeners, int32_t inCount)
{
    mEncoderColour = EncoderAssignableManager::GetInstance()->FindAssignedEncoder(this);
    // Read once, so every listener in the list is told the same value even if one of them changes
    // the parameter.
    const int16_t value = GetValue();
    for (int32_t i = 0; i < inCount; ++i) {
        TellListener(inListeners[i], value);
    }
}

}  // namespace UC

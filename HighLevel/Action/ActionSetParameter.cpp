// The kernel action of every module and settings value.
#include "HighLevel/Action/ActionSetParameter.h"

#include <algorithm>
#include <cstring>

#include "HighLevel/CGlobalSettings.h"
#include "HighLevel/CPresetManager.h"
#include "HighLevel/CProgramPreset.h"
#include "HighLevel/DspParameterMessages.h"
#include "HighLevel/UIParameter/UIParameterAddress.h"
#include "HighLevel/LinkSend.h"
#include "LowLevel/IODriverBuffers.h"
#include "LowLevel/ReportAssert.h"
#include "LowLevel/ThreadOwnership.h"
#include "LowLevel/TimeTrace.h"
#include "ZantrelLibAudioV2/Common/ParametersHelpers/ParametersHelpers.h"

namespace UC {
namespace {

// Turns a parameter value into a stored 16-bit word and a message to the DSPs, and back again for
// display. SetValue maps the value with StoredValueOf, writes the word unless told not to, and
// passes the mapped value to SendToDsp, which gets its destination from GetDspAddress and caches
// the display value and unit that come back. ValueOfStored is the way back from a word to a value.
// Init has to come first, as SetValue does nothing without a bound word. System settings can also
// trigger a table-driven side effect, which SetValue leaves out for values from the IO side.
constexpr int32_t kGlobalKind = kSystemKindGlobal;
constexpr int32_t kMidiKind = kSystemKindMidi;
constexpr int32_t kKeyboardKind = kSystemKindKeyboard;
constexpr int32_t kZoneOneMidiChannel = 3;

constexpr uint8_t kTraceSetValueCode = 9;
constexpr uint8_t kTraceSetValueDoneCode = 10;
constexpr uint8_t kTraceSetValueSubCode = 3;

// Where a global setting goes in the DSP's global block (module 93 of the top level).
struct GlobalDspRow
{
    int32_t mIndex;
    int32_t mDspIndex;
};
// Setting 13 has no row, because its place depends on setting 14; GetDspAddress handles it apart.
constexpr GlobalDspRow kGlobalDspRows[] = {{3, 5}, {4, 6}, {12, 9}, {14, 8}};
constexpr int32_t kTuneSetting = 13;
constexpr int32_t kTuneModeSetting = 14;

// Side effects of the system settings, by kind and index range.
enum class SideEffect : uint8_t
{
    kGlobalBlock,
    kBacklight,
    kZonesAndGlobalBlock,
    kUsbRouting,
    kVelocity,
    kAftertouch,
};
struct SideEffectRow
{
    int32_t mKind;
    int32_t mFirst;
    int32_t mLast;
    SideEffect mEffect;
};
// Both ends of a range are inclusive. The ranges of one kind must not overlap, since
// ApplySideEffects stops at the first row that matches.
constexpr SideEffectRow kSideEffects[] = {
    {kGlobalKind, 3, 4, SideEffect::kGlobalBlock},     {kGlobalKind, 12, 14, SideEffect::kGlobalBlock},
    {kGlobalKind, 6, 6, SideEffect::kBacklight},       {kMidiKind, 1, 2, SideEffect::kZonesAndGlobalBlock},
    {kMidiKind, 6, 8, SideEffect::kUsbRouting},        {kKeyboardKind, 0, 9, SideEffect::kVelocity},
    {kKeyboardKind, 10, 15, SideEffect::kAftertouch},  {kKeyboardKind, 16, 16, SideEffect::kGlobalBlock},
};

// UI thread only, like the chunk send it ends in. The settings call comes before the chunk that
// goes to the DSPs.
void SendGlobalBlock()
{
    CGlobalSettings::SetAndSendGlobalKernelSettingsParameters(false);
    UC_ASSERT_UI_THREAD();
    UI_SendNativeChunkToDsp(SYSEX_TARGET_TOP_LEVEL, MODULE_ID_KERNEL_SETTINGS, false, false);
}

void PostUsbRouting()
{
    SysexMessage message;
    ClearSysexMessage(message);
    CGlobalSettings::BuildUsbSettingsMessage(message);
    SendOnLink(IODRIVER_USB_LINK, message.bytes, static_cast<int>(message.length), false);
}

void Apply(SideEffect inEffect)
{
    switch (inEffect) {
    // The zones message depends on the current mode, so the mode is read at the time of the
    // change. The global block follows in both modes.
    case SideEffect::kZonesAndGlobalBlock:
        if (CPresetManager::sCurrentMode.load(std::memory_order_relaxed) == CPresetManager::kMultiMode) {
            CPresetManager::SendMultiZonesConfig();
        } else {
            CPresetManager::SendProgramModeZonesConfig();
        }
        SendGlobalBlock();
        break;
    case SideEffect::kGlobalBlock:
        SendGlobalBlock();
        break;
    case SideEffect::kBacklight:
        CGlobalSettings::ApplyBacklight();
        break;
    case SideEffect::kUsbRouting:
        PostUsbRouting();
        break;
    case SideEffect::kVelocity:
        CGlobalSettings::SendVelocitySettingsToKeyboard(false);
        break;
    case SideEffect::kAftertouch:
        CGlobalSettings::SendAftertouchSettingsToKeyboard(false);
        break;
    }
}

}  // namespace

static_assert(sizeof(std::atomic<int16_t>) == sizeof(int16_t), "a stored word is one 16-bit word");

// Relaxed order covers this word alone: a thread that sees the new value can't conclude that other
// writes made before it are visible too.
int16_t LoadStoredWord(const int16_t* inWord)
{
    return __atomic_load_n(inWord, __ATOMIC_RELAXED);
}

void StoreStoredWord(int16_t* inWord, int16_t inValue)
{
    __atomic_store_n(inWord, inValue, __ATOMIC_RELAXED);
}

// The address is looked up once and the pointer kept, so the action relies on the word staying
// where it is until the next Init.
void ActionSetParameter::Init(int32_t inTarget, int32_t inModuleId, int32_t inParameterId)
{
    mTarget = inTarget;
    mModuleId = inModuleId;
    mParameterId = inParameterId;
    mParamPtr = CPresetManager::GetParameterAddress(CPresetManager::kSetParameter, inTarget, inModuleId,
                                                    inParameterId);
    UC_ASSERT_TEXT(mParamPtr != nullptr, "mParamPtr");
}

// The stored ends may be given in falling order, but inUIMin must be the smaller UI end, because
// StoredValueOf clamps against it first.
void ActionSetParameter::SetMinMaxMapping(int16_t inStoredMin, int16_t inStoredMax, int16_t inUIMin, int16_t inUIMax)
{
    mUseMinMaxMapping = true;
    mStoredMin = inStoredMin;
    mStoredMax = inStoredMax;
    mUIMin = inUIMin;
    mUIMax = inUIMax;
}

// The elements are not copied, so the array must outlive the action. A null array sets the size to
// 0, which turns the transcoding off.
void ActionSetParameter::SetTranscodingArray(const int16_t* inElements, int16_t inSize)
{
    mTranscodingArray = inElements;
    mTranscodingArraySize = inElements != nullptr ? inSize : 0;
}

// The mask is given unshifted: mask 3 with shift 4 covers bits 4 and 5 of the word.
void ActionSetParameter::SetBitField(int16_t inMask, int16_t inShift)
{
    mUseBitField = true;
    mBitMask = inMask;
    mBitShift = inShift;
}

// The first mapping that is set decides: two-state, then array, then min-max, else the value goes
// through unchanged. Placing a bit field in its word is left to SetValue.
int16_t ActionSetParameter::StoredValueOf(int16_t inValue) const
{
    if (mTwoState) {
        return inValue != 0 ? 1 : 0;
    }
    if (mTranscodingArray != nullptr && mTranscodingArraySize > 0) {
        UC_ASSERT_TEXT(!mUseMinMaxMapping, "!mUseMinMaxMapping");
        // A value outside the array stores the nearest end of it.
        const bool inRange = UC_ASSERT_TEXT(inValue < mTranscodingArraySize, "inValue < mTranscodingArraySize");
        // With four elements, -2 passes the upper check and is raised to index 0, while 6 fails it
        // and takes index 3.
        const int32_t index = inRange ? std::max<int32_t>(inValue, 0) : mTranscodingArraySize - 1;
        return mTranscodingArray[index];
    }
    if (mUseMinMaxMapping) {
        if (inValue <= mUIMin) {
            return mStoredMin;
        }
        if (inValue >= mUIMax) {
            return mStoredMax;
        }
        // Multiplies before dividing, so only the final result is truncated. Equal UI ends never
        // reach the division, as one of the two clamps above has returned by then.
        return static_cast<int16_t>(mStoredMin + (static_cast<int32_t>(mStoredMax) - mStoredMin) *
                                                     (inValue - mUIMin) / (mUIMax - mUIMin));
    }
    return inValue;
}

// Rewrites the address only for system settings that have a place in the DSPs; other targets keep
// theirs. On false the three arguments are unchanged.
bool ActionSetParameter::GetDspAddress(int32_t& ioTarget, int32_t& ioModuleId, int32_t& ioParameterId) const
{
    if (ioParameterId == -1) {
        return false;
    }
    if (ioTarget != SYSEX_TARGET_SYSTEM) {
        return true;
    }
    const int32_t kind = ioModuleId;
    const int32_t index = ioParameterId;
    if (kind == kGlobalKind) {
        int32_t dspIndex = -1;
        for (const GlobalDspRow& row : kGlobalDspRows) {
            if (row.mIndex == index) {
                dspIndex = row.mDspIndex;
            }
        }
        if (index == kTuneSetting) {
            // Setting 13 goes to index 4 while setting 14 is 0 and to index 7 otherwise, so a
            // change of setting 14 redirects it.
            dspIndex = CGlobalSettings::GetSystemParameter(kGlobalKind, kTuneModeSetting) == 0 ? 4 : 7;
        }
        if (dspIndex < 0) {
            return false;
        }
        ioTarget = SYSEX_TARGET_TOP_LEVEL;
        ioModuleId = MODULE_ID_KERNEL_SETTINGS;
        ioParameterId = dspIndex;
        return true;
    }
    // Outside multi mode this setting goes straight to a parameter of the zones module. In multi
    // mode it gets no address here, and its side effect sends the zones instead.
    if (kind == kMidiKind && index == 2 &&
        CPresetManager::sCurrentMode.load(std::memory_order_relaxed) != CPresetManager::kMultiMode) {
        ioTarget = SYSEX_TARGET_TOP_LEVEL;
        ioModuleId = MODULE_ID_ZONES;
        ioParameterId = kZoneOneMidiChannel;
        return true;
    }
    return false;
}

bool ActionSetParameter::HasStorage() const
{
    if (mParamPtr == nullptr) {
        return false;
    }
    // A voice module that the slot's program lacks keeps its record's room but is no module.
    const CProgramPreset* program = CPresetManager::GetProgram(mTarget);
    // Targets without a program have no modules to miss, so for them the bound pointer is enough.
    return program == nullptr || program->IsModulePresent(mModuleId);
}

// With inNoStore the DSPs still get the value while the word keeps its old content.
void ActionSetParameter::SetValue(bool inFromIO, int16_t inValue, bool inNoStore)
{
    if (!HasStorage()) {
        return;
    }
    const int16_t stored = StoredValueOf(inValue);
    if (!inNoStore) {
        if (mUseBitField) {
            const int16_t field = static_cast<int16_t>(mBitMask << mBitShift);
            const int16_t word = LoadStoredWord(mParamPtr);
            // Replaces only the field's own bits. With mask 3 and shift 4, storing 2 in 0xF5
            // clears it to 0xC5 and gives 0xE5.
            StoreStoredWord(mParamPtr,
                            static_cast<int16_t>((word & ~field) | ((mBitMask & stored) << mBitShift)));
        } else {
            StoreStoredWord(mParamPtr, stored);
        }
    }
    // For a bit field this is the field's value, not the whole word.
    SendToDsp(inFromIO, stored);
}

void ActionSetParameter::SendToDsp(bool inFromIO, int16_t inStored)
{
    int32_t target = mTarget;
    int32_t moduleId = mModuleId;
    int32_t index = mParameterId;
    if (!GetDspAddress(target, moduleId, index)) {
        // A setting without a DSP address can still have a side effect. From the IO side the work
        // ends with the store.
        if (!inFromIO) {
            ApplySideEffects();
        }
        return;
    }
    // The send starts from the cached display value and unit, so whatever it leaves untouched
    // keeps its previous value in the cache.
    SoftSingle display = SoftSingle::FromBits(mPhysicalValue.load(std::memory_order_relaxed));
    int32_t unit = mUnit.load(std::memory_order_relaxed);
    // Each thread has its own send function, so inFromIO must tell truly which thread is calling;
    // the asserts check it.
    if (!inFromIO) {
        UC_ASSERT_UI_THREAD();
        UI_SendParameterToDspAndGetValue(target, moduleId, index, inStored, false, &display, &unit);
    } else {
        TimeTrace::AddRecordIfEnabled(kTraceSetValueCode, kTraceSetValueSubCode, 0);
        UC_ASSERT_IO_THREAD();
        IO_SendParameterToDspAndGetValue(target, moduleId, index, inStored, &display, &unit);
        TimeTrace::AddRecordIfEnabled(kTraceSetValueDoneCode, kTraceSetValueSubCode, 0);
    }
    mPhysicalValue.store(display.Bits(), std::memory_order_relaxed);
    mUnit.store(unit, std::memory_order_relaxed);
    // Comes after the value itself has been sent. The effects are kept to the UI side because the
    // global block may only be sent from there.
    if (!inFromIO) {
        ApplySideEffects();
    }
}

void ActionSetParameter::ApplySideEffects()
{
    if (mTarget != SYSEX_TARGET_SYSTEM || mParameterId == -1) {
        return;
    }
    for (const SideEffectRow& row : kSideEffects) {
        if (row.mKind == mModuleId && mParameterId >= row.mFirst && mParameterId <= row.mLast) {
            Apply(row.mEffect);
            return;
        }
    }
}

// Gives the whole word, also for a bit field, and 0 when no word is bound.
int16_t ActionSetParameter::GetRawValue()
{
    return mParamPtr != nullptr ? LoadStoredWord(mParamPtr) : 0;
}

int16_t ActionSetParameter::GetValue()
{
    return ValueOfStored(GetRawValue());
}

// Runs both mappings without touching the stored word. With stored 0..10 and UI 0..127, 64 maps to
// 5 (640 / 127) and reads back as 63 (635 / 10).
int16_t ActionSetParameter::ReadBackOf(int16_t inValue)
{
    return ValueOfStored(StoredValueOf(inValue));
}

int16_t ActionSetParameter::ValueOfStored(int16_t inRaw) const
{
    int16_t raw = inRaw;
    if (mTwoState) {
        return raw != 0 ? 1 : 0;
    }
    if (mUseBitField) {
        // The reverse of the packing in SetValue: 0xE5 with mask 3 and shift 4 gives 2.
        raw = static_cast<int16_t>((raw & (mBitMask << mBitShift)) >> mBitShift);
    }
    if (mTranscodingArray != nullptr && mTranscodingArraySize > 0) {
        // If elements repeat, the lowest index is the one read back.
        for (int16_t i = 0; i < mTranscodingArraySize; ++i) {
            if (mTranscodingArray[i] == raw) {
                return i;
            }
        }
        // A word that matches no element is returned as it is, so the result need not be an index
        // of the array.
        return raw;
    }
    if (mUseMinMaxMapping) {
        // Each stored end reads back as its own end, also where the stored minimum is the larger.
        const bool inverted = mStoredMin > mStoredMax;
        const int16_t low = std::min(mStoredMin, mStoredMax);
        const int16_t high = std::max(mStoredMin, mStoredMax);
        // The two clamps also catch equal stored ends, which would otherwise divide by zero below.
        if (raw <= low) {
            return inverted ? mUIMax : mUIMin;
        }
        if (raw >= high) {
            return inverted ? mUIMin : mUIMax;
        }
        // Works for falling ranges too, as both differences turn negative. With stored 100..0 and
        // UI 0..10, 30 gives 10 * -70 / -100 = 7.
        return static_cast<int16_t>(mUIMin + (static_cast<int32_t>(mUIMax) - mUIMin) * (raw - mStoredMin) /
                                                 (mStoredMax - mStoredMin));
    }
    return raw;
}

int16_t ActionSetParameter::GetMin()
{
    if (mTranscodingArray != nullptr && mTranscodingArraySize > 0) {
        int16_t smallest = 0;
        for (int16_t i = 0; i < mTranscodingArraySize; ++i) {
            smallest = std::min(smallest, mTranscodingArray[i]);
        }
        return smallest;
    }
    return mUseMinMaxMapping ? mStoredMin : 0;
}

// Fills the display cache without sending anything. The early returns leave the unit at -1, so the
// next read tries again.
void ActionSetParameter::ComputeConversion()
{
    int32_t target = mTarget;
    int32_t moduleId = mModuleId;
    int32_t index = mParameterId;
    if (!GetDspAddress(target, moduleId, index)) {
        return;
    }
    // Uses the translated address, so a system setting is shown by the rules of the DSP module it
    // is sent to.
    uint8_t* block = CPresetManager::GetModuleDescriptor(target, moduleId);
    if (block == nullptr) {
        return;
    }
    // Shown only: computed on a copy of the block, which stays as the DSPs were sent it.
    const ModuleDspBlock view(block, CPresetManager::GetModuleDescriptorSize(target, moduleId));
    ParametersHelpers::ParameterToDspResult keep;
    keep.mUnit = -1;
    const int16_t stored = GetRawValue();
    const ParametersHelpers::ParameterToDspResult result = ParametersHelpers::ParameterToDspOnCopy(
        CPresetManager::GetModuleKind(target, moduleId, false), stored, index, view, keep);
    mPhysicalValue.store(result.mDisplayValue.Bits(), std::memory_order_relaxed);
    mUnit.store(result.mUnit, std::memory_order_relaxed);
}

// A unit of -1 marks the cache as empty, for a value not sent yet or after InvalidateConversion;
// otherwise the result of the last send or conversion is returned.
SoftSingle ActionSetParameter::GetPhysicalValue()
{
    if (mUnit.load(std::memory_order_relaxed) == -1) {
        ComputeConversion();
    }
    return SoftSingle::FromBits(mPhysicalValue.load(std::memory_order_relaxed));
}

int32_t ActionSetParameter::GetUnit()
{
    if (mUnit.load(std::memory_order_relaxed) == -1) {
        ComputeConversion();
    }
    return mUnit.load(std::memory_order_relaxed);
}

}  // namespace UC

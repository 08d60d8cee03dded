// The hardware-controller manager's potentiometer and joystick bindings.
#include "HighLevel/CGlobalSettings.h"
#include "HighLevel/CPresetManager.h"
#include "HighLevel/CProgramPreset.h"
#include "HighLevel/Controllers/HardControllerManager.h"
#include "LowLevel/ReportAssert.h"
#include "HighLevel/UIParameter/UIParameterAddress.h"

namespace UC {

namespace {

constexpr int kJoystickModule = 66;
constexpr int kJoystickModeWord = 7;
constexpr int kJoystickModeCount = 3;
constexpr int16_t kFullRangeMin = 4608;
constexpr int16_t kFullRangeMax = 12288;
constexpr int kKnobModeIndex = 2;

// Pots 14 to 17 by mode, and pots 18 to 20, of the current slot where the target says so.
constexpr HardControllerManager::ParameterBinding kProgramModePots[] = {
    {14, HardControllerManager::kSlotTarget, 59, 7}, {15, HardControllerManager::kSlotTarget, 59, 11},
    {16, HardControllerManager::kSlotTarget, 59, 15}, {17, HardControllerManager::kSlotTarget, 59, 19},
};
constexpr HardControllerManager::ParameterBinding kMultiModePots[] = {
    {14, 0, 82, 8}, {15, 0, 82, 17}, {16, 0, 82, 26}, {17, 0, 82, 35},
};
constexpr HardControllerManager::ParameterBinding kReturnPots[] = {
    {18, HardControllerManager::kSlotTarget, 59, 25}, {19, HardControllerManager::kSlotTarget, 59, 26},
    {20, HardControllerManager::kSlotTarget, 59, 27},
};

bool IsProgramSlot(int inSlot)
{
    return UC_ASSERT_TEXT((inSlot >= SYSEX_TARGET_PROGRAM1) && (inSlot <= SYSEX_TARGET_PROGRAM4),
                          "(inTarget >= SYSEX_TARGET_PROGRAM1) && (inTarget <= SYSEX_TARGET_PROGRAM4)");
}

int16_t* JoystickRecord(int inSlot)
{
    CProgramPreset* program = CPresetManager::GetProgram(inSlot);
    return program ? program->GetModule(kJoystickModule) : nullptr;
}

}  // namespace

JoystickController* HardControllerManager::Joystick(int inControlId) const
{
    return static_cast<JoystickController*>(GetHardController(inControlId));
}

void HardControllerManager::BindSlotPotentiometers(int inSlot)
{
    if (!IsProgramSlot(inSlot))
        return;
    for (const ParameterBinding& binding : kReturnPots)
        Bind(binding, inSlot);
    BindJoystickAxes(inSlot);
}

void HardControllerManager::BindModePotentiometers()
{
    const int slot = CPresetManager::GetCurrentSlot();
    for (const ParameterBinding& binding : CPresetManager::IsMultiMode() ? kMultiModePots : kProgramModePots)
        Bind(binding, slot);
}

void HardControllerManager::BindJoystickAxes(int inSlot)
{
    const int16_t* record = JoystickRecord(inSlot);
    int mode = record ? record[kJoystickModeWord] : 0;
    mode = (mode >= 0 && mode < kJoystickModeCount) ? mode : 0;
    BindControllerToParameter(22, inSlot, kJoystickModule, 8 + 2 * mode);
    BindControllerToParameter(21, inSlot, kJoystickModule, 9 + 2 * mode);
    if (JoystickController* axis = Joystick(22))
        axis->SetRawRange(2432, 13568);
    if (JoystickController* axis = Joystick(21))
        axis->SetRawRange(2304, 12544);
}

void HardControllerManager::BindJoystickAxesToParameters(UIParameter* inParameter22, UIParameter* inParameter21,
                                                         bool inFullRange)
{
    for (int id : {22, 21}) {
        JoystickController* axis = Joystick(id);
        if (!axis)
            continue;
        axis->mUIParameter.store(id == 22 ? inParameter22 : inParameter21, std::memory_order_release);
        if (inFullRange)
            axis->SetRawRange(kFullRangeMin, kFullRangeMax);
    }
}

void HardControllerManager::NextJoystickMode()
{
    const int slot = CPresetManager::GetCurrentSlot();
    int16_t* record = JoystickRecord(slot);
    if (record)
        record[kJoystickModeWord] = static_cast<int16_t>(record[kJoystickModeWord] >= 0 &&
                                                                 record[kJoystickModeWord] < kJoystickModeCount - 1
                                                             ? record[kJoystickModeWord] + 1
                                                             : 0);
    BindJoystickAxes(slot);
}

void HardControllerManager::ResetPotardPickup()
{
    if (CGlobalSettings::GetSystemParameter(0, kKnobModeIndex) != 0)
        return;
    for (int id = kPotControlIdMin; id < kPotControlIdMax; ++id)
        if (HardController* controller = GetHardController(id))
            static_cast<PotardController*>(controller)->ArmPickup();
}

}  // namespace UC

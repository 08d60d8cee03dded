// The store of the system settings (storage and accessors).
#include "HighLevel/CGlobalSettings.h"

namespace UC {

std::atomic<uint8_t> gDebugDumpEnabled{0};

std::atomic<int16_t> CGlobalSettings::mSettings[kSystemKindNumber * kSystemParameterNumber];
std::atomic<int16_t> CGlobalSettings::mMachineType{0};
std::atomic<int16_t> CGlobalSettings::mManualAudioFpgaStart{0};
std::atomic<int16_t> CGlobalSettings::mStartUpDebugTrace{0};

namespace {

bool IsSetting(int inSystemKind, int inParameterIndice)
{
    return inSystemKind >= 0 && inSystemKind < kSystemKindNumber && inParameterIndice >= 0 &&
           inParameterIndice < kSystemParameterNumber;
}

}  // namespace

int16_t CGlobalSettings::GetSystemParameter(int inSystemKind, int inParameterIndice)
{
    if (!IsSetting(inSystemKind, inParameterIndice))
        return 0;
    return mSettings[inSystemKind * kSystemParameterNumber + inParameterIndice].load(std::memory_order_relaxed);
}

void CGlobalSettings::SetSystemParameter(int inSystemKind, int inParameterIndice, int16_t inValue)
{
    if (IsSetting(inSystemKind, inParameterIndice))
        mSettings[inSystemKind * kSystemParameterNumber + inParameterIndice].store(inValue, std::memory_order_relaxed);
}

bool CGlobalSettings::IsKeyboardModel()
{
    return mMachineType.load(std::memory_order_relaxed) != 0;
}

bool CGlobalSettings::GetManualAudioFpgaStart()
{
    return mManualAudioFpgaStart.load(std::memory_order_relaxed) != 0;
}

bool CGlobalSettings::GetStartUpDebugTrace()
{
    return mStartUpDebugTrace.load(std::memory_order_relaxed) != 0;
}

}  // namespace UC

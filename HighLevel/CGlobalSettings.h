// The store of the system settings: four kinds of 17 signed 16-bit values, the machine type and the
// debug configuration values. For now only the storage and its accessors; loading and saving come
// with the settings and EEPROM records.
#pragma once

#include <atomic>
#include <cstdint>

namespace UC {

enum SystemKind
{
    kSystemKindGlobal = 0,
    kSystemKindMidi = 1,
    kSystemKindKeyboard = 2,
    kSystemKindCalibration = 3,
};

constexpr int kSystemKindNumber = 4;
constexpr int kSystemParameterNumber = 17;

// "EnableDebugDump" of /mnt/Bin/Debug.conf.
extern std::atomic<uint8_t> gDebugDumpEnabled;

class CGlobalSettings
{
public:
    static int16_t GetSystemParameter(int inSystemKind, int inParameterIndice);
    static void SetSystemParameter(int inSystemKind, int inParameterIndice, int16_t inValue);
    static bool IsKeyboardModel();
    static bool GetManualAudioFpgaStart();
    static bool GetStartUpDebugTrace();

    // Written by the loaders of the settings and of Debug.conf.
    static std::atomic<int16_t> mSettings[kSystemKindNumber * kSystemParameterNumber];
    static std::atomic<int16_t> mMachineType;
    static std::atomic<int16_t> mManualAudioFpgaStart;
    static std::atomic<int16_t> mStartUpDebugTrace;
};

}  // namespace UC

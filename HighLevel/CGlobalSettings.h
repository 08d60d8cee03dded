// The store of the system settings: four kinds of 17 signed 16-bit values, the last-preset record,
// the preset UID counter, the factory-information block, the owner name, the machine type and the
// debug configuration values; their EEPROM records and files, and their sends to where they act.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>

#include "HighLevel/SystemSettingsTable.h"
#include "SharedSources/EEPROMDataType.h"
#include "SharedSources/SysexMessage.h"

namespace UC {

class LowLevelIOMgr;

// Switches of /mnt/Bin/Debug.conf that other parts read.
extern std::atomic<uint8_t> gDebugDumpEnabled;
extern std::atomic<uint8_t> gFullAccess;
extern std::atomic<uint8_t> gConnectionIntegrityCheck;

constexpr int kFactoryInfoSize = 32;
constexpr int kPresetUIDSize = 8;
constexpr int kGlobalKernelFieldsSize = 32;
constexpr int16_t kGlobalSettingsVersion = 10;
constexpr unsigned long IODRIVER_IOCTL_MIDI_CHANNELS = 0x4004EF03;

// The factory-information block: its first four bytes prefix every preset UID.
struct FactoryInfo
{
    uint8_t bytes[kFactoryInfoSize];
};

class CGlobalSettings
{
public:
    static void SetLowLevelIOMgr(LowLevelIOMgr* inManager);

    // Kind 0..3 and index 0..16 are the caller's duty. Inline for the IO cycle's routing of every
    // MIDI event; a read before the settings are loaded is reported out of line.
    static int16_t GetSystemParameter(int inSystemKind, int inParameterIndice)
    {
        if (!mLoadDone.load(std::memory_order_relaxed))
            return GetSystemParameterBeforeLoad(inSystemKind, inParameterIndice);
        return mSettings[inSystemKind * kSystemParameterNumber + inParameterIndice].load(std::memory_order_relaxed);
    }
    static void SetSystemParameter(int inSystemKind, int inParameterIndice, int16_t inValue);
    // The unit's device id (global setting 1), as its system-exclusive messages carry it.
    static constexpr int kDeviceIdIndex = 1;
    static uint8_t GetDeviceId() { return static_cast<uint8_t>(GetSystemParameter(kSystemKindGlobal, kDeviceIdIndex)); }
    static std::atomic<int16_t>* GetSystemParameterAddress(int inSystemKind, int inParameterIndice);
    static bool IsKeyboardModel();
    static bool IsCalibrated();
    static bool GetManualAudioFpgaStart();
    static bool GetEnableDebug2();
    static bool GetMeasureNativePresetLoadTime();
    static bool GetStartUpDebugTrace();

    static int16_t GetLastMode() { return mLastMode.load(std::memory_order_relaxed); }
    static int16_t GetLastPreset() { return mLastPreset.load(std::memory_order_relaxed); }
    static void SetLastMode(int16_t inMode);
    static void SetLastPreset(int16_t inPresetNumber);

    static void ResetUIDCounter();
    // The UIDs the header tables hold: one of them is never handed out again (the counter moves
    // above the highest one with the unit's prefix).
    struct UIDTables
    {
        bool (*mHolds)(const uint8_t* inUID);
        uint32_t (*mHighestCounter)(const uint8_t* inPrefix);  // 0 when none has the prefix
    };
    static void SetUIDTables(const UIDTables& inTables);
    static uint32_t GetUIDCounter() { return mUIDCounter.load(std::memory_order_relaxed); }
    static void SetFactoryInfo(const uint8_t inInfo[kFactoryInfoSize]);
    static void GetFactoryInfo(uint8_t outInfo[kFactoryInfoSize]);
    // Never hands out a UID already given in this run: a counter value given before (after a
    // reset of the counter) is skipped.
    static void GenerateUID(uint8_t outUID[kPresetUIDSize]);

    static void GetOwnerName(char outName[kOwnerNameSize]);
    static void SetOwnerName(const char* inName);

    // The global DSP block and the I/O driver's MIDI settings.
    static void SetAndSendGlobalKernelSettingsParameters(bool inFromIOThread);
    static void BuildGlobalKernelFields(uint8_t outFields[kGlobalKernelFieldsSize]);
    static void BuildMidiRoutingRecord(uint8_t outRecord[kMidiRoutingRecordSize]);
    static void BuildUsbSettingsMessage(SysexMessage& outMessage);
    static void IO_SendSettingsToUsb();
    static void UI_SendSettingsToUsb();
    static void ApplyBacklight();

    // The keyboard card's curves and calibration; nothing on the desktop model.
    static void SendVelocitySettingsToKeyboard(bool inFromIOThread);
    static void SendAftertouchSettingsToKeyboard(bool inFromIOThread);
    // 1 when sent (and on the desktop model), else the failing segment's code.
    static int SendCalibrationSettingsToKeyboard(bool inFromIOThread);

    // Configuration files and records.
    static void ReadDebugConf();
    static void Load(bool inMachineType, bool inApply);
    static void UpdateMachineType(bool inFromIOThread);
    static void SetMachineType(bool inKeyboard);
    static void CheckEEPROMPattern();
    static void InitializeEEPROM();
    static bool CheckCalibrationPattern();
    static void LoadGlobalSettings();
    static void SaveGlobalSettings();
    static void ResetGlobalSettings();
    static void LoadMidiSettings(bool inFromIOThread, bool inApply);
    static void SaveMidiSettings();
    static void ResetMidiSettings();
    static void LoadKeyboardSettings(bool inApply);
    static void SaveKeyboardSettings();
    static void ResetKeyboardSettings(bool inSend);
    static void LoadCalibrationSettings(bool inApply);
    static void SaveCalibrationSettings();
    static void ResetCalibrationSettings(bool inSend, bool inFromIOThread);
    static void LoadUIDCounter();
    static void LoadLastSession();
    static void SaveLastSession();
    // Another EEPROM, or a new run: the next session is written whatever it is.
    static void ForgetSessionInEeprom();
    static void LoadOwnerName();
    static void SetRebootMode(int16_t inMode);
    static int16_t GetRebootMode();
    static void ResetAllSettings(bool inOwner, bool inSend);
    static void SaveVelocityCurveFile(int inNumber);
    static void LoadVelocityCurveFile(int inNumber);
    static void SaveAftertouchCurveFile(int inNumber);
    static void LoadAftertouchCurveFile(int inNumber);

    // Everything back to program start, for a program started again in the same process.
    static void ClearForNewRun();

    // The values themselves, which the start-up tests also set directly.
    static std::atomic<int16_t> mSettings[kSystemKindNumber * kSystemParameterNumber];
    static std::atomic<int16_t> mMachineType;
    static std::atomic<int16_t> mManualAudioFpgaStart;
    static std::atomic<int16_t> mStartUpDebugTrace;
    static std::atomic<uint8_t> mDebugLoadDone;
    static std::atomic<uint8_t> mStartupLoadDone;
    static std::atomic<uint8_t> mLoadDone;

private:
    static std::atomic<int16_t>& Setting(int inKind, int inIndex);
    [[gnu::cold]] static int16_t GetSystemParameterBeforeLoad(int inSystemKind, int inParameterIndice);
    static bool DebugValueSet(const std::atomic<int16_t>& inValue);
    static int16_t DefaultOf(int inKind, int inIndex);
    static void WriteDefaults(int inKind, int inFirst, int inCount);
    static void SetSettingsFromWords(int inKind, int inFirst, const int16_t* inValues, int inCount);
    static bool IsCurveLoadable(int inFirst, const int16_t* inValues);
    static bool TransferRecord(EEPROMRecord& ioRecord, bool inWrite);
    static bool ReadRecord(EEPROMRecord& ioRecord);
    static bool WriteRecord(const EEPROMRecord& inRecord);
    static bool LoadKind(int inKind);
    static void SaveKind(int inKind);
    static void CheckLoadedCurves();
    static void SendSettingsToUsb(bool inFromIOThread);
    template <typename Record>
    static void SendCurve(int inFirst, int inCount, bool (*inBuild)(const int16_t*, Record&, bool),
                          int (*inSend)(const uint8_t*, bool), const char* inName, bool inFromIOThread);
    static void LoadCurveFile(int inKind, int inNumber);
    static void SaveCurveFile(int inKind, int inNumber);
    static void ApplyDebugValues(const int16_t* inValues);
    static void Trace(const char* inFormat, ...) __attribute__((format(printf, 1, 2)));

    static std::atomic<uint32_t> mUIDCounter;
    static FactoryInfo mFactoryInfo;
    static std::atomic<int16_t> mLastMode;
    static std::atomic<int16_t> mLastPreset;
    static char mOwnerName[kOwnerNameSize];
    static std::atomic<LowLevelIOMgr*> mLowLevelIOMgr;
    static std::atomic<int16_t> mEnableDebug2;
    static std::atomic<int16_t> mMeasureNativePresetLoadTime;

    // One transfer at a time: the driver's address and the transfer after it are one step.
    static std::mutex sRecordMutex;
    // The counter, the factory block and the UIDs given in this run.
    static std::mutex sUIDMutex;
    static std::mutex sOwnerNameMutex;
};

}  // namespace UC

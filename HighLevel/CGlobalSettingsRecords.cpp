// The settings store's EEPROM records and configuration files: the start-up load, the machine
// type, the markers, the loads, saves and resets of each kind, the debug file and the curve files.
#include <cstdio>
#include <cstring>

#include "HighLevel/CGlobalSettings.h"
#include "HighLevel/CPresetManager.h"
#include "HighLevel/DebugConfFile.h"
#include "HighLevel/KeyboardCalibration.h"
#include "HighLevel/KeyboardCurveFile.h"
#include "HighLevel/KeyboardMarkerFile.h"
#include "HighLevel/UIParameter/UIParameterManager.h"
#include "LowLevel/CSynthException.h"
#include "LowLevel/LowLevelIOMgr.h"
#include "LowLevel/ReportAssert.h"

namespace UC {

namespace {

// The record of each kind and how many of its values it keeps.
constexpr EEPROMDataType kKindRecords[kSystemKindNumber] = {
    kEEPROM_global_settings,
    kEEPROM_midi_settings,
    kEEPROM_keyboard_settings,
    kEEPROM_calibration,
};

// Indexed by the same kind number as kKindRecords, so the two lists must keep the same order. The
// names only appear in the message about a value outside its limits.
constexpr const char* kKindNames[kSystemKindNumber] = {"global", "MIDI", "keyboard", "calibration"};
// The highest mode LoadLastSession accepts. ResetAllSettings turns every other current mode into
// 0.
constexpr int16_t kMultiMode = 1;

// The machine type changed at start before the MIDI record was read (main thread, start-up only).
bool sKeyboardModeChanged = false;
// Inclusive: a stored preset of 1255 is accepted, while 1256 makes LoadLastSession fall back to
// mode 0 and preset 0.
constexpr int16_t kLastPresetLimit = 1255;

// The last session as the EEPROM holds it (read at start or written since): every load sets the
// preset and the mode, and the record is written only when one of them changed.
struct SessionInEeprom
{
    // Guards the three fields below. SaveLastSession holds it across the EEPROM write too, so that
    // the fields and the record change together.
    std::mutex mutex;
    // False until the record has been read or written, and again after a failed write or
    // ForgetSessionInEeprom. While it is false, mode and preset mean nothing and the next save
    // goes to the EEPROM.
    bool known = false;
    uint16_t mode = 0;
    uint16_t preset = 0;
};
SessionInEeprom sSessionInEeprom;

}  // namespace

// Each row carries two defaults and the machine type picks one: 0 gives the desktop value,
// anything else the keyboard value. The machine type therefore has to be settled before any reset,
// which is why Load updates it first.
int16_t CGlobalSettings::DefaultOf(int inKind, int inIndex)
{
    const SystemSettingRow& row = kSystemSettings[inKind][inIndex];
    return mMachineType.load(std::memory_order_relaxed) != 0 ? row.keyboardDefault : row.desktopDefault;
}

// Covers inFirst up to but not including inFirst + inCount. Rows without kSettingWritten keep the
// value they have in memory. Nothing is saved or sent here; that is left to the caller.
void CGlobalSettings::WriteDefaults(int inKind, int inFirst, int inCount)
{
    for (int i = inFirst; i < inFirst + inCount; ++i)
        if (kSystemSettings[inKind][i].flags & kSettingWritten)
            Setting(inKind, i).store(DefaultOf(inKind, i), std::memory_order_relaxed);
}

// Takes over a block of raw record words, checking each on its own: one bad word costs only that
// setting, not the whole record.
void CGlobalSettings::SetSettingsFromWords(int inKind, int inFirst, const int16_t* inValues, int inCount)
{
    for (int i = 0; i < inCount; ++i) {
        const int index = inFirst + i;
        const SystemSettingRow& row = kSystemSettings[inKind][index];
        int16_t value = inValues[i];
        // Both limits are allowed. With limits 0 and 127, for example, 127 is kept while 128 and
        // -1 are replaced by the default. Rows without kSettingRanged take any word. The
        // replacement is in memory only; the record keeps the bad word until the kind is next
        // saved.
        if ((row.flags & kSettingRanged) && (value < row.minimum || value > row.maximum)) {
            value = DefaultOf(inKind, index);
            std::printf("Bad %s setting %d: %d is outside %d..%d, default %d used\n", kKindNames[inKind], index,
                        inValues[i], row.minimum, row.maximum, value);
        }
        Setting(inKind, index).store(value, std::memory_order_relaxed);
    }
}

// Tests a set of curve points in two steps: each point against the limits of its row, whether or
// not the row is flagged kSettingRanged, then a trial build of the whole curve. The build goes
// into a scratch record that is thrown away, so no setting changes. Any inFirst other than
// kVelocityFirstSetting is taken as the aftertouch curve.
bool CGlobalSettings::IsCurveLoadable(int inFirst, const int16_t* inValues)
{
    for (int i = 0; i < (inFirst == kVelocityFirstSetting ? kVelocityPointWords : kAftertouchPointWords); ++i) {
        const SystemSettingRow& row = kSystemSettings[kSystemKindKeyboard][inFirst + i];
        if (inValues[i] < row.minimum || inValues[i] > row.maximum)
            return false;
    }
    if (inFirst == kVelocityFirstSetting) {
        VelocityCurveRecord scratch;
        return BuildVelocityCurve(inValues, scratch, false);
    }
    AftertouchCurveRecord scratch;
    return BuildAftertouchCurve(inValues, scratch, false);
}

// The one path to the EEPROM for the records here. A missing manager or a CSynthException becomes
// a false result, so callers need no try block of their own; other exception types pass through.
bool CGlobalSettings::TransferRecord(EEPROMRecord& ioRecord, bool inWrite)
{
    LowLevelIOMgr* manager = mLowLevelIOMgr.load(std::memory_order_acquire);
    if (!UC_ASSERT_TEXT(manager != nullptr, "mLowLevelIOMgr != NULL"))
        return false;
    try {
        // Held for a single transfer, so a read followed by a write of the same record is not one
        // atomic step. When the transfer throws, unwinding releases the lock before Display runs.
        std::lock_guard<std::mutex> lock(sRecordMutex);
        if (inWrite)
            manager->WriteEEPROM(ioRecord.Type(), ioRecord.Bytes(), ioRecord.Words());
        else
            manager->ReadEEPROM(ioRecord.Type(), ioRecord.Bytes(), ioRecord.Words());
        return true;
    } catch (const CSynthException& exception) {
        CSynthException::Display(exception);
        return false;
    }
}

bool CGlobalSettings::ReadRecord(EEPROMRecord& ioRecord)
{
    return TransferRecord(ioRecord, false);
}

bool CGlobalSettings::WriteRecord(const EEPROMRecord& inRecord)
{
    // TransferRecord takes a record it may fill, so the caller's const record is copied first.
    EEPROMRecord record = inRecord;
    return TransferRecord(record, true);
}

// False means the record could not be read, and the settings in memory are then untouched. Values
// outside their limits do not count as a failure: they are replaced one by one and the result is
// still true.
bool CGlobalSettings::LoadKind(int inKind)
{
    EEPROMRecord record(kKindRecords[inKind]);
    if (!ReadRecord(record))
        return false;
    int16_t values[kEEPROMMaxRecordWords];
    for (int i = 0; i < record.Words(); ++i)
        values[i] = record.GetSignedWord(i);
    SetSettingsFromWords(inKind, 0, values, record.Words());
    return true;
}

// Writes what is in memory now. A failed write is displayed by TransferRecord but not reported to
// the caller, and memory keeps its values.
void CGlobalSettings::SaveKind(int inKind)
{
    EEPROMRecord record(kKindRecords[inKind]);
    // The cast keeps the bit pattern: a setting of -1 goes out as 0xFFFF.
    for (int i = 0; i < record.Words(); ++i)
        record.SetWord(i, static_cast<uint16_t>(Setting(inKind, i).load(std::memory_order_relaxed)));
    WriteRecord(record);
}

void CGlobalSettings::ApplyDebugValues(const int16_t* inValues)
{
    mManualAudioFpgaStart.store(inValues[kDebugManualAudioFpgaStart], std::memory_order_relaxed);
    mEnableDebug2.store(inValues[kDebugEnableDebug2], std::memory_order_relaxed);
    gDebugDumpEnabled.store(inValues[kDebugEnableDebugDump] != 0, std::memory_order_relaxed);
    // Full access is only switched on here: a 0 leaves gFullAccess as it was, whereas the other
    // values are stored either way.
    if (inValues[kDebugEnableFullAccess] != 0)
        gFullAccess.store(1, std::memory_order_relaxed);
    gConnectionIntegrityCheck.store(inValues[kDebugCheckConnectionIntegrity] != 0, std::memory_order_relaxed);
    mMeasureNativePresetLoadTime.store(inValues[kDebugMeasureNativePresetLoadTime], std::memory_order_relaxed);
    mStartUpDebugTrace.store(inValues[kDebugStartUpDebugTrace], std::memory_order_relaxed);
}

void CGlobalSettings::ReadDebugConf()
{
    DebugConfValues values;
    if (DebugConfFile::Read(values))
        ApplyDebugValues(values.values);
    // Set even when the file could not be read, so that it means the attempt is over. The release
    // store comes after the values, so a thread that sees the flag with an acquire load also sees
    // them.
    mDebugLoadDone.store(1, std::memory_order_release);
}

// The order matters. The machine type comes first because it selects the defaults, and the
// validity pattern next because a bad one rewrites the records that the following loads read.
// mLoadDone is set last on both ways out, since UpdateMachineType uses it to tell whether the MIDI
// settings are in memory.
void CGlobalSettings::Load(bool inMachineType, bool inApply)
{
    sKeyboardModeChanged = false;
    if (inMachineType)
        UpdateMachineType(true);
    CheckEEPROMPattern();
    LoadGlobalSettings();
    LoadCalibrationSettings(inApply);
    // Setting 0 of the global kind holds the version of the stored settings.
    const int16_t version = Setting(kSystemKindGlobal, 0).load(std::memory_order_relaxed);
    if (version != kGlobalSettingsVersion) {
        Trace("Bad Version of Global Settings. Found %d instead of %d. Resetting.\n", version, kGlobalSettingsVersion);
        // The calibration is loaded above and is not part of this reset, so it survives a change
        // of version. The other kinds are not loaded afterwards, because the reset has just put
        // their defaults in memory and in the EEPROM. Nothing is sent to the keyboard on this
        // path.
        ResetAllSettings(true, false);
        mLoadDone.store(1, std::memory_order_release);
        return;
    }
    LoadKeyboardSettings(inApply);
    LoadMidiSettings(true, inApply);
    LoadUIDCounter();
    LoadLastSession();
    LoadOwnerName();
    mLoadDone.store(1, std::memory_order_release);
}

// The marker file decides the type; the record only tells whether it has changed since the last
// time. For example, with 0 in the record and the marker present, type is 1, so the setting and
// the record are updated. At the next start both say 1 and the block is skipped.
void CGlobalSettings::UpdateMachineType(bool inFromIOThread)
{
    EEPROMRecord record(kEEPROM_machine_type);
    if (ReadRecord(record))
        mMachineType.store(record.GetSignedWord(0), std::memory_order_relaxed);
    const int16_t type = KeyboardMarkerFile::IsPresent() ? 1 : 0;
    if (type != mMachineType.load(std::memory_order_relaxed)) {
        mMachineType.store(type, std::memory_order_relaxed);
        // MIDI setting 1 follows the machine type, and has to be stored before the parameters are
        // sent below.
        Setting(kSystemKindMidi, 1).store(type, std::memory_order_relaxed);
        SetAndSendGlobalKernelSettingsParameters(inFromIOThread);
        // At start the MIDI record is not in memory yet: saving it now would wipe it, so the MIDI
        // load saves it once read.
        if (mLoadDone.load(std::memory_order_acquire))
            SaveMidiSettings();
        else
            sKeyboardModeChanged = true;
        record.SetWord(0, static_cast<uint16_t>(type));
        WriteRecord(record);
    }
    mStartupLoadDone.store(1, std::memory_order_release);
}

void CGlobalSettings::SetMachineType(bool inKeyboard)
{
    // The request is compared with the marker file, so asking for the state it already shows
    // writes nothing and leaves the interface alone.
    const bool present = KeyboardMarkerFile::IsPresent();
    if (inKeyboard == present)
        return;
    if (inKeyboard)
        KeyboardMarkerFile::Create();
    else
        KeyboardMarkerFile::Remove();
    // Must follow the change of the marker, because UpdateMachineType looks at the file again and
    // takes the type from there, not from inKeyboard. The interface is updated last, once the new
    // type is stored.
    UpdateMachineType(false);
    UIParameterManager::GetInstance()->UpdateForMachineType();
}

// Compares four long words with the format marker. The first mismatch sets up the EEPROM and
// returns, so the set-up runs at most once per call.
void CGlobalSettings::CheckEEPROMPattern()
{
    EEPROMRecord record(kEEPROM_validity_pattern);
    ReadRecord(record);
    for (int i = 0; i < 4; ++i)
        if (record.GetLong(i) != kEEPROMFormatMarker[i]) {
            Trace("Pattern not good. Pattern %d: found %x instead of %x\n", i, record.GetLong(i),
                  kEEPROMFormatMarker[i]);
            InitializeEEPROM();
            return;
        }
}

// Gives the records a known content. The calibration is left alone: it carries a marker of its
// own, which LoadCalibrationSettings checks separately.
void CGlobalSettings::InitializeEEPROM()
{
    SetRebootMode(REBOOT_WITH_RACK_ZANTREL);
    ResetAllSettings(true, false);
    // The marker last: a set-up cut before its end finds no marker at the next boot and runs again.
    EEPROMRecord record(kEEPROM_validity_pattern);
    for (int i = 0; i < 4; ++i)
        record.SetLong(i, kEEPROMFormatMarker[i]);
    WriteRecord(record);
}

// The first eight calibration settings serve as the marker. They are looked up in memory, so
// LoadKind must have run for this kind before.
bool CGlobalSettings::CheckCalibrationPattern()
{
    for (int i = 0; i < 8; ++i) {
        const int16_t found = Setting(kSystemKindCalibration, i).load(std::memory_order_relaxed);
        // Settings are signed, so the marker word has to be made signed as well: a word of 0x8001
        // compares as -32767, not as 32769.
        const int16_t expected = static_cast<int16_t>(kCalibrationMarker[i]);
        if (found != expected) {
            Trace("Calibration Patterns not good: Pattern %d is %x instead of %x. First Initialization!\n", i, found,
                  expected);
            return false;
        }
    }
    Trace("Calibration Patterns found!\n");
    return true;
}

// An unreadable record is replaced by defaults, which are also written back. The backlight is
// applied after either outcome.
void CGlobalSettings::LoadGlobalSettings()
{
    if (!LoadKind(kSystemKindGlobal))
        ResetGlobalSettings();
    ApplyBacklight();
}

void CGlobalSettings::SaveGlobalSettings()
{
    SaveKind(kSystemKindGlobal);
}

void CGlobalSettings::ResetGlobalSettings()
{
    WriteDefaults(kSystemKindGlobal, 0, kSystemParameterNumber);
    ApplyBacklight();
    SaveGlobalSettings();
}

// A failed read leaves the MIDI values as they are in memory. Without inApply the values are only
// loaded, and neither the kernel nor USB is told.
void CGlobalSettings::LoadMidiSettings(bool inFromIOThread, bool inApply)
{
    LoadKind(kSystemKindMidi);
    // The load has just overwritten the value UpdateMachineType put in setting 1. If the type went
    // from 0 to 1, the record still brings back 0, so 1 is stored again and saved. Clearing the
    // flag first makes this happen once.
    if (sKeyboardModeChanged) {
        sKeyboardModeChanged = false;
        Setting(kSystemKindMidi, 1).store(mMachineType.load(std::memory_order_relaxed), std::memory_order_relaxed);
        SaveMidiSettings();
    }
    if (!inApply)
        return;
    SetAndSendGlobalKernelSettingsParameters(inFromIOThread);
    SendSettingsToUsb(inFromIOThread);
}

void CGlobalSettings::SaveMidiSettings()
{
    SaveKind(kSystemKindMidi);
}

void CGlobalSettings::ResetMidiSettings()
{
    // The defaults below are already chosen by the current machine type and saved, so no
    // correction is left for LoadMidiSettings.
    sKeyboardModeChanged = false;
    WriteDefaults(kSystemKindMidi, 0, kSystemParameterNumber);
    SaveMidiSettings();
}

// Points that each pass their own limits may still not form a curve, so the curves are checked as
// a whole after LoadKind. A bad one is replaced completely and in memory only; the other curve
// keeps its loaded points.
void CGlobalSettings::CheckLoadedCurves()
{
    for (int first : {kVelocityFirstSetting, kAftertouchFirstSetting}) {
        const int count = first == kVelocityFirstSetting ? kVelocityPointWords : kAftertouchPointWords;
        // Shared by both curves, so the velocity curve must have at least as many words as the
        // aftertouch curve.
        int16_t points[kVelocityPointWords];
        for (int i = 0; i < count; ++i)
            points[i] = Setting(kSystemKindKeyboard, first + i).load(std::memory_order_relaxed);
        if (!IsCurveLoadable(first, points)) {
            std::printf("Bad %s curve in the keyboard settings: default curve used\n",
                        first == kVelocityFirstSetting ? "velocity" : "aftertouch");
            WriteDefaults(kSystemKindKeyboard, first, count);
        }
    }
}

void CGlobalSettings::LoadKeyboardSettings(bool inApply)
{
    if (!LoadKind(kSystemKindKeyboard)) {
        // The reset already sends the curves when inApply is set, so returning here avoids sending
        // them twice.
        ResetKeyboardSettings(inApply);
        return;
    }
    CheckLoadedCurves();
    if (inApply) {
        SendVelocitySettingsToKeyboard(false);
        SendAftertouchSettingsToKeyboard(false);
    }
}

void CGlobalSettings::SaveKeyboardSettings()
{
    SaveKind(kSystemKindKeyboard);
}

void CGlobalSettings::ResetKeyboardSettings(bool inSend)
{
    WriteDefaults(kSystemKindKeyboard, 0, kSystemParameterNumber);
    if (inSend) {
        SendVelocitySettingsToKeyboard(false);
        SendAftertouchSettingsToKeyboard(false);
    }
    SaveKeyboardSettings();
}

// Both a failed read and a wrong marker end in saved defaults. After a failed read they go to the
// keyboard whatever inApply says; after a wrong marker only when inApply is set.
void CGlobalSettings::LoadCalibrationSettings(bool inApply)
{
    if (!LoadKind(kSystemKindCalibration)) {
        Trace("Failed reading calibration in EEPROM!\n");
        ResetCalibrationSettings(true, true);
        return;
    }
    if (!CheckCalibrationPattern())
        ResetCalibrationSettings(inApply, true);
}

void CGlobalSettings::SaveCalibrationSettings()
{
    SaveKind(kSystemKindCalibration);
}

void CGlobalSettings::ResetCalibrationSettings(bool inSend, bool inFromIOThread)
{
    WriteDefaults(kSystemKindCalibration, 0, kSystemParameterNumber);
    if (inSend)
        SendCalibrationSettingsToKeyboard(inFromIOThread);
    SaveCalibrationSettings();
}

void CGlobalSettings::LoadUIDCounter()
{
    EEPROMRecord record(kEEPROM_uid_counter);
    if (!ReadRecord(record))
        return;
    // Taken after the read, so that nobody waiting for a UID is held up by the EEPROM. A failed
    // read returns earlier and keeps the count in memory.
    std::lock_guard<std::mutex> lock(sUIDMutex);
    mUIDCounter.store(record.GetWord(0), std::memory_order_relaxed);
}

void CGlobalSettings::LoadLastSession()
{
    EEPROMRecord record(kEEPROM_last_mode_and_preset);
    if (!ReadRecord(record))
        return;
    int16_t mode = record.GetSignedWord(0);
    int16_t preset = record.GetSignedWord(1);
    // The two words are judged together: mode 0 with preset 2000 drops both, since a preset number
    // means little without its mode.
    if (mode < 0 || mode > kMultiMode || preset < 0 || preset > kLastPresetLimit) {
        std::printf("Bad last-preset record: mode %d, preset %d; program 0 used\n", mode, preset);
        mode = 0;
        preset = 0;
    }
    mLastMode.store(mode, std::memory_order_relaxed);
    mLastPreset.store(preset, std::memory_order_relaxed);
    std::lock_guard<std::mutex> lock(sSessionInEeprom.mutex);
    sSessionInEeprom.known = true;
    // The raw words are kept, not the corrected ones. If the record holds mode 7, memory gets 0
    // and this copy gets 7, so the next SaveLastSession sees a difference and replaces the bad
    // record.
    sSessionInEeprom.mode = record.GetWord(0);
    sSessionInEeprom.preset = record.GetWord(1);
}

void CGlobalSettings::SaveLastSession()
{
    EEPROMRecord record(kEEPROM_last_mode_and_preset);
    const uint16_t mode = static_cast<uint16_t>(mLastMode.load(std::memory_order_relaxed));
    const uint16_t preset = static_cast<uint16_t>(mLastPreset.load(std::memory_order_relaxed));
    record.SetWord(0, mode);
    record.SetWord(1, preset);
    // Held over both the comparison and the write, so two savers cannot leave the copy and the
    // record with different values. WriteRecord takes sRecordMutex inside it; keep that order to
    // avoid a deadlock.
    std::lock_guard<std::mutex> lock(sSessionInEeprom.mutex);
    if (sSessionInEeprom.known && sSessionInEeprom.mode == mode && sSessionInEeprom.preset == preset)
        return;
    // A failed write leaves known false, so the next call tries again even when mode and preset
    // have not changed.
    sSessionInEeprom.known = WriteRecord(record);
    sSessionInEeprom.mode = mode;
    sSessionInEeprom.preset = preset;
}

// Makes the next SaveLastSession write the record even when the session is the same as before.
void CGlobalSettings::ForgetSessionInEeprom()
{
    std::lock_guard<std::mutex> lock(sSessionInEeprom.mutex);
    sSessionInEeprom.known = false;
}

void CGlobalSettings::LoadOwnerName()
{
    EEPROMRecord record(kEEPROM_owner_name);
    if (!ReadRecord(record))
        return;
    std::lock_guard<std::mutex> lock(sOwnerNameMutex);
    std::memcpy(mOwnerName, record.Bytes(), kOwnerNameSize);
    // A stored name may fill the whole field without a zero, so the last byte is forced to end the
    // string.
    mOwnerName[kOwnerNameSize - 1] = '\0';
}

void CGlobalSettings::SetOwnerName(const char* inName)
{
    EEPROMRecord record(kEEPROM_owner_name);
    {
        std::lock_guard<std::mutex> lock(sOwnerNameMutex);
        // Covers what strncpy does not: a null name, which becomes an empty one, and the last
        // byte, which the copy of kOwnerNameSize - 1 characters never reaches.
        std::memset(mOwnerName, 0, kOwnerNameSize);
        if (inName)
            std::strncpy(mOwnerName, inName, kOwnerNameSize - 1);
        // The record is filled under the lock but written after it is released, so readers of the
        // name do not wait for the EEPROM.
        std::memcpy(record.Bytes(), mOwnerName, kOwnerNameSize);
    }
    WriteRecord(record);
}

void CGlobalSettings::SetRebootMode(int16_t inMode)
{
    EEPROMRecord record(kEEPROM_reboot_mode);
    record.SetWord(0, static_cast<uint16_t>(inMode));
    WriteRecord(record);
}

// Record 7 as it stands: the update program decides what a mode other than 0 and 1 means.
int16_t CGlobalSettings::GetRebootMode()
{
    EEPROMRecord record(kEEPROM_reboot_mode);
    // An unreadable record gives the same mode that InitializeEEPROM stores.
    if (!ReadRecord(record))
        return REBOOT_WITH_RACK_ZANTREL;
    return record.GetSignedWord(0);
}

// Resets and saves the global, MIDI and keyboard kinds; the calibration and the UID counter are
// not touched. inSend concerns only the keyboard curves, and inOwner also clears the owner name.
void CGlobalSettings::ResetAllSettings(bool inOwner, bool inSend)
{
    std::printf("Begin reset settings. Machine type is %s\n...\n",
                mMachineType.load(std::memory_order_relaxed) != 0 ? "KBD" : "DSK");
    std::printf("Resetting global settings.\n");
    ResetGlobalSettings();
    std::printf("Resetting midi settings.\n");
    ResetMidiSettings();
    std::printf("Resetting keyboard settings.\n");
    ResetKeyboardSettings(inSend);
    std::printf("Done.\n");
    // The last session is taken from what is selected now, in memory only: its record is not
    // written here.
    mLastMode.store(CPresetManager::sCurrentMode.load(std::memory_order_relaxed) == kMultiMode ? 1 : 0,
                    std::memory_order_relaxed);
    mLastPreset.store(CPresetManager::sCurrentPresetNumber.load(std::memory_order_relaxed), std::memory_order_relaxed);
    if (inOwner)
        SetOwnerName("");
}

void CGlobalSettings::SaveCurveFile(int inKind, int inNumber)
{
    const int first = inKind == kVelocityCurve ? kVelocityFirstSetting : kAftertouchFirstSetting;
    int16_t values[KeyboardCurveFile::kMaxValues];
    for (int i = 0; i < KeyboardCurveFile::ValueCount(static_cast<KeyboardCurveKind>(inKind)); ++i)
        values[i] = Setting(kSystemKindKeyboard, first + i).load(std::memory_order_relaxed);
    KeyboardCurveFile::Save(static_cast<KeyboardCurveKind>(inKind), inNumber, values);
}

// A file that reads well and forms a curve replaces the points. A missing or short file leaves the
// curve as it was, and anything else brings the default curve.
void CGlobalSettings::LoadCurveFile(int inKind, int inNumber)
{
    const KeyboardCurveKind kind = static_cast<KeyboardCurveKind>(inKind);
    const int first = kind == kVelocityCurve ? kVelocityFirstSetting : kAftertouchFirstSetting;
    const int count = KeyboardCurveFile::ValueCount(kind);
    int16_t values[KeyboardCurveFile::kMaxValues];
    const KeyboardCurveLoad result = KeyboardCurveFile::Load(kind, inNumber, values);
    // The aftertouch curve starts at output 0 whatever the file holds.
    if (result == kCurveFileRead && kind == kAftertouchCurve)
        values[1] = 0;
    // Tested after the first output has been forced to 0, so the check sees exactly the points
    // that would be stored.
    if (result == kCurveFileRead && IsCurveLoadable(first, values)) {
        for (int i = 0; i < count; ++i)
            Setting(kSystemKindKeyboard, first + i).store(values[i], std::memory_order_relaxed);
    } else if (result == kCurveFileShort) {
        std::printf("Short curve file %s: curve unchanged\n", KeyboardCurveFile::Path(kind, inNumber).c_str());
    } else if (result != kCurveFileMissing) {
        // Also reached by a file that was read in full but whose points failed IsCurveLoadable.
        std::printf("Bad curve file %s: default curve used\n", KeyboardCurveFile::Path(kind, inNumber).c_str());
        WriteDefaults(kSystemKindKeyboard, first, count);
    }
    // Runs after every outcome, so even a missing file saves the keyboard settings and sends the
    // current curve again. The whole kind is saved, but only the curve of this kind is sent.
    SaveKeyboardSettings();
    if (kind == kVelocityCurve)
        SendVelocitySettingsToKeyboard(false);
    else
        SendAftertouchSettingsToKeyboard(false);
}

void CGlobalSettings::SaveVelocityCurveFile(int inNumber)
{
    SaveCurveFile(kVelocityCurve, inNumber);
}

void CGlobalSettings::LoadVelocityCurveFile(int inNumber)
{
    LoadCurveFile(kVelocityCurve, inNumber);
}

void CGlobalSettings::SaveAftertouchCurveFile(int inNumber)
{
    SaveCurveFile(kAftertouchCurve, inNumber);
}

void CGlobalSettings::LoadAftertouchCurveFile(int inNumber)
{
    LoadCurveFile(kAftertouchCurve, inNumber);
}

}  // namespace UC

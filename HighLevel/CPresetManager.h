// The preset manager: a class of static members that owns the current mode, slot and preset, the
// pending preset and the load in progress, the four program slots, the current multi and the header
// tables; the preset numbering queries, the load sequence with its DSP handshake, the multi and
// header files, saving, swapping and erasing, the preset UIDs and the routing of MIDI to the slots;
// with the module identity and storage lookups.
#pragma once

#include <atomic>
#include <cstdint>

#include "Generated/KALVEX/ModuleKind.h"
#include "HighLevel/CGlobalSettings.h"
#include "HighLevel/UIParameter/UIParameterAddress.h"

namespace UC {

class CProgramPreset;
class CTextEditorChoice;
struct ProgramInfo;
class LowLevelIOMgr;

// The current multi: MultiInfo, MultiPresetChunk and ZonesConfigPresetChunk back to back.
struct CurrentMultiRecord
{
    static constexpr int32_t kMultiChunkWords = 40;
    static constexpr int32_t kZonesChunkWords = 67;

    uint8_t mMultiInfo[102];  // a MultiInfo, read and written through its byte offsets
    int16_t mMultiChunk[kMultiChunkWords];
    int16_t mZonesChunk[kZonesChunkWords];
};
static_assert(sizeof(CurrentMultiRecord) == 316, "the current multi is 316 bytes");

class CPresetManager
{
public:
    static constexpr int32_t kProgramMode = 0;
    static constexpr int32_t kMultiMode = 1;
    // 1005 program records: the five behind the last program number are never in the header file.
    static constexpr int32_t kProgramHeaderRecords = 1005;
    static constexpr int32_t kProgramHeaderFileRecords = 1000;
    static constexpr int32_t kMultiHeaderRecords = 256;
    static constexpr int32_t kMultiFileSize = 329;
    static constexpr int32_t kMultiMagicSize = 13;
    static constexpr int32_t kProgramMagicSize = 11;
    // How long a load waits for the DSPs' readiness before it reports and goes on.
    static constexpr int32_t kReadyWaitMs = 2000;

    static int GetCurrentSlot() { return sCurrentSlot.load(std::memory_order_relaxed); }
    static int GetPendingPresetNumber() { return sPendingPresetNumber.load(std::memory_order_relaxed); }
    static void SetPendingPresetNumber(int inNumber) { sPendingPresetNumber.store(inNumber, std::memory_order_relaxed); }
    static bool IsExternalControl() { return sExternalControl.load(std::memory_order_relaxed) != 0; }

    // Start-up: the slot objects, the empty current multi and the two header tables.
    static void Init();
    // What Init could not load or write back of the header tables, one message a line, taken by
    // the first display to show it (the report drawn during Init is covered by the first page).
    struct StartUpReport
    {
        static constexpr int32_t kMaxLines = 2;
        static constexpr int32_t kLineSize = 64;
        int32_t mLineCount;
        char mLines[kMaxLines][kLineSize];
    };
    static StartUpReport TakeStartUpReport();

    // State and queries.
    static bool IsMultiMode() { return sCurrentMode.load(std::memory_order_relaxed) == kMultiMode; }
    static bool IsMultiNumber(int32_t inNumber);
    static bool IsFactoryPreset(int32_t inNumber);
    // The name field of a program or multi header; null for any other number.
    static const char* GetPresetName(int32_t inNumber);
    // The header record of a multi number 1000..1255, of a program 0..999; null otherwise.
    static uint8_t* GetMultiInfo(int32_t inNumber);
    static uint8_t* GetProgramInfo(int32_t inNumber);
    static bool ProgramHasUID(int32_t inProgramNumber, const uint8_t* inUID);
    static bool MultiHasUID(int32_t inMultiNumber, const uint8_t* inUID);
    static int32_t FindFirstFreeUserProgram();
    static int32_t FindFirstFreeUserMulti();
    static int32_t GetNextUserPreset(int32_t inNumber, char* outName, bool inIsMulti);
    static int32_t GetPreviousUserPreset(int32_t inNumber, char* outName, bool inIsMulti);
    static void SetCurrentPresetNumber(int32_t inNumber);
    static void SetCurrentMode(int32_t inMode);
    static void SetCurrentSlot(int32_t inSlot, bool inRefresh);
    static int32_t SetExternalControl(uint16_t inFlag);
    // The program number of slot 0..3 in a multi header; -1 for none and for a number out of range.
    static int32_t GetMultiSlotProgram(const uint8_t* inMultiInfo, int32_t inSlot);
    static void SetMultiSlotProgram(uint8_t* ioMultiInfo, int32_t inSlot, int32_t inProgram);

    // UI thread: starts the load of a preset 0 to 1255 unless one is in progress (then the number
    // waits as the pending preset); the current preset number afterwards.
    static int LoadPreset(int inNumber, int inFlag = 1);
    static void LoadProgram(int32_t inNumber);
    static void LoadMulti(int32_t inNumber);
    // Starts a whole load unless an operation is in progress (then the number waits as the pending
    // preset); a load that starts drops every older request.
    static bool BeginPresetLoad(int32_t inNumber);
    // Before a slot load, a delete or a template: waits for the operation in progress to end (at
    // most kReadyWaitMs, reported), drops the older requests and marks this one in progress, so
    // that every operation's messages reach the DSPs before the next one's NEW_PRESET.
    static void BeginSlotOperation();
    // Waits, polling on the clock, until no preset operation is in progress; false (reported)
    // after kReadyWaitMs.
    static bool WaitForLoadEnd();
    static void MarkOperationInProgress();
    // IO thread, on PRESET_LOADED: the load is finished.
    static void EndPresetLoad();
    // Posts the load-preset event of the first multi (or the last preset) to the UI thread.
    static void LoadADefaultPreset();
    static void ReinitBeforeLoad();
    static void PreLoad();
    static int32_t LoadFileOnSlot(const char* inPath, int32_t inNumber, int32_t inSlot, int32_t inKeepInfo,
                                  bool inSendHeaderBlock);
    static void LoadProgramOnSlot(const char* inPath, int32_t inNumber, int32_t inSlot, int32_t inKeepInfo);
    static void ClearMultiSlot(int32_t inSlot, bool inRefreshControllers, bool inSendNewPreset, bool inScheduled);
    static void ClearSlotAndPostLoad(int32_t inSlot);
    static void PostLoad(bool inShowPage);
    // The slot's template lets go of the slot's parameters; its connection and effect parameters go.
    static void PrepareSlotTemplate(int32_t inSlot);
    // After a program file was parsed onto the slot (by the program reader): the slot follows the
    // program's synth type.
    static void SetSlotTemplateFromProgram(int32_t inSlot);
    static bool SlotHoldsProgram(int32_t inSlot);
    static void LoadProgramOnMultiSlot(int32_t inNumber, int32_t inSlot, bool inShowPage);
    // Gives a slot a starting program: "Templates/<name>" under the data files (the default program
    // for null) in the first free user place, with the template of inTemplateId. Without inUseSlot it
    // replaces the whole preset in program mode, in slot 1.
    static void LoadTemplate(const char* inTemplateName, int32_t inSlot, uint32_t inTemplateId, bool inUseSlot);
    static void SendNewPresetToDSP(int32_t inSlot, int32_t inMulti);
    static void SendEndPresetToDSP(int32_t inSlot, int32_t inMulti);
    static void SendClearSlotToDSP(int32_t inSlot, bool inScheduled);
    // IO thread: the audio-input start note of slot 0..3, into this cycle's DSP output.
    static void SendAudioInputStartNote(int32_t inSlot);
    // Posts a DSP message from the UI thread; a full ring is waited on (reported when it stays
    // full), so no load message is dropped silently. Answers the post's result.
    static int32_t PostDspMessage(const uint8_t* inData, int32_t inLength, bool inScheduled);
    // Waits until the UI thread's DSP ring can take inMessages more; false (reported) when it stays full.
    static bool WaitForDspRoom(int32_t inMessages);
    // The UI thread's next tick: loads the pending preset once no load is in progress.
    static void RetryPendingPreset();

    // The reader of a slot's program file (which also sends its blocks and connections, scheduled):
    // the program model's LoadProgramFile, unless another one is installed here (null: that one).
    using ProgramFileLoader = int32_t (*)(CProgramPreset& ioProgram, const char* inPath, int32_t inNumber,
                                          bool inSendToDsp, int32_t inKeepInfo);
    static void SetProgramFileLoader(ProgramFileLoader inLoader);

    // The multi.
    static void InitMultiChunks(int16_t* outMultiChunk, int16_t* outZonesChunk);
    static int32_t MakeDefaultMultiImage(uint8_t* outBuffer, int32_t inBufferSize, uint8_t* ioHeader);
    static void WriteDefaultMultiFile(int32_t inIndex);
    static int32_t LoadMultiFile(const char* inPath);
    // A multi file's bytes, magic first, into the current multi; -1 (nothing changed) without the magic.
    static int32_t LoadMultiImage(const uint8_t* inImage, int32_t inSize);
    // The empty multi's defaults (the default multi image) into the current multi.
    static int32_t LoadDefaultMulti();
    // 0; -1 when the multi file cannot be written; CProgramPreset::kSaveIncomplete when its header
    // file cannot be (the table holds the file's record). The current multi changes only on 0.
    static int32_t SaveMulti(bool inAsNew, int32_t inNumber);
    static int32_t SaveMultiAs(int32_t inNumber, const char* inName, const char* inProject);
    static int32_t SaveCurrentMulti();
    static void ConfigureMultiChunkInProgramMode(CurrentMultiRecord& ioMulti, int32_t inProgramNumber);
    static void NewMulti();
    static void SendMultiChunkToDSP();
    static void SendZonesChunkToDSP();
    static void SendMultiZonesConfig();
    static void SendProgramModeZonesConfig();
    static int16_t GetSliceCtrlMidiChan(int32_t inSlot);

    // Header tables and files.
    static void LoadProgramsHeaders();
    static void LoadMultiHeaders();
    // How many records the loads above made free (missing from the file or failing their check)
    // since the last call.
    static int32_t TakeResetHeaderRecords();
    static void SaveProgramsHeaders();
    static void SaveMultiHeaders();
    static void SaveProgramHeader(int32_t inProgramNumber);
    static void SaveMultiHeader(int32_t inMultiNumber);
    // "SeqHeaders.kvx": one byte per pattern (bank x 16 + pattern), bit 0 set for an empty one; 1.
    static int32_t SaveSeqHeaders();
    static int32_t UpdateProgramHeaderFromProgramFile(int32_t inProgramNumber);
    static int32_t UpdateMultiInfoFromMultiFile(int32_t inMultiNumber);
    // At start-up: every preset file whose header record differs from the record the file holds (a
    // free record, another UID, a cost or name of before a cut save) gives the table its record;
    // each header file is saved once when any of its records changed.
    static void ReconcileHeadersWithFiles();
    static void UpdateAndSaveAllProgramsHeaders(bool inUserOnly);
    static void UpdateAndSaveAllMultiHeaders(bool inUserOnly);
    static bool IsSequenceUsed(int32_t inBank, int32_t inPattern, bool inLeaveOutCurrent);
    static bool IsMidiMappingUsed(int32_t inMapping, bool inLeaveOutCurrent);
    static void ResetMultiFile(int32_t inMultiNumber);
    static void DeletePreset(int32_t inNumber);

    // Program files and saving.
    static void ResetProgramFile(int32_t inProgramNumber);
    static int32_t SaveProgramAs(int32_t inSlotIndex, int32_t inNumber, const char* inName, uint8_t inType,
                                 const char* inProject);
    static int32_t SaveProgram(int32_t inSlotIndex);
    static int32_t SaveCurrentProgramAs(int32_t inNumber, const char* inName, uint8_t inType, const char* inProject);
    static int32_t SaveCurrentProgram();
    // Installed into the program writer: the saved header into its table record and file.
    static void SaveProgramHeaderRecord(int32_t inNumber, const ProgramInfo& inInfo);
    static void InitUserPresets(bool inOnlyEmpty);
    static void InitAllPresets();
    // Maintenance of the whole library from the list files (the debug page's operations).
    static void RegenerateUIDs(bool inZeroPrefix, bool inResetCounter);
    static void FixDesigners();
    static void RenumberPresetsFromList();
    static void RenumberSequencesFromList();
    static void AutoFixSequences();
    static void ResaveAllPrograms();

    // UIDs and swaps.
    static void AssignUID(uint8_t* ioUID, bool inForce);
    static int32_t SaveGeneratedUIDs(int32_t inCount);
    // A swap either completes (true) or leaves both presets as they were.
    static bool SwapUserPresets(int32_t inFirst, int32_t inSecond, int32_t inPresetType, bool inUpdateHeaders);
    static bool SwapUserPrograms(int32_t inFirst, int32_t inSecond, bool inUpdateHeaders);
    static bool SwapUserMultis(int32_t inFirst, int32_t inSecond, bool inUpdateHeaders);
    // A swap cut between its renames left a preset under the temporary name: it goes back to the
    // number its UID tells (the header records are written after the files). false when one is
    // still left there.
    static bool FinishInterruptedSwap();
    // Whether a new UID skips those the header tables hold (off while the UIDs are renumbered).
    static void WatchTableUIDs(bool inWatch);
    // The distinct project or designer names of all presets, as the choices of a text editor.
    static void FillProjectList(CTextEditorChoice& ioEditor);
    static void FillDesignerList(CTextEditorChoice& ioEditor);
    static constexpr int32_t PROG = 1;
    static constexpr int32_t MULTI = 2;
    // The MIDI settings the routing reads.
    static constexpr int kMidiLocalControlIndex = 1;
    static constexpr int kMidiGlobalChannelIndex = 2;

    // The settings the routing of MIDI to the slots reads: local control, the global channel, the
    // mode. The IO cycle reads them once for a batch of events, so a change made meanwhile acts from
    // the next batch on.
    struct MidiSlotRouting
    {
        bool mLocalControl;
        int32_t mGlobalChannel;
        bool mMultiMode;

        // The slots that take a MIDI event (bit k: slot k + 1). Inline for the IO cycle, which routes
        // every MIDI event: local control and a single program here, a multi's zones out of line.
        uint32_t SlotsFor(int32_t inChannel, int32_t inStatusType, int32_t inFirstData, bool inLocal) const
        {
            return mMultiMode ? SlotsInMode<true>(inChannel, inStatusType, inFirstData, inLocal)
                              : SlotsInMode<false>(inChannel, inStatusType, inFirstData, inLocal);
        }
        // The same where the mode (mMultiMode) is known beforehand.
        template <bool kMultiMode>
        uint32_t SlotsInMode(int32_t inChannel, int32_t inStatusType, int32_t inFirstData, bool inLocal) const
        {
            if (inLocal && !mLocalControl)
                return 0;
            if (!kMultiMode)
                return (inLocal || inChannel + 1 == mGlobalChannel) ? 1 : 0;
            return GetSlotsOfMulti(inChannel, inStatusType, inFirstData, inLocal, mGlobalChannel);
        }
    };
    static MidiSlotRouting GetMidiSlotRouting()
    {
        return {CGlobalSettings::GetSystemParameter(kSystemKindMidi, kMidiLocalControlIndex) != 0,
                CGlobalSettings::GetSystemParameter(kSystemKindMidi, kMidiGlobalChannelIndex), IsMultiMode()};
    }
    // The slots that take a MIDI event under the settings of now; and the slots of a zone 0..3.
    static uint32_t GetSlotsForMidiEvent(int32_t inChannel, int32_t inStatusType, int32_t inFirstData, bool inLocal)
    {
        return GetMidiSlotRouting().SlotsFor(inChannel, inStatusType, inFirstData, inLocal);
    }
    static uint32_t GetSlotsOfMulti(int32_t inChannel, int32_t inStatusType, int32_t inFirstData, bool inLocal,
                                    int32_t inGlobalChannel);
    static uint32_t GetSlotsOfZone(int32_t inZone);

    // Command codes that address parameter storage.
    static constexpr int32_t kSetParameter = 12;
    static constexpr int32_t kSetConnectionAmount = 13;
    static constexpr int32_t kSetConnectionMapping = 14;
    static constexpr int32_t kSetConnectionPolarity = 44;

    // The program of slot 1..4; null for any other slot.
    static CProgramPreset* GetProgram(int32_t inSlot);
    static CurrentMultiRecord& GetCurrentMulti();

    // Kind of a module; with inResolveEffects an effect slot answers the kind of the effect loaded in it.
    static ModuleKind GetModuleKind(int32_t inTarget, int32_t inModuleId, bool inResolveEffects);
    static int32_t GetModuleInstance(int32_t inModuleId);
    static int32_t GetModuleLevel(int32_t inModuleId);
    static int32_t GetModuleId(int32_t inLevel, ModuleKind inKind, int32_t inInstance);
    // The type word of a voice module of a program slot; 0 otherwise.
    static int16_t GetVoiceModuleType(int32_t inTarget, int32_t inModuleId);

    // Writes the 8-byte descriptor at the head of a module's DSP block and answers the kind written.
    static ModuleKind FillModuleDescriptor(int32_t inModuleId, int32_t inTarget, uint8_t* ioBlock);
    // A module's DSP parameter block and its size in bytes; null and 0 where it has none.
    static uint8_t* GetModuleDescriptor(int32_t inTarget, int32_t inModuleId);
    static int32_t GetModuleDescriptorSize(int32_t inTarget, int32_t inModuleId);

    // The 16-bit storage of one parameter, or null.
    static int16_t* GetParameterAddress(int32_t inCommand, int32_t inTarget, int32_t inModuleId, int32_t inParameter);
    // Whether a parameter is offered for assignment.
    static bool IsParameterEnabled(int32_t inTarget, int32_t inModuleId, int32_t inParameter);

    static int16_t* GetCurrentEncoderRecord();
    static int16_t* GetCurrentMacroRecord();

    static std::atomic<int32_t> sCurrentMode;
    static std::atomic<int32_t> sCurrentSlot;
    static std::atomic<int16_t> sCurrentPresetNumber;
    static std::atomic<int32_t> sPendingPresetNumber;
    static std::atomic<uint8_t> sLoadInProgress;
    static std::atomic<uint16_t> sExternalControl;
    static std::atomic<LowLevelIOMgr*> sLowLevelIOMgr;
    // The debug page's switch of the NEW_PRESET, PRESET_END and CLEAR_SLOT trace lines.
    static std::atomic<uint8_t> sTraceDspMessages;
};

}  // namespace UC

// One program slot in memory: the program header, one module record for every module id a program
// can hold, their DSP parameter blocks, the connections, the MIDI CC mapping and the synth-diagram
// grid; the operations that edit them and the DSP messages that go with module changes; the program
// file reader and writer.
#pragma once

#include <atomic>
#include <cstdint>

#include "Generated/KALVEX/ModuleDspBlocks.h"
#include "Generated/KALVEX/ModuleKind.h"
#include "HighLevel/GUIConnectionManager.h"
#include "HighLevel/MidiMapping.h"
#include "HighLevel/ProgramInfo.h"
#include "SharedSources/PresetManagerDef.h"

namespace UC {

constexpr int32_t kProgramMagicSize = 11;
extern const char kProgramMagic[kProgramMagicSize];  // "PGM KALVEX" and its NUL
constexpr int32_t kMaxVoiceModules = 20;
constexpr int32_t kGridRows = 5;
constexpr int32_t kGridColumns = 6;

class SeqPattern;

class CProgramPreset
{
public:
    static constexpr int32_t kEffectSlotCount = 3;
    // A preset save whose file was written but whose header file was not: the next start-up takes
    // the header from the file.
    static constexpr int32_t kSaveIncomplete = 1;
    static constexpr int32_t kEffectKindByte = 23;     // the loaded effect's kind, in the slot record's file bytes
    static constexpr int32_t kModuleAreaWords = 1773;
    static constexpr int32_t kMacroRecordId = 65;  // every record once, checked against the record rooms

    // Slot index 0..3 is program slot 1..4.
    explicit CProgramPreset(int32_t inSlotIndex);
    CProgramPreset(const CProgramPreset&) = delete;
    CProgramPreset& operator=(const CProgramPreset&) = delete;

    uint8_t GetSlot() const { return mSlot; }
    void SetSlot(uint8_t inSlot);

    ProgramInfo& GetProgramInfo() { return mProgramInfo; }
    const ProgramInfo& GetProgramInfo() const { return mProgramInfo; }
    int32_t GetProgramNumber() const { return mProgramNumber; }
    void SetProgramNumber(int32_t inNumber) { mProgramNumber = inNumber; }
    int32_t GetVoiceModuleCount() const { return mVoiceModuleCount; }
    GUIConnectionManager& GetConnections() { return mConnections; }
    const GUIConnectionManager& GetConnections() const { return mConnections; }
    MidiCCMapping& GetMidiMapping() { return mMidiMapping; }
    uint16_t GetHoldFlag() const { return mHoldFlag.load(std::memory_order_relaxed); }
    void SetHoldFlag(uint16_t inFlag) { mHoldFlag.store(inFlag, std::memory_order_relaxed); }

    // The record of a module id and its size word; null (and size 0) for ids without a record.
    int16_t* GetModule(int32_t inModuleId, int32_t* outSize = nullptr) const;
    // The words the record of a module id has room for; 0 for ids without a record.
    static int32_t GetModuleRoom(int32_t inModuleId);
    // Word n of a module's record; null beyond the record's room.
    int16_t* GetModuleWordPtr(int32_t inModuleId, int32_t inWord) const;
    void SetModuleWord(int32_t inModuleId, int32_t inWord, int16_t inValue);
    // Word 3, or -1 when the id has no record.
    int16_t GetModuleType(int32_t inModuleId) const;
    bool IsModulePresent(int32_t inModuleId) const;

    static int32_t GetRecordSize(const int16_t* inRecord);
    static int32_t GetChunkLevel(const int16_t* inRecord);
    static int32_t GetChunkVersion(const int16_t* inRecord);
    static int32_t GetChunkInstance(const int16_t* inRecord);
    static int32_t GetChunkKind(const int16_t* inRecord);
    static int16_t GetChunkType(const int16_t* inRecord);

    int16_t* GetMacroRecord() const { return GetModule(kMacroRecordId); }
    // The macro record for a change: a record marked absent (a fresh program's) becomes present, so
    // that the program's file keeps what the change makes.
    int16_t* EditMacroRecord();
    // The working pattern (module 72) becomes the library pattern that the program's header names,
    // or the default pattern where the library has none; answers the library's pattern or null.
    const SeqPattern* TakeNamedPattern();
    int16_t* GetEffectRecord(int32_t inSlot) const;
    // Byte 23 of the effect slot's record; -1 for a slot other than 0..2.
    int32_t GetEffectKind(int32_t inSlot) const;
    int16_t GetEffectBypass(int32_t inSlot) const;
    int16_t GetFxMixerMode() const;

    ModuleDspBlocks& GetModuleDspBlocks() { return mModuleDspBlocks; }
    const ModuleDspBlocks& GetModuleDspBlocks() const { return mModuleDspBlocks; }

    void BuildModuleTable();
    void InitModuleDefaults(int32_t inModuleId);
    void InitSequencerModuleDefaults() { InitModuleDefaults(55); }
    void InitModuleTypeDefaults(int32_t inModuleId, int16_t inType);
    // Empties the program: the default header (unless inKeepInfo), default records, no connections.
    void ResetProgram(bool inKeepInfo);

    void SetModuleType(int32_t inModuleId, int16_t inType);
    // UI thread. 0, or -1 when refused.
    int32_t AddModule(int32_t inModuleId, int16_t inType, int32_t inRow, int32_t inColumn);
    int32_t RemoveModule(int32_t inModuleId);
    void AddDefaultConnections(int32_t inModuleId, int16_t inType);
    int32_t FindFreeInstance(int32_t inFirstId) const;
    void RecountVoiceModules();

    int32_t GetGridCellModuleId(int32_t inRow, int32_t inColumn) const;
    int32_t PlaceModuleInGrid(int32_t inModuleId, int32_t inRow, int32_t inColumn);
    int32_t RemoveModuleFromGrid(int32_t inModuleId);
    int32_t MoveModuleInGrid(int32_t inModuleId, int32_t inRow, int32_t inColumn);

    int32_t SendDisableProgToDSP();
    // Converts the module's record into its DSP block and sends the block (with its descriptor when
    // the module is added).
    int32_t SendModuleBlock(int32_t inModuleId, bool inScheduled, bool inAddModule);
    int32_t SendEnableProgToDSP();
    int32_t SendRemoveModuleToDSP(int32_t inModuleId);
    // Cuts a connections chunk (3 header words, 8 words an entry) into scheduled pieces.
    int32_t SendConnectionsToDSP(const uint16_t* inChunk, int32_t inSizeInWords);
    int32_t SendEffectToDSP(int32_t inEffectSlot, bool inAddModule);
    bool HasAudioInputConnections() const;

    // The program file (CProgramPreset_LoadSave.cpp).
    int32_t SerializeProgram(uint8_t* outBuffer, int32_t inCapacity);
    // The image starts at ProgramInfo (the magic skipped). 0.
    int32_t ParseProgram(const uint8_t* inImage, int32_t inSize, bool inSendToDsp, bool inKeepInfo);
    // 0, or -1 when the file cannot be opened or its magic differs; a null path loads the default program.
    int32_t LoadProgramFile(const char* inPath, int32_t inProgramNumber, bool inSendToDsp, bool inKeepInfo);
    // 0, or -1 when the number is outside 0..999 or the file cannot be written, or kSaveIncomplete
    // when the header file cannot be; the program stays as it was unless it answers 0.
    int32_t SaveProgramFile(bool inAsNew, int32_t inNumber, const char* inName, uint8_t inType, const char* inProject);
    int32_t SaveAs(int32_t inNumber, const char* inName, uint8_t inType, const char* inProject);
    int32_t Save();
    bool DiffersFromFile();
    // "/mnt/DataFiles//Programs/P%i" of a program number.
    static void GetProgramFilePath(int32_t inNumber, char* outPath, int32_t inSize);
    // Where a save puts the saved header into the program header table and its file; the preset
    // manager installs it. Called only once the program file is written.
    using ProgramHeaderSaver = void (*)(int32_t inNumber, const ProgramInfo& inInfo);
    static void SetProgramHeaderSaver(ProgramHeaderSaver inSaver);
    // Builds the connections chunk of the list; answers its size in words.
    int32_t BuildConnectionsChunk(uint16_t* outChunk, int32_t inCapacityWords) const;

private:
    // The file's bytes after its magic, parsed into the program (image is MAX_PROGRAM_SIZE); -1 when
    // the file cannot be read or has no magic.
    int32_t ParseProgramFile(const char* inPath, uint8_t* ioImage, bool inSendToDsp, bool inKeepInfo);
    int32_t CostOf(int32_t inModuleId, int16_t inType) const;
    void AddToCost(int32_t inDelta);
    // The cost byte := the sum of the costs of the voice modules present.
    void RecomputeCost();
    void ParseChunk(const uint8_t* inChunk, int32_t inWords, bool inSendToDsp, uint16_t* ioConnections,
                    int32_t& ioConnectionCount);
    void RebuildOldSequencerSettings(bool inSendToDsp);
    void SendLoadedConnectionsAndPattern();

    ProgramInfo mProgramInfo;
    uint8_t mSlot;
    int32_t mProgramNumber;
    int32_t mVoiceModuleCount;
    int16_t mModuleArea[kModuleAreaWords];
    ModuleDspBlocks mModuleDspBlocks;
    int16_t mArpeggioRecord[14];
    int16_t* mModuleTable[MAX_MODULE_ID];
    GUIConnectionManager mConnections;
    std::atomic<uint16_t> mHoldFlag;
    MidiCCMapping mMidiMapping;
};

}  // namespace UC

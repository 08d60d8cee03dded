// Preset identity and the file-system side of the presets: UIDs, the file of generated UIDs for the
// host, and the swap of two user programs or multis.
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "HighLevel/CGlobalSettings.h"
#include "HighLevel/CPresetManager.h"
#include "HighLevel/CProgramPreset.h"
#include "HighLevel/FileCalls.h"
#include "HighLevel/PresetFiles.h"
#include "HighLevel/PresetHeaderRecords.h"
#include "HighLevel/SettingsFileWriter.h"
#include "LowLevel/CTextEditorChoice.h"
#include "LowLevel/CSynthException.h"
#include "LowLevel/ReportAssert.h"
#include "Platform/Paths.h"
#include "SharedSources/PresetManagerDef.h"

namespace UC {
namespace {

constexpr const char* kGeneratedUIDsFile = "GeneratedUIDs.kvx";
constexpr const char* kSwapFile = "prog_tmp";

std::string SwapPath(const char* inFolder, char inLetter, int32_t inNumber)
{
    char name[48];
    std::snprintf(name, sizeof name, "%s%c%s%d", inFolder, '/', std::string(1, inLetter).c_str(), static_cast<int>(inNumber));
    return DataFilePath(name);
}

// One step of a swap, announced on the console, its file and folder flushed (a power cut leaves
// each step whole).
bool Rename(const std::string& inFrom, const std::string& inTo)
{
    std::printf("rename %s to %s ", inFrom.c_str(), inTo.c_str());
    if (FileCalls::ReplaceWhole(inFrom, inTo))
        return true;
    char text[160];
    std::snprintf(text, sizeof text, "Error can't rename %s to %s: ", inFrom.c_str(), inTo.c_str());
    std::perror(text);
    return false;
}

bool CheckSwapRange(int32_t inFirst, int32_t inSecond, bool inIsMulti)
{
    const int32_t start = inIsMulti ? PresetManagerDef::GetUserMultiStart() : PresetManagerDef::GetUserProgramStart();
    const int32_t end = inIsMulti ? PresetManagerDef::GetUserMultiEnd() : PresetManagerDef::GetUserProgramEnd();
    const bool first = UC_ASSERT_TEXT(inFirst >= start && inFirst <= end,
                                      inIsMulti ? "inPresetId1 >= PresetManagerDef::GetUserMultiStart() && inPresetId1 <= "
                                                  "PresetManagerDef::GetUserMultiEnd()"
                                                : "inPresetId1 >= PresetManagerDef::GetUserProgramStart() && inPresetId1 <= "
                                                  "PresetManagerDef::GetUserProgramEnd()");
    const bool second = UC_ASSERT_TEXT(inSecond >= start && inSecond <= end,
                                       inIsMulti ? "inPresetId2 >= PresetManagerDef::GetUserMultiStart() && inPresetId2 <= "
                                                   "PresetManagerDef::GetUserMultiEnd()"
                                                 : "inPresetId2 >= PresetManagerDef::GetUserProgramStart() && inPresetId2 <= "
                                                   "PresetManagerDef::GetUserProgramEnd()");
    return first && second;
}

bool Exists(const std::string& inPath)
{
    struct stat status;
    return stat(Platform::HostPath(inPath).c_str(), &status) == 0;
}

// second -> temporary, first -> second, temporary -> first. A missing file swaps with the other
// one. A step that fails undoes the steps before it, so the swap completes or leaves both files;
// a cut between the steps leaves the temporary file for the start-up to put back.
bool SwapFiles(const std::string& inFirst, const std::string& inSecond)
{
    const std::string temporary = DataFilePath(kSwapFile);
    // A preset still under the temporary name is never removed to make room.
    if (Exists(temporary) && !CPresetManager::FinishInterruptedSwap())
        return false;
    const bool first = Exists(inFirst);
    const bool second = Exists(inSecond);
    if (second && !Rename(inSecond, temporary))
        return false;
    if (first && !Rename(inFirst, inSecond)) {
        if (second)
            Rename(temporary, inSecond);
        return false;
    }
    if (second && !Rename(temporary, inFirst)) {
        if (first)
            Rename(inSecond, inFirst);
        Rename(temporary, inSecond);
        return false;
    }
    return true;
}

// The kind of preset a swap's leftover is, and the records and files of that kind.
struct PresetKindFiles
{
    bool mIsMulti;
    int32_t mStart;
    int32_t mEnd;

    uint8_t* Record(int32_t inNumber) const
    {
        return mIsMulti ? CPresetManager::GetMultiInfo(inNumber) : CPresetManager::GetProgramInfo(inNumber);
    }
    const uint8_t* RecordUID(int32_t inNumber) const
    {
        return Record(inNumber) + (mIsMulti ? kMultiInfoUID : kProgramInfoUID);
    }
    std::string Path(int32_t inNumber) const
    {
        return mIsMulti ? MultiFilePath(inNumber - PresetManagerDef::GetFactoryMultiStart()) : ProgramFilePath(inNumber);
    }
    // The number whose header record holds inUID and whose file is missing, or -1.
    int32_t MissingWithUID(const uint8_t* inUID) const
    {
        for (int32_t number = mStart; number <= mEnd; ++number)
            if (SameUID(RecordUID(number), inUID) && !Exists(Path(number)))
                return number;
        return -1;
    }
    bool FileUID(const std::string& inPath, uint8_t* outUID) const
    {
        uint8_t record[kMultiInfoSize];
        if (!ReadPresetFileRecord(inPath, mIsMulti, record))
            return false;
        std::memcpy(outUID, record + (mIsMulti ? kMultiInfoUID : kProgramInfoUID), kPresetUIDBytes);
        return true;
    }
};

PresetKindFiles KindOfFile(const std::string& inPath, bool* outKnown)
{
    uint8_t record[kMultiInfoSize];
    const bool isMulti = ReadPresetFileRecord(inPath, true, record);
    *outKnown = isMulti || ReadPresetFileRecord(inPath, false, record);
    if (isMulti)
        return {true, PresetManagerDef::GetUserMultiStart(), PresetManagerDef::GetUserMultiEnd()};
    return {false, PresetManagerDef::GetUserProgramStart(), PresetManagerDef::GetUserProgramEnd()};
}

// Where the preset under the temporary name goes: back to its own number when its file is still
// missing (the swap's first step is undone), else to the partner whose preset took that number
// (the swap is completed). -1 when neither fits.
int32_t SwapLeftoverDestination(const PresetKindFiles& inKind, const uint8_t* inUID)
{
    const int32_t own = inKind.MissingWithUID(inUID);
    if (own >= 0)
        return own;
    for (int32_t number = inKind.mStart; number <= inKind.mEnd; ++number) {
        uint8_t moved[kPresetUIDBytes];
        if (!SameUID(inKind.RecordUID(number), inUID) || !inKind.FileUID(inKind.Path(number), moved))
            continue;
        const int32_t partner = inKind.MissingWithUID(moved);
        if (partner >= 0)
            return partner;
    }
    return -1;
}

void SwapRecords(uint8_t* ioFirst, uint8_t* ioSecond, int32_t inSize)
{
    std::vector<uint8_t> keep(ioFirst, ioFirst + inSize);
    std::memcpy(ioFirst, ioSecond, static_cast<size_t>(inSize));
    std::memcpy(ioSecond, keep.data(), static_cast<size_t>(inSize));
}

int32_t SaveSlotProgram(int32_t inSlotIndex, bool inAsNew, int32_t inNumber, const char* inName, uint8_t inType,
                        const char* inProject)
{
    CProgramPreset* program = CPresetManager::GetProgram(inSlotIndex + 1);
    if (!UC_ASSERT_TEXT(program != NULL, "(inSlotNumber >= 0) && (inSlotNumber<TOTAL_SLICE_NUMBER)"))
        return -1;
    // The slot's sequencer keeps its selection in bytes 54 and 55 of this program, so it is saved with it.
    return inAsNew ? program->SaveAs(inNumber, inName, inType, inProject) : program->Save();
}

// The distinct non-empty texts of one field over all presets, programs first, in number order.
struct NameList
{
    const char* mTexts[CTextEditorChoice::kMaxChoices];
    int32_t mCount = 0;

    void Add(const uint8_t* inField, size_t inMaxLength)
    {
        const char* text = reinterpret_cast<const char*>(inField);
        const size_t length = strnlen(text, inMaxLength + 1);
        if (length == 0 || length > inMaxLength || mCount >= CTextEditorChoice::kMaxChoices)
            return;
        for (int32_t i = 0; i < mCount; ++i)
            if (std::strcmp(mTexts[i], text) == 0)
                return;
        mTexts[mCount++] = text;
    }
};

void FillList(CTextEditorChoice& ioEditor, int32_t inProgramField, size_t inProgramMax, int32_t inMultiField)
{
    NameList list;
    for (int32_t number = 0; number < CPresetManager::kProgramHeaderFileRecords; ++number)
        list.Add(CPresetManager::GetProgramInfo(number) + inProgramField, inProgramMax);
    for (int32_t index = 0; index < CPresetManager::kMultiHeaderRecords; ++index)
        list.Add(MultiHeaderRecord(index) + inMultiField, kMultiInfoProjectSize - 1);
    ioEditor.ClearChoices();
    ioEditor.SetChoices(list.mTexts, list.mCount);
}

}  // namespace

void CPresetManager::FillProjectList(CTextEditorChoice& ioEditor)
{
    FillList(ioEditor, kProgramInfoProject, kProgramInfoProjectSize - 1, kMultiInfoProject);
}

void CPresetManager::FillDesignerList(CTextEditorChoice& ioEditor)
{
    // A program's designer counts only with 1 to 11 characters.
    FillList(ioEditor, kProgramInfoDesigner, kProgramInfoDesignerSize - 1, kMultiInfoDesigner);
}

void CPresetManager::SaveProgramHeaderRecord(int32_t inNumber, const ProgramInfo& inInfo)
{
    uint8_t* record = GetProgramInfo(inNumber);
    if (record == nullptr)
        return;
    std::memcpy(record, inInfo.mBytes, kProgramInfoSize);
    SaveProgramHeader(inNumber);
}

int32_t CPresetManager::SaveProgramAs(int32_t inSlotIndex, int32_t inNumber, const char* inName, uint8_t inType,
                                      const char* inProject)
{
    return SaveSlotProgram(inSlotIndex, true, inNumber, inName, inType, inProject);
}

int32_t CPresetManager::SaveProgram(int32_t inSlotIndex)
{
    return SaveSlotProgram(inSlotIndex, false, -1, nullptr, 0, nullptr);
}

// The header record and its file follow from the program writer, once the program file is written.
int32_t CPresetManager::SaveCurrentProgramAs(int32_t inNumber, const char* inName, uint8_t inType, const char* inProject)
{
    return SaveProgramAs(GetCurrentSlot() - 1, inNumber, inName, inType, inProject);
}

int32_t CPresetManager::SaveCurrentProgram()
{
    return SaveProgram(GetCurrentSlot() - 1);
}

void CPresetManager::AssignUID(uint8_t* ioUID, bool inForce)
{
    if (inForce || IsEmptyUID(ioUID))
        CGlobalSettings::GenerateUID(ioUID);
}

int32_t CPresetManager::SaveGeneratedUIDs(int32_t inCount)
{
    std::vector<uint8_t> bytes;
    for (int32_t i = 0; i < inCount; ++i) {
        uint8_t uid[kPresetUIDBytes];
        CGlobalSettings::GenerateUID(uid);
        bytes.insert(bytes.end(), uid, uid + kPresetUIDBytes);
    }
    // An empty file is written from a valid address too.
    const uint8_t none = 0;
    if (!WriteWholeFile(DataFilePath(kGeneratedUIDsFile).c_str(), bytes.empty() ? &none : bytes.data(), bytes.size()))
        UC_THROW("Preset Manager:: unable to Write the Sequence Header");
    return 1;
}

bool CPresetManager::FinishInterruptedSwap()
{
    const std::string temporary = DataFilePath(kSwapFile);
    if (!Exists(temporary))
        return true;
    bool known = false;
    const PresetKindFiles kind = KindOfFile(temporary, &known);
    uint8_t uid[kPresetUIDBytes];
    const int32_t number = known && kind.FileUID(temporary, uid) ? SwapLeftoverDestination(kind, uid) : -1;
    if (number < 0) {
        std::printf("CPresetManager: %s belongs to no preset number and is kept\n", temporary.c_str());
        return false;
    }
    std::printf("CPresetManager: the interrupted swap puts %s back as %c%d\n", temporary.c_str(),
                kind.mIsMulti ? kMultiFileLetter : kProgramFileLetter, static_cast<int>(number));
    return Rename(temporary, kind.Path(number));
}

bool CPresetManager::SwapUserPresets(int32_t inFirst, int32_t inSecond, int32_t inPresetType, bool inUpdateHeaders)
{
    if (!UC_ASSERT_TEXT(inPresetType == PROG || inPresetType == MULTI, "inPresetType == PROG || inPresetType == MULTI"))
        return false;
    const bool isMulti = inPresetType == MULTI;
    // Numbers outside the user range name no file of this kind: nothing is renamed.
    if (!CheckSwapRange(inFirst, inSecond, isMulti))
        return false;
    const int32_t base = isMulti ? PresetManagerDef::GetFactoryMultiStart() : 0;
    if (!SwapFiles(SwapPath(isMulti ? "Multis" : "Programs", isMulti ? 'M' : 'P', inFirst - base),
                   SwapPath(isMulti ? "Multis" : "Programs", isMulti ? 'M' : 'P', inSecond - base)))
        return false;
    if (!inUpdateHeaders)
        return true;
    // The records follow their files first, so a file that is missing leaves the record it moved with.
    if (isMulti) {
        SwapRecords(GetMultiInfo(inFirst), GetMultiInfo(inSecond), kMultiInfoSize);
        UpdateMultiInfoFromMultiFile(inFirst);
        UpdateMultiInfoFromMultiFile(inSecond);
        SaveMultiHeaders();
    } else {
        SwapRecords(GetProgramInfo(inFirst), GetProgramInfo(inSecond), kProgramInfoSize);
        UpdateProgramHeaderFromProgramFile(inFirst);
        UpdateProgramHeaderFromProgramFile(inSecond);
        SaveProgramsHeaders();
    }
    const int32_t current = sCurrentPresetNumber.load(std::memory_order_relaxed);
    if (current == inFirst || current == inSecond)
        LoadPreset(current);
    return true;
}

bool CPresetManager::SwapUserPrograms(int32_t inFirst, int32_t inSecond, bool inUpdateHeaders)
{
    return SwapUserPresets(inFirst, inSecond, PROG, inUpdateHeaders);
}

bool CPresetManager::SwapUserMultis(int32_t inFirst, int32_t inSecond, bool inUpdateHeaders)
{
    return SwapUserPresets(inFirst, inSecond, MULTI, inUpdateHeaders);
}

}  // namespace UC

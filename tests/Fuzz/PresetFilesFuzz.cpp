// The preset manager's files of any bytes, the first input byte choosing which: a multi file, the
// two header files ("ProgramsHeaders.kvx", "MultiHeaders.kvx"), or a preset file whose header a
// table takes. Reads stay within the file and the records; a multi that loads, saved and loaded
// again, is the same multi; a header table saved, read and saved again gives the same bytes.
#include <cstring>
#include <string>
#include <vector>

#include "HighLevel/CPresetManager.h"
#include "HighLevel/PresetFiles.h"
#include "HighLevel/PresetHeaderRecords.h"
#include "LowLevel/CSynthException.h"
#include "SharedSources/PresetManagerDef.h"
#include "tests/Fuzz/FuzzCheck.h"
#include "tests/Fuzz/FuzzInput.h"
#include "tests/Fuzz/FuzzPrograms.h"
#include "tests/Fuzz/FuzzRoot.h"

using namespace UC;

namespace {

// One input makes one round: its first byte picks a kind of file, the rest become that file's
// bytes, and the manager is asked to take it. What the manager answers is compared with a verdict
// worked out here from the size and, where the file has one, the magic. Contents are looked at
// only as far as that verdict allows. The manager's tables and current multi are reached through
// static calls and outlast an input, so a case sets up the state it depends on before it loads.
constexpr int32_t kMultiIndex = 5;
constexpr int32_t kProgramNumber = 3;

// The kind is the first byte modulo kFileKinds, so kFileKinds has to stay last: with five kinds,
// byte 7 gives 2, kMultiHeaders. Adding or moving a kind changes what existing inputs select.
enum FileKind
{
    kMultiFile,
    kProgramsHeaders,
    kMultiHeaders,
    kProgramFileHeader,
    kMultiFileHeader,
    kFileKinds,
};

// Turns a refusal by CSynthException into false. Any other exception passes through and ends the
// run.
bool Loads(void (*inLoad)())
{
    try {
        inLoad();
        return true;
    } catch (const CSynthException&) {
        return false;
    }
}

// Loaded from the file (or what of it there is), then saved, read and saved again.
void CheckTable(const char* inName, void (*inLoad)(), void (*inSave)(), size_t inFileBytes, size_t inGiven)
{
    // The size alone decides: one byte short must throw, while surplus bytes after the table are
    // accepted.
    FUZZ_CHECK(Loads(inLoad) == (inGiven >= inFileBytes));
    // This save runs after a refused load too. Whatever the table then holds must still be written
    // at full size and load again.
    inSave();
    const std::string first = Fuzz::ReadRootFile(DataFilePath(inName).c_str());
    FUZZ_CHECK(first.size() == inFileBytes);
    FUZZ_CHECK(Loads(inLoad));
    inSave();
    // The second save is compared with the first and not with the input, which may be shorter or
    // longer than the table.
    FUZZ_CHECK(Fuzz::ReadRootFile(DataFilePath(inName).c_str()) == first);
}

// The terminating zero must lie inside the field itself, otherwise a reader of the text would run
// on into the bytes behind it.
void CheckText(const uint8_t* inRecord, int32_t inOffset, int32_t inSize)
{
    FUZZ_CHECK(std::memchr(inRecord + inOffset, 0, static_cast<size_t>(inSize)) != nullptr);
}

void CheckMultiFile(const std::vector<uint8_t>& inFile)
{
    const std::string path = MultiFilePath(kMultiIndex);
    Fuzz::WriteRootFile(path.c_str(), inFile.data(), inFile.size());
    // The size is tested first, so that memcmp does not read past a file shorter than the magic.
    const bool magic = inFile.size() >= size_t(CPresetManager::kMultiMagicSize) &&
                       std::memcmp(inFile.data(), kMultiMagic, CPresetManager::kMultiMagicSize) == 0;
    // The multi a file's missing chunks leave as they were: the one the program starts with.
    CurrentMultiRecord& multi = CPresetManager::GetCurrentMulti();
    // Without this reset, chunks absent from the file would keep the values of an earlier input,
    // and a failure could not be repeated from its own input.
    CPresetManager::InitMultiChunks(multi.mMultiChunk, multi.mZonesChunk);
    // Only the magic decides here: a file cut off right after it still loads.
    FUZZ_CHECK((CPresetManager::LoadMultiFile(path.c_str()) == 0) == magic);
    if (!magic)
        return;
    const uint8_t* info = multi.mMultiInfo;
    CheckText(info, kMultiInfoName, kMultiInfoNameSize);
    CheckText(info, kMultiInfoDesigner, kMultiInfoDesignerSize);
    CheckText(info, kMultiInfoProject, kMultiInfoProjectSize);
    // The path is built from the index, 5, but the manager's tables and the current preset number
    // count from the factory multi start.
    const int32_t number = PresetManagerDef::GetFactoryMultiStart() + kMultiIndex;
    // SaveCurrentMulti takes no number, so this has to be set before it for the save to land in
    // the file read back below.
    CPresetManager::sCurrentPresetNumber = static_cast<int16_t>(number);
    FUZZ_CHECK(CPresetManager::SaveCurrentMulti() == 0);
    // A copy, since the current multi itself is zeroed and reloaded below.
    const CurrentMultiRecord saved = multi;
    FUZZ_CHECK(std::memcmp(CPresetManager::GetMultiInfo(number), saved.mMultiInfo, kMultiInfoSize) == 0);
    FUZZ_CHECK(Fuzz::ReadRootFile(path.c_str()).size() == size_t(CPresetManager::kMultiFileSize));
    // Zeroed so that the reload has to supply the contents: a part it failed to restore would
    // differ from the saved copy.
    std::memset(&multi, 0, sizeof multi);
    FUZZ_CHECK(CPresetManager::LoadMultiFile(path.c_str()) == 0);
    FUZZ_CHECK(std::memcmp(&multi, &saved, sizeof saved) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* inData, size_t inSize)
{
    Fuzz::PreparePrograms();
    Fuzz::EmptyPrograms();
    Fuzz::FuzzInput input(inData, inSize);
    const int kind = input.Byte() % kFileKinds;
    const std::vector<uint8_t> file = input.Rest();
    // The multi header file a save rewrites one record of.
    const std::string blank(size_t(CPresetManager::kMultiHeaderRecords) * kMultiInfoSize, '\0');
    Fuzz::WriteRootFile(DataFilePath("MultiHeaders.kvx").c_str(), blank.data(), blank.size());

    switch (kind) {
    case kMultiFile:
        CheckMultiFile(file);
        break;
    case kProgramsHeaders:
        Fuzz::WriteRootFile(DataFilePath("ProgramsHeaders.kvx").c_str(), file.data(), file.size());
        CheckTable("ProgramsHeaders.kvx", CPresetManager::LoadProgramsHeaders, CPresetManager::SaveProgramsHeaders,
                   size_t(CPresetManager::kProgramHeaderFileRecords) * kProgramInfoSize, file.size());
        break;
    case kMultiHeaders:
        // Takes the place of the blank file written before the switch. If that one stayed, a short
        // input would still load and the first check of CheckTable would fail.
        Fuzz::WriteRootFile(DataFilePath("MultiHeaders.kvx").c_str(), file.data(), file.size());
        CheckTable("MultiHeaders.kvx", CPresetManager::LoadMultiHeaders, CPresetManager::SaveMultiHeaders,
                   size_t(CPresetManager::kMultiHeaderRecords) * kMultiInfoSize, file.size());
        break;
    case kProgramFileHeader: {
        Fuzz::WriteRootFile(ProgramFilePath(kProgramNumber).c_str(), file.data(), file.size());
        // Stricter than for loading a multi: the whole info record must follow the magic, not just
        // the magic be right.
        const bool whole = file.size() >= size_t(kProgramMagicSize + kProgramInfoSize) &&
                           std::memcmp(file.data(), kProgramMagic, kProgramMagicSize) == 0;
        FUZZ_CHECK((CPresetManager::UpdateProgramHeaderFromProgramFile(kProgramNumber) == 0) == whole);
        const uint8_t* record = CPresetManager::GetProgramInfo(kProgramNumber);
        if (whole) {
            CheckText(record, kProgramInfoName, kProgramInfoNameSize);
            CheckText(record, kProgramInfoDesigner, kProgramInfoDesignerSize);
            CheckText(record, kProgramInfoProject, kProgramInfoProjectSize);
            FUZZ_CHECK(record[kProgramInfoType] < MAX_PROGRAM_TYPE_NUMBER);
        }
        break;
    }
    case kMultiFileHeader: {
        Fuzz::WriteRootFile(MultiFilePath(kMultiIndex).c_str(), file.data(), file.size());
        const bool whole = file.size() >= size_t(CPresetManager::kMultiMagicSize + kMultiInfoSize) &&
                           std::memcmp(file.data(), kMultiMagic, CPresetManager::kMultiMagicSize) == 0;
        const int32_t number = PresetManagerDef::GetFactoryMultiStart() + kMultiIndex;
        FUZZ_CHECK((CPresetManager::UpdateMultiInfoFromMultiFile(number) == 0) == whole);
        const uint8_t* record = CPresetManager::GetMultiInfo(number);
        // A refused file skips the loop through its condition. For an accepted one, -1 is the
        // lowest program a slot may give.
        for (int32_t slot = 0; whole && slot < 4; ++slot)
            FUZZ_CHECK(CPresetManager::GetMultiSlotProgram(record, slot) >= -1);
        break;
    }
    }
    return 0;
}

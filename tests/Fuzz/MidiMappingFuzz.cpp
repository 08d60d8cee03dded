// The MIDI mapping files of any bytes, the first input byte choosing a mapping file (and its
// number), the list file or the backup file. A mapping that is read, saved under another number and
// read again has the same entries, and the saved file is what the mapping holds; every name of the
// list is a text within its field.
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "HighLevel/MidiMapping.h"
#include "tests/Fuzz/FuzzCheck.h"
#include "tests/Fuzz/FuzzInput.h"
#include "tests/Fuzz/FuzzPrograms.h"
#include "tests/Fuzz/FuzzRoot.h"

using namespace UC;

namespace {

constexpr const char* kFolder = "/mnt/DataFiles/MidiMappings";
constexpr const char* kList = "/mnt/DataFiles/MidiMappings/MidiMappingList";
constexpr const char* kBackup = "/mnt/DataFiles/MidiMappingBackupFile";
constexpr int32_t kBackupMapping = 16;

enum FileKind
{
    kMappingFile,
    kListFile,
    kBackupFile,
    kFileKinds,
};

std::string MappingFile(int32_t inNumber)
{
    return std::string(kFolder) + "/MidiMapping" + std::to_string(inNumber) + ".kmm";
}

void CheckNames()
{
    for (int32_t n = 0; n < kMidiMappingCount; ++n)
        FUZZ_CHECK(std::strlen(GetMidiMappingName(n)) < size_t(kMidiMappingNameSize));
    const int32_t free = FindFreeMidiMappingSlot();
    FUZZ_CHECK(free >= kFirstUserMidiMapping && free < kMidiMappingCount);
}

bool SameEntries(const MidiCCMapping& inFirst, const MidiCCMapping& inSecond)
{
    for (int32_t cc = 0; cc < kMidiCCCount; ++cc)
        if (ReadCCEntry(inFirst, cc).mPacked != ReadCCEntry(inSecond, cc).mPacked)
            return false;
    return true;
}

// Saved under another number and read back: the same entries, and no difference to the file.
void CheckSavedAgain(MidiCCMapping& ioMapping, int32_t inNumber)
{
    char name[kMidiMappingNameSize + 1] = {};
    std::memcpy(name, ioMapping.mHeader.mName, kMidiMappingNameSize);
    FUZZ_CHECK(SaveMidiMapping(ioMapping, inNumber, name));
    FUZZ_CHECK(ioMapping.mNumber == inNumber && IsMidiMappingSlotUsed(inNumber));
    FUZZ_CHECK(!MidiMappingDiffersFromFile(ioMapping, false));
    MidiCCMapping again{};
    FUZZ_CHECK(LoadMidiMapping(again, inNumber));
    FUZZ_CHECK(SameEntries(ioMapping, again));
    FUZZ_CHECK(std::memcmp(&again.mHeader, &ioMapping.mHeader, sizeof again.mHeader) == 0);
    CheckNames();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* inData, size_t inSize)
{
    Fuzz::PreparePrograms();
    std::error_code error;
    std::filesystem::remove_all(Fuzz::FuzzRoot() + kFolder, error);
    std::filesystem::create_directories(Fuzz::FuzzRoot() + kFolder, error);
    RebuildMidiMappingList();

    Fuzz::FuzzInput input(inData, inSize);
    const uint8_t steer = input.Byte();
    const int kind = steer % kFileKinds;
    const int32_t number = (steer / kFileKinds) % kMidiMappingCount;
    const std::vector<uint8_t> file = input.Rest();
    MidiCCMapping mapping{};
    switch (kind) {
    case kMappingFile: {
        Fuzz::WriteRootFile(MappingFile(number).c_str(), file.data(), file.size());
        uint8_t programByte = 0xEE;
        const bool used = LoadMidiMapping(mapping, number, &programByte);
        FUZZ_CHECK(programByte == number && mapping.mNumber == number);
        FUZZ_CHECK(used == (file.size() >= sizeof(MidiMappingHeader) && GetLE16(file.data()) == 1));
        if (used)
            CheckSavedAgain(mapping, (number + 1) % kMidiMappingCount);
        break;
    }
    case kListFile:
        Fuzz::WriteRootFile(kList, file.data(), file.size());
        LoadMidiMappingList();
        CheckNames();
        break;
    case kBackupFile:
        Fuzz::WriteRootFile(kBackup, file.data(), file.size());
        ImportMidiMappingBackup(mapping);
        FUZZ_CHECK(IsMidiMappingSlotUsed(kBackupMapping));
        FUZZ_CHECK(!std::filesystem::exists(Fuzz::FuzzRoot() + kBackup));
        FUZZ_CHECK(!MidiMappingDiffersFromFile(mapping, false));
        CheckSavedAgain(mapping, kBackupMapping + 1);
        break;
    }
    return 0;
}

// A program file of any bytes, loaded into a slot with or without the DSP messages: every chunk is
// read within the image and converted within its record, and the DSP messages go out scheduled. A
// file that loads, saved again, matches the slot and loads into another slot to the same records.
#include <cstring>
#include <string>
#include <vector>

#include "HighLevel/CPresetManager.h"
#include "HighLevel/CProgramPreset.h"
#include "tests/Fuzz/FuzzCheck.h"
#include "tests/Fuzz/FuzzInput.h"
#include "tests/Fuzz/FuzzPrograms.h"
#include "tests/Fuzz/FuzzRoot.h"

using namespace UC;

namespace {

constexpr const char* kLoaded = "/mnt/DataFiles/Programs/P7";
constexpr int32_t kSavedNumber = 8;
constexpr const char* kSaved = "/mnt/DataFiles/Programs/P8";
constexpr size_t kCostByte = kProgramMagicSize + 52;

std::vector<uint8_t> Serialized(CProgramPreset& ioProgram)
{
    std::vector<uint8_t> bytes(MAX_PROGRAM_SIZE);
    bytes.resize(static_cast<size_t>(ioProgram.SerializeProgram(bytes.data(), MAX_PROGRAM_SIZE)));
    return bytes;
}

// A module absent from the first program and present after the reload.
bool ModuleCameBack(const CProgramPreset& inFirst, const CProgramPreset& inReloaded)
{
    for (int32_t id = 0; id < MAX_MODULE_ID; ++id)
        if (inFirst.GetModule(id) != nullptr && inFirst.GetModuleType(id) == -1 && inReloaded.GetModuleType(id) != -1)
            return true;
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* inData, size_t inSize)
{
    Fuzz::PreparePrograms();
    Fuzz::EmptyPrograms();
    Fuzz::FuzzInput input(inData, inSize);
    const uint8_t steer = input.Byte();
    const bool sendToDsp = (steer & 1) != 0;
    const int32_t slot = 1 + (steer >> 1) % 4;
    const std::vector<uint8_t> file = input.Rest();
    Fuzz::WriteRootFile(kLoaded, file.data(), file.size());

    CProgramPreset& program = *CPresetManager::GetProgram(slot);
    const bool magic = file.size() >= size_t(kProgramMagicSize) && std::memcmp(file.data(), kProgramMagic, kProgramMagicSize) == 0;
    const int32_t loaded = program.LoadProgramFile("/mnt/DataFiles//Programs/P7", 7, sendToDsp, false);
    FUZZ_CHECK((loaded == 0) == magic);
    if (loaded != 0)
        return 0;
    FUZZ_CHECK(program.GetProgramNumber() == 7);
    for (const DspMessageRecorder::Sent& sent : Fuzz::DspRecorder().mSent)
        FUZZ_CHECK(sent.scheduled);

    FUZZ_CHECK(program.SaveProgramFile(false, kSavedNumber, nullptr, 0, nullptr) == 0);
    FUZZ_CHECK(!program.DiffersFromFile());
    const std::vector<uint8_t> saved = Serialized(program);
    const std::string stored = Fuzz::ReadRootFile(kSaved);
    FUZZ_CHECK(stored.size() == saved.size() && std::memcmp(stored.data(), saved.data(), saved.size()) == 0);

    // A module the file marks absent (type -1) is not saved, and the reload gives it what it has
    // without the file (a program module its default record, a voice module of synth type 3 its
    // type 3): then the program saved from that reload is the one to come back whole.
    CProgramPreset& other = *CPresetManager::GetProgram(slot % 4 + 1);
    FUZZ_CHECK(other.LoadProgramFile("/mnt/DataFiles//Programs/P8", kSavedNumber, sendToDsp, false) == 0);
    const bool moduleCameBack = ModuleCameBack(program, other);
    std::vector<uint8_t> expected = saved;
    CProgramPreset* reloaded = &other;
    if (moduleCameBack) {
        FUZZ_CHECK(other.SaveProgramFile(false, kSavedNumber, nullptr, 0, nullptr) == 0);
        expected = Serialized(other);
        reloaded = CPresetManager::GetProgram((slot + 1) % 4 + 1);
        FUZZ_CHECK(reloaded->LoadProgramFile("/mnt/DataFiles//Programs/P8", kSavedNumber, sendToDsp, false) == 0);
    }
    // The cost byte sums the table over word 3 of the chunks as the file holds them: for a chunk of an
    // older version that is not the type its conversion stores, so only the cost byte may differ.
    std::vector<uint8_t> again = Serialized(*reloaded);
    FUZZ_CHECK(again.size() == expected.size());
    again[kCostByte] = expected[kCostByte];
    FUZZ_CHECK(again == expected);
    return 0;
}

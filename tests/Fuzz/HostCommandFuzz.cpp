// A run of host commands of any bytes, dispatched as the UI thread dispatches them (the file
// transfer with its chunks, the preset management, the factory information, the reboot mode, the
// crash log, the versions) on a fresh root each run. Every reply is one whole system-exclusive
// message; nothing is created outside the root's three folders (an outside program's output
// included) and the folders stay; a generated UID file holds the UIDs asked for.
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "HighLevel/CPresetManager.h"
#include "HighLevel/LinkSend.h"
#include "HighLevel/PresetFiles.h"
#include "HighLevel/PresetHeaderRecords.h"
#include "LowLevel/CSynthException.h"
#include "LowLevel/IODriverBuffers.h"
#include "LowLevel/ThreadOwnership.h"
#include "Platform/Host/HostHooks.h"
#include "Platform/Paths.h"
#include "RackZantrel_specific/RackZantrelMidiManager.h"
#include "SharedSources/ByteOrder.h"
#include "SharedSources/CommandCode.h"
#include "SharedSources/SysexChunkMerger.h"
#include "tests/Fuzz/FuzzCheck.h"
#include "tests/Fuzz/FuzzInput.h"
#include "tests/Fuzz/FuzzPrograms.h"
#include "tests/Fuzz/FuzzRoot.h"

using namespace UC;
namespace fs = std::filesystem;

namespace {

// The commands of the UI thread's dispatch, and one it does not know.
constexpr uint8_t kCommands[] = {
    CommandCode_FILE_TRANSFERT, CommandCode_BINARY_CHUNK,    CommandCode_MANAGE_PRESETS,
    CommandCode_GET_FACTORY_INFO, CommandCode_REBOOT_IN_NEW_MODE, CommandCode_GET_CRASH_LOG,
    CommandCode_VERSION_DSP,    CommandCode_VERSION_UC,      CommandCode_HARDWARE_TEST,
    CommandCode_SET_PARAMETER,  CommandCode_FW_UPDATE_INFO,  CommandCode_GET_HW_SHORTCUTS_STATE,
    CommandCode_START_DSP_UPDATE, CommandCode_ACK,
};
constexpr int kGenerateUIDs = 11;

struct RecordingSender : LinkSender
{
    int Send(int inLink, const uint8_t* inData, int inLength, bool) override
    {
        if (inLink == IODRIVER_USB_LINK)
            mReplies.emplace_back(inData, inData + inLength);
        return 0;
    }
    int SendBlocking(int inLink, const uint8_t* inData, int inLength) override { return Send(inLink, inData, inLength, false); }
    std::vector<std::vector<uint8_t>> mReplies;
};

const std::string& Base()
{
    static const std::string sBase = Fuzz::FuzzRoot() + "/host";
    return sBase;
}

std::string Root()
{
    return Base() + "/root";
}

constexpr const char* kFolders[] = {"/mnt/DataFiles", "/mnt/Bin", "/mnt/Temp"};

// A host path below one of the three folders (or, with inOrFolder, one of them or their "/mnt").
bool InFolder(const std::string& inPath, bool inOrFolder)
{
    for (const char* folder : kFolders) {
        const std::string base = Root() + folder;
        if ((inOrFolder && inPath == base) || inPath.compare(0, base.size() + 1, base + "/") == 0)
            return true;
    }
    return inOrFolder && inPath == Root() + "/mnt";
}

void Write(const std::string& inPath, const std::string& inBytes)
{
    std::ofstream(Root() + inPath, std::ios::binary | std::ios::trunc) << inBytes;
}

// The three folders and the header files the preset commands rewrite; the outside programs as the
// simulated board has them: the unpacker copies, the listing is a line.
void FreshRoot(RecordingSender& ioSender)
{
    std::error_code error;
    fs::remove_all(Base(), error);
    for (const char* folder : {"/mnt/DataFiles/Programs", "/mnt/DataFiles/Multis", "/mnt/Bin", "/mnt/Temp"})
        fs::create_directories(Root() + folder, error);
    Platform::SetRoot(Root());
    Write("/mnt/DataFiles/ProgramsHeaders.kvx", std::string(size_t(CPresetManager::kProgramHeaderFileRecords) * kProgramInfoSize, '\0'));
    Write("/mnt/DataFiles/MultiHeaders.kvx", std::string(size_t(CPresetManager::kMultiHeaderRecords) * kMultiInfoSize, '\0'));
    Write("/mnt/DataFiles/Programs/P500", std::string("PGM KALVEX") + '\0' + std::string(64, 'p'));
    Write("/mnt/DataFiles/Multis/M100", std::string("MULTI KALVEX") + '\0' + std::string(102, 'm'));
    Platform::Host::SetProgramHandler([](const std::vector<std::string>& inArgv) {
        if (inArgv.size() == 4 && inArgv[0] == SysexChunkMerger::kUnpacker) {
            // What an outside program writes is created too.
            FUZZ_CHECK(InFolder(Platform::HostPath(inArgv[3]), false));
            std::error_code copyError;
            fs::copy_file(Platform::HostPath(inArgv[2]), Platform::HostPath(inArgv[3]), fs::copy_options::overwrite_existing,
                          copyError);
            return copyError ? 1 : 0;
        }
        if (!Platform::Host::ProgramOutputPath().empty())
            std::ofstream(Platform::HostPath(Platform::Host::ProgramOutputPath())) << "listing\n";
        return 0;
    });
    Platform::Host::SetExecHandler([](const std::vector<std::string>&) { return -1; });
    Platform::Host::ClearRecordedPrograms();
    ioSender.mReplies.clear();
    // The records the seeds name, with the empty UID a host gives as zeros.
    for (int32_t number : {500, 501})
        std::memset(CPresetManager::GetProgramInfo(number), 0, kProgramInfoSize);
    for (int32_t number : {1100, 1101})
        std::memset(CPresetManager::GetMultiInfo(number), 0, kMultiInfoSize);
    // A number no command names: no load starts from here.
    CPresetManager::sCurrentPresetNumber = 1300;
    CPresetManager::sExternalControl = 0;
}

void CheckNothingOutside()
{
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(Base(), error))
        FUZZ_CHECK(entry.path() == Root());
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(Root(), error))
        FUZZ_CHECK(InFolder(entry.path().string(), true));
    for (const char* folder : kFolders)
        FUZZ_CHECK(fs::is_directory(Root() + folder, error));
}

void CheckReplies(const RecordingSender& inSender)
{
    for (const std::vector<uint8_t>& reply : inSender.mReplies) {
        FUZZ_CHECK(reply.size() >= 2 && reply.size() <= size_t(kSysexBufferSize));
        FUZZ_CHECK(reply.front() == 0xF0 && reply.back() == 0xF7);
        for (size_t i = 1; i + 1 < reply.size(); ++i)
            FUZZ_CHECK(reply[i] < 0x80);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* inData, size_t inSize)
{
    Fuzz::PreparePrograms();
    static RecordingSender sSender;
    static RackZantrelMidiManager sManager(nullptr, nullptr);
    SetLinkSender(&sSender);
    CPresetManager::sLoadInProgress = 1;
    FreshRoot(sSender);
    sManager.GetChunkMerger().Reset();

    Fuzz::FuzzInput input(inData, inSize);
    while (!input.Empty()) {
        const uint8_t code = kCommands[input.Byte() % sizeof kCommands];
        const std::vector<uint8_t> payload = input.Bytes(input.Byte() % (kSysexMaxRawPacked + 1));
        // Exactly the command and its payload: a handler that reads beyond them is seen.
        std::vector<uint8_t> data(1 + payload.size());
        data[0] = code;
        std::copy(payload.begin(), payload.end(), data.begin() + 1);
        try {
            sManager.ProcessHostCommand(data.data(), static_cast<int>(payload.size()));
        } catch (const CSynthException&) {
            // Shown on the screen by the UI thread, which goes on with the next command.
        }
        if (code == CommandCode_MANAGE_PRESETS && payload.size() >= 5 && GetLE16(payload.data()) == kGenerateUIDs) {
            // Unless an earlier command made a folder of that name.
            const std::string file = Root() + DataFilePath("GeneratedUIDs.kvx");
            std::error_code error;
            if (!fs::is_directory(file, error))
                FUZZ_CHECK(fs::file_size(file, error) == uintmax_t(kPresetUIDBytes) * GetLE16(payload.data() + 3) && !error);
        }
    }
    CheckReplies(sSender);
    CheckNothingOutside();
    return 0;
}

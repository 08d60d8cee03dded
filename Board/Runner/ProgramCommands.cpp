// The runner's program commands.
#include "Board/Runner/ProgramCommands.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <cstring>
#include <memory>
#include <sstream>
#include <vector>

#include "Board/Kernel/Kernel.h"
#include "Board/Runner/ScriptRunner.h"
#include "Board/Sim/DataPartition.h"
#include "Board/Sim/DemoSongs.h"
#include "Board/Sim/SimBoard.h"
#include "Platform/Host/HostHooks.h"
#include "Platform/Host/VirtualClock.h"
#include "Platform/Shell.h"
#include "SharedSources/EEPROMDataType.h"
#include "Platform/Thread.h"

namespace UC {
namespace Board {

namespace {

using Args = CScriptRunner::Arguments;

// The image files of the library: long enough for the FPGA models to report DONE.
constexpr const char* kFpgaImages[] = {"/mnt/Bin/FpgaUi.bin", "/mnt/Bin/AudioGate.bin"};
constexpr size_t kFpgaImageBytes = 64;
constexpr Platform::Nanoseconds kStateWatchPeriod = 10 * Platform::kNsPerMs;
constexpr char kEndOfScript = 'E';
constexpr char kProgramExit = 'X';
constexpr char kPowerOff = 'P';
constexpr const char* kShellPrefix = "/bin/sh -c ";
constexpr uint32_t kRebootModeAddress = kEEPROMRecords[kEEPROM_reboot_mode].address;

// The five modules the boot scripts load before the updater, and every module a power cycle removes.
constexpr const char* kUpdaterModules[] = {"HwTimer", "AudioGate", "Eeprom", "UsbLinkWatch", "PanelLight"};
constexpr const char* kAllModules[] = {"MainIODriver", "AudioGate", "HwTimer", "Eeprom", "UsbLinkWatch", "PanelLight"};

constexpr int kStartUpStates = 14;
constexpr const char* kStateNames[kStartUpStates] = {
    "kSuUploadAndRunAudioFpga", "kSuSendStartAudioGate", "kSuStartKeyboardCardNormalUserMode",
    "kSuWaitForStartKeyboardCardNormalUserModeAck", "kSuStartKeyboardCardUpdate",
    "kSuWaitForStartKeyboardCardUpdateAck", "kSuSendKeyboardCardUpdateData", "kSuWaitForKeyboardCardUpdateDataAck",
    "kSuSendEndKeyboardCardUpdate", "kSuWaitForEndKeyboardCardUpdateAck", "kSuSetDspReady",
    "kSuSendKernelSettingsToEveryone", "kSuLoadDefaultPreset", "kSuStartUpDone",
};

struct ChildState
{
    bool isChild = false;
    int endPipe = -1;
    CScriptRunner* runner = nullptr;
    int32_t lastState = -1;
    std::vector<std::string> argv;
    ProgramHooks hooks;
};

ChildState& Child()
{
    static ChildState sState;
    return sState;
}

std::string Hex(const std::vector<uint8_t>& inBytes, size_t inMax)
{
    std::string text;
    char byte[4];
    for (size_t i = 0; i < inBytes.size() && i < inMax; ++i) {
        std::snprintf(byte, sizeof(byte), i ? " %02x" : "%02x", inBytes[i]);
        text += byte;
    }
    return inBytes.size() > inMax ? text + " ..." : text;
}

// The preset folders of the instrument's data partition, which the programs write into but never make.
constexpr const char* kLibraryFolders[] = {"/mnt/DataFiles/Programs", "/mnt/DataFiles/Multis",
                                           "/mnt/DataFiles/MidiMappings"};

// What a fresh instrument holds and the root lacks; a file already there is never written over.
void WriteLibrary(CScriptRunner& ioRunner, CSimBoard& ioBoard, const ProgramHooks& inHooks)
{
    for (const char* folder : kLibraryFolders)
        std::filesystem::create_directories(ioBoard.Root() + folder);
    std::string written;
    for (const char* image : kFpgaImages) {
        if (std::filesystem::exists(ioBoard.Root() + image))
            continue;
        std::ofstream file(ioBoard.Root() + image, std::ios::binary);
        for (size_t i = 0; i < kFpgaImageBytes; ++i)
            file.put(static_cast<char>(0xA5 ^ i));
        written += std::string(written.empty() ? "" : ",") + " " + image;
    }
    const int banks = DataPartition::WriteMissingBankFiles();
    if (banks > 0)
        written += std::string(written.empty() ? "" : ",") + " " + std::to_string(banks) + " pattern banks";
    for (const ProgramHooks::LibraryFile& entry : inHooks.libraryFiles) {
        if (std::filesystem::exists(ioBoard.Root() + entry.first))
            continue;
        std::filesystem::create_directories(std::filesystem::path(ioBoard.Root() + entry.first).parent_path());
        std::ofstream(ioBoard.Root() + entry.first, std::ios::binary) << entry.second(ioBoard.Root());
        written += std::string(written.empty() ? "" : ",") + " " + entry.first;
    }
    const int songs = DemoSongs::Write(ioBoard.Root());
    ioRunner.Print("library:" + (written.empty() ? std::string(" nothing the root lacked") : written) + "; " +
                   std::to_string(songs) + " demo songs and phrases in /mnt/DataFiles/Demo");
}

// Every 10 ms of virtual time: a line when the start-up state changed, with what the DSPs got so far.
void WatchStates(CScriptRunner* ioRunner, CSimBoard* ioBoard)
{
    ChildState& child = Child();
    const int32_t state = child.hooks.startUpState ? child.hooks.startUpState() : -1;
    if (state != child.lastState && state >= 0 && state < kStartUpStates) {
        child.lastState = state;
        ioRunner->Print("start-up state " + std::to_string(state) + " " + kStateNames[state] + " (fpga start commands " +
                        std::to_string(ioBoard->AudioFpga().StartCommands()) + ", dsp messages " +
                        std::to_string(ioBoard->Dsp().Received().size()) + ")");
    }
    Platform::Host::ScheduleEvent(Platform::Host::Now() + kStateWatchPeriod,
                                  [ioRunner, ioBoard] { WatchStates(ioRunner, ioBoard); });
}

void* ProgramThread(void*)
{
    ChildState& child = Child();
    std::vector<char*> argv;
    for (std::string& arg : child.argv)
        argv.push_back(&arg[0]);
    argv.push_back(nullptr);
    const int status = child.hooks.entry(static_cast<int>(child.argv.size()), argv.data());
    // Returning from main ends the process with main's status.
    Platform::ExitProgram(status);
}

// How a child ended, as its end record says: 'E' the end of the script, 'P' a power off, 'X' the
// program's exit with its status; each with the virtual time, the step running and the module
// commands it ran; nothing at all when it died otherwise.
struct ChildEnd
{
    char mark = 0;
    int status = -1;
    long long now = 0;
    size_t step = 0;
    std::vector<std::string> moduleCommands;
    int waitStatus = 0;
};

// The end record: the mark, then "status now step", then one line per module command.
void WriteEndRecord(char inMark, int inStatus)
{
    ChildState& child = Child();
    std::ostringstream record;
    record << inMark << ' ' << inStatus << ' ' << Platform::Host::Now() << ' '
           << (child.runner ? child.runner->CurrentStep() : 0) << '\n';
    for (std::string line : Platform::Host::RecordedPrograms()) {
        if (line.compare(0, std::strlen(kShellPrefix), kShellPrefix) == 0)
            line = line.substr(std::strlen(kShellPrefix));
        if (line.compare(0, 14, "/mnt/Bin/rmmod") == 0 || line.compare(0, 15, "/mnt/Bin/insmod") == 0)
            record << line << '\n';
    }
    const std::string text = record.str();
    if (write(child.endPipe, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
        std::perror("rzboard");
}

ChildEnd WaitChild(pid_t inChild, int inEndPipe)
{
    std::string record;
    char buffer[512];
    for (ssize_t got; (got = read(inEndPipe, buffer, sizeof(buffer))) != 0;) {
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            break;
        record.append(buffer, static_cast<size_t>(got));
    }
    close(inEndPipe);
    ChildEnd end;
    while (waitpid(inChild, &end.waitStatus, 0) < 0 && errno == EINTR) {
    }
    std::istringstream in(record);
    std::string first;
    if (std::getline(in, first) && !first.empty()) {
        end.mark = first[0];
        std::istringstream fields(first.substr(1));
        fields >> end.status >> end.now >> end.step;
    }
    for (std::string line; std::getline(in, line);)
        if (!line.empty())
            end.moduleCommands.push_back(line);
    return end;
}

// Stamped with the child's time at its end; a child that died without its end record, with the
// parent's own (the time it started the child at).
void ReportChild(CScriptRunner& ioRunner, const std::string& inName, const ChildEnd& inEnd)
{
    const int status = inEnd.waitStatus;
    const Platform::Nanoseconds at = inEnd.mark != 0 ? static_cast<Platform::Nanoseconds>(inEnd.now) : Platform::Host::Now();
    if (inEnd.mark == kEndOfScript)
        ioRunner.PrintAt(at, inName + " still ran at the end of the script");
    else if (inEnd.mark == kPowerOff)
        ioRunner.PrintAt(at, inName + " ran until the power went off");
    else if (WIFEXITED(status))
        ioRunner.PrintAt(at, inName + " exited with status " + std::to_string(WEXITSTATUS(status)));
    else
        ioRunner.PrintAt(at, inName + " ended by signal " + std::to_string(WTERMSIG(status)));
}

// The program in a child that goes on with the script; the parent waits for its end. Returns in
// the parent only (with false when no child could run).
bool RunChild(CScriptRunner& ioRunner, CSimBoard& ioBoard, const ProgramHooks& inHooks, const Args& inArgs,
              ChildEnd* outEnd)
{
    const std::string& inName = inHooks.name;
    if (Child().isChild) {
        ioRunner.Print("start: only one program runs");
        return false;
    }
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        ioRunner.Print("start: no pipe");
        return false;
    }
    ioRunner.Print("start " + inName);
    std::cout.flush();
    std::fflush(stdout);
    const pid_t child = fork();
    if (child < 0) {
        ioRunner.Print("start: fork failed");
        return false;
    }
    if (child > 0) {
        close(pipeFds[1]);
        *outEnd = WaitChild(child, pipeFds[0]);
        ReportChild(ioRunner, inName, *outEnd);
        return true;
    }
    close(pipeFds[0]);
    ChildState& state = Child();
    state.isChild = true;
    state.endPipe = pipeFds[1];
    state.runner = &ioRunner;
    state.argv.assign(inArgs.begin(), inArgs.end());
    state.hooks = inHooks;
    // Only what this program asks for goes into its end record.
    Platform::Host::ClearRecordedPrograms();
    // The program's end (its exit from any thread, a crash handler) ends the child at once: its
    // threads still run, and no static destructor runs under them.
    Platform::Host::SetExitHandler([](int inStatus) {
        std::cout.flush();
        std::fflush(stdout);
        WriteEndRecord(kProgramExit, inStatus & 0xFF);
        _exit(inStatus & 0xFF);
    });
    // The peers answer the program as the real ones would.
    ioBoard.KeyboardCard().SetAnswersUpdates(true);
    WatchStates(&ioRunner, &ioBoard);
    pthread_t thread;
    Platform::ThreadAttributes attributes;
    attributes.detached = true;
    attributes.name = "main";
    Platform::StartThread(&thread, &ProgramThread, nullptr, attributes);
    return false;
}

void Start(CScriptRunner& ioRunner, CSimBoard& ioBoard, const ProgramHooks& inHooks, const Args& inArgs)
{
    if (inArgs[0] != inHooks.name) {
        ioRunner.Print("start: only " + inHooks.name + " starts this way");
        return;
    }
    ChildEnd end;
    if (RunChild(ioRunner, ioBoard, inHooks, inArgs, &end))
        ioRunner.StopAfterCurrentStep();
}

// The board's power-up: a fresh kernel with the updater's five modules, the updater in a child,
// its module commands applied here, then the main program on 1 or the console on 0 and 255.
void PowerOn(CScriptRunner& ioRunner, CSimBoard& ioBoard, const ProgramHooks& inUpdater, const ProgramHooks& inMain)
{
    for (const char* module : kAllModules)
        if (Kernel::IsLoaded(module))
            Kernel::Rmmod(module);
    ioBoard.Eeprom().LoadImage(ioBoard.Eeprom().ImagePath());
    for (const char* module : kUpdaterModules)
        if (ioBoard.Insmod(module) != 0)
            ioRunner.Print(std::string("power on: ") + module + " not loaded");
    ioRunner.Print("power on: modules HwTimer AudioGate Eeprom UsbLinkWatch PanelLight");
    ChildEnd end;
    if (!RunChild(ioRunner, ioBoard, inUpdater, {inUpdater.name}, &end))
        return;
    if (end.mark != kProgramExit && end.mark != kPowerOff) {
        ioRunner.StopAfterCurrentStep();
        return;
    }
    // The script goes on where the updater's process left it, on the EEPROM it left.
    Platform::Host::AdvanceTo(static_cast<Platform::Nanoseconds>(end.now));
    ioRunner.SkipThrough(end.step);
    ioBoard.Eeprom().LoadImage(ioBoard.Eeprom().ImagePath());
    char mode[64];
    std::snprintf(mode, sizeof(mode), "reboot mode record: %02x %02x", ioBoard.Eeprom().Byte(kRebootModeAddress),
                  ioBoard.Eeprom().Byte(kRebootModeAddress + 1));
    ioRunner.Print(mode);
    if (end.mark == kPowerOff) {
        ioRunner.Print("power off");
        return;
    }
    for (const std::string& command : end.moduleCommands) {
        ioRunner.Print("boot script: " + command);
        Platform::RunShell(command.c_str());
    }
    std::string loaded;
    for (const std::string& module : Kernel::LoadedModules())
        loaded += " " + module;
    ioRunner.Print("modules:" + loaded);
    if (end.status == 1) {
        ChildEnd mainEnd;
        if (RunChild(ioRunner, ioBoard, inMain, {inMain.name}, &mainEnd))
            ioRunner.StopAfterCurrentStep();
        return;
    }
    ioRunner.Print("console");
    ioRunner.StopAfterCurrentStep();
}

// In the updater's child: the unit is switched off; elsewhere nothing runs to switch off.
void PowerOff(CScriptRunner& ioRunner)
{
    ChildState& child = Child();
    if (!child.isChild) {
        ioRunner.Print("power off");
        return;
    }
    std::cout.flush();
    std::fflush(stdout);
    WriteEndRecord(kPowerOff, 0);
    _exit(0);
}

// "demo N" plays song N (1 to 7) as the demo page does, "demo stop" stops it.
void Demo(CScriptRunner& ioRunner, const ProgramHooks& inHooks, const Args& inArgs)
{
    long long song = 0;
    const bool stop = inArgs[0] == "stop";
    if (!Child().isChild || !inHooks.demoSong) {
        ioRunner.Print("demo: no " + inHooks.name + " runs");
        return;
    }
    if (!stop && (!ParseNumber(inArgs[0], &song) || song < 1 || song > 7)) {
        ioRunner.Print("demo: a song 1..7 or stop, not '" + inArgs[0] + "'");
        return;
    }
    inHooks.demoSong(stop ? -1 : static_cast<int>(song - 1));
    ioRunner.Print(stop ? std::string("demo stop") : "demo song " + std::to_string(song));
}

// "preset N" loads preset N (0 to 1255) through the UI thread.
void Preset(CScriptRunner& ioRunner, const ProgramHooks& inHooks, const Args& inArgs)
{
    long long preset = 0;
    if (!Child().isChild || !inHooks.loadPreset) {
        ioRunner.Print("preset: no " + inHooks.name + " runs");
        return;
    }
    if (!ParseNumber(inArgs[0], &preset) || preset < 0 || preset > 1255) {
        ioRunner.Print("preset: a number 0..1255, not '" + inArgs[0] + "'");
        return;
    }
    inHooks.loadPreset(static_cast<int>(preset));
    ioRunner.Print("preset " + std::to_string(preset));
}

}  // namespace

void AddPowerCommands(CScriptRunner& ioRunner, CSimBoard& ioBoard, ProgramHooks inUpdater, ProgramHooks inMain)
{
    CScriptRunner* runner = &ioRunner;
    CSimBoard* board = &ioBoard;
    ioRunner.AddCommand({"power", "on|off", 1, 1, [runner, board, inUpdater, inMain](const Args& inArgs) {
                             if (inArgs[0] == "on")
                                 PowerOn(*runner, *board, inUpdater, inMain);
                             else if (inArgs[0] == "off")
                                 PowerOff(*runner);
                             else
                                 runner->Print("power: on or off");
                         }});
}

void AddProgramCommands(CScriptRunner& ioRunner, CSimBoard& ioBoard, ProgramHooks inHooks)
{
    CScriptRunner* runner = &ioRunner;
    CSimBoard* board = &ioBoard;
    ioRunner.AddCommand({"library", "", 0, 0, [runner, board, inHooks](const Args&) { WriteLibrary(*runner, *board, inHooks); }});
    ioRunner.AddCommand({"demo", "SONG|stop", 1, 1, [runner, inHooks](const Args& inArgs) { Demo(*runner, inHooks, inArgs); }});
    ioRunner.AddCommand({"preset", "NUMBER", 1, 1, [runner, inHooks](const Args& inArgs) { Preset(*runner, inHooks, inArgs); }});
    ioRunner.AddCommand({"start", inHooks.name + " [ARGUMENT...]", 1, 16,
                         [runner, board, inHooks](const Args& inArgs) { Start(*runner, *board, inHooks, inArgs); }});
}

void EndProgramChild(CScriptRunner& ioRunner, CSimBoard& ioBoard)
{
    ChildState& child = Child();
    if (!child.isChild)
        return;
    for (const std::vector<uint8_t>& message : ioBoard.Dsp().Received())
        ioRunner.Print("dsp received " + Hex(message, 16) + " (" + std::to_string(message.size()) + " bytes)");
    ioRunner.Print("audio fpga start commands " + std::to_string(ioBoard.AudioFpga().StartCommands()) +
                   ", keyboard card messages " + std::to_string(ioBoard.KeyboardCard().Received().size()));
    if (child.hooks.summary)
        ioRunner.Print(child.hooks.summary());
    std::cout.flush();
    std::fflush(stdout);
    WriteEndRecord(kEndOfScript, 0);
    _exit(0);
}

}  // namespace Board
}  // namespace UC

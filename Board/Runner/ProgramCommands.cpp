// The runner's program commands.
#include "Board/Runner/ProgramCommands.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <vector>

#include "Board/Runner/ScriptRunner.h"
#include "Board/Sim/DemoSongs.h"
#include "Board/Sim/SimBoard.h"
#include "Platform/Host/HostHooks.h"
#include "Platform/Host/VirtualClock.h"
#include "Platform/Shell.h"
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

void WriteLibrary(CScriptRunner& ioRunner, CSimBoard& ioBoard, const ProgramHooks& inHooks)
{
    for (const char* image : kFpgaImages) {
        std::ofstream file(ioBoard.Root() + image, std::ios::binary);
        for (size_t i = 0; i < kFpgaImageBytes; ++i)
            file.put(static_cast<char>(0xA5 ^ i));
    }
    std::string empty;
    for (const auto& entry : inHooks.emptyFiles) {
        std::ofstream(ioBoard.Root() + entry.first, std::ios::binary) << std::string(entry.second, '\0');
        empty += " " + entry.first;
    }
    const int songs = DemoSongs::Write(ioBoard.Root());
    ioRunner.Print("library: FPGA images FpgaUi.bin and AudioGate.bin in /mnt/Bin" +
                   (empty.empty() ? std::string() : ", empty" + empty) + ", " + std::to_string(songs) +
                   " demo songs and phrases in /mnt/DataFiles/Demo");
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

void ReportChild(CScriptRunner& ioRunner, const std::string& inName, pid_t inChild, int inEndPipe)
{
    char mark = 0;
    const bool reachedEnd = read(inEndPipe, &mark, 1) == 1 && mark == kEndOfScript;
    close(inEndPipe);
    int status = 0;
    while (waitpid(inChild, &status, 0) < 0 && errno == EINTR) {
    }
    if (reachedEnd)
        ioRunner.Print(inName + " still ran at the end of the script");
    else if (WIFEXITED(status))
        ioRunner.Print(inName + " exited with status " + std::to_string(WEXITSTATUS(status)));
    else
        ioRunner.Print(inName + " ended by signal " + std::to_string(WTERMSIG(status)));
}

void Start(CScriptRunner& ioRunner, CSimBoard& ioBoard, const ProgramHooks& inHooks, const Args& inArgs)
{
    const std::string& inName = inHooks.name;
    if (inArgs[0] != inName || Child().isChild) {
        ioRunner.Print("start: only one " + inName + " runs");
        return;
    }
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return ioRunner.Print("start: no pipe");
    ioRunner.Print("start " + inName);
    std::cout.flush();
    std::fflush(stdout);
    const pid_t child = fork();
    if (child < 0)
        return ioRunner.Print("start: fork failed");
    if (child > 0) {
        close(pipeFds[1]);
        ReportChild(ioRunner, inName, child, pipeFds[0]);
        ioRunner.StopAfterCurrentStep();
        return;
    }
    close(pipeFds[0]);
    ChildState& state = Child();
    state.isChild = true;
    state.endPipe = pipeFds[1];
    state.argv.assign(inArgs.begin(), inArgs.end());
    state.hooks = inHooks;
    // The program's end (its exit, a crash handler) ends the child at once: its threads still run.
    Platform::Host::SetExitHandler([](int inStatus) {
        std::cout.flush();
        std::fflush(stdout);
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
    const char mark = kEndOfScript;
    if (write(child.endPipe, &mark, 1) != 1)
        std::perror("rzboard");
    _exit(0);
}

}  // namespace Board
}  // namespace UC

// rzboard: the simulated board in one process, driven by a script of timed inputs.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "Board/Kernel/Kernel.h"
#include "Board/Runner/BoardCommands.h"
#include "Board/Runner/DemoScript.h"
#include "Board/Runner/HostCommands.h"
#include "Board/Runner/IODriverCommands.h"
#include "Board/Runner/PageCommands.h"
#include "Board/Runner/PanelHelp.h"
#include "Board/Runner/PeerCommands.h"
#include "Board/Runner/ProgramCommands.h"
#include "Board/Runner/ScriptRunner.h"
#include "Board/Runner/SerialPeerCommands.h"
#include "Board/Sim/DataPartition.h"
#include "Board/Sim/SimPrograms.h"
#include "Board/Sim/SimBoard.h"
#include "HighLevel/CPresetManager.h"
#include "HighLevel/DemoPlayer.h"
#include "HighLevel/PresetFiles.h"
#include "HighLevel/PresetHeaderRecords.h"
#include "HighLevel/CProgramPreset.h"
#include "HighLevel/StartUpUtils.h"
#include "FwUpgrader/FWUdtMain.h"
#include "LowLevel/LowLevelIOMgr.h"
#include "SharedSources/ByteOrder.h"
#include "RackZantrel_specific/RackZantrelMain.h"

namespace {

// Sets up one simulated board, fills the runner's command table group by group, and runs a script
// of timed inputs against it. ParseOptions turns the command line into an Options, from which main
// takes the board's root and the script; without a script the built-in boot script is used. The
// two hook makers hand the programs to the runner as callables. All commands must be in the table
// before the usage is printed or the script is parsed, because both work from that table.
struct Options
{
    std::string root;
    std::string script;
    bool kernelEcho = true;
    bool help = false;
};

bool ParseOptions(int inArgc, char** inArgv, Options* outOptions)
{
    for (int i = 1; i < inArgc; ++i) {
        const std::string arg = inArgv[i];
        // An option with a value matches only when another word follows; a final --root falls
        // through to the last branch, which refuses it. A bare word is the script only while none
        // is set, so a second one is refused too.
        if (arg == "--root" && i + 1 < inArgc)
            outOptions->root = inArgv[++i];
        else if (arg == "--script" && i + 1 < inArgc)
            outOptions->script = inArgv[++i];
        else if (arg == "--quiet-kernel")
            outOptions->kernelEcho = false;
        else if (arg == "--help" || arg == "-h")
            outOptions->help = true;
        else if (outOptions->script.empty() && arg[0] != '-')
            outOptions->script = arg;
        else
            return false;
    }
    return true;
}

void PrintUsage(const UC::Board::CScriptRunner& inRunner)
{
    std::printf("usage: rzboard [--root DIR] [--quiet-kernel] [[--script] SCRIPT]\n"
                "  Without a script, the instrument boots (Board/Scripts/ has more sessions). Script lines:\n%s"
                "  <ms> is virtual time; # starts a comment; \"...\" keeps blanks.\n%s",
                inRunner.Help().c_str(), UC::Board::PanelIdsHelp().c_str());
}

// The main program as the runner starts it.
UC::Board::ProgramHooks RackZantrelHooks()
{
    UC::Board::ProgramHooks hooks;
    hooks.name = "rackzantrel";
    // The page commands' calls run on its UI thread.
    hooks.entry = [](int inArgc, char** inArgv) {
        // The registration has to come first, as nothing placed after the call of RackZantrelMain
        // would run while the program does.
        UC::Board::RegisterUiThreadCalls();
        return UC::RackZantrelMain(inArgc, inArgv);
    };
    hooks.startUpState = [] { return static_cast<int>(UC::sStateVar.load()); };
    hooks.demoSong = [](int inSong) { UC::DemoPlayer::PostSongRequest(inSong); };
    hooks.loadPreset = [](int inPreset) {
        // While the program has no I/O manager there is no mailbox to post to, and the request is
        // dropped.
        if (UC::gLowLevelIOMgr == nullptr)
            return;
        UC::IOToUIEvent event{};
        event.type = UC::kUiEventLoadPreset;
        // The preset number travels as two bytes, low one first: 300 is 0x012C and goes as 2c 01.
        event.length = 2;
        UC::SetLE16(event.data, static_cast<uint16_t>(inPreset));
        UC::gLowLevelIOMgr->GetMailbox().Post(event);
    };
    hooks.summary = [] {
        return "preset manager: current preset " + std::to_string(UC::CPresetManager::sCurrentPresetNumber.load()) +
               (UC::CPresetManager::sLoadInProgress ? ", load in progress" : ", no load in progress");
    };
    for (const UC::Board::SimPrograms::ProgramFile& file : UC::Board::SimPrograms::LibraryProgramFiles())
        hooks.libraryFiles.push_back({file.mPath, [file](const std::string&) {
                                          // The file is captured by value because this function
                                          // outlives the loop. GetProgram is called when the bytes
                                          // are asked for, not while the hooks are made.
                                          return file.mBytes(*UC::CPresetManager::GetProgram(4), file.mIndex);
                                      }});
    // The header tables stand after the program files because the list is written in order, and
    // their functions are given the root to work from what lies there by then.
    hooks.libraryFiles.insert(hooks.libraryFiles.end(), {
        {"/mnt/DataFiles/ProgramsHeaders.kvx", &UC::Board::DataPartition::ProgramHeaderTable},
        {"/mnt/DataFiles/MultiHeaders.kvx", &UC::Board::DataPartition::MultiHeaderTable},
    });
    return hooks;
}

// The updater as the boot scripts start it at power-up.
UC::Board::ProgramHooks FwUpgraderHooks()
{
    // Only the name and the entry are set. The other callables stay empty, and calling an empty
    // std::function throws, so they must be tested before use.
    UC::Board::ProgramHooks hooks;
    hooks.name = "fwupgrader";
    hooks.entry = &UC::FWUdtMain;
    return hooks;
}

}  // namespace

int main(int argc, char** argv)
{
    // The programs' console lines and the runner's own stay in the order they were written.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    Options options;
    const bool parsed = ParseOptions(argc, argv, &options);
    UC::Board::CSimBoard::Options boardOptions;
    boardOptions.root = options.root;
    UC::Board::CSimBoard board(boardOptions);
    // Declared after the board, so it is destroyed first: its commands keep pointers to the board.
    UC::Board::CScriptRunner runner(std::cout);
    UC::Board::AddBoardCommands(runner, board);
    UC::Board::AddPeerCommands(runner, board);
    UC::Board::AddSerialPeerCommands(runner, board);
    UC::Board::AddIODriverCommands(runner);
    UC::Board::AddProgramCommands(runner, board, RackZantrelHooks());
    UC::Board::AddPowerCommands(runner, board, FwUpgraderHooks(), RackZantrelHooks());
    UC::Board::AddHostCommands(runner, board);
    UC::Board::AddPageCommands(runner);
    // The usage lists the commands added above, so it can be printed only here, even for a bad
    // option. The exit status is 0 for help that was asked for and 2 for a bad option, an
    // unreadable script or a malformed line.
    if (!parsed || options.help) {
        PrintUsage(runner);
        return parsed ? 0 : 2;
    }

    std::ifstream file;
    std::istringstream demo(UC::Board::kBootScript);
    if (!options.script.empty()) {
        file.open(options.script);
        if (!file) {
            std::fprintf(stderr, "rzboard: cannot read %s\n", options.script.c_str());
            return 2;
        }
    }
    std::string error;
    // The cast gives both branches the type std::istream&, as the conditional operator finds no
    // common type for the two stream classes by itself.
    if (!runner.Parse(options.script.empty() ? static_cast<std::istream&>(demo) : file, &error)) {
        std::fprintf(stderr, "rzboard: %s: %s\n", options.script.empty() ? "boot" : options.script.c_str(), error.c_str());
        return 2;
    }
    runner.Print("board root " + board.Root() + (options.root.empty() ? " (temporary)" : ""));
    if (options.kernelEcho)
        UC::Board::Kernel::SetLogListener([&runner](const std::string& inRecord) {
            // Line feeds at the end are cut, as Print adds its own. In "ok\n" the last other
            // character is at 1, so two characters stay; for a record of line feeds alone, npos +
            // 1 wraps to 0 and nothing stays.
            runner.Print("kernel: " + inRecord.substr(0, inRecord.find_last_not_of('\n') + 1));
        });
    runner.Run();
    // In a child whose program still runs, the process ends inside this call.
    UC::Board::EndProgramChild(runner, board);
    // The listener refers to the runner, so it is removed before the runner is destroyed.
    UC::Board::Kernel::SetLogListener(nullptr);
    return 0;
}

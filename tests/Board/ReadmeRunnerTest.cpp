// The README's account of the runner: every command of its help, the panel ids, and its example
// scripts, each run as written.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "LowLevel/PanelControls.h"
#include "tests/Board/RunnerProcess.h"

namespace {

#ifdef RZ_RZBOARD

using RunnerProcess::Output;

std::string ReadmeText()
{
    std::ifstream readme(std::string(RZ_SOURCE_DIR) + "/README.md");
    return std::string((std::istreambuf_iterator<char>(readme)), std::istreambuf_iterator<char>());
}

std::string Help()
{
    return Output(std::string(RZ_RZBOARD) + " --help");
}

// The script blocks of the README: runs of indented lines that are all "at <ms> ..." lines.
std::vector<std::string> ReadmeScripts()
{
    std::istringstream readme(ReadmeText());
    std::vector<std::string> scripts;
    std::string block;
    for (std::string line; std::getline(readme, line);) {
        if (line.compare(0, 7, "    at ") == 0) {
            block += line.substr(4) + "\n";
            continue;
        }
        if (!block.empty() && line.empty())
            continue;
        if (!block.empty())
            scripts.push_back(block);
        block.clear();
    }
    if (!block.empty())
        scripts.push_back(block);
    return scripts;
}

TEST(ReadmeRunnerTest, EveryCommandOfTheHelpIsInTheReadme)
{
    const std::string readme = ReadmeText();
    std::istringstream help(Help());
    int commands = 0;
    for (std::string line; std::getline(help, line);) {
        if (line.compare(0, 10, "  at <ms> ") != 0)
            continue;
        const std::string name = line.substr(10, line.find(' ', 10) - 10);
        ++commands;
        EXPECT_TRUE(readme.find("`" + name + "`") != std::string::npos || readme.find("`" + name + " ") != std::string::npos)
            << name;
    }
    EXPECT_LT(0, commands) << Help();
}

// The ids of the firmware's table of panel controls, each in the help's list (alone or in a range).
TEST(ReadmeRunnerTest, TheHelpListsThePanelIds)
{
    using namespace UC::PanelControl;
    const std::string help = Help();
    const size_t section = help.find("Panel ids");
    ASSERT_NE(std::string::npos, section) << help;
    std::set<int> listed;
    std::istringstream lines(help.substr(section));
    for (std::string line; std::getline(lines, line);) {
        int first = -1;
        int last = -1;
        const int fields = std::sscanf(line.c_str(), " %d-%d", &first, &last);
        for (int id = first; fields >= 1 && id <= (fields == 2 ? last : first); ++id)
            listed.insert(id);
    }
    const int ids[] = {kFirstPot, kLastPot, kExpressionPedal, kMainEncoder, kFirstSectionSelector,
                       kFirstSectionSelector + kSectionSelectors - 1, kFirstAssignableEncoder,
                       kFirstAssignableEncoder + kAssignableEncoders - 1, kFirstStepEncoder,
                       kFirstStepEncoder + kStepEncoders - 1, kFirstSectionEncoder,
                       kFirstSectionEncoder + kSectionEncoders - 1, kFirstSoftKey, kFirstSoftKey + kSoftKeys - 1,
                       kMenuExit, kFirstGroupButton, kFirstGroupButton + kGroupButtons - 1, kFirstNumericKey,
                       kFirstNumericKey + kNumericKeys - 1, kSave, kExit, kEnter, kEncoderPush, kUp, kDown, kLeft,
                       kRight};
    for (int id : ids)
        EXPECT_EQ(1u, listed.count(id)) << id << "\n" << help;
}

// Each example as the README gives it, in a folder of its own with a root relative to it (the
// power-up example writes its screenshot there): it runs to its end, and no command refuses its
// arguments or misses its file.
TEST(ReadmeRunnerTest, TheExampleScriptsRunAsWritten)
{
    const std::vector<std::string> scripts = ReadmeScripts();
    ASSERT_LE(4u, scripts.size());
    const char* refusals[] = {"cannot", "failed", "not a ", "only one program", ": no ", "unknown", "usage"};
    for (const std::string& script : scripts) {
        SCOPED_TRACE(script);
        char pattern[] = "/tmp/rzreadme-XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(pattern));
        const std::string folder = pattern;
        std::ofstream(folder + "/example.rzb") << script;
        const std::string out =
            Output("cd " + folder + " && " + std::string(RZ_RZBOARD) + " --quiet-kernel --root board example.rzb; echo status $?");
        std::filesystem::remove_all(folder);
        EXPECT_NE(std::string::npos, out.find("\nstatus 0\n")) << out;
        for (const char* refusal : refusals)
            EXPECT_EQ(std::string::npos, out.find(refusal)) << refusal << "\n" << out;
    }
}

#endif

}  // namespace

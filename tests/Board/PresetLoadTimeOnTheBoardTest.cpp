// "MeasureNativePresetLoadTime" in Debug.conf on the simulated board: the start-up multi and a
// program load print their steps' times since the load began, in the order of the load.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/Board/RunnerSessionFixture.h"

namespace {

#ifdef RZ_RZBOARD

// Runs one scripted session on the simulated board and reads the load timings back from its
// printed output. Session boots, loads preset 0 and ends; TimeLines keeps the timing lines, which
// one test compares with a full expected list and the other expects to be absent. The switch is a
// key in Debug.conf under the session's root, so it has to be written before Session runs.
class PresetLoadTimeOnTheBoardTest : public RunnerSessionFixture
{
protected:
    // The load-time lines of the output, in order.
    static std::vector<std::string> TimeLines(const std::string& inOut)
    {
        // Lines are kept whole and in printed order, so a prefix added to the output would break
        // the exact comparison.
        std::vector<std::string> lines;
        std::istringstream text(inOut);
        for (std::string line; std::getline(text, line);)
            if (line.find(": Time After ") != std::string::npos)
                lines.push_back(line);
        return lines;
    }
    // The program load starts at 1500, after the start-up multi's; the 1000 ms before the end
    // leave ample room for its 120 ms.
    std::string Session() { return Run(BootScript() + At(1500, "preset 0") + At(2500, "end")); }
};

TEST_F(PresetLoadTimeOnTheBoardTest, AMultiAndAProgramLoadPrintTheirStepsTimesSinceTheLoadBegan)
{
    // The temporary stream closes at the end of this statement, so the key is on disk before the
    // run starts.
    std::ofstream(mRoot + "/mnt/Bin/Debug.conf") << "MeasureNativePresetLoadTime 1\n";
    // The start-up multi plays program 0 on slot 1 and clears the others, 40 ms each (virtual time).
    const std::vector<std::string> postLoad = {
        "PostLoad: Time After SendEndPresetToDSP: 120.000000", "PostLoad: Time After PostLoad 0: 120.000000",
        "PostLoad: Time After SetSubPageForTab: 120.000000",   "PostLoad: Time After ConfigureAll: 120.000000",
        "PostLoad: Time After Nothing: 120.000000",            "PostLoad: Time After UpdateAll: 120.000000",
        "PostLoad: Time After ConfigureAll UIParameter: 120.000000",
        "PostLoad: Time After LoadProgramControllers: 120.000000",
    };
    // Times accumulate from the start of the load: three cleared slots at 40 ms give 40, 80 and
    // 120, and later steps add nothing.
    std::vector<std::string> expected = {
        "LoadMulti: Time After ReInitBeforeLoad: 0.000000",   "LoadMulti: Time After LoadMultiFile: 0.000000",
        "LoadMulti: Time After PreLoad: 0.000000",            "LoadMulti: Time After LoadFileOnSlot 0: 0.000000",
        "LoadMulti: Time After ClearMultiSlot 1: 40.000000",  "LoadMulti: Time After ClearMultiSlot 2: 80.000000",
        "LoadMulti: Time After ClearMultiSlot 3: 120.000000", "LoadMulti: Time After SetCurrentMode: 120.000000",
    };
    expected.insert(expected.end(), postLoad.begin(), postLoad.end());
    expected.push_back("PostLoad: Time After UpdateAllLeds: 120.000000");
    expected.push_back("LoadMulti: Time After PostLoad: 120.000000");
    // The clock starts again at 0 for this load. Clearing prints a single line here, at 120 rather
    // than once per slot.
    const std::vector<std::string> program = {
        "LoadProgram: Time After ReInitBeforeLoad: 0.000000", "LoadProgram: Time After ConfigureMultiChunkInProgramMode: 0.000000",
        "LoadProgram: Time After PreLoad: 0.000000",          "LoadProgram: Time After LoadFileOnSlot: 0.000000",
        "LoadProgram: Time After ClearMultiSlot: 120.000000", "LoadProgram: Time After SetCurrentMode: 120.000000",
    };
    expected.insert(expected.end(), program.begin(), program.end());
    expected.insert(expected.end(), postLoad.begin(), postLoad.end());
    // In program mode the amplifiers' mute overrides are set too.
    expected.push_back("PostLoad: Time After SetVcaValid: 120.000000");
    // Kept out of postLoad because SetVcaValid comes before it in program mode only.
    expected.push_back("PostLoad: Time After UpdateAllLeds: 120.000000");
    expected.push_back("LoadProgram: Time After PostLoad: 120.000000");
    const std::string out = Session();
    // Comparing whole vectors also catches a missing, extra or reordered step.
    EXPECT_EQ(expected, TimeLines(out)) << out;
}

TEST_F(PresetLoadTimeOnTheBoardTest, WithoutTheKeyNoLoadTimeIsPrinted)
{
    const std::string out = Session();
    // Proves that the program load ran; without it, an empty list could just mean that nothing was
    // loaded.
    ASSERT_EQ(1u, Lines(out, "CPresetManager::LoadProgram(0)").size()) << out;
    EXPECT_TRUE(TimeLines(out).empty()) << out;
}

#endif

}  // namespace

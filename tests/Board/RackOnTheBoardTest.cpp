// The rack page on the simulated board: the picture of a program holding modules of every family,
// the focus frame walked with the arrows, ADD at 19 and 20 voice modules, the adder and the model
// list from the soft places, the refused removal of output 1, a removal that closes the tiles up
// with the DSP peer's view of it, the editor of oscillator 7 beside its connection page, the focus
// turned with the main encoder, and a mini control following a panel pot bound to its parameter.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "HighLevel/CPresetManager.h"
#include "LowLevel/SkinColours.h"
#include "SharedSources/MacroStructDefs.h"
#include "tests/Board/RunnerSessionFixture.h"
#include "tests/HighLevel/RackPrograms.h"
#include "tests/LowLevel/DisplayGolden.h"

namespace {

#ifdef RZ_RZBOARD

constexpr int kProgram = 6;
constexpr int kAdd = 163;
constexpr int kRemove = 164;
constexpr int kChange = 165;
constexpr int kEnter = 190;
constexpr int kDown = 205;
constexpr int kRight = 207;
constexpr int kRackGroup = 171;
constexpr int kEncoder = 64;
// Oscillator 7, the oscillator section's seventh module, whose second pot turns its fine tune,
// the parameter of the tile's second knob.
constexpr int kOscillator = 7;
constexpr int kOscillatorIndex = 6;
constexpr int kFineTunePot = 4;

class RackOnTheBoardTest : public RunnerSessionFixture
{
protected:
    void SetUp() override
    {
        RunnerSessionFixture::SetUp();
        std::ofstream(mRoot + "/mnt/Bin/Debug.conf") << "EnableFullAccess 1\n";
    }

    // Writes the first inCount family modules as program 6 and keeps the ids it holds, ascending;
    // inOscillator, when given, is the module index the panel's oscillator section selects.
    void WriteProgram(int inCount, int inOscillator = -1)
    {
        UC::CProgramPreset& scratch = *UC::CPresetManager::GetProgram(4);
        UC::RackPrograms::Build(scratch, UC::RackPrograms::FamiliesVoice(inCount));
        if (inOscillator != -1) {
            // Kept in the file only with its type word set; the section on the module, not its macro.
            scratch.GetMacroRecord()[3] = 0;
            uint8_t* chunk = reinterpret_cast<uint8_t*>(scratch.GetMacroRecord());
            UC::MacroStructDefs::SetMacroAssigned(chunk, 0, 0);
            UC::MacroStructDefs::SetModuleIndex(chunk, 0, static_cast<uint8_t>(inOscillator));
        }
        mIds.clear();
        mTypes.clear();
        for (int id = 0; id <= 51; ++id) {
            if (id != 37 && scratch.GetModuleType(id) != -1) {
                mIds.push_back(id);
                mTypes.push_back(scratch.GetModuleType(id) & 0xFF);
            }
        }
        ASSERT_TRUE(UC::DiagramPrograms::WriteFile(
            scratch, mRoot + "/mnt/DataFiles/Programs/P" + std::to_string(kProgram), "Rack fixture"));
        scratch.ResetProgram(false);
    }

    // The pixels of tile inTile.
    static std::vector<UC::Colour> TilePixels(const std::vector<UC::Colour>& inScreen, int inTile)
    {
        std::vector<UC::Colour> pixels;
        for (int y = TileY(inTile); y < TileY(inTile) + 59; ++y)
            for (int x = TileX(inTile); x < TileX(inTile) + 38; ++x)
                pixels.push_back(At(inScreen, x, y));
        return pixels;
    }

    // Boots, closes the owner question, loads program 6 and shows RACK by 2400 ms.
    std::string RunOnRack(const std::string& inScript)
    {
        return Run(BootScript() + "at 1500 preset " +
                   std::to_string(kProgram) + "\n" + Press(2100, kRackGroup) + inScript);
    }

    // Tile i's corner on the screen, below the 18 lines of the preset bar.
    static int TileX(int inTile) { return 8 + 38 * (inTile % 8); }
    static int TileY(int inTile) { return 21 + 61 * (inTile / 8); }
    static UC::Colour At(const std::vector<UC::Colour>& inScreen, int inX, int inY)
    {
        return inScreen[static_cast<size_t>(inY) * 320 + inX];
    }
    static UC::Colour FrameOf(const std::vector<UC::Colour>& inScreen, int inTile)
    {
        return At(inScreen, TileX(inTile) + 1, TileY(inTile));
    }
    // A place of the tile's fill that no label or control covers.
    static UC::Colour FillOf(const std::vector<UC::Colour>& inScreen, int inTile)
    {
        return At(inScreen, TileX(inTile) + 3, TileY(inTile) + 56);
    }
    static UC::Colour FamilyFill(int inType)
    {
        switch (inType) {
        case 0: return UC::gKalvexModuleColor;
        case 1: return UC::gWexaModuleColor;
        case 2: return UC::gZR46ModuleColor;
        case 3: return UC::gDravikModuleColor;
        case 4: return 0x4631;
        case 5: return 0x45A9;
        case 7: return UC::gTovrinModuleColor;
        default: return 0x2529;
        }
    }
    // The fills of the tiles show the families of the ids in ascending order, then empty places.
    void ExpectTilesOf(const std::vector<UC::Colour>& inScreen, const std::vector<int>& inTypes) const
    {
        for (int tile = 0; tile < 24; ++tile) {
            const int type = tile < static_cast<int>(inTypes.size()) ? inTypes[static_cast<size_t>(tile)] : -1;
            EXPECT_EQ(FamilyFill(type), FillOf(inScreen, tile)) << "tile " << tile;
        }
    }
    // In each screenshot the red frame on its focused tile alone.
    struct FocusStep
    {
        const char* mShot;
        int mFocus;
    };
    void ExpectFocusSteps(const std::vector<FocusStep>& inSteps) const
    {
        for (const FocusStep& step : inSteps) {
            const std::vector<UC::Colour> screen = ReadShot(step.mShot);
            ASSERT_FALSE(screen.empty()) << step.mShot;
            for (int tile = 0; tile < 24; ++tile)
                EXPECT_EQ(tile == step.mFocus ? 0x7C00 : 0x0000, FrameOf(screen, tile)) << step.mShot << " tile " << tile;
        }
    }
    // The DSP messages received before inUntilMs whose first byte, without the long-message bit, is
    // inCode, over every log of the run.
    static int CountDsp(const std::string& inOut, int inCode, int inUntilMs)
    {
        int count = 0;
        std::istringstream in(inOut);
        for (std::string line; std::getline(in, line);) {
            const size_t at = line.find("dsp received at ");
            const size_t colon = line.find(" ms: ");
            if (at == std::string::npos || colon == std::string::npos || std::atoi(line.c_str() + at + 16) >= inUntilMs)
                continue;
            const int first = static_cast<int>(std::stoul(line.substr(colon + 5, 2), nullptr, 16));
            count += (first & 0x7F) == inCode ? 1 : 0;
        }
        return count;
    }

    std::vector<int> mIds;
    std::vector<int> mTypes;
};

TEST_F(RackOnTheBoardTest, TheRackShowsTheModulesInIdOrderWithTheFocusFrameWalkedByTheArrows)
{
    WriteProgram(19);
    // Right to 1; down to 9 and 17; down again stays; then tile 23 and right stays.
    const std::string script = Shot(2400, "rack") + Press(2500, kRight) + Shot(2600, "right") +
                               Presses(2700, {kDown, kDown, kDown}) + Shot(3100, "bottom") +
                               Presses(3200, {kRight, kRight, kRight, kRight, kRight, kRight, kRight}) +
                               Shot(4000, "last") + "at 4100 end\n";
    const std::string out = RunOnRack(script);
    ExpectGolden("rack", "RackBoardFamilies", "19 modules of every family, tile 0 framed red");
    const std::vector<UC::Colour> rack = ReadShot("rack");
    ASSERT_FALSE(rack.empty()) << out;
    ExpectTilesOf(rack, mTypes);
    EXPECT_EQ(0x7C00, FrameOf(rack, 0));
    EXPECT_EQ(0x0000, FrameOf(rack, 1));
    ExpectFocusSteps({{"right", 1}, {"bottom", 17}, {"last", 23}});
}

TEST_F(RackOnTheBoardTest, AddIsGreyAtTwentyVoiceModules)
{
    WriteProgram(19);
    RunOnRack(Shot(2400, "nineteen") + "at 2500 end\n");
    WriteProgram(20);
    RunOnRack(Shot(2400, "twenty") + "at 2500 end\n");
    const std::vector<UC::Colour> nineteen = ReadShot("nineteen");
    const std::vector<UC::Colour> twenty = ReadShot("twenty");
    ASSERT_FALSE(nineteen.empty());
    ASSERT_FALSE(twenty.empty());
    ExpectGolden("twenty", "RackBoardTwentyModules", "ADD grey with 20 voice modules");
    // The menu bar's ADD place, x 120 to 158 of the top row.
    int differing = 0;
    for (int y = 2; y < 16; ++y)
        for (int x = 122; x < 158; ++x)
            differing += At(nineteen, x, y) != At(twenty, x, y) ? 1 : 0;
    EXPECT_GT(differing, 0) << "ADD enabled at 19, grey at 20";
}

TEST_F(RackOnTheBoardTest, TheSoftPlacesOpenAndCloseTheAdderAndTheModelList)
{
    WriteProgram(19);
    // On oscillator 7 (tile 5) ADD opens the adder and CHANGE swaps it for the model list, which
    // CHANGE closes; then on the empty tile 23 Enter opens the adder, ADD closes it and opens it.
    const std::string script = Presses(2400, {kRight, kRight, kRight, kRight, kRight}) + Press(3000, kAdd) +
                               Press(3200, kChange) + Shot(3400, "models") + Press(3500, kChange) +
                               Presses(3600, {kDown, kDown, kRight, kRight}) + Shot(4100, "empty") + Press(4200, kEnter) +
                               Shot(4400, "entered") + Press(4500, kAdd) + Shot(4700, "closed") + Press(4800, kAdd) +
                               Shot(5000, "added") + "at 5100 end\n";
    const std::string out = RunOnRack(script);
    const std::vector<UC::Colour> empty = ReadShot("empty");
    ASSERT_FALSE(empty.empty()) << out;
    EXPECT_NE(empty, ReadShot("entered")) << "Enter on an empty tile opens the adder";
    EXPECT_EQ(empty, ReadShot("closed")) << "ADD closes the open adder";
    EXPECT_EQ(ReadShot("entered"), ReadShot("added")) << "ADD opens the same adder";
    ExpectGolden("models", "RackBoardModelList", "the model list of oscillator 7, the adder closed");
}

TEST_F(RackOnTheBoardTest, OutputOneIsRefusedAndAMiddleRemovalClosesTheTilesUp)
{
    WriteProgram(19);
    // Output 1 (22) and filter 1 (10) are tiles 12 and 6 of the ascending list.
    int output = 0;
    int filter = 0;
    for (size_t i = 0; i < mIds.size(); ++i) {
        output = mIds[i] == 22 ? static_cast<int>(i) : output;
        filter = mIds[i] == 10 ? static_cast<int>(i) : filter;
    }
    std::vector<int> toOutput(static_cast<size_t>(output), kRight);
    std::vector<int> back(static_cast<size_t>(output - filter), 206);
    const std::string script = Presses(2400, toOutput) + Press(4000, kRemove) + Press(4200, kEnter) +
                               "at 4400 valuepopup\nat 4500 dsp log\n" + Presses(4600, back) + Press(6000, kRemove) +
                               Press(6200, kEnter) + Shot(6500, "removed") + "at 6600 dsp log\nat 6700 end\n";
    const std::string out = RunOnRack(script);
    EXPECT_NE(std::string::npos, out.find("Output1 cannot be removed.")) << out;
    EXPECT_EQ(0, CountDsp(out, 34, 6000)) << "nothing removed for output 1";
    EXPECT_GE(CountDsp(out, 34, 7000), 1) << "the DSPs hear of filter 1's removal";
    std::vector<int> types = mTypes;
    types.erase(types.begin() + filter);
    const std::vector<UC::Colour> removed = ReadShot("removed");
    ASSERT_FALSE(removed.empty()) << out;
    ExpectTilesOf(removed, types);
}

TEST_F(RackOnTheBoardTest, EnterOnOscillatorSevenOpensItsEditorBesideTheConnectionPage)
{
    WriteProgram(19);
    // Oscillator 7 is tile 5: 2, 3, 4, 5, 6, 7.
    const std::string script = Presses(2400, {kRight, kRight, kRight, kRight, kRight}) + Press(3000, kEnter) +
                               Shot(3300, "editor") + "at 3400 end\n";
    const std::string out = RunOnRack(script);
    ASSERT_FALSE(ReadShot("editor").empty()) << out;
    ExpectGolden("editor", "RackBoardOscillator7", "\"Oscillator 7\" beside its connection page");
}

TEST_F(RackOnTheBoardTest, TheMainEncoderTurnsTheFocusOverTheTiles)
{
    WriteProgram(19);
    // Two steps up to tile 2, one down to tile 1, two more down: tile 0, where it stays.
    const auto turn = [](int inMs, int inDelta) {
        return RunnerSessionFixture::At(inMs, "panel " + std::to_string(kEncoder) + " " + std::to_string(inDelta & 0x0F) + " 0");
    };
    const std::string script = turn(2400, 1) + turn(2500, 1) + Shot(2600, "up") + turn(2700, -1) + Shot(2800, "down") +
                               turn(2900, -1) + turn(3000, -1) + Shot(3100, "first") + "at 3200 end\n";
    const std::string out = RunOnRack(script);
    ASSERT_FALSE(ReadShot("up").empty()) << out;
    ExpectFocusSteps({{"up", 2}, {"down", 1}, {"first", 0}});
}

TEST_F(RackOnTheBoardTest, APanelPotTurningABoundParameterMovesItsMiniControl)
{
    WriteProgram(19, kOscillatorIndex);
    int oscillator = -1;
    for (size_t i = 0; i < mIds.size(); ++i)
        oscillator = mIds[i] == kOscillator ? static_cast<int>(i) : oscillator;
    ASSERT_NE(-1, oscillator);
    const auto pot = [](int inMs, int inValue) {
        return RunnerSessionFixture::At(inMs, "panel " + std::to_string(kFineTunePot) + " " + std::to_string(inValue) + " 0");
    };
    const std::string script = pot(2400, 2) + Shot(2600, "low") + pot(2700, 14) + Shot(2900, "high") + pot(3000, 2) +
                               Shot(3200, "again") + "at 3300 end\n";
    const std::string out = RunOnRack(script);
    const std::vector<UC::Colour> low = ReadShot("low");
    const std::vector<UC::Colour> high = ReadShot("high");
    ASSERT_FALSE(low.empty()) << out;
    ASSERT_FALSE(high.empty()) << out;
    EXPECT_NE(TilePixels(low, oscillator), TilePixels(high, oscillator)) << "the knob follows the pot";
    EXPECT_EQ(TilePixels(low, oscillator), TilePixels(ReadShot("again"), oscillator)) << "and comes back with it";
    for (int tile = 0; tile < 24; ++tile) {
        if (tile != oscillator) {
            EXPECT_EQ(TilePixels(low, tile), TilePixels(high, tile)) << "tile " << tile;
        }
    }
    ExpectGolden("high", "RackBoardFineTuneTurned", "oscillator 7's fine-tune knob at the pot's top");
}

#endif

}  // namespace

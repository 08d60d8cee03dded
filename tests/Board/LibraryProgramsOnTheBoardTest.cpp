// The simulator's own programs that the runner's library writes: one program of each template at
// the user numbers the README names, each showing its template's rack on page RACK.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Board/Sim/SimPrograms.h"
#include "Platform/Paths.h"
#include "tests/Board/RunnerSessionFixture.h"

namespace {

#ifdef RZ_RZBOARD

constexpr int kRackGroup = 171;
constexpr int kFxGroup = 174;
constexpr int kFirstSoftKey = 160;
// The FX summary column on the FX pages: the boxes of slots 2 and 3 from line 88 down.
constexpr int kSummaryLeft = 224;
constexpr int kSecondFxBoxTop = 88;
constexpr int kSummaryBottom = 200;

class LibraryProgramsOnTheBoardTest : public RunnerSessionFixture
{
};

TEST_F(LibraryProgramsOnTheBoardTest, EachTemplateProgramShowsItsTemplatesRack)
{
    struct Case
    {
        int number;
        const char* rack;
    };
    const Case cases[] = {{990, "CDravikDialog"}, {991, "CWexaDialog"}, {992, "CZR46Dialog"}, {993, "CTovrinDialog"}};
    std::string script = BootScript() + Press(1500, kRackGroup);
    int ms = 1700;
    for (const Case& c : cases) {
        script += At(ms, "preset " + std::to_string(c.number)) + At(ms + 600, "dialogs");
        ms += 700;
    }
    const std::string out = Run(script + At(ms, "end"));
    const std::vector<std::string> racks = Lines(out, "dialog 0: ");
    ASSERT_EQ(4u, racks.size()) << out;
    for (size_t i = 0; i < racks.size(); ++i)
        EXPECT_EQ(0u, racks[i].find(std::string("dialog 0: ") + cases[i].rack + " at (0, 18)")) << racks[i];
    // Labelled as the simulator's: the header tables name them and their designer.
    UC::Platform::SetRoot(mRoot);
    UC::CPresetManager::LoadProgramsHeaders();
    for (const UC::Board::SimPrograms::TemplateProgram& program : UC::Board::SimPrograms::TemplatePrograms()) {
        const uint8_t* record = UC::CPresetManager::GetProgramInfo(program.mNumber);
        EXPECT_STREQ(program.mName, reinterpret_cast<const char*>(record + UC::kProgramInfoName));
        EXPECT_STREQ(UC::Board::SimPrograms::kDesigner, reinterpret_cast<const char*>(record + UC::kProgramInfoDesigner));
        EXPECT_FALSE(UC::IsEmptyUID(record + UC::kProgramInfoUID));
    }
}

// The FX summary of each template program, on FX 1's page, reads as the default program's: the slots
// hold the default image's empty, bypassed records ("No Fx", "Off"). On 992 the ZR46 template's ring
// modulator stays in slot 1, so there the boxes of slots 2 and 3 are compared.
TEST_F(LibraryProgramsOnTheBoardTest, TheTemplateProgramsFxSummaryReadsAsTheDefaultPrograms)
{
    std::filesystem::create_directories(mRoot + "/mnt/DataFiles/Programs");
    std::filesystem::copy_file(std::string(RZ_SOURCE_DIR) + "/tests/HighLevel/programs/default.kvx",
                               mRoot + "/mnt/DataFiles/Programs/P1");
    std::string script = BootScript() + At(1500, "preset 1") + Press(2000, kFxGroup) + Press(2100, kFirstSoftKey) +
                         Shot(2400, "default");
    int ms = 2500;
    for (int number : {990, 991, 992, 993}) {
        script += At(ms, "preset " + std::to_string(number)) + Shot(ms + 600, "P" + std::to_string(number));
        ms += 700;
    }
    const std::string out = Run(script + At(ms, "end"));
    const Screen fresh = ReadShot("default");
    ASSERT_FALSE(fresh.empty()) << out;
    for (int number : {990, 991, 993})
        EXPECT_TRUE(PageArea(fresh) == PageArea(ReadShot("P" + std::to_string(number)))) << number;
    const Screen zr46 = ReadShot("P992");
    ASSERT_EQ(fresh.size(), zr46.size());
    int differing = 0;
    for (int y = kSecondFxBoxTop; y < kSummaryBottom; ++y)
        for (int x = kSummaryLeft; x < 320; ++x)
            differing += fresh[y * 320 + x] != zr46[y * 320 + x];
    EXPECT_EQ(0, differing) << "the summary of slots 2 and 3 on 992";
}

#endif

}  // namespace

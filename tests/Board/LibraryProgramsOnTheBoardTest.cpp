// The simulator's own programs that the runner's library writes: one program of each template at
// the user numbers the README names, each showing its template's rack on page RACK.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Board/Sim/SimPrograms.h"
#include "Platform/Paths.h"
#include "tests/Board/RunnerSessionFixture.h"

namespace {

#ifdef RZ_RZBOARD

constexpr int kRackGroup = 171;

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

#endif

}  // namespace

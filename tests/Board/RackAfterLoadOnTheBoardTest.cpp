// A ZR46 or TV3 program loaded while RACK is shown: the rack panel binds once the program's
// parameters exist and draws what entering RACK afresh draws, with no missing-parameter report.
#include <gtest/gtest.h>

#include <string>

#include "tests/Board/RunnerSessionFixture.h"

namespace {

#ifdef RZ_RZBOARD

constexpr int kRackGroup = 171;
constexpr int kHomeGroup = 170;
// The library's own programs of each template.
constexpr int kDravik = 990;
constexpr int kZR46 = 992;
constexpr int kTV3 = 993;

class RackAfterLoadOnTheBoardTest : public RunnerSessionFixture
{
};

TEST_F(RackAfterLoadOnTheBoardTest, AProgramLoadedWhileRackIsShownDrawsTheRackAsEnteredAfresh)
{
    const struct
    {
        int shown;   // the program whose rack is shown
        int loaded;  // the program loaded over it
    } cases[] = {{kTV3, kZR46}, {kZR46, kTV3}, {kDravik, kZR46}, {kDravik, kTV3}, {kZR46, kZR46}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.shown) + " then " + std::to_string(c.loaded));
        const std::string script = BootScript() + At(1500, "preset " + std::to_string(c.shown)) +
                                   Press(2100, kRackGroup) + At(2500, "preset " + std::to_string(c.loaded)) +
                                   Shot(3200, "loaded") + Press(3300, kHomeGroup) + Press(3500, kRackGroup) +
                                   Shot(3900, "afresh") + At(4000, "end");
        const std::string out = Run(script);
        EXPECT_EQ(Lines(out, "CPresetManager::LoadProgram(" + std::to_string(c.loaded) + ")").size(),
                  c.shown == c.loaded ? 2u : 1u);
        EXPECT_TRUE(Lines(out, "inUIParameter != NULL").empty()) << out;
        const Screen loaded = ReadShot("loaded");
        ASSERT_FALSE(loaded.empty());
        EXPECT_TRUE(loaded == ReadShot("afresh"));
    }
}

#endif

}  // namespace

// The joystick page: where the marker sits, what a joystick move redraws, the listeners of the
// view, the rows of each mode and the mode indicator.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "HighLevel/CJoystickLiveDialog.h"
#include "HighLevel/CJoystickLiveElt.h"
#include "HighLevel/CJoystickModeElt.h"
#include "HighLevel/CPresetManager.h"
#include "HighLevel/CProgramPreset.h"
#include "HighLevel/ConnectionDialogElement.h"
#include "tests/HighLevel/ScreenFrameFixture.h"
#include "tests/LowLevel/DisplayGolden.h"

using namespace UC;
using namespace FrameTest;

namespace {

constexpr PageId kJoystickPage = 32;
constexpr int16_t kHalf = CJoystickLiveElt::kSize / 2;

TEST(JoystickViewTest, TheMarkerTravelsOverTheCentralAreaWithYUp)
{
    CJoystickLiveElt view;
    const struct
    {
        int32_t x, y;
        int16_t cx, cy;
    } cases[] = {
        {8128, 8128, kHalf, kHalf},
        {16256, 8128, kHalf + kHalf / 2, kHalf},
        {8128, 16256, kHalf, kHalf - kHalf / 2},
        {0, 0, kHalf - kHalf / 2, kHalf + kHalf / 2},
        {20000, -5, kHalf + kHalf / 2, kHalf + kHalf / 2},  // clamped into the field
    };
    for (const auto& c : cases) {
        const Point centre = view.MarkerCentre(c.x, c.y);
        EXPECT_EQ(c.cx, centre.x) << c.x << "/" << c.y;
        EXPECT_EQ(c.cy, centre.y) << c.x << "/" << c.y;
    }
}

class JoystickPageTest : public ScreenFrameFixture
{
protected:
    void SetUp() override
    {
        ScreenFrameFixture::SetUp();
        CGlobalSettings::SetOwnerName("Tester");
        for (int32_t slot = 1; slot <= 4; ++slot)
            UIParameterManager::GetInstance()->InitSlotParameters(slot);
        UIParameterManager::GetInstance()->InitAllRanges();
        CPresetManager::sCurrentSlot = 1;
        SetAxes(0, 8128, 8128);
        Pages()->SetPage(0);
    }
    void TearDown() override
    {
        Pages()->SetPage(0);
        Joystick()[7] = 0;
        ScreenFrameFixture::TearDown();
    }
    static int16_t* Joystick() { return CPresetManager::GetProgram(1)->GetModule(66); }
    static void SetAxes(int16_t inMode, int16_t inX, int16_t inY)
    {
        Joystick()[7] = inMode;
        Joystick()[8 + 2 * inMode] = inX;
        Joystick()[9 + 2 * inMode] = inY;
    }
    static CJoystickLiveDialog* Page() { return static_cast<CJoystickLiveDialog*>(Pages()->GetPageDialog(kJoystickPage)); }
    static std::vector<Colour> Screen()
    {
        return std::vector<Colour>(DisplayTest::FrameBufferMemory(), DisplayTest::FrameBufferMemory() + kScreenPixels);
    }
    static bool Inside(const Rect& inRect, int inX, int inY)
    {
        return inX >= inRect.x && inX < inRect.x + inRect.w && inY >= inRect.y && inY < inRect.y + inRect.h;
    }
};

TEST_F(JoystickPageTest, AJoystickMoveRedrawsOnlyTheMarkersAreas)
{
    Pages()->SetPage(kJoystickPage);
    const Rect before = Page()->GetView()->GetMarkerRect();
    const std::vector<Colour> shown = Screen();
    SetAxes(0, 16256, 16256);
    Page()->GetView()->Draw();
    const Rect after = Page()->GetView()->GetMarkerRect();
    EXPECT_EQ(before.x + kHalf / 2, after.x);
    EXPECT_EQ(before.y - kHalf / 2, after.y);
    EXPECT_EQ(11, after.w);
    const std::vector<Colour> moved = Screen();
    int changed = 0;
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x)
            if (shown[x + kScreenWidth * y] != moved[x + kScreenWidth * y]) {
                ++changed;
                EXPECT_TRUE(Inside(before, x, y) || Inside(after, x, y)) << x << "," << y;
            }
    EXPECT_GT(changed, 0);
    SetAxes(0, 8128, 8128);
    Page()->GetView()->Draw();
    EXPECT_EQ(shown, Screen()) << "moving back restores the saved pixels";
}

TEST_F(JoystickPageTest, LeavingThePageRemovesTheViewsListenersInEverySlot)
{
    std::vector<std::pair<UIParameter*, size_t>> listened;
    for (int32_t slot = 1; slot <= 4; ++slot)
        for (int32_t index = 7; index <= 13; ++index)
            if (UIParameter* parameter = UIParameterManager::GetInstance()->GetUIParameter(slot, 66, index))
                listened.push_back({parameter, parameter->GetListenerCount()});
    ASSERT_FALSE(listened.empty());
    Pages()->SetPage(kJoystickPage);
    EXPECT_GT(listened[0].first->GetListenerCount(), listened[0].second) << "the view listens to slot 1";
    // The view as a listener of the other slots too, as after a slot change.
    for (const auto& entry : listened)
        if (entry.first->GetListenerCount() == entry.second)
            entry.first->AddListener(Page()->GetView());
    Pages()->SetPage(0);
    for (const auto& entry : listened)
        EXPECT_EQ(entry.second, entry.first->GetListenerCount())
            << entry.first->GetTarget() << "/" << entry.first->GetParameterId();
}

TEST_F(JoystickPageTest, EachModeGivesItsRowsItsOwnAxisOutputs)
{
    SetAxes(0, 8128, 8128);
    Pages()->SetPage(kJoystickPage);
    const uint8_t x0 = Page()->GetRow(0)->GetPort();
    const uint8_t y0 = Page()->GetRow(1)->GetPort();
    const int8_t kind = Page()->GetModuleKind();
    const int8_t level = Page()->GetModuleLevel();
    const int8_t type = Page()->GetModuleType();
    EXPECT_EQ(CConnectionDialog::GetModuleOutputPort(static_cast<ModuleKind>(kind), level, type, 3, 0), x0);
    EXPECT_EQ(CConnectionDialog::GetModuleOutputPort(static_cast<ModuleKind>(kind), level, type, 3, 1), y0);
    SetAxes(1, 8128, 8128);
    Page()->HandleEditEvent(130, 1);
    EXPECT_EQ(CConnectionDialog::GetModuleOutputPort(static_cast<ModuleKind>(kind), level, type, 3, 2),
              static_cast<int8_t>(Page()->GetRow(0)->GetPort()))
        << "mode 2 lists the third axis output";
    EXPECT_EQ(CConnectionDialog::GetModuleOutputPort(static_cast<ModuleKind>(kind), level, type, 3, 3),
              static_cast<int8_t>(Page()->GetRow(1)->GetPort()))
        << "and the fourth";
    EXPECT_EQ(1, Page()->GetModeIndicator()->GetMode());
    EXPECT_TRUE(Page()->HandleEditEvent(70, 1)) << "the page takes every edit control";
}

TEST_F(JoystickPageTest, ThePagePicture)
{
    SetAxes(1, 12000, 4000);
    Pages()->SetPage(kJoystickPage);
#ifdef RZ_HAVE_PNG
    DisplayTest::ExpectGolden("JoystickPage");
#endif
}

}  // namespace

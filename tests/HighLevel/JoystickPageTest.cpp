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
#include "HighLevel/Controllers/HardControllerManager.h"
#include "LowLevel/SkinColours.h"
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
        ResetAxes();
        Pages()->SetPage(0);
    }
    void TearDown() override
    {
        Pages()->SetPage(0);
        ResetAxes();
        HardControllerManager::GetInstance()->ResetForTest();
        ScreenFrameFixture::TearDown();
    }
    // A panel word of control inId handled as the IO thread's router and then the UI manager hand it
    // to the control's hardware controller.
    static void Panel(int inId, int16_t inValue)
    {
        HardController* controller = HardControllerManager::GetInstance()->GetHardController(inId);
        controller->IOThreadProcessValue(inValue);
        controller->UIThreadProcessValue(inValue);
    }
    static void PressSwitch(int inId)
    {
        Panel(inId, 1);
        Panel(inId, 0);
    }
    static Colour Pixel(int inX, int inY) { return DisplayTest::FrameBufferMemory()[inX + kScreenWidth * inY]; }
    static int16_t* Joystick() { return CPresetManager::GetProgram(1)->GetModule(66); }
    // Mode 1 and every mode's stick at rest.
    static void ResetAxes()
    {
        Joystick()[7] = 0;
        for (int32_t word = 8; word <= 13; ++word)
            Joystick()[word] = 8128;
    }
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

// Switch 130 steps the mode and shows the page: the current mode's disc is drawn 0x631A (light grey),
// the other two 0x7DEF (salmon), each over its digit.
TEST_F(JoystickPageTest, SwitchOneThirtyGivesTheNewModesDiscTheGreyAndTheOtherTwoTheSalmon)
{
    constexpr Colour kCurrent = 0x631A;
    constexpr Colour kOther = 0x7DEF;
    HardControllerManager::GetInstance()->ResetForTest();
    Pages()->SetPage(kJoystickPage);
    for (int32_t press = 1; press <= 4; ++press) {
        PressSwitch(130);
        const int32_t mode = press % 3;
        ASSERT_EQ(mode, Joystick()[7]);
        ASSERT_EQ(kJoystickPage, Pages()->GetCurrentPageId());
        const Rect box = Page()->GetModeIndicator()->GetBounds();
        for (int32_t disc = 0; disc < 3; ++disc) {
            const int x = box.x + 5 + 20 * disc;
            const int y = box.y + 5;
            SCOPED_TRACE("press " + std::to_string(press) + ", disc " + std::to_string(disc + 1));
            // The centre and the disc's rim, radius 5.
            for (const Point& at : {Point{0, 0}, Point{4, 0}, Point{-4, 0}, Point{0, 4}, Point{0, -4}})
                EXPECT_EQ(disc == mode ? kCurrent : kOther, Pixel(x + at.x, y + at.y)) << at.x << "," << at.y;
            EXPECT_NE(kCurrent, Pixel(x + 7, y)) << "nothing beyond the radius";
            EXPECT_NE(kOther, Pixel(x + 7, y)) << "nothing beyond the radius";
            int digitPixels = 0;
            for (int dy = 0; dy < 11; ++dy)
                for (int dx = 0; dx < 8; ++dx)
                    digitPixels += Pixel(box.x + 2 + 20 * disc + dx, box.y + 17 + dy) == 0 ? 1 : 0;
            EXPECT_GT(digitPixels, 3) << "the digit under the disc";
        }
    }
}

// The joystick's panel words through their controllers, as the router and the UI manager pass them:
// control 21 the Y axis (inverted, raw 2304 to 12544), control 22 the X axis (raw 2432 to 13568).
// Each word writes the current mode's axis value and moves the marker, Y up and X across; the
// rest of the view stays as it was.
TEST_F(JoystickPageTest, TheYAndXWordsMoveTheMarkerInEveryMode)
{
    constexpr int kY = 21;
    constexpr int kX = 22;
    const struct
    {
        int id;
        int16_t raw;
        int16_t value;  // written to the mode's axis word
        int16_t dx, dy;  // the marker from the field's centre
    } words[] = {
        {kY, 7424, 8128, 0, 0},         // the middle of the raw range
        {kY, 2304, 16256, 0, -27},      // the top of the range: Y up
        {kY, 4864, 12192, 0, -13},      // on the way down
        {kY, 12544, 0, 0, 27},          // the bottom
        {kY, 0, 16256, 0, -27},         // beyond the top
        {kX, 13568, 16256, 27, -27},    // X right, Y stays
        {kY, 16380, 0, 27, 27},         // beyond the bottom
        {kX, 2432, 0, -27, 27},         // X left
        {kX, 8000, 8128, 0, 27},        // X back to the middle
        {kY, 7424, 8128, 0, 0},
    };
    // The controllers as a program load leaves them.
    HardControllerManager::GetInstance()->ResetForTest();
    HardControllerManager::GetInstance()->LoadProgramControllers();
    Pages()->SetPage(kJoystickPage);
    for (int32_t presses = 0; presses < 3; ++presses) {
        if (presses > 0)
            PressSwitch(130);
        const int32_t mode = Joystick()[7];
        ASSERT_EQ(presses, mode);
        const Rect field = Page()->GetView()->GetBounds();
        const int centreX = field.x + kHalf;
        const int centreY = field.y + kHalf;
        for (const auto& word : words) {
            SCOPED_TRACE("mode " + std::to_string(mode + 1) + ", control " + std::to_string(word.id) + " raw " +
                         std::to_string(word.raw));
            const Rect before = Page()->GetView()->GetMarkerRect();
            const std::vector<Colour> shown = Screen();
            Panel(word.id, word.raw);
            EXPECT_EQ(word.value, Joystick()[(word.id == kX ? 8 : 9) + 2 * mode]);
            const Rect after = Page()->GetView()->GetMarkerRect();
            EXPECT_EQ(centreX + word.dx - 5, after.x);
            EXPECT_EQ(centreY + word.dy - 5, after.y);
            EXPECT_EQ(gLiveColor, Pixel(centreX + word.dx, centreY + word.dy)) << "the marker is drawn there";
            const std::vector<Colour> moved = Screen();
            for (int y = 0; y < kScreenHeight; ++y)
                for (int x = 0; x < kScreenWidth; ++x)
                    if (shown[x + kScreenWidth * y] != moved[x + kScreenWidth * y]) {
                        ASSERT_TRUE(Inside(before, x, y) || Inside(after, x, y)) << x << "," << y;
                    }
        }
    }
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

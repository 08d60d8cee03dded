// The joystick mixer page: its bindings and point sources, point editing through Enter, arrows and
// the encoder, the navigation table's edges, and how deactivating and entering end point editing.
#include <gtest/gtest.h>

#include "HighLevel/CKalvexJoyMixer.h"
#include "HighLevel/CProgramJoystickElt.h"
#include "LowLevel/CLabel.h"
#include "tests/HighLevel/ModulePageFixture.h"

namespace UC {
namespace {

using J = CKalvexJoyMixer;
using ModulePageTest::Bound;
using ModulePageTest::ModulePageFixture;

// Opens the page of module 36 and checks it from outside, through its bindings, its focus and the
// point element it owns. Editing a point takes focus on the point editor first and then its
// selection; from there the arrows and the encoder choose points instead of moving the focus.
// Leaving the edit, by deselecting, deactivating or entering the dialog, must give the arrows back
// to navigation. The page outlives each test, so the fixture has to close it again.
constexpr int32_t kMixer = 36;

class JoyMixerPageTest : public ModulePageFixture
{
protected:
    void SetUp() override
    {
        ModulePageFixture::SetUp();
        LoadModules(std::vector<int32_t>{kMixer});
        mPage = Open<J>(kMixer);
        ASSERT_NE(nullptr, mPage);
        mPage->Show();
        mPage->SetActive(true);
        mElt = mPage->GetJoystickElt();
    }
    void TearDown() override
    {
        mElt->EndPointEdit();
        mElt->StopListening();
        // The page lives for the run: it is left closed, as it was found, with no control in edit.
        mPage->Deactivate();
        mPage->SetActive(false);
        mPage->Hide();
        ModulePageFixture::TearDown();
    }
    void EnterPointEditor()
    {
        mPage->SetFocus(J::kPointEditor, true);
        mPage->SelectGraphic(J::kPointEditor);
    }

    J* mPage = nullptr;
    CProgramJoystickElt* mElt = nullptr;
};

TEST_F(JoyMixerPageTest, TheControlsAndTheFivePointsBindToTheMixer)
{
    EXPECT_STREQ("JoyMixer 1", mPage->GetTitleLabel()->GetText());
    // One entry for each control in order; the third has no parameter and so reads as -1
    // throughout.
    const std::vector<Bound> expected = {{1, kMixer, 26}, {1, kMixer, 25}, {-1, -1, -1}, {1, kMixer, 9},  {1, kMixer, 7},
                                         {1, kMixer, 8},  {1, kMixer, 20}, {1, kMixer, 21}, {1, kMixer, 22}, {1, kMixer, 23}};
    EXPECT_EQ(expected, Bindings(*mPage));
    for (int32_t point = 0; point < 5; ++point) {
        SCOPED_TRACE(point);
        // Each point owns two neighbouring parameters: point 0 has 10 and 11, point 4 has 18 and
        // 19, just below the controls' 20 to 23.
        EXPECT_EQ(Parameter(kMixer, 10 + 2 * point), mElt->GetPointParameter(point, false));
        EXPECT_EQ(Parameter(kMixer, 11 + 2 * point), mElt->GetPointParameter(point, true));
    }
}

TEST_F(JoyMixerPageTest, InPointEditTheArrowsAndTheEncoderStepThroughThePoints)
{
    EnterPointEditor();
    ASSERT_TRUE(mElt->IsEditMode());
    const int first = mElt->GetSelectedPoint();
    struct Step
    {
        int32_t mControl;
        int32_t mValue;
        int mDelta;
    };
    // Controls 204 and 207 step forward, 205 and 206 back, and encoder 64 follows the sign of its
    // value. Starting at point 0, the selection goes 1, 2, 1, 2, 1, 0.
    const Step steps[] = {{204, 1, +1}, {207, 1, +1}, {205, 1, -1}, {64, 1, +1}, {64, -1, -1}, {206, 1, -1}};
    int expected = first;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.mControl);
        EXPECT_TRUE(mPage->HandleEvent(s.mControl, s.mValue));
        // The selection stops at points 0 and 4 without wrapping, so the expectation holds from
        // whichever point the edit starts.
        expected = std::max(0, std::min(4, expected + s.mDelta));
        EXPECT_EQ(expected, mElt->GetSelectedPoint());
        EXPECT_EQ(J::kPointEditor, mPage->GetFocus());
    }
    mPage->SelectGraphic(-1);
    EXPECT_FALSE(mElt->IsEditMode());
    EXPECT_FALSE(mPage->IsEditing());
    // Out of point edit the arrows move the focus again.
    mPage->HandleEvent(204, 1);
    EXPECT_EQ(J::kEnvSwitch, mPage->GetFocus());
}

TEST_F(JoyMixerPageTest, TheNavigationTableAndItsEdges)
{
    struct Case
    {
        int8_t mFrom;
        NavDirection mDirection;
        int32_t mTo;  // -1: handed to the owner
    };
    const Case cases[] = {
        {J::kPointEditor, kNavUp, J::kEnvSwitch}, {J::kPointEditor, kNavRight, J::kTimeScale},
        {J::kPointEditor, kNavDown, J::kLoopMode}, {J::kRepeat, kNavDown, -1},
        {J::kRepeat, kNavRight, J::kRelease},      {J::kTime3, kNavLeft, J::kLoopMode},
        {J::kEnvSwitch, kNavUp, -1},               {J::kTimeScale, kNavDown, J::kTime1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mFrom) + " " + std::to_string(c.mDirection));
        EXPECT_EQ(c.mTo, MoveFrom(*mPage, c.mFrom, c.mDirection));
    }
}

TEST_F(JoyMixerPageTest, DeactivatingOrEnteringThePageEndsPointEdit)
{
    mPage->Activate();
    EnterPointEditor();
    mPage->Deactivate();
    EXPECT_FALSE(mElt->IsEditMode());
    // The page was deactivated above and has to be active again before the second edit can begin.
    mPage->SetActive(true);
    EnterPointEditor();
    mPage->EnterDialog();
    EXPECT_FALSE(mElt->IsEditMode());
}

}  // namespace
}  // namespace UC

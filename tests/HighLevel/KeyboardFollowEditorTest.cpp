// The keyboard-follow curve preview and editor: the preview's rows for the curve cases, what it
// draws on, the editor's tabs, the mode rule with its low and high presets, key learning, and a
// module re-initialisation under a bound editor.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "HighLevel/CKalvexKF.h"
#include "HighLevel/CKalvexKF_SubDlg.h"
#include "HighLevel/CKalvexKF_TabSelectDlg.h"
#include "HighLevel/CKbdFollPreview.h"
#include "LowLevel/CLabel.h"
#include "LowLevel/KeyLabelController.h"
#include "LowLevel/TabDialog.h"
#include "tests/HighLevel/ModulePageFixture.h"

namespace UC {
namespace {

using P = CKbdFollPreview;
using ModulePageTest::ModulePageFixture;

// The preview's fields, from the parameter values as the parameters tell them.
struct Fields
{
    int32_t mMode;
    int16_t mLow;
    int16_t mHigh;
    int16_t mAxis;
    int16_t mSlope1;
    int16_t mSlope2;
};
Fields Preview(int32_t inMode, int16_t inLow, int16_t inHigh, int16_t inAxis, int16_t inSlope1, int16_t inSlope2)
{
    return Fields{inMode, inLow, inHigh, inAxis, inSlope1, inSlope2};
}

// The row of the black pixel of each column, -1 for none; every other pixel white or the middle line.
std::vector<int> DrawnRows(const Fields& inFields)
{
    P preview(Point{0, 0});
    preview.mMode = inFields.mMode;
    preview.mLow = SoftSingle::FromInt(inFields.mLow);
    preview.mHigh = SoftSingle::FromInt(inFields.mHigh);
    preview.mAxis = SoftSingle::FromInt(inFields.mAxis);
    const SoftSingle scale = SoftSingle::Float32DivNearest(SoftSingle::FromInt(1), SoftSingle::FromInt(16256));
    preview.mSlope1 = SoftSingle::FromInt(inFields.mSlope1) * scale;
    preview.mSlope2 = SoftSingle::FromInt(inFields.mSlope2) * scale;
    std::vector<Colour> pixels(P::kWidth * P::kHeight);
    preview.Render(pixels.data());
    std::vector<int> rows(P::kWidth, -1);
    for (int x = 0; x < P::kWidth; ++x) {
        for (int y = 0; y < P::kHeight; ++y) {
            const Colour c = pixels[y * P::kWidth + x];
            if (c == 0x0000) {
                EXPECT_EQ(-1, rows[x]) << "one point a column, column " << x;
                rows[x] = y;
            } else {
                EXPECT_EQ(y == 15 ? P::kMiddleLineColour : Colour{0x7FFF}, c) << x << "," << y;
            }
        }
    }
    return rows;
}

double NoteOf(int inX)
{
    return 65.0 * inX / 114.0 + 29.0;
}

TEST(KbdFollPreviewTest, TheCurveCasesLandOnTheirRows)
{
    // Mode 0 without slope: the middle line whatever the notes.
    for (auto notes : {std::vector<int16_t>{0, 127, 60}, {48, 72, 30}, {100, 110, 0}})
        EXPECT_EQ(std::vector<int>(P::kWidth, 15), DrawnRows(Preview(0, notes[0], notes[1], notes[2], 0, 0)));

    // The full range around 60 with slope one half: 29 gives -15.5 (row 20), 94 gives 17 (row 10).
    const std::vector<int> full = DrawnRows(Preview(0, 0, 127, 60, 0, 8128));
    EXPECT_EQ(20, full[0]);
    EXPECT_EQ(10, full[114]);

    // Held to 48..72: flat outside, falling rows (rising curve) inside.
    const std::vector<int> held = DrawnRows(Preview(0, 48, 72, 60, 0, 16256));
    for (int x = 0; x < P::kWidth; ++x) {
        SCOPED_TRACE(x);
        if (NoteOf(x) <= 48) {
            EXPECT_EQ(held[0], held[x]);
        }
        if (NoteOf(x) >= 72) {
            EXPECT_EQ(held[114], held[x]);
        }
    }
    EXPECT_LT(held[114], held[0]);

    // Mode 1 with both slopes at one half: k1 = k2 = 0, flat.
    EXPECT_EQ(std::vector<int>(P::kWidth, 15), DrawnRows(Preview(1, 60, 72, 0, 8128, 8128)));

    // Mode 1, low 60, k1 = 1, the high part flat (k2 = 0): the line to 51, the bend to 69, then nothing.
    const std::vector<int> low = DrawnRows(Preview(1, 60, 120, 0, 16256, 8128));
    for (int x = 0; x < P::kWidth; ++x) {
        SCOPED_TRACE(x);
        const double n = NoteOf(x);
        double v = 0;
        if (n <= 51)
            v = n - 60;
        else if (n < 69)
            v = -9 * ((n - 69) / 18) * ((n - 69) / 18);
        const int expected = static_cast<int>((1 - (v + 48) / 96) * 31);
        EXPECT_NEAR(expected, low[x], n > 51 && n < 69 ? 1 : 0);
        if (n >= 69) {
            EXPECT_EQ(15, low[x]);
        }
    }
    EXPECT_EQ(static_cast<int>((1 - (29.0 - 60 + 48) / 96) * 31), low[0]);

    // Mode 2 and beyond: only the middle line.
    for (int32_t mode : {2, 5, -1})
        EXPECT_EQ(std::vector<int>(P::kWidth, -1), DrawnRows(Preview(mode, 0, 127, 60, 8128, 16256)));
}

TEST(KbdFollPreviewTest, TheRowIsTruncatedTowardZeroAtTheEdges)
{
    // Slope 1 and the axis 44 give v = 50 at the right edge: y is just below 0, the row 0.
    EXPECT_EQ(0, DrawnRows(Preview(0, 0, 127, 44, 0, 16256))[114]);
    // v = 52 leaves the block at the top: nothing drawn.
    EXPECT_EQ(-1, DrawnRows(Preview(0, 0, 127, 42, 0, 16256))[114]);
    // v just under -48 (axis 78 at the left edge) is row 31: nothing drawn; v = -47 row 30.
    EXPECT_EQ(-1, DrawnRows(Preview(0, 0, 127, 78, 0, 16256))[0]);
    EXPECT_EQ(30, DrawnRows(Preview(0, 0, 127, 76, 0, 16256))[0]);
}

// A preview that counts its drawings.
class CountingPreview : public CKbdFollPreview
{
public:
    CountingPreview() : CKbdFollPreview(Point{4, 76}) {}
    void DrawContent() override { ++mDraws; }
    int mDraws = 0;
};

class KeyboardFollowEditorTest : public ModulePageFixture
{
protected:
    void SetUp() override
    {
        ModulePageFixture::SetUp();
        LoadModules(std::vector<int32_t>{0});
        int32_t instance = 0;
        mPage = dynamic_cast<CKalvexKF*>(GetModuleDialog(0, 0, &instance));
        ASSERT_NE(nullptr, mPage);
        mPage->SetModule(0);
        mPage->SetPosition(Point{0, 18});
        mPage->Show();
        mPage->SetActive(true);
        mPage->Initialize();
        for (int32_t i = 0; i < CKalvexKF::kCurveCount; ++i)
            mPage->GetCurvePage(i)->Update();
    }
    void TearDown() override
    {
        for (int32_t i = 0; i < CKalvexKF::kCurveCount; ++i) {
            mPage->GetCurvePage(i)->SetFocus(CDialog::kNoFocus, true);
            mPage->GetCurvePage(i)->UnbindParameters();
        }
        mPage->GetTabSelector()->SetFocus(0, true);
        mPage->GetTabSelector()->SelectTab(0);
        // The editor lives for the run: its tabs' focus frame goes back to the free slots.
        TestSupport::ReleaseFocusOfTree(*mPage);
        mPage->SetActive(false);
        ModulePageFixture::TearDown();
    }
    static int16_t Value(int32_t inIndex) { return Parameter(0, inIndex)->GetValue(); }
    int32_t MoveFrom(CDialog& ioPage, int8_t inFrom, NavDirection inDirection)
    {
        ioPage.SetFocus(inFrom, true);
        EXPECT_EQ(inFrom, ioPage.GetFocus());
        ioPage.SetOwner(&mOwner);
        mOwner.mMoves.clear();
        ioPage.Navigate(inDirection);
        return mOwner.mMoves.empty() ? ioPage.GetFocus() : -1;
    }

    CKalvexKF* mPage = nullptr;
};

TEST_F(KeyboardFollowEditorTest, APreviewRedrawsOnEveryParameterButTheBend)
{
    CountingPreview preview;
    preview.Show();
    preview.SetActive(true);
    for (int32_t index = 8; index <= 14; ++index) {
        SCOPED_TRACE(index);
        preview.mDraws = 0;
        preview.ParameterChanged(Parameter(0, index), 1);
        EXPECT_EQ(index == 12 ? 0 : 1, preview.mDraws);
    }
    EXPECT_EQ(1, preview.mBend);
    // Rebinding the seven while hidden draws nothing; each one told once.
    preview.mDraws = 0;
    preview.Hide();
    UIParameter* seven[P::kParameterCount] = {};
    for (int32_t i = 0; i < P::kParameterCount; ++i)
        seven[i] = Parameter(0, 8 + i);
    preview.Listen(seven);
    EXPECT_EQ(0, preview.mDraws);
    preview.StopListening();
}

TEST_F(KeyboardFollowEditorTest, EnterOnATabShowsItsCurvePageAndFocusesTheNextTab)
{
    CKalvexKF_TabSelectDlg* tabs = mPage->GetTabSelector();
    EXPECT_FALSE(tabs->GetLabel(0)->IsEnabled());
    tabs->SetFocus(2, true);
    EXPECT_TRUE(tabs->HandleEvent(190, 1));
    EXPECT_EQ(2, mPage->GetTabDialog()->GetCurrentTab());
    const std::vector<bool> enabled = {tabs->GetLabel(0)->IsEnabled(), tabs->GetLabel(1)->IsEnabled(),
                                       tabs->GetLabel(2)->IsEnabled(), tabs->GetLabel(3)->IsEnabled()};
    EXPECT_EQ((std::vector<bool>{true, true, false, true}), enabled);
    EXPECT_EQ(3, tabs->GetFocus());
    EXPECT_EQ(tabs->GetBounds().x + 64, tabs->GetMarker()->GetBounds().x);
    EXPECT_TRUE(tabs->HandleEvent(220, 1));
    EXPECT_EQ(3, mPage->GetTabDialog()->GetCurrentTab());
    EXPECT_EQ(0, tabs->GetFocus());
    // A release of Enter is the dialog's own.
    EXPECT_EQ(3, mPage->GetTabDialog()->GetCurrentTab());
}

TEST_F(KeyboardFollowEditorTest, SwitchingTheModePlacesLowAndHighOnlyOnAChange)
{
    CKalvexKF_SubDlg* curve = mPage->GetCurvePage(2);
    Change(0, 28, 0);  // mode I stored
    Change(0, 22, 10);
    Change(0, 28, 0);  // the stored mode again: nothing
    EXPECT_EQ(10, Value(22));
    Change(0, 28, 1);
    EXPECT_EQ(50, Value(22));
    EXPECT_EQ(63, Value(23));
    EXPECT_EQ(1, curve->GetStoredMode());
    EXPECT_STREQ("Slope2", curve->GetSlopeLabel()->GetText());
    Change(0, 28, 0);
    EXPECT_EQ(0, Value(22));
    EXPECT_EQ(127, Value(23));
    // Another curve's values stay.
    EXPECT_NE(50, Value(8));
    // Update stores the mode without the presets.
    Change(0, 22, 33);
    curve->UnbindParameters();
    Change(0, 28, 1);
    curve->Update();
    EXPECT_EQ(33, Value(22));
    EXPECT_EQ(1, curve->GetStoredMode());
}

TEST_F(KeyboardFollowEditorTest, EachModeSkipsTheControlsItHides)
{
    using S = CKalvexKF_SubDlg;
    CKalvexKF_SubDlg* curve = mPage->GetCurvePage(0);
    Change(0, 14, 0);
    EXPECT_EQ(S::kSlope, MoveFrom(*curve, S::kAxis, kNavRight));
    EXPECT_TRUE(curve->GetControl(S::kBend)->IsEnabled());
    EXPECT_FALSE(curve->GetControl(S::kSlope1)->IsVisible());
    EXPECT_TRUE(curve->GetControl(S::kAxis)->IsVisible());
    Change(0, 14, 1);
    EXPECT_EQ(S::kSlope1, MoveFrom(*curve, S::kLow, kNavDown));
    EXPECT_FALSE(curve->GetControl(S::kBend)->IsEnabled());
    EXPECT_EQ(-1, MoveFrom(*curve, S::kMode, kNavRight));
    EXPECT_FALSE(curve->GetControl(S::kAxis)->IsVisible());
}

TEST_F(KeyboardFollowEditorTest, EditingANoteLearnsKeysUntilEditingEnds)
{
    using S = CKalvexKF_SubDlg;
    CKalvexKF_SubDlg* curve = mPage->GetCurvePage(1);
    auto* low = static_cast<KeyLabelController*>(curve->GetControl(S::kLow));
    curve->SetFocus(S::kLow, true);
    curve->SelectGraphic(S::kLow);
    EXPECT_TRUE(low->IsLearning());
    low->OnMidiEvent(0x903C7F00u);  // note-on 60
    EXPECT_EQ(60, Value(15));
    curve->SelectGraphic(-1);
    EXPECT_FALSE(low->IsLearning());
    low->OnMidiEvent(0x90407F00u);
    EXPECT_EQ(60, Value(15));
}

TEST_F(KeyboardFollowEditorTest, AReinitialisedModuleLeavesNoParameterToTouch)
{
    CKalvexKF_SubDlg* curve = mPage->GetCurvePage(0);
    // The module's parameters are deleted and built anew under the bound editor.
    UIParameterManager::GetInstance()->ReinitModule(1, 0, true);
    curve->Deactivate();
    curve->UnbindParameters();
    curve->Update();
    Change(0, 22, 12);
    Change(0, 14, 1);
    EXPECT_EQ(50, Value(8));
    UIParameterManager::GetInstance()->GetManager(1, 0)->DeleteModuleParameters(0);
    curve->Deactivate();
    curve->UnbindParameters();
    curve->Update();
    EXPECT_EQ(0, curve->GetStoredMode());
}

}  // namespace
}  // namespace UC

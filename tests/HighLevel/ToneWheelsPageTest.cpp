// The tone-wheel organ page: a change of the bar next to the focused one takes the focus frame away,
// redraws that bar and gives the frame back; any other change only redraws the bar; unbinding.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "HighLevel/CKalvexToneWheels.h"
#include "LowLevel/DrawBar.h"
#include "tests/HighLevel/ModulePageFixture.h"

namespace UC {
namespace {

using ModulePageTest::Bound;
using ModulePageTest::ModulePageFixture;
using T = CKalvexToneWheels;

// The page with every focus change it makes recorded.
class RecordingToneWheels : public CKalvexToneWheels
{
public:
    RecordingToneWheels() : CKalvexToneWheels(nullptr) {}
    // Virtual, so focus changes made inside the page land here as well as those made by a test.
    // The index is noted before the base class acts, which keeps the list in call order.
    void SetFocus(int8_t inIndex, bool inNoDraw) override
    {
        mFocusCalls.push_back(inIndex);
        CKalvexToneWheels::SetFocus(inIndex, inNoDraw);
    }
    std::vector<int32_t> mFocusCalls;
};

// Each test starts with the page already bound to module 42 and drawn at (20, 30), so a later
// change has something on screen to redraw.
class ToneWheelsPageTest : public ModulePageFixture
{
protected:
    static constexpr int32_t kModule = 42;
    static constexpr int16_t kX = 20;
    static constexpr int16_t kY = 30;

    void SetUp() override
    {
        ModulePageFixture::SetUp();
        LoadModules({22, kModule});
        mPage.reset(new RecordingToneWheels());
        mPage->SetModule(kModule);
        DrawAt(*mPage, kX, kY);
    }
    void TearDown() override
    {
        // The page lets go of its parameters and is destroyed before the base fixture is torn
        // down. One test has already unbound the page by then, so unbinding twice has to work.
        mPage->UnbindParameters();
        mPage.reset();
        ModulePageFixture::TearDown();
    }
    Rect BarArea(int32_t inBar) { return static_cast<CGraphic*>(mPage->GetDrawBar(inBar))->GetBounds(); }
    // Focus on a control, then a change of a bar: the focus calls and the changed pixels.
    std::vector<std::pair<int, int>> ChangeBar(int8_t inFocus, int32_t inBar, int16_t inValue)
    {
        // The focus is set and its own call forgotten before the snapshot is taken. What is
        // recorded and compared afterwards therefore comes from the bar's change alone, not from
        // drawing the first frame.
        mPage->SetFocus(inFocus, false);
        mPage->mFocusCalls.clear();
        const std::vector<Colour> before = Snapshot();
        Change(kModule, T::kFirstBarParameter + inBar, inValue);
        return Changed(before, Snapshot());
    }
    bool AllInside(const std::vector<std::pair<int, int>>& inPixels, const Rect& inArea)
    {
        // An empty list also passes all_of, so callers check separately that something changed.
        return std::all_of(inPixels.begin(), inPixels.end(), [&](const std::pair<int, int>& p) { return Inside(p, inArea); });
    }

    std::unique_ptr<RecordingToneWheels> mPage;
};

TEST_F(ToneWheelsPageTest, ANeighbourOfTheFocusedBarRedrawsUnderAFreshFrame)
{
    // Two numberings meet here: the focus takes a control index (kFirstBar + 4), while ChangeBar
    // takes the plain bar number (3 or 5).
    const int8_t barFour = T::kFirstBar + 4;
    const std::vector<std::pair<int, int>> changed = ChangeBar(barFour, 3, 8);
    EXPECT_EQ((std::vector<int32_t>{CDialog::kNoFocus, barFour}), mPage->mFocusCalls);
    EXPECT_EQ(barFour, mPage->GetFocus());
    EXPECT_FALSE(changed.empty());
    // The right neighbour does the same.
    ChangeBar(barFour, 5, 8);
    // ChangeBar cleared the list in between, so two calls are expected again, not four.
    EXPECT_EQ((std::vector<int32_t>{CDialog::kNoFocus, barFour}), mPage->mFocusCalls);
}

TEST_F(ToneWheelsPageTest, AnyOtherChangeOnlyRedrawsTheBar)
{
    struct Case
    {
        const char* mWhat;
        int8_t mFocus;
        int32_t mBar;
    };
    // These are the near misses: a bar two places away, the focused bar itself, a focus that is
    // not on a bar, and bars 0 and 8, which must not count as neighbours.
    const Case cases[] = {
        {"focus on bar 4, bar 6 changed", T::kFirstBar + 4, 6},
        {"focus on bar 4, bar 4 changed", T::kFirstBar + 4, 4},
        {"focus on the gain knob, bar 3 changed", T::kGain, 3},
        {"focus on bar 0, bar 8 changed", T::kFirstBar, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mWhat);
        const std::vector<std::pair<int, int>> changed = ChangeBar(c.mFocus, c.mBar, 7);
        EXPECT_TRUE(mPage->mFocusCalls.empty());
        EXPECT_EQ(c.mFocus, mPage->GetFocus());
        EXPECT_FALSE(changed.empty());
        EXPECT_TRUE(AllInside(changed, BarArea(c.mBar)));
        // Puts the bar back to 0, so the next case does not start with this one still at 7.
        Change(kModule, T::kFirstBarParameter + c.mBar, 0);
    }
}

TEST_F(ToneWheelsPageTest, UnbindingLeavesTheBarListsAndUnbindsTheControls)
{
    // While the page is bound, two listeners sit on each bar's parameter; unbinding has to remove
    // both.
    for (int32_t bar = 0; bar < T::kBarCount; ++bar)
        EXPECT_EQ(2u, Parameter(kModule, T::kFirstBarParameter + bar)->GetListenerCount()) << bar;
    mPage->UnbindParameters();
    for (int32_t bar = 0; bar < T::kBarCount; ++bar)
        EXPECT_EQ(0u, Parameter(kModule, T::kFirstBarParameter + bar)->GetListenerCount()) << bar;
    EXPECT_EQ(std::vector<Bound>(T::kNavCount, Bound{-1, -1, -1}), Bindings(*mPage));
}

TEST_F(ToneWheelsPageTest, RebindingToTheOtherOrganLeavesTheFirstOnesLists)
{
    LoadModules({22, 42, 43});
    // No unbinding between the two calls: SetModule itself has to leave the lists of module 42
    // before it joins those of 43.
    mPage->SetModule(42);
    mPage->SetModule(43);
    EXPECT_EQ(0u, Parameter(42, T::kFirstBarParameter + 3)->GetListenerCount());
    // Bar 3 next to a focused bar 4 is the pair that would move the focus if the page still
    // listened to module 42, so an empty list proves something.
    mPage->SetFocus(T::kFirstBar + 4, false);
    mPage->mFocusCalls.clear();
    Change(42, T::kFirstBarParameter + 3, 5);
    EXPECT_TRUE(mPage->mFocusCalls.empty()) << "organ 1's bars no longer reach the page";
}

}  // namespace
}  // namespace UC

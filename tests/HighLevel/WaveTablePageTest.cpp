// The wavetable oscillator page: the table list opened on the table field at the table's entry,
// every move sending the table at once, the page counter's ends, and a field with no parameter.
#include <gtest/gtest.h>

#include <memory>

#include "HighLevel/CKalvexWaveTableOsc.h"
#include "LowLevel/CSimpleMenu.h"
#include "tests/HighLevel/ModulePageFixture.h"

namespace UC {
namespace {

using ModulePageTest::ModulePageFixture;
using W = CKalvexWaveTableOsc;

// Plays key presses into the page's table list and checks the list, the module's parameter and the
// outgoing messages against each other. OpenAtTable brings the page to an open list, Key then
// feeds the list directly, and Table reads back the parameter. In these tests 204 and 205 step one
// entry up and down, 206 and 207 move by a page, 190 chooses and 189 leaves. TableMessages empties
// the record it counts, so each call covers only what was sent since the last clearing.
class WaveTablePageTest : public ModulePageFixture
{
protected:
    static constexpr int32_t kModule = 40;

    void SetUp() override
    {
        ModulePageFixture::SetUp();
        LoadModules({22, kModule});
        // A page of its own: the list's page counter starts at 0 in every test.
        mPage.reset(new CKalvexWaveTableOsc(nullptr));
    }
    // The page lets go of its parameters while it still exists, and is gone before the fixture
    // takes down what lies beneath it.
    void TearDown() override
    {
        mPage->UnbindParameters();
        mPage.reset();
        ModulePageFixture::TearDown();
    }
    void OpenAtTable(int16_t inTable)
    {
        // The value is set before the page is bound and entered, so the list has an entry to open
        // at. The record is cleared after that, which keeps the messages of this preparation out
        // of the test's counts.
        Change(kModule, W::kTableParameter, inTable);
        mPage->SetModule(kModule);
        mPage->EnterDialog();
        mLink.mSent.clear();
        mPage->SelectGraphic(W::kTable);
    }
    CSimpleMenu& List() { return *mPage->GetTableMenu(); }
    void Key(int32_t inControlId) { List().HandleEvent(inControlId, 1); }
    int16_t Table() { return Parameter(kModule, W::kTableParameter)->GetValue(); }
    // The parameter messages for the wavetable module sent since the last look.
    int32_t TableMessages()
    {
        int32_t count = 0;
        // The size is tested first because the module id is the third byte; a shorter message must
        // not be indexed.
        for (const std::vector<uint8_t>& message : Sent())
            count += message.size() > 2 && message[0] == 0xD4 && message[2] == kModule ? 1 : 0;
        mLink.mSent.clear();
        return count;
    }

    std::unique_ptr<CKalvexWaveTableOsc> mPage;
};

TEST_F(WaveTablePageTest, TheListHoldsTheNinetySixTableNames)
{
    // Entry i stands for table 32 + i: entry 40 reads "72", and the last one, 95, is 127.
    ASSERT_EQ(W::kTableCount, List().GetItemCount());
    EXPECT_STREQ("32: sine", List().GetItemText(0));
    EXPECT_STREQ("72", List().GetItemText(40));
    EXPECT_STREQ("127: noise", List().GetItemText(95));
}

TEST_F(WaveTablePageTest, EnterOnTheTableFieldOpensTheListAtTheTable)
{
    OpenAtTable(40);
    EXPECT_TRUE(List().IsOpenPopup());
    EXPECT_EQ(85, List().GetBounds().x);
    EXPECT_EQ(85, List().GetBounds().y);
    EXPECT_EQ(40, List().GetSelectedIndex());
    // Together the two checks say that the selected row is in view: first <= 40 < first + rows.
    EXPECT_LE(List().GetFirstVisible(), 40);
    EXPECT_GT(List().GetFirstVisible() + List().GetVisibleRows(), 40);
    EXPECT_FALSE(mPage->IsEditing()) << "the table field never enters edit mode";
    EXPECT_EQ(0, TableMessages());
}

TEST_F(WaveTablePageTest, AMoveSendsTheTableAtOnceAndExitKeepsIt)
{
    OpenAtTable(40);
    Key(205);
    EXPECT_EQ(41, Table());
    EXPECT_EQ(1, TableMessages());
    // Leaving has nothing to send, since the step to 41 already did.
    Key(189);
    EXPECT_FALSE(List().IsOpenPopup());
    EXPECT_EQ(41, Table());
    EXPECT_EQ(0, TableMessages());
}

TEST_F(WaveTablePageTest, EnterInTheListChoosesTheEntryAndClosesIt)
{
    OpenAtTable(40);
    Key(204);
    Key(190);
    EXPECT_FALSE(List().IsOpenPopup());
    EXPECT_EQ(39, Table());
}

TEST_F(WaveTablePageTest, TenPageDownsEndOnTheLastTableAndAnEleventhSendsNothing)
{
    // The counter runs from 0 to 10. Exactly one message for each step shows that every press
    // still moves the selection, the tenth one included, which lands on 95.
    OpenAtTable(0);
    for (int32_t step = 1; step <= 10; ++step) {
        SCOPED_TRACE(step);
        Key(207);
        EXPECT_EQ(step, mPage->GetTablePage());
        EXPECT_EQ(1, TableMessages());
        EXPECT_EQ(List().GetSelectedIndex(), Table());
    }
    EXPECT_EQ(95, Table());
    EXPECT_TRUE(List().IsOpenPopup());
    Key(207);
    EXPECT_EQ(10, mPage->GetTablePage());
    EXPECT_EQ(0, TableMessages());
}

TEST_F(WaveTablePageTest, PageUpOnTheFirstPageSendsNothingAndThePageCounterIsKept)
{
    OpenAtTable(0);
    Key(206);
    EXPECT_EQ(0, TableMessages());
    EXPECT_EQ(0, mPage->GetTablePage());
    Key(207);
    Key(207);
    Key(189);
    // Called for its side effect: it drops the two page-down messages, so the last count covers
    // the page-up alone.
    TableMessages();
    mPage->SelectGraphic(W::kTable);
    EXPECT_EQ(2, mPage->GetTablePage()) << "kept between openings";
    Key(206);
    EXPECT_EQ(1, mPage->GetTablePage());
    EXPECT_EQ(1, TableMessages());
}

TEST_F(WaveTablePageTest, EnterOnTheRangeFieldEntersAndLeavesEditMode)
{
    OpenAtTable(3);
    // The list is closed first, so the range field is selected with no popup open.
    Key(189);
    mPage->SelectGraphic(W::kRange);
    EXPECT_TRUE(mPage->IsEditing());
    mPage->SelectGraphic(W::kRange);
    EXPECT_FALSE(mPage->IsEditing());
}

TEST_F(WaveTablePageTest, AFieldWithoutParameterOpensNoListAndSetsNothing)
{
    // Only modules 22 and 40 are loaded, so the table field finds no parameter to open the list on
    // or to set.
    mPage->SetModule(41);  // not in the program
    mPage->SelectGraphic(W::kTable);
    EXPECT_FALSE(List().IsOpenPopup());
    mPage->SetTable(5);
    EXPECT_EQ(0, TableMessages());
}

}  // namespace
}  // namespace UC

// The multi browser: the project filter and its popup, loading at once, following a load, deletion.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HighLevel/CBrowserSummary.h"
#include "HighLevel/CMultiBrowser.h"
#include "HighLevel/Prompts.h"
#include "LowLevel/CLabel.h"
#include "LowLevel/CPopupMenu.h"
#include "LowLevel/CSimpleMenu.h"
#include "tests/HighLevel/BrowserFixture.h"

namespace UC {
namespace {

// Drives the multi browser, the dialog of page 6, over a few written multis and checks what it
// lists, offers and allows. Choices in the project popup arrive as events of menu 0 and set the
// filter, which decides the list and the summary. Events of the list carry a row of the filtered
// list, not a multi number. A load reported to the page can reset the filter. The value here fills
// the entries a multi leaves unused.
constexpr uint16_t kNone = 0xFFFF;

class MultiBrowserTest : public BrowserTest::BrowserFixture
{
protected:
    void SetUp() override
    {
        BrowserFixture::SetUp();
        Multi(1000, "Factory One", "Live", {1, kNone, kNone, kNone});
        Multi(1100, "Stage", "Live", {2, 3, kNone, kNone});
        Multi(1101, "Studio", "Album", {4, kNone, kNone, kNone});
        Multi(1255, "Last", "Finale", {5, kNone, kNone, kNone});
        // An empty multi whose project is still written.
        uint8_t* empty = Multi(1200, "Old", "Live", {6, kNone, kNone, kNone});
        // The empty state lives in the UID field of the multi's record, so 1200 keeps its name and
        // project and still counts as empty.
        SetEmptyUIDCounter(empty + kMultiInfoUID);
        Browser()->ResetFilters();
    }

    static CMultiBrowser* Browser() { return static_cast<CMultiBrowser*>(Pages()->GetPageDialog(6)); }

    static std::vector<int32_t> Listed() { return ListedNumbers(Browser()->GetList()); }

    static std::vector<std::string> Projects()
    {
        // All is item 0, so a position in this vector is also the item number to pass to
        // OnMenuEvent.
        std::vector<std::string> projects;
        CPopupMenu* popup = Browser()->GetProjectPopup();
        for (int32_t i = 0; i < popup->GetItemCount(); ++i)
            projects.push_back(popup->GetItemText(i));
        return projects;
    }
};

// Projects appear once each, in the order of their first multi: Live at 1000, Album at 1101,
// Finale at 1255.
TEST_F(MultiBrowserTest, AllListsEveryMultiAndAProjectOnlyItsNonEmptyMultis)
{
    EXPECT_EQ(256, Browser()->GetItemCount());
    EXPECT_STREQ("All", Browser()->GetProjectFilter());
    // A project that only multi 1255 carries is offered; the empty multi's project counts too.
    EXPECT_EQ((std::vector<std::string>{"All", "Live", "Album", "Finale"}), Projects());
    Pages()->SetPage(6);
    Browser()->OnMenuEvent(0, kMenuChosen, 1);
    EXPECT_STREQ("Live", Browser()->GetProjectFilter());
    EXPECT_STREQ("Live", Browser()->GetProjectLabel()->GetText());
    // Multi 1200 carries Live too but is empty, so the filter leaves it out.
    EXPECT_EQ((std::vector<int32_t>{1000, 1100}), Listed());
    EXPECT_EQ(CMultiBrowser::kProjectIndex, Browser()->GetFocus()) << "the focus stays on the project label";
    Browser()->OnMenuEvent(0, kMenuChosen, 3);
    EXPECT_EQ((std::vector<int32_t>{1255}), Listed());
    EXPECT_STREQ("Last", static_cast<CMultiBrowserSummary*>(Browser()->GetSummary())->GetValue(2));
}

TEST_F(MultiBrowserTest, EnterLoadsAtOnceAndALoadOfAHiddenMultiFallsBackToAll)
{
    Pages()->SetPage(6);
    Browser()->OnMenuEvent(0, kMenuChosen, 2);
    ASSERT_EQ((std::vector<int32_t>{1101}), Listed());
    // With a load marked as running, the new request stays pending and its number can be read.
    CPresetManager::sLoadInProgress = 1;
    Browser()->OnMenuEvent(CMultiBrowser::kListMenuId, kMenuChosen, 0);
    EXPECT_EQ(1101, CPresetManager::GetPendingPresetNumber());
    // The event reports 1100, a Live multi that the Album filter hides, so the filter has to go
    // before the browser can select it.
    Pages()->SendEventToCurrentPage(12, 1100, 0);
    EXPECT_STREQ("All", Browser()->GetProjectFilter());
    EXPECT_EQ(1100, Browser()->GetSelectedNumber());
}

TEST_F(MultiBrowserTest, FullAccessDeletesMulti1000)
{
    Browser()->SelectPreset(1000);
    EXPECT_FALSE(Browser()->IsMenuBarItemEnabled(7));
    Browser()->SelectPreset(1200);
    EXPECT_FALSE(Browser()->IsMenuBarItemEnabled(7)) << "an empty multi";
    Browser()->SelectPreset(1100);
    EXPECT_TRUE(Browser()->IsMenuBarItemEnabled(7));
    gFullAccess = 1;
    // The multi is selected again after the flag is set, so that the state of the delete item is
    // checked with full access.
    Browser()->SelectPreset(1000);
    ASSERT_TRUE(Browser()->IsMenuBarItemEnabled(7));
    Browser()->OnMenuBarItemPressed(7);
    CBigPrompt& prompt = CPresetBrowser::GetDeletePrompt();
    ASSERT_TRUE(prompt.IsOpenPopup());
    EXPECT_STREQ("Are you sure you want to delete Multi 1000?", prompt.mMessageLabel->GetText());
    // Answer 1 confirms. The deletion has to leave both the multi file and the header file on
    // disk.
    prompt.Answer(1);
    EXPECT_TRUE(FileExists("/mnt/DataFiles/Multis/M0"));
    EXPECT_TRUE(FileExists("/mnt/DataFiles/MultiHeaders.kvx"));
}

}  // namespace
}  // namespace UC

// The program browser: the list under its two filters, the category rules, following a load,
// deletion, and the embedded form's slot.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "HighLevel/CBrowserSummary.h"
#include "HighLevel/CProgramBrowser.h"
#include "HighLevel/CProgramPreset_DefaultImage.h"
#include "HighLevel/Prompts.h"
#include "HighLevel/SynthDiagram.h"
#include "LowLevel/CLabel.h"
#include "LowLevel/CPopupMenu.h"
#include "LowLevel/CSimpleMenu.h"
#include "tests/HighLevel/BrowserFixture.h"
#include "tests/HighLevel/ClockRunner.h"
#include "tests/LowLevel/DisplayGolden.h"

namespace UC {
namespace {

// Ids of the popups whose choices the tests report through Choose; the category popup itself goes
// by id 0.
constexpr int32_t kTypeMenu = 2;
constexpr int32_t kProjectMenu = 3;
constexpr int32_t kCpuMenu = 5;
// The same number is the type stored in a program header and the item index in the type popup, so
// one constant both creates matching programs and picks them.
constexpr int32_t kBass = 2;

// Gives each test a browser without filters over five used programs. The three Bass programs cost
// 30, 40 and 75, which puts one in each range of the CPU filter; 14 and 400 have other types, and
// 400 is the user program for the deletion tests. Changing these headers changes the expected
// lists in most tests below.
class ProgramBrowserTest : public BrowserTest::BrowserFixture
{
protected:
    void SetUp() override
    {
        // The base comes first because Program and Browser rely on what it prepares.
        BrowserFixture::SetUp();
        Program(12, {"Bass Low", kBass, 30, "Alpha", "Ann", 0});
        Program(13, {"Bass Mid", kBass, 40, "Alpha", "Bob", 3});
        Program(14, {"Lead", 9, 20, "Beta", "Ann", 0});
        Program(15, {"Bass Fat", kBass, 75, "Beta", "Cid", 0});
        Program(400, {"User Pad", 10, 60, "Gamma", "Dee", 0});
        // Comes after the headers are written, so that a test starts unfiltered with all five
        // programs in place.
        Browser()->ResetFilters();
    }

    // Page 5 must hold the program browser, since the cast is not checked.
    static CProgramBrowser* Browser() { return static_cast<CProgramBrowser*>(Pages()->GetPageDialog(5)); }

    // Chooses item inIndex of a filter popup for filter inFilter, as the popup reports it.
    static void Choose(int32_t inFilter, int32_t inMenuId, int32_t inIndex)
    {
        // The menu event carries a popup id and an item but no filter number; the focused label
        // decides which of the two filters the choice applies to, so the focus has to be set
        // first.
        Browser()->SetFocus(static_cast<int8_t>(inFilter), false);
        Browser()->OnMenuEvent(inMenuId, kMenuChosen, inIndex);
    }

    // Compared as a whole vector, so order and duplicates count as well as membership.
    static std::vector<int32_t> Listed() { return ListedNumbers(Browser()->GetList()); }

    // Returns the first item with exactly this text, or -1. Callers assert on -1 before they use
    // the result as an index. The std::string makes the comparison go by characters instead of
    // pointers.
    static int32_t ItemOf(CPopupMenu* inMenu, const char* inText)
    {
        for (int32_t i = 0; i < inMenu->GetItemCount(); ++i)
            if (std::string(inMenu->GetItemText(i)) == inText)
                return i;
        return -1;
    }

    // A file that cannot be opened gives an empty vector, so a comparison with expected contents
    // fails instead of crashing.
    std::vector<uint8_t> ReadFile(const char* inPath) const
    {
        std::ifstream file(Platform::HostPath(inPath), std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
};

TEST_F(ProgramBrowserTest, WithoutFiltersEveryNumberIsListedAndAnyFilterHidesTheEmptyOnes)
{
    EXPECT_EQ(1000, Browser()->GetItemCount());
    // The browser's own count and the entries really in the list menu are checked separately,
    // since they could drift apart.
    EXPECT_EQ(1000u, Listed().size());
    Choose(0, kTypeMenu, kBass);
    EXPECT_EQ((std::vector<int32_t>{12, 13, 15}), Listed());
    EXPECT_STREQ("TYP: Bass", Browser()->GetFilterLabel(0)->GetText());
    EXPECT_STREQ("Bass", Browser()->GetFilter(0).text);
}

// Covers the change of single headers while the list already exists, with and without a filter.
TEST_F(ProgramBrowserTest, AHeaderChangeShowsInTheListAsAWholeRebuildWould)
{
    CSimpleMenu* list = Browser()->GetList();
    // Looks the entry up by program number because a filter shifts the positions: with Bass
    // chosen, program 13 is the second item.
    auto textOf = [list](int32_t inNumber) { return std::string(list->GetItemText(list->FindItemByValue(inNumber))); };
    // Unfiltered: a rename rewrites the entry.
    Program(14, {"Lead Two", 9, 20, "Beta", "Ann", 0});
    Browser()->Update();
    EXPECT_EQ("Lead Two", textOf(14));
    EXPECT_EQ(1000, Browser()->GetItemCount());
    // Filtered on Bass: a rename keeps the entries, a type change adds or removes one.
    Choose(0, kTypeMenu, kBass);
    // The cases run in order on the same list and build on each other. 13 is renamed and stays; 14
    // turns into a Bass and must land between 13 and 15; 12 stops being a Bass and drops out,
    // which leaves 13, 14, 15. The text is null where no entry remains to be read.
    const struct
    {
        int32_t number;
        BrowserTest::ProgramHeader header;
        std::vector<int32_t> listed;
        const char* text;
    } cases[] = {
        {13, {"Bass Deep", kBass, 40, "Alpha", "Bob", 3}, {12, 13, 15}, "Bass Deep"},
        {14, {"Lead Bass", kBass, 20, "Beta", "Ann", 0}, {12, 13, 14, 15}, "Lead Bass"},
        {12, {"Bass Low", 9, 30, "Alpha", "Ann", 0}, {13, 14, 15}, nullptr},
    };
    for (const auto& c : cases) {
        Program(c.number, c.header);
        Browser()->Update();
        EXPECT_EQ(c.listed, Listed()) << c.number;
        EXPECT_EQ(static_cast<int32_t>(c.listed.size()), Browser()->GetItemCount()) << c.number;
        if (c.text != nullptr) {
            EXPECT_EQ(c.text, textOf(c.number));
        }
    }
}

TEST_F(ProgramBrowserTest, TheCostRangesOfTheCpuFilter)
{
    struct Case
    {
        int32_t item;
        const char* label;
        std::vector<int32_t> listed;
    };
    // A limit belongs to the range above it: cost 40 is listed under 40 - 75, and cost 75 under >
    // 75.
    const Case cases[] = {
        {0, "CPU:  < 40", {12}},
        {1, "CPU: 40 - 75", {13}},
        {2, "CPU:  > 75", {15}},
    };
    // Both filters apply together. Without Bass in the first one, Lead at cost 20 would join the
    // lowest range and User Pad at 60 the middle one.
    Choose(0, kTypeMenu, kBass);
    for (const Case& c : cases) {
        // A new range replaces the previous one. If the choices added up, the second case would
        // search within program 12 alone and find nothing.
        Choose(1, kCpuMenu, c.item);
        EXPECT_EQ(c.listed, Listed()) << c.label;
        EXPECT_STREQ(c.label, Browser()->GetFilterLabel(1)->GetText());
    }
}

TEST_F(ProgramBrowserTest, TheOtherFiltersCategoryIsDisabledButNoneNever)
{
    Choose(0, kTypeMenu, kBass);
    // The category popup is shared by both filters, so its enabled flags hold for the filter it
    // was last prepared for. Here that is filter 1, and Type is blocked because filter 0 uses it.
    Browser()->PrepareFilterMenu(1);
    CPopupMenu* categories = Browser()->GetCategoryPopup();
    ASSERT_EQ(6, categories->GetItemCount());
    for (int32_t item = 0; item < 6; ++item)
        EXPECT_EQ(item != kFilterType, categories->GetItem(item)->enabled != 0) << item;
    // Menu id 0 with kFilterNone chooses the category None for the second filter.
    Choose(1, 0, kFilterNone);
    EXPECT_EQ(kFilterNone, Browser()->GetFilter(1).kind);
    // Prepared for filter 0, the other filter's category is None, which stays available. Type is
    // enabled too, since a filter does not block its own category. All six items are therefore
    // open.
    Browser()->PrepareFilterMenu(0);
    for (int32_t item = 0; item < 6; ++item)
        EXPECT_NE(0, categories->GetItem(item)->enabled) << "filter 2 uses None: " << item;
}

TEST_F(ProgramBrowserTest, AProjectOnlyAnEmptyProgramCarriesIsOfferedAndYieldsAnEmptyList)
{
    uint8_t* ghost = Program(20, {"Ghost", 0, 10, "Ghost Town", "Eve", 0});
    // Resetting the UID counter makes the program count as empty while its header keeps the
    // project text, which is the combination this test needs.
    SetEmptyUIDCounter(ghost + kProgramInfoUID);
    // The project submenu must be prepared after the header change, or Ghost Town would not be
    // among its items.
    Browser()->PrepareFilterMenu(0);
    const int32_t item = ItemOf(Browser()->GetSubMenu(kFilterProject), "Ghost Town");
    ASSERT_NE(-1, item);
    // The projects come in alphabetical order and without repeats: Alpha is carried by 12 and 13,
    // Beta by 14 and 15, yet both appear once.
    EXPECT_EQ((std::vector<std::string>{"Alpha", "Beta", "Ghost Town", "Gamma"}),
              (std::vector<std::string>{Browser()->GetSubMenu(kFilterProject)->GetItemText(0),
                                        Browser()->GetSubMenu(kFilterProject)->GetItemText(1),
                                        Browser()->GetSubMenu(kFilterProject)->GetItemText(2),
                                        Browser()->GetSubMenu(kFilterProject)->GetItemText(3)}));
    Choose(0, kProjectMenu, item);
    EXPECT_EQ(0, Browser()->GetItemCount());
    EXPECT_EQ(-1, Browser()->GetSelectedNumber());
    EXPECT_EQ(0, Browser()->GetFocus()) << "the focus stays on the filter label";
    EXPECT_STREQ("???", static_cast<CProgramBrowserSummary*>(Browser()->GetSummary())->GetValue(2));
    EXPECT_FALSE(Browser()->IsMenuBarItemEnabled(7));
}

// A filter that leaves nothing redraws the page: the list empty, the panel without a preset, the focus
// on the filter label; Enter there loads nothing.
TEST_F(ProgramBrowserTest, AFilterThatLeavesNothingDrawsTheEmptyListAndPanel)
{
    uint8_t* ghost = Program(20, {"Ghost", 0, 10, "Ghost Town", "Eve", 0});
    SetEmptyUIDCounter(ghost + kProgramInfoUID);
    // The page has to be on screen before the filter changes, because the test compares what is
    // drawn in the frame buffer.
    Pages()->SetPage(5);
    Browser()->PrepareFilterMenu(0);
    const int32_t item = ItemOf(Browser()->GetSubMenu(kFilterProject), "Ghost Town");
    ASSERT_NE(-1, item);
    // The list and the panel inside their frames, as a screen of their pixels.
    const auto inside = [](const Rect& inBounds) {
        std::vector<Colour> pixels;
        // Leaves out four pixels at each edge for the frame, and masks the top bit so that the
        // lower 15 bits of a pixel are compared.
        for (int y = inBounds.y + 4; y < inBounds.y + inBounds.h - 4; ++y)
            for (int x = inBounds.x + 4; x < inBounds.x + inBounds.w - 4; ++x)
                pixels.push_back(DisplayTest::FrameBufferMemory()[y * kScreenWidth + x] & 0x7FFF);
        return pixels;
    };
    const Rect list = Browser()->GetList()->GetBounds();
    const Rect panel = Browser()->GetSummary()->GetBounds();
    // Taken before the filter is chosen, to prove later that the old entries were painted over.
    const std::vector<Colour> fullList = inside(list);
    Choose(0, kProjectMenu, item);
    ASSERT_EQ(0, Browser()->GetItemCount());
    EXPECT_EQ(0, Browser()->GetFocus());
    // Both areas are captured before the full redraw below, so they show what the filter change
    // alone has drawn.
    const std::vector<Colour> emptyList = inside(list);
    const std::vector<Colour> emptyPanel = inside(panel);
    EXPECT_NE(fullList, emptyList) << "the old list is gone";
    // The same page drawn afresh with the list still empty.
    Pages()->ShowPage();
    // The redraw after a filter change must match a full page redraw pixel for pixel; leftovers of
    // old text would show up as a difference.
    EXPECT_EQ(inside(list), emptyList);
    EXPECT_EQ(inside(panel), emptyPanel);
    // A load could take effect at once or be left pending, so both the current and the pending
    // number are checked after Enter.
    const int32_t current = CPresetManager::sCurrentPresetNumber;
    Press(190);
    EXPECT_EQ(current, CPresetManager::sCurrentPresetNumber.load());
    EXPECT_EQ(-1, CPresetManager::sPendingPresetNumber.load());
}

TEST_F(ProgramBrowserTest, ALoadOfAHiddenProgramClearsTheFiltersAndSelectsIt)
{
    Pages()->SetPage(5);
    Choose(0, kTypeMenu, kBass);
    ASSERT_EQ((std::vector<int32_t>{12, 13, 15}), Listed());
    // Event 12 reports the loaded program number to the page. Program 14 is not in the filtered
    // list 12, 13, 15, so it can be selected only once the filters are cleared.
    Pages()->SendEventToCurrentPage(12, 14, 0);
    EXPECT_EQ(kFilterNone, Browser()->GetFilter(0).kind);
    EXPECT_EQ(1000, Browser()->GetItemCount());
    EXPECT_EQ(14, Browser()->GetSelectedNumber());
    EXPECT_STREQ("Lead", static_cast<CProgramBrowserSummary*>(Browser()->GetSummary())->GetValue(2));
    // A multi number is outside the program browser's range.
    Pages()->SendEventToCurrentPage(12, 1105, 0);
    EXPECT_EQ(14, Browser()->GetSelectedNumber());
}

// A load updates the browser on screen at once; a hidden browser follows it when it is next shown.
TEST_F(ProgramBrowserTest, ALoadSelectsTheLoadedProgramOnScreenAtOnceOrWhenTheBrowserIsShown)
{
    Pages()->SetPage(5);
    // Starts from another program, so that the selection has to move to 14 for the test to pass.
    Browser()->SelectPreset(13);
    CPresetManager::sCurrentPresetNumber = 14;
    // The current number is set by hand and only the closing step of a load is run. It goes
    // through the clock runner so that a sleep on the virtual clock can end.
    ClockRunner::RunOnClock([] { CPresetManager::PostLoad(false); });
    EXPECT_EQ(14, Browser()->GetSelectedNumber());
    EXPECT_STREQ("Lead", static_cast<CProgramBrowserSummary*>(Browser()->GetSummary())->GetValue(2));

    // Page 0 hides the browser, so the selection of 12 is checked after page 5 is shown again.
    Pages()->SetPage(0);
    CPresetManager::sCurrentPresetNumber = 12;
    ClockRunner::RunOnClock([] { CPresetManager::PostLoad(true); });
    Pages()->SetPage(5);
    EXPECT_EQ(12, Browser()->GetSelectedNumber());
    EXPECT_STREQ("Bass Low", static_cast<CProgramBrowserSummary*>(Browser()->GetSummary())->GetValue(2));
}

TEST_F(ProgramBrowserTest, InMultiModeShowingThePageKeepsItsSelection)
{
    Browser()->SelectPreset(13);
    // Mode 1 is multi mode, and 1105 is a multi number that has no entry in this list. Update must
    // leave 13 selected here, while the same call in mode 0 moves to the current program.
    CPresetManager::sCurrentPresetNumber = 1105;
    CPresetManager::sCurrentMode = 1;
    Browser()->Update();
    EXPECT_EQ(13, Browser()->GetSelectedNumber());
    CPresetManager::sCurrentMode = 0;
    CPresetManager::sCurrentPresetNumber = 14;
    Browser()->Update();
    EXPECT_EQ(14, Browser()->GetSelectedNumber()) << "program mode follows the current program";
}

TEST_F(ProgramBrowserTest, EnterOnTheListAsksThePresetManagerForTheSelectedProgram)
{
    Browser()->SelectPreset(13);
    // With a load marked as in progress the new request stays pending, where the test can read it.
    CPresetManager::sLoadInProgress = 1;
    // The event takes the item's position in the list, not the program number, hence the lookup.
    Browser()->OnMenuEvent(CProgramBrowser::kListMenuId, kMenuChosen, Browser()->GetList()->FindItemByValue(13));
    EXPECT_EQ(13, CPresetManager::GetPendingPresetNumber());
}

TEST_F(ProgramBrowserTest, DeletingAUserProgramWritesTheDefaultFileAndItsHeaderRecord)
{
    Browser()->SelectPreset(400);
    ASSERT_TRUE(Browser()->IsMenuBarItemEnabled(7));
    // Pressing the item just opens the prompt; the deletion happens on Answer(1).
    Browser()->OnMenuBarItemPressed(7);
    CBigPrompt& prompt = SynthDiagram::GetInstance().GetDeletePresetPrompt();
    EXPECT_TRUE(prompt.IsOpenPopup());
    EXPECT_STREQ("Are you sure you want to delete Program 400?", prompt.mMessageLabel->GetText());
    EXPECT_EQ(45, prompt.GetPosition().x);
    EXPECT_EQ(60, prompt.GetPosition().y);
    EXPECT_EQ(CPrompt::kOkItem, prompt.GetFocus());
    prompt.Answer(1);

    uint8_t image[4000];
    // The expected file is built with the default image function itself, so the test follows
    // changes to the default program. The returned size limits the comparison to the bytes in use.
    const int32_t size = MakeDefaultProgramImage(image, sizeof image, nullptr, true);
    EXPECT_EQ(std::vector<uint8_t>(image, image + size), ReadFile("/mnt/DataFiles/Programs/P400"));
    const uint8_t* record = CPresetManager::GetProgramInfo(400);
    EXPECT_STREQ("- EMPTY -", reinterpret_cast<const char*>(record + kProgramInfoName));
    const std::vector<uint8_t> headers = ReadFile("/mnt/DataFiles/ProgramsHeaders.kvx");
    // The header file is an array of fixed-size records indexed by program number. Record 400
    // starts at 400 * kProgramInfoSize, so the file must reach at least 401 records before the
    // slice below may be read.
    ASSERT_GE(headers.size(), static_cast<size_t>(401 * kProgramInfoSize));
    EXPECT_EQ(std::vector<uint8_t>(record, record + kProgramInfoSize),
              std::vector<uint8_t>(headers.begin() + 400 * kProgramInfoSize, headers.begin() + 401 * kProgramInfoSize));
    EXPECT_FALSE(Browser()->IsMenuBarItemEnabled(7)) << "the program is empty now";
}

TEST_F(ProgramBrowserTest, CancelRebuildsAndNothingIsDeletedUnderProtectionOrForFactoryPrograms)
{
    Browser()->SelectPreset(400);
    Browser()->OnMenuBarItemPressed(7);
    ASSERT_TRUE(SynthDiagram::GetInstance().GetDeletePresetPrompt().IsOpenPopup());
    // Written while the prompt is open and without a call to Update, so the name can reach the
    // list only through the rebuild that Cancel causes.
    Program(401, {"Fresh", 0, 10, "", "", 0});
    SynthDiagram::GetInstance().GetDeletePresetPrompt().Answer(0);
    EXPECT_FALSE(FileExists("/mnt/DataFiles/Programs/P400"));
    EXPECT_STREQ("Fresh", Browser()->GetList()->GetItemText(Browser()->GetList()->FindItemByValue(401)))
        << "Cancel still rebuilds the list";

    // Parameter 7 of group 0 is Memory Protect. It is switched off again below, so that the
    // refusal for program 12 cannot come from it.
    CGlobalSettings::SetSystemParameter(0, 7, 1);
    Browser()->OnMenuBarItemPressed(7);
    EXPECT_FALSE(SynthDiagram::GetInstance().GetDeletePresetPrompt().IsOpenPopup()) << "Memory Protect";
    CGlobalSettings::SetSystemParameter(0, 7, 0);

    Browser()->SelectPreset(12);
    EXPECT_FALSE(Browser()->IsMenuBarItemEnabled(7));
    // The press is sent although the item is disabled: the handler itself has to refuse, not just
    // the menu bar.
    Browser()->OnMenuBarItemPressed(7);
    EXPECT_FALSE(SynthDiagram::GetInstance().GetDeletePresetPrompt().IsOpenPopup()) << "a factory program";
    gFullAccess = 1;
    EXPECT_TRUE(Browser()->IsMenuBarItemEnabled(7));
    Browser()->OnMenuBarItemPressed(7);
    ASSERT_TRUE(SynthDiagram::GetInstance().GetDeletePresetPrompt().IsOpenPopup()) << "full access deletes program 12";
    SynthDiagram::GetInstance().GetDeletePresetPrompt().Answer(1);
    // Deleting leaves a file behind, since it writes a default program in place of the old one.
    EXPECT_TRUE(FileExists("/mnt/DataFiles/Programs/P12"));
}

TEST_F(ProgramBrowserTest, TheEmbeddedBrowserSelectsTheProgramOfItsSlotAndShowsItsNumber)
{
    CProgramBrowser embedded(true);
    embedded.Initialize();
    // The slot gets its program before SetSlot, which takes the selection from the multi's slot.
    CPresetManager::SetMultiSlotProgram(CPresetManager::GetCurrentMulti().mMultiInfo, 2, 14);
    embedded.SetSlot(2);
    EXPECT_EQ(2, embedded.GetSlot());
    EXPECT_EQ(14, embedded.GetSelectedNumber());
    // Digit 0 is the units place, so 14 reads as 4 and then 1.
    EXPECT_EQ(4, embedded.GetOwnChooser()->GetDigit(0));
    EXPECT_EQ(1, embedded.GetOwnChooser()->GetDigit(1));
    // A number typed on its own entry selects without loading.
    embedded.OnPresetChosen(13);
    EXPECT_EQ(13, embedded.GetSelectedNumber());
    // Nothing pending shows that the typed number moved the selection without asking for a load.
    EXPECT_EQ(-1, CPresetManager::GetPendingPresetNumber());
}

}  // namespace
}  // namespace UC

namespace UC {
namespace {

TEST_F(ProgramBrowserTest, ThePageWithATypeFilterOnBass)
{
    Pages()->SetPage(5);
    Choose(0, kTypeMenu, kBass);
    // Compares the screen with the stored reference picture of this name, so an intended change in
    // the page's look or in the fixture's programs needs a new picture.
    DisplayTest::ExpectGolden("BrowserProgramTypeBass");
}

}  // namespace
}  // namespace UC

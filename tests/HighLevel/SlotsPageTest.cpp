// The SLOTS page on chosen multis: program mode with its new-multi prompt, the DELETE rule and where
// the focus goes after a deletion, the current slot following the focus, the Chan field of a zone.
#include <gtest/gtest.h>

#include <fstream>
#include <initializer_list>
#include <string>

#include "HighLevel/CMultiDialog.h"
#include "HighLevel/CMultiSlice.h"
#include "HighLevel/CProgramBrowser.h"
#include "HighLevel/Prompts.h"
#include "HighLevel/ZoneConfigDialog.h"
#include "HighLevel/ZoneLayoutPreset.h"
#include "HighLevel/ZonesDialog.h"
#include "LowLevel/CLabel.h"
#include "LowLevel/CLabelController.h"
#include "LowLevel/Keyboard121Keys.h"
#include "LowLevel/Plan/PlanManager.h"
#include "tests/HighLevel/BrowserFixture.h"
#include "tests/HighLevel/ClockRunner.h"

namespace UC {
namespace {

// A control is passed on together with a value. The keys are sent with 1 and the encoder with a
// signed step count, so -1, +1 and +2 are three different events.
constexpr uint8_t kLeft = 206;
constexpr uint8_t kRight = 207;
constexpr uint8_t kEncoder = 64;
constexpr uint8_t kEnter = 190;

// Presets, pages and popups are reached through statics and singletons, so their state outlives a
// test body. A test writes the preset data first, then calls ShowPage, and after that sends keys
// or reads labels.
class SlotsPageTest : public BrowserTest::BrowserFixture
{
protected:
    void SetUp() override
    {
        BrowserFixture::SetUp();
        UIParameterManager::GetInstance()->InitAllRanges();
    }
    void TearDown() override
    {
        // A test may end with a prompt or the browser still open. Up to three stacked popups are
        // closed before the base fixture is torn down, so that they cannot take the keys of the
        // next test.
        for (int i = 0; i < 3; ++i)
            PlanManager::GetInstance()->CloseTopPopup(false);
        Pages()->EndExitMode();
        BrowserFixture::TearDown();
    }

    // The cast is unchecked, so page id 16 has to belong to a CMultiDialog.
    static CMultiDialog* Page() { return static_cast<CMultiDialog*>(Pages()->GetPageDialog(16)); }
    static CMultiSlice* Column(int32_t inIndex) { return Page()->GetSlice(inIndex); }
    // Returns what the label displays, not the stored value, so the expectations also cover
    // replacements such as the dash.
    static const char* Text(int32_t inColumn, int8_t inField) { return Column(inColumn)->GetValueField(inField)->GetText(); }

    // A multi whose slots hold programs 10 + slot where asked, each slot on zone inZones[slot].
    static void UseMulti(std::initializer_list<int32_t> inUsedSlots, const int16_t (&inZones)[4] = {1, 1, 1, 1})
    {
        // The static is written directly because SetCurrentMode would also change the page.
        CPresetManager::sCurrentMode = CPresetManager::kMultiMode;
        uint8_t* info = CPresetManager::GetCurrentMulti().mMultiInfo;
        // Slots that are not listed keep what they hold, so a test that calls this in a loop
        // clears them with -1 first. Slot index 2 gets program 12.
        for (int32_t slot : inUsedSlots)
            CPresetManager::SetMultiSlotProgram(info, slot, 10 + slot);
        // The zone words of the slots count from one and use 0 for None: 1 is zone A and 3 is zone
        // C.
        for (int32_t slot = 0; slot < 4; ++slot)
            CPresetManager::GetCurrentMulti().mZonesChunk[kSlotZoneWord + slot] = inZones[slot];
        // Here zones are indexed from zero, which gives A channel 5, B channel 6 and C channel 7.
        // Distinct channels let a test tell which zone a column has read.
        for (int32_t zone = 0; zone < kZoneCount; ++zone)
            CPresetManager::GetCurrentMulti().mZonesChunk[ZoneWord(zone, kZoneMidiChannel)] = static_cast<int16_t>(5 + zone);
        // The current slot counts from one while the list counts from zero, so {0, 2} makes slot 1
        // current. The list must not be empty, because its first element is read.
        CPresetManager::sCurrentSlot = *inUsedSlots.begin() + 1;
    }
    static void ShowPage()
    {
        Pages()->SetPage(16);
        // The presets were written without telling the page, so it is updated by hand before its
        // labels are read.
        Page()->Update();
    }
    // Events enter at the plan manager and not at the page, so an open popup can take them: the
    // same Enter key confirms the prompt in one test and opens the browser from a column in
    // another.
    static void Key(uint8_t inControl, int16_t inValue = 1) { PlanManager::GetInstance()->UIThreadProcessControl(inControl, inValue); }
};

TEST_F(SlotsPageTest, ProgramModeShowsColumnOneAndAsksForANewMultiOnlyOnRightOrOneStep)
{
    // The mode is not set here. The test relies on the fixture starting in program mode, which the
    // IsMultiMode check in the loop confirms.
    CPresetManager::SetMultiSlotProgram(CPresetManager::GetCurrentMulti().mMultiInfo, 0, 42);
    struct Case
    {
        const char* what;
        uint8_t control;
        int16_t value;
        bool prompt;
    };
    // All cases start from column 0. Only a single step to the right asks for a new multi; two
    // encoder steps at once move the focus instead.
    const Case cases[] = {
        {"left", kLeft, 1, false},   {"encoder -1", kEncoder, -1, false}, {"encoder +2", kEncoder, 2, false},
        {"right", kRight, 1, true}, {"encoder +1", kEncoder, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShowPage();
        Page()->SetFocus(0, false);
        EXPECT_STREQ("42", Column(0)->GetProgramNumber()->GetText());
        EXPECT_FALSE(Column(0)->GetProgramNumber()->IsEnabled());
        for (int32_t column = 1; column < 4; ++column) {
            EXPECT_STREQ("None", Column(column)->GetProgramNumber()->GetText());
            EXPECT_TRUE(Column(column)->GetProgramNumber()->IsEnabled());
            // The loop needs the field constants from kZoneField to kCtlChField to be consecutive.
            for (int8_t field = CMultiSlice::kZoneField; field <= CMultiSlice::kCtlChField; ++field)
                EXPECT_STREQ("-", Text(column, field));
        }
        Key(c.control, c.value);
        EXPECT_EQ(c.prompt, Page()->GetPrompt()->IsOpenPopup());
        // The expected focus is 1 for encoder +2 and 0 for the other cases. While the prompt is
        // open the focus is still on column 0, since nothing has been confirmed.
        EXPECT_EQ(c.control == kEncoder && c.value == 2 ? 1 : 0, Page()->GetFocus());
        EXPECT_FALSE(CPresetManager::IsMultiMode());
        // The prompt has to go before the next case, or it would receive that case's control.
        PlanManager::GetInstance()->CloseTopPopup(false);
        Pages()->EndExitMode();
    }
    EXPECT_FALSE(Page()->IsMenuBarItemEnabled(CMultiDialog::kDeletePlace));
    EXPECT_FALSE(Page()->IsMenuBarItemEnabled(CMultiDialog::kConfigPlace));
    EXPECT_FALSE(Page()->IsMenuBarPlaceActive(CMultiDialog::kZonesPlace));
}

TEST_F(SlotsPageTest, ProgramModeLeavesZonesForSlotsAndAModeChangeShowsTheModesBrowser)
{
    // Writing the static keeps the zones page reachable without a reaction; the change under test
    // is the SetCurrentMode call below.
    CPresetManager::sCurrentMode = CPresetManager::kMultiMode;
    Pages()->SetPage(PageManager::kZonesPage);
    CPresetManager::SetCurrentMode(CPresetManager::kProgramMode);
    EXPECT_EQ(PageManager::kSlotsPage, Pages()->GetCurrentPageId());
    // The cases depend on their order: the first leaves the program browser, page 5, for page 6,
    // and the second starts from there and returns.
    const struct { int32_t mode; PageId browser; } cases[] = {{CPresetManager::kMultiMode, 6}, {CPresetManager::kProgramMode, 5}};
    Pages()->SetPage(5);
    for (const auto& c : cases) {
        CPresetManager::SetCurrentMode(c.mode);
        EXPECT_EQ(c.browser, Pages()->GetCurrentPageId()) << "mode " << c.mode;
    }
}

TEST_F(SlotsPageTest, OkOnThePromptMakesANewMultiAndOpensTheBrowserOnSlotTwo)
{
    CPresetManager::SetMultiSlotProgram(CPresetManager::GetCurrentMulti().mMultiInfo, 0, 42);
    ShowPage();
    Page()->SetFocus(0, false);
    Key(kRight);
    // This has to stop the test on failure, because without the prompt Enter would go to the page.
    ASSERT_TRUE(Page()->GetPrompt()->IsOpenPopup());
    Key(kEnter);
    EXPECT_TRUE(CPresetManager::IsMultiMode());
    // The program that was playing must be carried over into the first slot of the new multi.
    EXPECT_EQ(42, CPresetManager::GetMultiSlotProgram(CPresetManager::GetCurrentMulti().mMultiInfo, 0));
    EXPECT_EQ(1, Page()->GetFocus());
    EXPECT_TRUE(Page()->GetBrowser()->IsOpenPopup());
    // The browser counts slots from zero, so 1 is slot two, the column that now has the focus.
    EXPECT_EQ(1, Page()->GetBrowser()->GetSlot());
}

TEST_F(SlotsPageTest, DeleteIsOnlyForAUsedColumnOfAMultiWithMoreThanOneProgram)
{
    struct Case
    {
        const char* what;
        std::initializer_list<int32_t> used;
        int8_t focus;
        bool enabled;
    };
    // With one used slot a deletion would leave the multi without a program, and an empty column
    // has nothing to delete.
    const Case cases[] = {
        {"one used slot", {0}, 0, false},
        {"an empty column", {0, 2}, 1, false},
        {"a used column", {0, 2}, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int32_t slot = 0; slot < 4; ++slot)
            CPresetManager::SetMultiSlotProgram(CPresetManager::GetCurrentMulti().mMultiInfo, slot, -1);
        UseMulti(c.used);
        ShowPage();
        Page()->SetFocus(c.focus, false);
        EXPECT_EQ(c.enabled, Page()->IsMenuBarItemEnabled(CMultiDialog::kDeletePlace));
    }
}

TEST_F(SlotsPageTest, AfterADeletionTheFocusGoesLeftFirstThenToTheHighestUsedColumn)
{
    struct Case
    {
        std::initializer_list<int32_t> used;
        int8_t deleted;
        int8_t focus;
    };
    // Deleting column 0 of {0, 2} leaves nothing on the left, so the focus goes to 2. Deleting
    // column 2 of {1, 2} finds column 1 on the left.
    for (const Case& c : {Case{{0, 2}, 0, 2}, Case{{1, 2}, 2, 1}}) {
        SCOPED_TRACE(c.deleted);
        for (int32_t slot = 0; slot < 4; ++slot)
            CPresetManager::SetMultiSlotProgram(CPresetManager::GetCurrentMulti().mMultiInfo, slot, -1);
        UseMulti(c.used);
        ShowPage();
        Page()->SetFocus(c.deleted, false);
        ClockRunner::RunOnClock([] { Page()->OnMenuBarItemPressed(CMultiDialog::kDeletePlace); });
        EXPECT_FALSE(CPresetManager::SlotHoldsProgram(c.deleted));
        EXPECT_EQ(c.focus, Page()->GetFocus());
        // The current slot counts from one: focus on column 2 means slot 3.
        EXPECT_EQ(c.focus + 1, CPresetManager::GetCurrentSlot());
        EXPECT_STREQ("None", Column(c.deleted)->GetProgramNumber()->GetText());
    }
}

TEST_F(SlotsPageTest, AnEmptyColumnTakesTheFocusWithoutBecomingTheCurrentSlot)
{
    UseMulti({0, 2});
    ShowPage();
    Page()->SetFocus(0, false);
    Key(kRight);
    EXPECT_EQ(1, Page()->GetFocus());
    // Column 1 is empty, so slot 1 stays current although the focus has moved. The next step
    // reaches a used column, and the slot follows to 3.
    EXPECT_EQ(1, CPresetManager::GetCurrentSlot());
    Key(kRight);
    EXPECT_EQ(2, Page()->GetFocus());
    EXPECT_EQ(3, CPresetManager::GetCurrentSlot());
}

TEST_F(SlotsPageTest, TheChanFieldShowsTheSlotZonesChannelAndFollowsItsZone)
{
    // Slot 1 on zone None, slot 2 on zone C, slot 3 on a zone 7 that only a file can hold.
    UseMulti({0, 1, 2}, {0, 3, 7, 1});
    ShowPage();
    EXPECT_STREQ("-", Text(0, CMultiSlice::kChanField));
    EXPECT_FALSE(Column(0)->GetValueField(CMultiSlice::kChanField)->IsEnabled());
    // Zone word 3 is zone index 2, whose channel is 5 + 2 = 7.
    EXPECT_STREQ("7", Text(1, CMultiSlice::kChanField)) << "zone C's channel";
    // The zone number 7 has no zone behind it, so it is shown like None and must not be used as an
    // index into the zone words.
    EXPECT_STREQ("-", Text(2, CMultiSlice::kChanField));
    EXPECT_FALSE(Column(2)->GetValueField(CMultiSlice::kChanField)->IsEnabled());
    // A zone change made elsewhere (the zones page, a layout, MIDI) reaches the column at once.
    SetAndRefresh(GetZoneParameter(kSlotZoneWord), 2);
    // Zone word 2 is zone index 1 with channel 6. There is no Update call in between, so the
    // parameter change itself has to refresh and enable the field.
    EXPECT_STREQ("6", Text(0, CMultiSlice::kChanField));
    EXPECT_TRUE(Column(0)->GetValueField(CMultiSlice::kChanField)->IsEnabled());
    SetAndRefresh(GetZoneParameter(kSlotZoneWord + 1), 0);
    EXPECT_STREQ("-", Text(1, CMultiSlice::kChanField));
}

TEST_F(SlotsPageTest, TheProgramNumberFieldOpensTheEmbeddedBrowserOnItsSlot)
{
    UseMulti({0, 2});
    ShowPage();
    Page()->SetFocus(2, false);
    // The page focus selects the column and the column's own focus selects the field; Enter needs
    // both to reach the program number.
    Column(2)->SetFocus(CMultiSlice::kProgramField, false);
    Key(kEnter);
    EXPECT_TRUE(Page()->GetBrowser()->IsOpenPopup());
    EXPECT_EQ(2, Page()->GetBrowser()->GetSlot());
    EXPECT_EQ(12, Page()->GetBrowser()->GetSelectedNumber());
}

TEST_F(SlotsPageTest, AMultiFileWithAZoneNumberAndNotesOutsideTheirRangesShowsDashesAndDraws)
{
    // The zones chunk closes the multi file: slot 1 on zone 7, zone A from note -5 to 300.
    uint8_t image[CPresetManager::kMultiFileSize + 1] = {};
    CPresetManager::MakeDefaultMultiImage(image, sizeof image, nullptr);
    // The chunk is the last part of the file and its words take two bytes each, so its start is
    // found by counting back from the file size. The buffer's extra byte is not part of the file.
    uint8_t* zones = image + CPresetManager::kMultiFileSize - 2 * CurrentMultiRecord::kZonesChunkWords;
    SetLE16(zones + 2 * kSlotZoneWord, 7);
    SetLE16(zones + 2 * ZoneWord(0, kZoneActive), 1);
    // The cast keeps the bit pattern: -5 is stored as 65531 and reads back as -5 through a signed
    // word.
    SetLE16(zones + 2 * ZoneWord(0, kZoneLoNote), static_cast<uint16_t>(-5));
    SetLE16(zones + 2 * ZoneWord(0, kZoneHiNote), 300);
    const std::string path = "/mnt/DataFiles/Multis/M150";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is loaded. The loader gets the unmapped path.
    std::ofstream(Platform::HostPath(path), std::ios::binary)
        .write(reinterpret_cast<const char*>(image), CPresetManager::kMultiFileSize);
    ASSERT_EQ(0, CPresetManager::LoadMultiFile(path.c_str()));
    // Loading keeps the odd zone number as it is, so the pages have to cope with it when they show
    // it.
    ASSERT_EQ(7, CPresetManager::GetCurrentMulti().mZonesChunk[kSlotZoneWord]);
    CPresetManager::sCurrentMode = CPresetManager::kMultiMode;
    // With a program in the slot, the dash below comes from the zone number and not from an empty
    // column.
    CPresetManager::SetMultiSlotProgram(CPresetManager::GetCurrentMulti().mMultiInfo, 0, 10);
    ShowPage();
    Page()->Draw();
    EXPECT_STREQ("-", Text(0, CMultiSlice::kChanField));
    EXPECT_FALSE(Column(0)->GetValueField(CMultiSlice::kChanField)->IsEnabled());
    ZonesDialog* zonesPage = static_cast<ZonesDialog*>(Pages()->GetPageDialog(17));
    Pages()->SetPage(17);
    zonesPage->Update();
    zonesPage->Draw();
    zonesPage->SetFocus(0, false);
    zonesPage->HandleEvent(kEnter, 1);
    ASSERT_TRUE(zonesPage->GetZoneEditor()->IsOpenPopup());
    zonesPage->GetZoneEditor()->Draw();
    // The editor has drawn with these notes by now, and its key range still holds the stored value
    // without clamping.
    EXPECT_EQ(-5, zonesPage->GetZoneEditor()->GetKeyRange()->mLowKey);
}

}  // namespace
}  // namespace UC

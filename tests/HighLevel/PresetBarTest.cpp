// The preset bar: what Refresh shows in program and multi mode, the MIDI marks, the pending
// preset in red, and the chooser's numbers.
#include <gtest/gtest.h>

#include <string>

#include "HighLevel/CPresetBar.h"
#include "HighLevel/CProgramPreset.h"
#include "HighLevel/ValueDisplayerDialog.h"
#include "LowLevel/CLabel.h"
#include "LowLevel/CRawImage.h"
#include "LowLevel/SkinColours.h"
#include "tests/HighLevel/BrowserFixture.h"

namespace UC {
namespace {

// Drives the one preset bar of the pages through static preset manager state: a test sets mode,
// slot and preset number, calls the bar and reads labels, pictures or screen pixels back. Changing
// that state draws nothing by itself, so Refresh has to follow it.
class PresetBarTest : public BrowserTest::BrowserFixture
{
protected:
    void SetUp() override
    {
        BrowserFixture::SetUp();
        // The first display lets the bar draw.
        Pages()->SetPage(0);
        // The bar sets no MIDI mark while the value popup is up, so a popup left open would spoil
        // the tests of the marks.
        ValueDisplayerDialog::GetInstance()->Dismiss();
    }

    static CPresetBar* Bar() { return Pages()->GetPresetBar(); }
    static std::string Digits()
    {
        std::string digits;
        // Digit labels are numbered from the units up, so they are read from place 3 down to 0:
        // preset 412 gives "0412".
        for (int place = 3; place >= 0; --place)
            digits += Bar()->GetChooser()->GetDigitLabel(place)->GetText();
        return digits;
    }
    static Point HighlightAt() { return Bar()->GetSlotHighlight()->GetPosition(); }
    static bool Shown(int32_t inSlot) { return Bar()->GetPicture(inSlot)->IsVisible(); }
    // Writes into the current multi in place; -1 marks a slot as empty.
    static void UseSlots(int32_t inFirst, int32_t inSecond, int32_t inThird, int32_t inFourth)
    {
        uint8_t* info = CPresetManager::GetCurrentMulti().mMultiInfo;
        const int32_t programs[4] = {inFirst, inSecond, inThird, inFourth};
        for (int32_t slot = 0; slot < 4; ++slot)
            CPresetManager::SetMultiSlotProgram(info, slot, programs[slot]);
    }
    // The frame buffer is stored row by row. The mask drops the top bit, leaving the 15 bits that
    // are compared with the palette.
    static Colour Pixel(int inX, int inY) { return DisplayTest::FrameBufferMemory()[inY * kScreenWidth + inX] & 0x7FFF; }
};

TEST_F(PresetBarTest, ProgramModeShowsOnePictureFramedAndTheProgramsName)
{
    CPresetManager::GetProgram(1)->GetProgramInfo().SetName("Slot One");
    CPresetManager::sCurrentPresetNumber = 412;
    UseSlots(412, -1, -1, -1);
    Bar()->Refresh();
    EXPECT_STREQ("PGM", Bar()->GetModeLabel()->GetText());
    // Program mode shows its one picture in place 2, although the program itself is in slot 1.
    EXPECT_EQ((std::vector<bool>{false, true, false, false}),
              (std::vector<bool>{Shown(1), Shown(2), Shown(3), Shown(4)}));
    EXPECT_TRUE(Bar()->GetSlotHighlight()->IsVisible());
    // The frame stands at 65 around picture 2 and at 38 around picture 1 in the multi test, a step
    // of 27.
    EXPECT_EQ(65, HighlightAt().x);
    EXPECT_EQ(205, HighlightAt().y);
    EXPECT_STREQ("Slot One", Bar()->GetNameLabel()->GetText());
    EXPECT_EQ(195, Bar()->GetNameLabel()->GetPosition().x);
    EXPECT_STREQ("", Bar()->GetSlotLine()->GetText());
    EXPECT_EQ("0412", Digits());
    EXPECT_EQ(Palette::kBlack, Bar()->GetNameLabel()->mTextColour);
}

TEST_F(PresetBarTest, MultiModeShowsTheUsedSlotsAndHidesTheFrameOfAnEmptyCurrentSlot)
{
    // The slot line takes the name from this program's header, so it must exist before Refresh.
    Program(12, {"Bass Line", 2, 30, "", "", 0});
    Field(CPresetManager::GetCurrentMulti().mMultiInfo + kMultiInfoName, kMultiInfoNameSize, "Split Show");
    // Slots 1 and 3 are used, so pictures 1 and 3 are the ones to be shown.
    UseSlots(12, -1, 400, -1);
    CPresetManager::sCurrentMode = 1;
    CPresetManager::sCurrentPresetNumber = 1105;
    CPresetManager::sCurrentSlot = 1;
    Bar()->Refresh();
    EXPECT_STREQ("MLT", Bar()->GetModeLabel()->GetText());
    EXPECT_EQ((std::vector<bool>{true, false, true, false}),
              (std::vector<bool>{Shown(1), Shown(2), Shown(3), Shown(4)}));
    EXPECT_TRUE(Bar()->GetSlotHighlight()->IsVisible());
    EXPECT_EQ(38, HighlightAt().x);
    EXPECT_STREQ("Split Show", Bar()->GetNameLabel()->GetText());
    EXPECT_STREQ("Prog 1: 0012 - Bass Line", Bar()->GetSlotLine()->GetText());
    EXPECT_EQ("1105", Digits());

    // Slot 2 is empty. Its number -1, padded to four places, reads "-001" in the line, with dashes
    // for the name.
    CPresetManager::sCurrentSlot = 2;
    Bar()->Refresh();
    EXPECT_FALSE(Bar()->GetSlotHighlight()->IsVisible());
    // No header is read for the empty slot's number.
    EXPECT_STREQ("Prog 2: -001 -  -------", Bar()->GetSlotLine()->GetText());
}

TEST_F(PresetBarTest, MarksWaitForTheValuePopupAndRefreshClearsThem)
{
    UseSlots(3, -1, -1, -1);
    Bar()->Refresh();
    Bar()->SetMidiActivity(0, true);
    EXPECT_EQ(1, Bar()->GetActivityFlag(0));
    // This point lies inside mark 0, so the test sees that the mark was painted and not just its
    // flag set.
    EXPECT_EQ(Palette::kRed, Pixel(18, 212));
    Bar()->SetMidiActivity(1, true);
    EXPECT_EQ(1, Bar()->GetActivityFlag(1));
    // GetPicture gives a const pointer, which the call to GetBounds does not accept.
    const Rect picture = const_cast<CRawImageAlpha*>(Bar()->GetPicture(2))->GetBounds();
    // A point inside the mark, 4 pixels from the picture's left edge and 5 up from its lower end.
    EXPECT_EQ(Palette::kRed, Pixel(picture.x + 4, picture.y + picture.h - 5)) << "the mark of slot 1 on picture 2";
    Bar()->SetMidiActivity(0, false);
    // Switching a mark off paints it over with the menu colour of page 0, the page on display.
    EXPECT_EQ(Pages()->GetMenuColour(0), Pixel(18, 212));

    ValueDisplayerDialog::GetInstance()->ShowMessage("Hello");
    // The mark is dropped and not kept for later: the flag stays 0, and after the popup has gone
    // the mark has to be set again.
    Bar()->SetMidiActivity(0, true);
    EXPECT_EQ(0, Bar()->GetActivityFlag(0)) << "no mark over the popup";
    ValueDisplayerDialog::GetInstance()->Dismiss();
    Bar()->SetMidiActivity(0, true);
    EXPECT_EQ(1, Bar()->GetActivityFlag(0)) << "drawn once the popup has gone";

    Bar()->Refresh();
    for (int32_t index = 0; index < CPresetBar::kActivityMarks; ++index)
        EXPECT_EQ(0, Bar()->GetActivityFlag(index)) << index;
    // Nothing is expected after these two calls; they only have to return without doing harm.
    Bar()->SetMidiActivity(7, true);
    Bar()->SetMidiActivity(-1, true);
}

TEST_F(PresetBarTest, APendingPresetShowsInRedUntilTheNextRefresh)
{
    Program(12, {"Pending", 2, 30, "", "", 0});
    // 0xFFFF marks an empty slot in a stored multi, so only the first slot has a program.
    Multi(1105, "Pending Multi", "", {12, 0xFFFF, 0xFFFF, 0xFFFF});
    // The number alone decides where the name comes from: 12 is a program and 1105 a multi.
    Bar()->ShowPendingPreset(12);
    EXPECT_EQ("0012", Digits());
    EXPECT_EQ(Palette::kRed, Bar()->GetChooser()->GetDigitLabel(0)->mTextColour);
    EXPECT_STREQ("Pending", Bar()->GetNameLabel()->GetText());
    EXPECT_EQ(Palette::kRed, Bar()->GetNameLabel()->mTextColour);
    Bar()->ShowPendingPreset(1105);
    EXPECT_STREQ("Pending Multi", Bar()->GetNameLabel()->GetText());
    // Refresh goes back to the current preset and must turn both name and digits black again.
    Bar()->Refresh();
    EXPECT_EQ(Palette::kBlack, Bar()->GetNameLabel()->mTextColour);
    EXPECT_EQ(Palette::kBlack, Bar()->GetChooser()->GetDigitLabel(0)->mTextColour);
}

TEST_F(PresetBarTest, ANumberThatIsNotLoadedGivesTheEntryTheCurrentNumberBack)
{
    CPresetManager::sCurrentPresetNumber = 12;
    // Out of both ranges: nothing is loaded.
    Bar()->OnPresetChosen(1300);
    EXPECT_EQ("0012", Digits());
    EXPECT_EQ(-1, CPresetManager::GetPendingPresetNumber());
    // A load in progress keeps the number for later.
    CPresetManager::sLoadInProgress = 1;
    // 1105 is a valid number, but a load is running: the entry shows 12 again while 1105 waits as
    // the pending preset.
    Bar()->OnPresetChosen(1105);
    EXPECT_EQ("0012", Digits());
    EXPECT_EQ(1105, CPresetManager::GetPendingPresetNumber());
}

TEST_F(PresetBarTest, AKeyOfTheEntryTakesTheValuePopupAway)
{
    ValueDisplayerDialog::GetInstance()->ShowMessage("Hello");
    // Makes sure that the popup was really up, otherwise the checks after the key would pass
    // without proving anything.
    ASSERT_TRUE(ValueDisplayerDialog::GetInstance()->IsShown());
    Bar()->OnPresetEntryKey();
    EXPECT_FALSE(ValueDisplayerDialog::GetInstance()->IsShown());
    EXPECT_FALSE(ValueDisplayerDialog::GetInstance()->IsVisible());
}

}  // namespace
}  // namespace UC

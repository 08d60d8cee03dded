// The ZONES page and the zone editor on a chosen zones chunk: the five layouts, the zone toggles of
// the menu bar, opening the editor, key learn and the two models' editor layouts.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "HighLevel/CGlobalSettings.h"
#include "HighLevel/CPresetManager.h"
#include "HighLevel/MenuBar.h"
#include "HighLevel/ZoneConfigDialog.h"
#include "HighLevel/ZoneLayoutPreset.h"
#include "HighLevel/ZonesDialog.h"
#include "LowLevel/CLabel.h"
#include "LowLevel/CLabelController.h"
#include "LowLevel/CPopupMenu.h"
#include "LowLevel/KeyLabelController.h"
#include "LowLevel/Keyboard121Keys.h"
#include "LowLevel/Plan/PlanManager.h"
#include "LowLevel/SkinColours.h"
#include "tests/HighLevel/ScreenFrameFixture.h"

namespace UC {
namespace {

constexpr uint8_t kEnter = 190;
constexpr uint8_t kLeft = 206;
constexpr uint8_t kEncoder = 64;
// Differs from every value the layouts are expected to write, so a word that still holds 7 was not
// written.
constexpr int16_t kUntouched = 7;

// Works on the zones chunk of the current multi: a test writes words there, shows the page so that
// it takes them up, then acts through keys, menu events or parameters and compares the words with
// what the page and its editor show. The multi and the machine type are global state, which is why
// the fixture puts them back.
class ZonesPageTest : public FrameTest::ScreenFrameFixture
{
protected:
    void SetUp() override
    {
        ScreenFrameFixture::SetUp();
        CGlobalSettings::SetOwnerName("Test");
        UIParameterManager::GetInstance()->InitAllRanges();
        // The copy has to be taken before the chunk is overwritten below, as TearDown restores the
        // whole multi from it.
        mSavedMulti = CPresetManager::GetCurrentMulti();
        for (int16_t& word : Chunk())
            word = kUntouched;
        CPresetManager::sCurrentMode = CPresetManager::kMultiMode;
    }
    void TearDown() override
    {
        // Two calls, for up to two popups lying over one another, so that a test which stopped at
        // a failed ASSERT does not leave them to the next one.
        PlanManager::GetInstance()->CloseTopPopup(false);
        PlanManager::GetInstance()->CloseTopPopup(false);
        // The desktop model is what the other tests expect to find; the machine type is static and
        // would otherwise stay as the last test set it.
        SetModel(false);
        CPresetManager::GetCurrentMulti() = mSavedMulti;
        ScreenFrameFixture::TearDown();
    }

    // Returns a reference to the array itself, size included, so range loops work on it and writes
    // land directly in the current multi.
    static int16_t (&Chunk())[CurrentMultiRecord::kZonesChunkWords] { return CPresetManager::GetCurrentMulti().mZonesChunk; }
    static int16_t Word(int32_t inZone, int32_t inField) { return Chunk()[ZoneWord(inZone, inField)]; }
    static ZonesDialog* Page() { return static_cast<ZonesDialog*>(Pages()->GetPageDialog(17)); }
    static ZoneConfigDialog* Editor() { return Page()->GetZoneEditor(); }
    // The machine type is set first because the parameter manager adapts its parameters to it in
    // the second step.
    static void SetModel(bool inKeyboard)
    {
        CGlobalSettings::mMachineType = inKeyboard ? 1 : 0;
        UIParameterManager::GetInstance()->UpdateForMachineType();
    }
    // Words written straight into the chunk notify nobody, so Update makes the page read them.
    // Prepare the chunk before calling this.
    static void ShowPage()
    {
        Pages()->SetPage(17);
        Page()->Update();
    }
    static CLabel* PlaceLabel(int32_t inPlace) { return Pages()->GetMenuBar()->GetPlaceLabel(inPlace); }
    // A note-on of inKey as the MIDI manager hands it to its listeners.
    static void PlayKey(KeyLabelController* ioField, int32_t inKey) { ioField->OnMidiEvent(0x90007F00u | (inKey << 16)); }

    CurrentMultiRecord mSavedMulti{};
};

struct LayoutCase
{
    // Serves both as the item chosen in the layout menu and as the index of the preset.
    int32_t item;
    // The first four arrays are indexed by zone, slotZones by slot. Its entries count zones from
    // 1: {1, 2, 1, 2} puts slots 1 and 3 on the first zone and slots 2 and 4 on the second.
    std::array<int16_t, 4> channels, active, low, high, slotZones;
};

TEST_F(ZonesPageTest, EveryLayoutSetsItsZonesAndSlotZonesAndTheDesktopModelSkipsTheLocalSteps)
{
    // Split layouts cover the keyboard without gap or overlap, as in 0-47, 48-71 and 72-127 for
    // item 2. Zones a layout leaves off are still written, with the full range 0-127. Items 0 and
    // 4 give each zone its own channel instead of splitting.
    const LayoutCase cases[] = {
        {0, {1, 2, 3, 4}, {1, 0, 0, 0}, {0, 0, 0, 0}, {127, 127, 127, 127}, {1, 1, 1, 1}},
        {1, {1, 1, 1, 1}, {1, 1, 0, 0}, {0, 60, 0, 0}, {59, 127, 127, 127}, {1, 2, 1, 2}},
        {2, {1, 1, 1, 1}, {1, 1, 1, 0}, {0, 48, 72, 0}, {47, 71, 127, 127}, {1, 2, 3, 1}},
        {3, {1, 1, 1, 1}, {1, 1, 1, 1}, {0, 48, 60, 72}, {47, 59, 71, 127}, {1, 2, 3, 4}},
        {4, {1, 2, 3, 4}, {1, 1, 1, 1}, {0, 0, 0, 0}, {127, 127, 127, 127}, {1, 2, 3, 4}},
    };
    for (bool keyboard : {true, false}) {
        SetModel(keyboard);
        for (const LayoutCase& c : cases) {
            SCOPED_TRACE(std::string(ZoneLayoutPreset::Get(c.item)->name) + (keyboard ? " keyboard" : " desktop"));
            // Filled again for each layout, since a word left by the previous one could pass for a
            // word this layout wrote.
            for (int16_t& word : Chunk())
                word = kUntouched;
            ShowPage();
            // The choice is handed to the page as a menu event, without opening the menu.
            Page()->OnMenuEvent(0, kMenuChosen, c.item);
            for (int32_t zone = 0; zone < kZoneCount; ++zone) {
                EXPECT_EQ(c.channels[zone], Word(zone, kZoneMidiChannel)) << "zone " << zone;
                EXPECT_EQ(c.active[zone], Word(zone, kZoneActive)) << "zone " << zone;
                EXPECT_EQ(c.low[zone], Word(zone, kZoneLoNote)) << "zone " << zone;
                EXPECT_EQ(c.high[zone], Word(zone, kZoneHiNote)) << "zone " << zone;
                EXPECT_EQ(0, Word(zone, kZoneTranspose)) << "UI value 24 is stored as 0 semitones";
                // On the desktop model the local word must keep its 7, which shows that the step
                // was skipped and not that some default was written.
                EXPECT_EQ(keyboard ? 1 : kUntouched, Word(zone, kZoneLocal)) << "zone " << zone;
                EXPECT_EQ(kUntouched, Word(zone, kZoneEnAftertouch)) << "a layout leaves the controllers";
                EXPECT_EQ(c.active[zone] != 0, Page()->IsZoneActive(zone));
                EXPECT_EQ(c.low[zone], Page()->GetKeyRange(zone)->mLowKey);
            }
            for (int32_t slot = 0; slot < 4; ++slot)
                EXPECT_EQ(c.slotZones[slot], Chunk()[kSlotZoneWord + slot]) << "slot " << slot + 1;
        }
    }
}

TEST_F(ZonesPageTest, OpeningZoneBsEditorSwitchesItOnAndInvertsItsMenuBarItem)
{
    Chunk()[ZoneWord(1, kZoneActive)] = 0;
    ShowPage();
    EXPECT_EQ(Palette::kBlack, PlaceLabel(5)->mTextColour) << "an off zone keeps the menu bar's look";
    // Focus index 2 belongs to zone B, whose zone index is 1; its menu bar place is 5, the zone
    // index plus 4.
    Page()->SetFocus(2, false);
    Page()->HandleEvent(kEnter, 1);
    EXPECT_EQ(1, Word(1, kZoneActive));
    EXPECT_TRUE(Page()->IsZoneActive(1));
    EXPECT_TRUE(Editor()->IsOpenPopup());
    EXPECT_EQ(1, Editor()->GetZone());
    EXPECT_STREQ("ZONE B", Editor()->GetTitle()->GetText());
    EXPECT_EQ(40, Editor()->GetBounds().x);
    EXPECT_EQ(19, Editor()->GetBounds().y);
    EXPECT_STREQ("ON", Page()->GetStatus(1)->GetText());
    // Back on the page, the menu bar shows ZONE B inverted.
    Pages()->UIThreadProcessControl(167, 1);
    EXPECT_FALSE(Editor()->IsOpenPopup());
    // The label colours are compared after the menu bar has been redrawn for the page, now that
    // the editor is closed.
    Pages()->RedrawMenuBarAndFlush();
    EXPECT_STREQ("ZONE B", PlaceLabel(5)->GetText());
    EXPECT_EQ(Palette::kWhite, PlaceLabel(5)->mTextColour);
    EXPECT_EQ(Palette::kBlack, PlaceLabel(5)->mBackgroundColour);
}

TEST_F(ZonesPageTest, ThePlaceSevenKeyTogglesZoneDAndConfigIsOnlyForMultis)
{
    Chunk()[ZoneWord(3, kZoneActive)] = 0;
    ShowPage();
    // The same key closes the editor while that is open, as in the test before; without a popup it
    // toggles the zone. Keys 164 to 167 stand for zones A to D, so 167 reaches zone index 3.
    Press(167);
    EXPECT_EQ(1, Word(3, kZoneActive)) << "with no popup open the EXIT key is ZONE D";
    EXPECT_EQ(Palette::kWhite, PlaceLabel(7)->mTextColour);
    Press(167);
    EXPECT_EQ(0, Word(3, kZoneActive));

    Press(163);
    EXPECT_TRUE(Page()->GetLayoutMenu()->IsOpenPopup()) << "CONFIG in multi mode";
    Press(163);
    EXPECT_FALSE(Page()->GetLayoutMenu()->IsOpenPopup()) << "CONFIG again closes it";

    CPresetManager::sCurrentMode = CPresetManager::kProgramMode;
    // The page is shown again so that it takes up the changed mode.
    ShowPage();
    EXPECT_FALSE(Page()->IsMenuBarItemEnabled(ZonesDialog::kConfigPlace));
    Press(163);
    EXPECT_FALSE(Page()->GetLayoutMenu()->IsOpenPopup());
    Press(164);
    // SetUp left 7 in this word and any value but 0 counts as on, so a single press takes it to 0.
    EXPECT_EQ(0, Word(0, kZoneActive)) << "the zone toggles still work in program mode";
}

TEST_F(ZonesPageTest, ALowNoteAboveTheHighNoteIsStoredAndDrawnAsSet)
{
    ShowPage();
    // Low 100 with high 20 must be neither swapped nor limited, in the chunk, on the page and in
    // the editor alike.
    SetAndRefresh(GetZoneFieldParameter(2, kZoneLoNote), 100);
    SetAndRefresh(GetZoneFieldParameter(2, kZoneHiNote), 20);
    EXPECT_EQ(100, Word(2, kZoneLoNote));
    EXPECT_EQ(20, Word(2, kZoneHiNote));
    EXPECT_EQ(100, Page()->GetKeyRange(2)->mLowKey);
    EXPECT_EQ(20, Page()->GetKeyRange(2)->mHighKey);
    // The editor is given its zone directly and updated, without being opened.
    Editor()->SetZone(2);
    Editor()->Update();
    EXPECT_EQ(100, Editor()->GetKeyRange()->mLowKey);
    EXPECT_EQ(20, Editor()->GetKeyRange()->mHighKey);
    // 100 = 8 * 12 + 4 is an E, and with note 0 in octave -2 the octave is 8 - 2 = 6.
    EXPECT_STREQ("E6", Editor()->GetNoteField(false)->GetText());
}

TEST_F(ZonesPageTest, NotesFromTheFileOutsideTheKeyboardAreDrawnWithoutReadingOutsideTheCellTables)
{
    Chunk()[ZoneWord(0, kZoneActive)] = 1;
    // Zone A reaches past both ends of the keyboard; zone B lies wholly below it and has its high
    // note under its low one. The values go directly into the chunk, past the ranges of the
    // parameters.
    Chunk()[ZoneWord(0, kZoneLoNote)] = -300;
    Chunk()[ZoneWord(0, kZoneHiNote)] = 32767;
    Chunk()[ZoneWord(1, kZoneActive)] = 1;
    Chunk()[ZoneWord(1, kZoneLoNote)] = -1;
    Chunk()[ZoneWord(1, kZoneHiNote)] = -32768;
    ShowPage();
    Page()->Draw();
    // The key range keeps the number as stored, so any limiting has to happen while drawing.
    EXPECT_EQ(-300, Page()->GetKeyRange(0)->mLowKey);
    Page()->SetFocus(0, false);
    Page()->HandleEvent(kEnter, 1);
    Editor()->Draw();
    EXPECT_EQ(32767, Editor()->GetKeyRange()->mHighKey);
}

TEST_F(ZonesPageTest, KeyLearnTakesTheLastKeyUntilEditModeEnds)
{
    ShowPage();
    Page()->SetFocus(0, false);
    Page()->HandleEvent(kEnter, 1);
    ASSERT_TRUE(Editor()->IsOpenPopup());
    Editor()->SetFocus(ZoneConfigDialog::kLowNote, false);
    // Enter on the focused note field starts edit mode, and with it learning.
    Editor()->HandleEvent(kEnter, 1);
    KeyLabelController* low = Editor()->GetNoteField(false);
    EXPECT_TRUE(low->IsLearning());
    // The key goes into the second byte of the message: 40 is 0x28, which gives 0x90287F00. A key
    // does not end learning, so 52 can still replace it.
    PlayKey(low, 40);
    PlayKey(low, 52);
    EXPECT_EQ(52, Word(0, kZoneLoNote)) << "the last key played wins";
    Editor()->HandleEvent(kEnter, 1);
    EXPECT_FALSE(low->IsLearning());
    // Learning has ended, so this key must leave the 52 alone.
    PlayKey(low, 70);
    EXPECT_EQ(52, Word(0, kZoneLoNote));
    EXPECT_EQ(52, Editor()->GetKeyRange()->mLowKey) << "the editor's drawing follows the parameter";
}

TEST_F(ZonesPageTest, TheTwoModelsLayTheEditorOutAndTheDesktopCursorSkipsLocal)
{
    for (bool keyboard : {true, false}) {
        SCOPED_TRACE(keyboard ? "keyboard" : "desktop");
        SetModel(keyboard);
        // Replaces the 7 from SetUp with a definite off, which the first of the two messages below
        // depends on.
        Chunk()[ZoneWord(0, kZoneLocal)] = 0;
        ShowPage();
        Page()->SetFocus(0, false);
        Page()->HandleEvent(kEnter, 1);
        ASSERT_TRUE(Editor()->IsOpenPopup());
        CLabelController* local = Editor()->GetField(ZoneConfigDialog::kLocal);
        EXPECT_EQ(keyboard, local->IsVisible());
        EXPECT_EQ(keyboard, local->IsEnabled());
        EXPECT_EQ(keyboard, Editor()->GetLocalMessage()->IsVisible());
        EXPECT_EQ(keyboard, Editor()->GetField(ZoneConfigDialog::kRibbon)->IsEnabled());
        const Rect transpose = Editor()->GetField(ZoneConfigDialog::kTranspose)->GetBounds();
        // 40 and 19 are the editor's own position, the rest is the field's offset within it: (232,
        // 99) on the keyboard model and (110, 104) on the desktop.
        EXPECT_EQ(40 + (keyboard ? 192 : 70), transpose.x);
        EXPECT_EQ(19 + (keyboard ? 80 : 85), transpose.y);
        // The field lies over the end of its caption: the field is drawn last, with no caption colour
        // inside it.
        int captionPixels = 0;
        // Leaves out the one-pixel border of the field. The mask 0x7FFF drops the top bit of the
        // 16-bit pixel, so that only the remaining bits are compared with the caption colour.
        for (int y = transpose.y + 1; y < transpose.y + transpose.h - 1; ++y)
            for (int x = transpose.x + 1; x < transpose.x + transpose.w - 1; ++x)
                captionPixels += (DisplayTest::FrameBufferMemory()[y * kScreenWidth + x] & 0x7FFF) == gMultiColor ? 1 : 0;
        EXPECT_EQ(0, captionPixels);
        if (keyboard) {
            EXPECT_STREQ("Only external devices can play this zone", Editor()->GetLocalMessage()->GetText());
            SetAndRefresh(GetZoneFieldParameter(0, kZoneLocal), 1);
            EXPECT_STREQ("Ext devices and local Kbd play this zone", Editor()->GetLocalMessage()->GetText());
        }
        // From the high note down, left from the transpose field, the encoder past the high note.
        Editor()->SetFocus(ZoneConfigDialog::kLowNote, false);
        // Local is disabled on the desktop model, so a move that would land on it goes on to the
        // transpose field, and a move left from transpose stays where it is. The four moves below
        // reach the same spot by down, left, encoder and up.
        Editor()->HandleEvent(205, 1);
        EXPECT_EQ(keyboard ? ZoneConfigDialog::kLocal : ZoneConfigDialog::kTranspose, Editor()->GetFocus());
        Editor()->SetFocus(ZoneConfigDialog::kTranspose, false);
        Editor()->HandleEvent(kLeft, 1);
        EXPECT_EQ(keyboard ? ZoneConfigDialog::kLocal : ZoneConfigDialog::kTranspose, Editor()->GetFocus());
        Editor()->SetFocus(ZoneConfigDialog::kHighNote, false);
        Editor()->HandleEvent(kEncoder, 1);
        EXPECT_EQ(keyboard ? ZoneConfigDialog::kLocal : ZoneConfigDialog::kTranspose, Editor()->GetFocus());
        Editor()->SetFocus(ZoneConfigDialog::kAftertouch, false);
        Editor()->HandleEvent(204, 1);
        EXPECT_EQ(keyboard ? ZoneConfigDialog::kLocal : ZoneConfigDialog::kTranspose, Editor()->GetFocus());
        // The editor has to be closed before the next model is set, because the next round opens
        // it from the page again.
        PlanManager::GetInstance()->CloseTopPopup(false);
    }
}

}  // namespace
}  // namespace UC

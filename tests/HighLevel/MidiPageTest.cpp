// The MIDI page on chosen mappings: the three buttons, the CC list with its fixed CCs and the texts
// of valid and bad ".kmm" entries, the module and parameter menus under a template, binding and
// clearing a CC, and choosing a stored mapping.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "HighLevel/CMidiDialog.h"
#include "HighLevel/CProgramPreset.h"
#include "HighLevel/MidiMapping.h"
#include "HighLevel/PresetDisplayNames.h"
#include "HighLevel/Template/Template.h"
#include "LowLevel/CLabel.h"
#include "LowLevel/CMidiAssignMenu.h"
#include "LowLevel/CPopupMenu.h"
#include "tests/HighLevel/BrowserFixture.h"
#include "tests/HighLevel/ClockRunner.h"

namespace UC {
namespace {

// One entry of a ".kmm" file: kind, instance, level, resolved kind, then the parameter word.
struct RawEntry
{
    // The CC is not stored in the entry; it decides the entry's place in the file.
    int32_t cc;
    uint8_t bytes[4];
    uint32_t parameter;
};

// Program 1 sits in slot 0 and owns the mapping the page edits. The helpers write a mapping file,
// load it into that program and read back the rows and buttons.
class MidiPageTest : public BrowserTest::BrowserFixture
{
protected:
    void SetUp() override
    {
        BrowserFixture::SetUp();
        // An ofstream does not create missing folders, so WriteKmm depends on this one being
        // there.
        std::filesystem::create_directories(Platform::HostPath("/mnt/DataFiles/MidiMappings"));
        RebuildMidiMappingList();
        CPresetManager::SetMultiSlotProgram(CPresetManager::GetCurrentMulti().mMultiInfo, 0, 1);
        // A Dravik program with the noise (refused by the template), the modulation mixer (only its
        // parameter 8 offered) and a filter; every other voice module is absent.
        CProgramPreset* program = CPresetManager::GetProgram(1);
        program->ResetProgram(false);
        for (int32_t module : {4, 31, 10})
            program->AddModule(module, SYNTH_TYPE_DRAVIK, -1, -1);
        // The template change runs through ClockRunner. Inside it the order matters: the synth
        // type is set before the slot's template is taken from the program, so that the template
        // is chosen for Dravik.
        ClockRunner::RunOnClock([program] {
            CPresetManager::PrepareSlotTemplate(0);
            program->GetProgramInfo().SetSynthType(SYNTH_TYPE_DRAVIK);
            CPresetManager::SetSlotTemplateFromProgram(0);
            CPresetManager::PostLoad(false);
        });
        ClearMidiMapping(Mapping());
    }
    void TearDown() override
    {
        // Parameter 7 is memory protect. A test may leave it on, which would disable the buttons
        // for the tests that follow.
        CGlobalSettings::SetSystemParameter(0, 7, 0);
        CProgramPreset* program = CPresetManager::GetProgram(1);
        ClockRunner::RunOnClock([program] {
            CPresetManager::PrepareSlotTemplate(0);
            program->ResetProgram(false);
            CPresetManager::SetSlotTemplateFromProgram(0);
        });
        ClearMidiMapping(Mapping());
        // The page lives for the run: its next first activation selects CC 2 again.
        Page()->GetCCList()->SetSelectedIndex(0);
        BrowserFixture::TearDown();
    }

    // The cast is unchecked, so page 33 has to be the MIDI page.
    static CMidiDialog* Page() { return static_cast<CMidiDialog*>(Pages()->GetPageDialog(33)); }
    // This is the program's own mapping and not a copy, so an AssignCC on it changes what the page
    // compares and shows.
    static MidiCCMapping& Mapping() { return CPresetManager::GetProgram(1)->GetMidiMapping(); }
    // The list has one row for each CC in order, so a CC number serves directly as the row index.
    static std::string Row(int32_t inCC) { return Page()->GetCCList()->GetItemText(inCC); }
    static bool Enabled(int8_t inItem) { return Page()->GetButton(inItem)->IsEnabled(); }

    // Mapping inNumber as a file of its own bytes, every CC unassigned but the given entries.
    static void WriteKmm(int32_t inNumber, const char* inName, const std::vector<RawEntry>& inEntries)
    {
        // The zero fill supplies the second leading byte, the padding of the name and the
        // parameter words of the unassigned entries.
        std::vector<uint8_t> bytes(kMidiMappingFileBytes, 0);
        bytes[0] = 1;
        std::snprintf(reinterpret_cast<char*>(bytes.data() + 2), kMidiMappingNameSize, "%s", inName);
        // The entry of a CC starts at 18 + 8 * cc, so CC 7 starts at byte 74. Four 0xFF bytes are
        // enough to mark it unassigned.
        for (int32_t cc = 0; cc < kMidiCCCount; ++cc)
            std::fill_n(bytes.begin() + 18 + 8 * cc, 4, 0xFF);
        for (const RawEntry& entry : inEntries) {
            uint8_t* at = bytes.data() + 18 + 8 * entry.cc;
            std::copy(entry.bytes, entry.bytes + 4, at);
            SetLE32(at + 4, entry.parameter);
        }
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the rebuild below reads the file.
        std::ofstream(Platform::HostPath("/mnt/DataFiles/MidiMappings/MidiMapping" + std::to_string(inNumber) + ".kmm"),
                      std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        RebuildMidiMappingList();
    }
    static void UseMapping(int32_t inNumber)
    {
        // A failed ASSERT leaves only this helper, not the calling test, which would go on with a
        // page that was not updated.
        ASSERT_TRUE(LoadMidiMapping(Mapping(), inNumber));
        Pages()->SetPage(33);
        // Refreshes the page even when 33 was already the current one, as in a loop over several
        // cases.
        Page()->Update();
    }
    static std::vector<std::string> Items(CPopupMenu* inMenu)
    {
        std::vector<std::string> items;
        for (int32_t row = 0; row < inMenu->GetItemCount(); ++row)
            items.push_back(inMenu->GetItemText(row));
        return items;
    }
};

TEST_F(MidiPageTest, TheButtonsFollowTheMappingsKindItsFileAndMemoryProtect)
{
    struct Case
    {
        const char* what;
        int32_t mapping;
        bool changed;
        bool protect;
        bool reload, save, saveAs;
    };
    // Save needs a change and a user mapping, Reload needs just a change, and Save As stays
    // available for both kinds. Memory protect overrides all three, even for a changed user
    // mapping.
    const Case cases[] = {
        {"factory, as its file", 3, false, false, false, false, true},
        {"factory, one entry changed", 3, true, false, true, false, true},
        {"user, as its file", 20, false, false, false, false, true},
        {"user, one entry changed", 20, true, false, true, true, true},
        {"memory protect", 20, true, true, false, false, false},
    };
    // 3 lies below 16 and so is a factory mapping; 20 is a user mapping.
    WriteKmm(3, "Factory", {});
    WriteKmm(20, "Mine", {{7, {4, 0, 0, 4}, 9}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The setting is made before UseMapping, because the unchanged cases have no later
        // RefreshButtons to pick it up.
        CGlobalSettings::SetSystemParameter(0, 7, c.protect ? 1 : 0);
        // Loading from the file again drops the change made by the previous case, so the cases do
        // not depend on each other.
        UseMapping(c.mapping);
        if (c.changed) {
            // CC 74 is unassigned in both files, so this one entry makes the mapping differ.
            // Nothing redraws the buttons on its own; RefreshButtons has to follow.
            AssignCC(Mapping(), 74, 10, 8);
            Page()->RefreshButtons(false);
        }
        EXPECT_EQ(c.reload, Enabled(CMidiDialog::kReloadItem));
        EXPECT_EQ(c.save, Enabled(CMidiDialog::kSaveItem));
        EXPECT_EQ(c.saveAs, Enabled(CMidiDialog::kSaveAsItem));
    }
}

TEST_F(MidiPageTest, TheFixedCCsAreListedDisabledWithTheirNamesAndTheFirstActivationSelectsCC2)
{
    WriteKmm(20, "Mine", {});
    UseMapping(20);
    Page()->Activate();
    CMidiAssignMenu* list = Page()->GetCCList();
    ASSERT_EQ(kMidiCCCount, list->GetItemCount());
    // CC 0 and 1 are fixed, which makes 2 the first CC a user can assign.
    EXPECT_EQ(2, list->GetSelectedValue());
    std::vector<int32_t> fixed;
    for (int32_t cc = 0; cc < kMidiCCCount; ++cc) {
        EXPECT_EQ(cc, list->GetItemValue(cc));
        if (list->GetItem(cc)->enabled)
            continue;
        fixed.push_back(cc);
        // A fixed CC shows its own name where an assignable one shows its binding or "None".
        EXPECT_STREQ(GetCCName(cc), list->GetItemText(cc)) << "CC " << cc;
    }
    // These 15 and the eight from 120 to 127 make 23 fixed CCs, which leaves 105 that can be
    // assigned.
    std::vector<int32_t> expected = {0, 1, 4, 6, 16, 33, 36, 38, 48, 49, 64, 98, 99, 100, 101};
    for (int32_t cc = 120; cc <= 127; ++cc)
        expected.push_back(cc);
    EXPECT_EQ(expected, fixed);
    EXPECT_EQ("None", Row(2));
}

TEST_F(MidiPageTest, BadEntriesShowNoneOrUnknownParts)
{
    // The expected texts are built from the same name tables the page uses, so a renamed module
    // does not break the test.
    const char* filter = PresetDisplayNames::GetModuleShortName(1, 10);
    const char* filterParameter = PresetDisplayNames::GetParameterName(1, 10, 9);
    ASSERT_NE(nullptr, filter);
    ASSERT_NE(nullptr, filterParameter);
    const std::string fx = std::string("FX2 (") + PresetDisplayNames::GetModuleKindName(28) + ")";
    // CC 2 is the valid entry to compare with. Kind, instance and level are read as signed bytes,
    // so 0xFB is -5 and 0xFE is -2.
    WriteKmm(20, "Bad", {
                            {2, {4, 0, 0, 4}, 9},             // a filter parameter
                            {3, {0xFB, 0, 0, 0}, 9},          // kind -5
                            {5, {86, 0, 0, 0}, 9},            // kind 86 to 89 passes the file's check
                            {7, {4, 0xFF, 0, 4}, 9},          // instance -1
                            {8, {4, 0, 4, 4}, 9},             // level 4
                            {9, {4, 0, 0xFE, 4}, 9},          // level -2
                            {10, {49, 1, 1, 28}, 3},          // an effect parameter index below 10
                            {11, {49, 1, 1, 200}, 12},        // a resolved kind outside the kinds
                            {12, {49, 1, 1, 28}, 5000},       // beyond the kind's name table
                            {13, {4, 0, 0, 4}, 0x7FFFFFFF},   // a parameter no table names
                            {14, {4, 9, 0, 4}, 9},            // an instance no module has
                        });
    // The load must succeed: a bad entry spoils its own row and not the whole file.
    UseMapping(20);
    EXPECT_EQ(std::string(filter) + " : " + filterParameter, Row(2));
    for (int32_t cc : {3, 5, 7, 8, 9})
        EXPECT_EQ("None", Row(cc)) << "CC " << cc;
    EXPECT_EQ(fx + " : ???", Row(10));
    EXPECT_EQ("FX2 (" + std::string(3, '?') + ") : ???", Row(11));
    EXPECT_EQ(fx + " : ???", Row(12));
    EXPECT_EQ(std::string(filter) + " : ???", Row(13));
    // The parameter is named through its module, so an instance that names no module leaves both
    // parts unknown.
    EXPECT_EQ("??? : ???", Row(14));
}

TEST_F(MidiPageTest, TheMenusOfferOnlyPresentModulesAndWhatTheTemplateAllows)
{
    WriteKmm(20, "Mine", {});
    UseMapping(20);
    Page()->BuildModuleMenu();
    const std::vector<std::string> modules = Items(Page()->GetModuleMenu());
    // Stops the test before rows 0 and 1 are read from a menu that is too short.
    ASSERT_GE(modules.size(), 3u);
    EXPECT_EQ("None", modules[0]);
    EXPECT_EQ("-- Poly --", modules[1]);
    // Row 1 is a heading, so it must not be selectable.
    EXPECT_FALSE(Page()->GetModuleMenu()->GetItem(1)->enabled);
    std::vector<int32_t> voiceModules;
    for (int32_t row = 1; row < static_cast<int32_t>(modules.size()); ++row) {
        const int32_t module = Page()->GetModuleRowId(row);
        // Keeps the voice modules, 0 to 51, and passes over headings and other rows, whose ids lie
        // outside that range.
        if (module >= 0 && module <= 51)
            voiceModules.push_back(module);
    }
    // The rows come in the menu's own order, 10 before 31, although the program added 31 first.
    EXPECT_EQ((std::vector<int32_t>{10, 31}), voiceModules) << "no absent module, no noise";
    int32_t mixerRow = -1;
    // The parameter menu is built from a row and not from a module id, so the row of module 31 has
    // to be looked up.
    for (int32_t row = 1; row < static_cast<int32_t>(modules.size()); ++row)
        mixerRow = Page()->GetModuleRowId(row) == 31 ? row : mixerRow;
    Page()->BuildParameterMenu(mixerRow);
    EXPECT_EQ(1, Page()->GetParameterMenu()->GetItemCount());
    // A row is not a parameter index: the template leaves a single parameter of the mixer, so row
    // 0 stands for parameter 8.
    EXPECT_EQ(8, Page()->GetParameterRowIndex(0));
    Page()->BuildParameterMenu(0);
    EXPECT_EQ(0, Page()->GetParameterMenu()->GetItemCount()) << "nothing for None";
}

TEST_F(MidiPageTest, AParameterChosenBindsTheSelectedCCAndNoneClearsIt)
{
    WriteKmm(20, "Mine", {});
    UseMapping(20);
    CMidiAssignMenu* list = Page()->GetCCList();
    list->SetSelectedIndex(list->FindItemByValue(20));
    // Choosing a CC binds nothing yet; it opens the module menu for the CC selected in the list,
    // so the selection has to be made before the event.
    Page()->OnMenuEvent(CMidiDialog::kCCMenu, kMenuChosen, list->GetSelectedIndex());
    EXPECT_TRUE(Page()->GetModuleMenu()->IsOpenPopup());
    int32_t mixerRow = -1;
    for (int32_t row = 1; row < Page()->GetModuleMenu()->GetItemCount(); ++row)
        mixerRow = Page()->GetModuleRowId(row) == 31 ? row : mixerRow;
    Page()->GetModuleMenu()->SetSelectedIndex(mixerRow);
    // Opening the submenu fills the parameter menu for this module. Without it, row 0 in the next
    // event would not mean parameter 8 of module 31.
    Page()->OnMenuEvent(CMidiDialog::kModuleMenu, kMenuSubMenuOpening, mixerRow);
    Page()->OnMenuEvent(CMidiDialog::kParameterMenu, kMenuChosen, 0);
    EXPECT_EQ(20, FindCCOfParameter(Mapping(), 31, 8));
    EXPECT_EQ(std::string(PresetDisplayNames::GetModuleShortName(1, 31)) + " : " + PresetDisplayNames::GetParameterName(1, 31, 8),
              Row(20));
    EXPECT_TRUE(Enabled(CMidiDialog::kReloadItem));
    // Row 0 of the module menu is "None", which clears the selected CC without going through the
    // parameter menu.
    Page()->OnMenuEvent(CMidiDialog::kModuleMenu, kMenuChosen, 0);
    EXPECT_FALSE(Mapping().mEntries[20].IsAssigned());
    EXPECT_EQ("None", Row(20));
    EXPECT_FALSE(Enabled(CMidiDialog::kReloadItem)) << "back as its file";
}

TEST_F(MidiPageTest, ReloadForgetsAChangeAndSaveWritesItUnderTheMappingsNumber)
{
    WriteKmm(20, "Mine", {});
    UseMapping(20);
    // Reload runs first and puts the file's state back, so Save starts from the same unchanged
    // mapping and needs the assignment made again.
    for (int8_t button : {CMidiDialog::kReloadItem, CMidiDialog::kSaveItem}) {
        SCOPED_TRACE(button == CMidiDialog::kReloadItem ? "Reload" : "Save");
        AssignCC(Mapping(), 74, 10, 8);
        Page()->RefreshButtons(false);
        ASSERT_TRUE(Enabled(button));
        Page()->SetFocus(button, false);
        Page()->SelectGraphic(button);
        // Either button hands the focus back to the CC list once it has done its work.
        EXPECT_EQ(CMidiDialog::kCCListItem, Page()->GetFocus());
        EXPECT_FALSE(MidiMappingDiffersFromFile(Mapping(), false));
        // Both buttons end with memory equal to the file, so the check above cannot tell them
        // apart. CC 74 can: Reload drops it, Save keeps it and writes it.
        EXPECT_EQ(button == CMidiDialog::kSaveItem, Mapping().mEntries[74].IsAssigned());
    }
    EXPECT_STREQ("Mine", GetMidiMappingName(20));
}

TEST_F(MidiPageTest, ChoosingAStoredMappingLoadsItAndRecordsItsNumberInTheProgram)
{
    WriteKmm(20, "Mine", {});
    WriteKmm(33, "Other", {{2, {4, 0, 0, 4}, 9}});
    UseMapping(20);
    const std::vector<std::string> rows = Items(Page()->GetMappingList());
    // Only used mappings are listed, and their numbers are shown from 1, so mapping 20 reads "21".
    ASSERT_EQ((std::vector<std::string>{"21: Mine", "34: Other"}), rows);
    EXPECT_STREQ("21: Mine", Page()->GetMappingLabel()->GetText());
    // The event carries the row, not the mapping number: row 1 is the second stored mapping,
    // number 33.
    Page()->OnMenuEvent(CMidiDialog::kMappingMenu, kMenuChosen, 1);
    EXPECT_EQ(33, Mapping().mNumber);
    // The number is kept in two places, the mapping itself and the program's info, and choosing a
    // mapping has to update both.
    EXPECT_EQ(33, CPresetManager::GetProgram(1)->GetProgramInfo().GetMidiMapping());
    EXPECT_STREQ("34: Other", Page()->GetMappingLabel()->GetText());
    EXPECT_NE("None", Row(2));
}

}  // namespace
}  // namespace UC

// The preset info page: read-only without full access; with it, edits land in the preset in
// memory only, all fields at every finished edit.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "HighLevel/CPresetBar.h"
#include "HighLevel/CPresetInfoDialog.h"
#include "HighLevel/CProgramBrowser.h"
#include "HighLevel/CProgramPreset.h"
#include "LowLevel/CLabel.h"
#include "LowLevel/CSimpleMenu.h"
#include "LowLevel/CTextEditor.h"
#include "LowLevel/CTextEditorChoice.h"
#include "tests/HighLevel/BrowserFixture.h"

namespace UC {
namespace {

// Starts each test with program 412 in slot 1 and the page's editors hidden. The header exists
// twice, in the library's table and in the program in memory, and the tests rely on telling the
// two apart after an edit.
class PresetInfoPageTest : public BrowserTest::BrowserFixture
{
protected:
    void SetUp() override
    {
        BrowserFixture::SetUp();
        Program(412, {"Stored Name", 2, 33, "Proj", "Dana", 3});
        CProgramPreset* program = CPresetManager::GetProgram(1);
        // The slot gets its own copy of the header bytes. An edit changes this copy, while the
        // table record the browser lists keeps "Stored Name".
        std::memcpy(program->GetProgramInfo().mBytes, CPresetManager::GetProgramInfo(412), kProgramInfoSize);
        program->SetProgramNumber(412);
        CPresetManager::sCurrentPresetNumber = 412;
        // The page lives for the run: its editors start hidden in every test.
        for (CPresetInfoEditors* editors : {static_cast<CPresetInfoEditors*>(ProgramEditors()),
                                            static_cast<CPresetInfoEditors*>(Page()->GetMultiEditor())})
            for (int32_t i = 0; i < editors->GetEditorCount(); ++i) {
                editors->GetEditor(i)->Hide();
                editors->GetEditor(i)->Disable();
            }
    }
    void TearDown() override
    {
        // The next test that shows the editors finds the focus on the first one, as a first showing.
        for (CPresetInfoEditors* editors : {static_cast<CPresetInfoEditors*>(ProgramEditors()),
                                            static_cast<CPresetInfoEditors*>(Page()->GetMultiEditor())})
            editors->SetFocus(0, true);
        BrowserFixture::TearDown();
    }

    // The cast is unchecked, so page 3 has to be the info dialog; the other helpers reach their
    // editors through it.
    static CPresetInfoDialog* Page() { return static_cast<CPresetInfoDialog*>(Pages()->GetPageDialog(3)); }
    static CProgramPresetInfoDialog* ProgramEditors() { return Page()->GetProgramEditor(); }
    // Returns a reference into the live program, so a call after an edit reads the new bytes.
    static const ProgramInfo& Current() { return CPresetManager::GetProgram(1)->GetProgramInfo(); }
    // Counts regular files only, at any depth, so a new folder alone does not change the result.
    static int FilesUnderDataFiles(const std::string& inRoot)
    {
        int count = 0;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(inRoot + "/mnt/DataFiles"))
            count += entry.is_regular_file() ? 1 : 0;
        return count;
    }

    // Types into an editor as its keypad would and ends the edit with Enter on the page.
    static void EditAndEnter(int32_t inEditor, const char* inText)
    {
        // The steps follow a real edit: focus on the field, text into its editor, editing started,
        // then key 190 sent to the page, which ends the edit and stores it. The key goes through
        // the page and not the editor, so the page's own handling is tested too.
        CTextEditorChoice* editor = ProgramEditors()->GetEditor(inEditor);
        ProgramEditors()->SetFocus(static_cast<int8_t>(inEditor), false);
        editor->GetEditor()->SetText(inText);
        editor->GetEditor()->StartEditing();
        Page()->HandleEvent(190, 1);
    }
};

TEST_F(PresetInfoPageTest, WithoutFullAccessThePageOnlyShowsTheHeader)
{
    Pages()->SetPage(3);
    EXPECT_EQ(0, Page()->GetMode());
    EXPECT_EQ(ProgramEditors(), Page()->GetCurrentEditor());
    // A program number is padded to four digits, 412 becoming "0412", the same width as a multi
    // number such as 1105.
    EXPECT_STREQ("0412", ProgramEditors()->GetValueLabel(1)->GetText());
    EXPECT_STREQ("Stored Name", ProgramEditors()->GetValueLabel(2)->GetText());
    EXPECT_STREQ("Bass", ProgramEditors()->GetValueLabel(4)->GetText());
    EXPECT_STREQ("Dravik", ProgramEditors()->GetValueLabel(6)->GetText());
    EXPECT_STREQ("33", ProgramEditors()->GetValueLabel(7)->GetText());
    EXPECT_STREQ("USER", ProgramEditors()->GetValueLabel(8)->GetText());
    EXPECT_FALSE(ProgramEditors()->AreEditorsShown());
    EXPECT_EQ(CDialog::kNoFocus, ProgramEditors()->GetFocus());
    // The keys are reported as handled although nothing changes. The focus and editing checks
    // below them show that they were swallowed and not acted on.
    for (int32_t key : {190, 205, 204, 207, 189})
        EXPECT_TRUE(Page()->HandleEvent(key, 1)) << "the page takes every key";
    EXPECT_EQ(CDialog::kNoFocus, ProgramEditors()->GetFocus()) << "no field takes the focus";
    EXPECT_FALSE(ProgramEditors()->IsEditing());
}

TEST_F(PresetInfoPageTest, MultiModeShowsTheMultiHeader)
{
    // The name is written straight into the current multi's info block, then the mode and number
    // are switched. Update has to come after these, as it picks the multi or program editor and
    // fills its labels from them.
    Field(CPresetManager::GetCurrentMulti().mMultiInfo + kMultiInfoName, kMultiInfoNameSize, "Big Split");
    CPresetManager::sCurrentMode = 1;
    CPresetManager::sCurrentPresetNumber = 1105;
    Page()->Update();
    EXPECT_EQ(1, Page()->GetMode());
    EXPECT_EQ(Page()->GetMultiEditor(), Page()->GetCurrentEditor());
    EXPECT_FALSE(ProgramEditors()->IsVisible());
    EXPECT_TRUE(Page()->GetMultiEditor()->IsVisible());
    EXPECT_STREQ("1105", Page()->GetMultiEditor()->GetValueLabel(1)->GetText());
    EXPECT_STREQ("Big Split", Page()->GetMultiEditor()->GetValueLabel(2)->GetText());
}

TEST_F(PresetInfoPageTest, WithFullAccessARenameReachesTheBarButNeitherTheListNorAFile)
{
    // Access is granted before the page is shown; right after SetPage the editors must be visible
    // with the focus on the first one.
    gFullAccess = 1;
    Pages()->SetPage(3);
    ASSERT_TRUE(ProgramEditors()->AreEditorsShown());
    EXPECT_EQ(0, ProgramEditors()->GetFocus());
    EXPECT_STREQ("Stored Name", ProgramEditors()->GetEditor(0)->GetEditor()->GetText());
    // Counted before the edit, so the comparison at the end covers the rename, the bar refresh and
    // the browser update together.
    const int files = FilesUnderDataFiles(mRoot);
    EditAndEnter(CProgramPresetInfoDialog::kNameEditor, "Renamed");
    EXPECT_STREQ("Renamed", Current().GetName());
    EXPECT_EQ(2, Current().GetType()) << "a name edit keeps the type";
    EXPECT_STREQ("Dana", Current().GetDesigner());
    EXPECT_FALSE(ProgramEditors()->IsEditing());
    Pages()->GetPresetBar()->Refresh();
    EXPECT_STREQ("Renamed", Pages()->GetPresetBar()->GetNameLabel()->GetText());
    CProgramBrowser* browser = static_cast<CProgramBrowser*>(Pages()->GetPageDialog(5));
    // The row is looked up by its preset number and not by name. Its text still comes out as the
    // old name after an update, because the rename did not touch the library's table.
    browser->Update();
    EXPECT_STREQ("Stored Name", browser->GetList()->GetItemText(browser->GetList()->FindItemByValue(412)));
    EXPECT_EQ(files, FilesUnderDataFiles(mRoot)) << "no file is written";
}

TEST_F(PresetInfoPageTest, ADesignerOfElevenCharactersIsStoredWholeAndATwelfthIsRefused)
{
    gFullAccess = 1;
    Pages()->SetPage(3);
    EditAndEnter(CProgramPresetInfoDialog::kDesignerEditor, "ABCDEFGHIJK");
    EXPECT_STREQ("ABCDEFGHIJK", Current().GetDesigner());
    // Twelve characters do not get in: the editor still shows the eleven from the edit before, and
    // ending this edit stores those eleven again.
    EditAndEnter(CProgramPresetInfoDialog::kDesignerEditor, "ABCDEFGHIJKL");
    EXPECT_STREQ("ABCDEFGHIJK", ProgramEditors()->GetEditor(1)->GetEditor()->GetText());
    EXPECT_STREQ("ABCDEFGHIJK", Current().GetDesigner());
}

TEST_F(PresetInfoPageTest, AStoredTypeOutsideTheTableIsShownAndStoredAsOther)
{
    // 0xF0 is -16 when read as a signed byte, far outside the type table. The label has to show a
    // valid entry for it all the same.
    CPresetManager::GetProgram(1)->GetProgramInfo().mBytes[kProgramInfoType] = 0xF0;
    Page()->Update();
    EXPECT_STREQ("Other", ProgramEditors()->GetValueLabel(4)->GetText());
    gFullAccess = 1;
    Pages()->SetPage(3);
    EXPECT_STREQ("Other", ProgramEditors()->GetEditor(2)->GetEditor()->GetText());
    // Only the name is edited, yet the type changes as well: finishing an edit stores every field,
    // and the type editor stands on "Other", which is 14. The raw 0xF0 is thereby replaced.
    EditAndEnter(CProgramPresetInfoDialog::kNameEditor, "Typed");
    EXPECT_EQ(14, Current().GetType()) << "no negative type is stored";
}

}  // namespace
}  // namespace UC

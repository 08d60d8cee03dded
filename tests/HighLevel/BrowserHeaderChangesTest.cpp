// The browsers follow every change of the header tables: after a save through the save popup, a
// delete through the page, a header file read, a preset file's header read back and a swap of two
// user presets, the page shown again lists the new texts under the filter it kept, its filter menus
// offer the projects the headers hold now, and a project chosen then lists its presets.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "HighLevel/CMultiBrowser.h"
#include "HighLevel/CProgramBrowser.h"
#include "HighLevel/CSaveMultiDialog.h"
#include "HighLevel/CSaveProgramDialog.h"
#include "HighLevel/Prompts.h"
#include "HighLevel/SynthDiagram.h"
#include "LowLevel/CPopupMenu.h"
#include "LowLevel/CTextEditor.h"
#include "LowLevel/CTextEditorChoice.h"
#include "LowLevel/PanelControls.h"
#include "LowLevel/Plan/PlanManager.h"
#include "tests/HighLevel/BrowserFixture.h"

namespace UC {
namespace {

constexpr int32_t kTypeMenu = 2;
constexpr int32_t kProjectMenu = 3;
constexpr int8_t kPad = 10;
constexpr int32_t kProgramPage = 5;
constexpr int32_t kMultiPage = 6;
// The panel's SAVE key, as the save popups take it.
constexpr int32_t kSaveKey = 188;

CProgramBrowser* Programs()
{
    return static_cast<CProgramBrowser*>(PageManager::GetInstance()->GetPageDialog(kProgramPage));
}

CMultiBrowser* Multis()
{
    return static_cast<CMultiBrowser*>(PageManager::GetInstance()->GetPageDialog(kMultiPage));
}

std::vector<std::string> ItemTexts(CNaviguableMenu* inMenu)
{
    std::vector<std::string> texts;
    for (int32_t i = 0; i < inMenu->GetItemCount(); ++i)
        texts.push_back(inMenu->GetItemText(i));
    return texts;
}

// The save popup over the page, Save As to the first free user place and SAVE at once: the
// place takes the current preset's name, type and project.
void SaveAs(CSaveDialogAbstract& ioDialog, int32_t inDestination)
{
    const int32_t plans = PlanManager::GetInstance()->GetPlanCount();
    ioDialog.PrepareToOpen();
    ioDialog.OpenPopupWithMargin();
    ioDialog.SetFocus(CBasicSaveDialog::kSaveAsItem, true);
    ioDialog.HandleEvent(PanelControl::kEnter, 1);
    EXPECT_EQ(inDestination, ioDialog.GetDestination());
    ioDialog.HandleEditEvent(kSaveKey, 1);
    EXPECT_EQ(plans, PlanManager::GetInstance()->GetPlanCount()) << "saved, the popup closed";
    // The popup goes before the test's copy of it.
    while (PlanManager::GetInstance()->GetPlanCount() > plans)
        PlanManager::GetInstance()->CloseTopPopup(false);
}

// Delete on the page's menu bar, confirmed.
void DeleteSelected(CPresetBrowser* inBrowser, int32_t inNumber)
{
    inBrowser->SelectPreset(inNumber);
    ASSERT_TRUE(inBrowser->IsMenuBarItemEnabled(CPresetBrowser::kDeletePlace));
    inBrowser->OnMenuBarItemPressed(CPresetBrowser::kDeletePlace);
    CBigPrompt& prompt = SynthDiagram::GetInstance().GetDeletePresetPrompt();
    ASSERT_TRUE(prompt.IsOpenPopup());
    prompt.Answer(1);
}

// The header table written to its file, one record cleared, then the file read back.
template <class Save, class Load>
void ReadBackHeaderFile(uint8_t* ioRecord, size_t inSize, Save inSave, Load inLoad)
{
    inSave();
    std::vector<uint8_t> written(ioRecord, ioRecord + inSize);
    std::memset(ioRecord, 0, inSize);
    SetEmptyUIDCounter(ioRecord + (inSize == kProgramInfoSize ? kProgramInfoUID : kMultiInfoUID));
    inLoad();
    ASSERT_EQ(written, std::vector<uint8_t>(ioRecord, ioRecord + inSize));
}

// One change of the headers and what the browser shows after it.
struct Case
{
    const char* change;
    std::function<void()> apply;
    std::vector<int32_t> listed;
    std::vector<std::string> names;
    std::vector<std::string> projects;
    // The presets listed when the last of those projects is chosen after the change.
    std::vector<int32_t> underLastProject;
};

void PrintTo(const Case& inCase, std::ostream* outStream)
{
    *outStream << inCase.change;
}

// The case's text as a test name: its words capitalized, letters and digits only.
std::string CaseName(const ::testing::TestParamInfo<Case>& inInfo)
{
    std::string name;
    bool wordStart = true;
    for (const char* c = inInfo.param.change; *c != '\0'; ++c) {
        const unsigned char letter = static_cast<unsigned char>(*c);
        if (!std::isalnum(letter)) {
            wordStart = true;
            continue;
        }
        name += static_cast<char>(wordStart ? std::toupper(letter) : letter);
        wordStart = false;
    }
    return name;
}

class BrowserHeaderChangesTest : public BrowserTest::BrowserFixture, public ::testing::WithParamInterface<Case>
{
protected:
    void SetUp() override
    {
        BrowserFixture::SetUp();
        CProgramPreset::SetProgramHeaderSaver(&CPresetManager::SaveProgramHeaderRecord);
        // The slot programs start and end reset, as the save tests leave them.
        ResetPrograms();
        CPresetManager::SaveProgramsHeaders();
        CPresetManager::SaveMultiHeaders();
        // A load asked for by a save waits as the pending preset.
        CPresetManager::sLoadInProgress = 1;
    }

    void TearDown() override
    {
        while (PlanManager::GetInstance()->HasPopupPlan())
            PlanManager::GetInstance()->CloseTopPopup(false);
        CProgramPreset::SetProgramHeaderSaver(nullptr);
        ResetPrograms();
        BrowserFixture::TearDown();
    }

    static void ResetPrograms()
    {
        for (int32_t slot = 1; slot <= 4; ++slot)
            CPresetManager::GetProgram(slot)->ResetProgram(false);
    }

    // One change to the headers under the browser's page, then the page shown again.
    template <class Browser, class Check>
    void Run(const Case& inCase, Browser* inBrowser, Check inCheck)
    {
        const PageId page = Pages()->GetPageId();
        inCase.apply();
        if (HasFatalFailure())
            return;
        Pages()->SetPage(0);
        Pages()->SetPage(page);
        const std::vector<int32_t> listed = ListedNumbers(inBrowser->GetList());
        EXPECT_EQ(inCase.listed, listed);
        std::vector<std::string> names;
        for (int32_t i = 0; i < inBrowser->GetList()->GetItemCount(); ++i)
            names.push_back(inBrowser->GetList()->GetItemText(i));
        EXPECT_EQ(inCase.names, names);
        inCheck(inCase);
    }
};

// Each case starts from program 400 "User Pad" of type Pad and project Gamma, saved, and program 12 of
// project Alpha, with a Type filter on Pad listing 400 alone.
const Case kProgramCases[] = {
        {"Save As through the save popup",
         [] {
             // Program 400 is the current program, as its load leaves it.
             CPresetManager::GetProgram(1)->LoadProgramFile(ProgramFilePath(400).c_str(), 400, false, false);
             CPresetManager::sCurrentPresetNumber = 400;
             CSaveProgramDialog dialog([](uint8_t, uint8_t, void*) {}, nullptr, -1);
             SaveAs(dialog, 401);
             EXPECT_EQ(401, CPresetManager::GetPendingPresetNumber());
         },
         {400, 401},
         {"User Pad", "User Pad"},
         {"Alpha", "Gamma"},
         {400, 401}},
        {"a save under a new name and project",
         [] { ASSERT_EQ(0, CPresetManager::SaveProgramAs(0, 401, "Saved Pad", kPad, "Delta")); },
         {400, 401},
         {"User Pad", "Saved Pad"},
         {"Alpha", "Gamma", "Delta"},
         {401}},
        {"Delete through the page", [] { DeleteSelected(Programs(), 400); }, {}, {}, {"Alpha", "Unknown"}, {}},
        {"the header file read",
         [] {
             ASSERT_EQ(0, CPresetManager::SaveProgramAs(0, 401, "Read Pad", kPad, "Epsilon"));
             ReadBackHeaderFile(CPresetManager::GetProgramInfo(401), kProgramInfoSize,
                                &CPresetManager::SaveProgramsHeaders, &CPresetManager::LoadProgramsHeaders);
         },
         {400, 401},
         {"User Pad", "Read Pad"},
         {"Alpha", "Gamma", "Epsilon"},
         {401}},
        {"a program file's header read back",
         [] {
             ASSERT_EQ(0, CPresetManager::SaveProgramAs(0, 401, "File Pad", kPad, "Zeta"));
             uint8_t* record = CPresetManager::GetProgramInfo(401);
             std::memset(record, 0, kProgramInfoSize);
             SetEmptyUIDCounter(record + kProgramInfoUID);
             ASSERT_EQ(0, CPresetManager::UpdateProgramHeaderFromProgramFile(401));
         },
         {400, 401},
         {"User Pad", "File Pad"},
         {"Alpha", "Gamma", "Zeta"},
         {401}},
        {"a rename that leaves every project",
         [] { ASSERT_EQ(0, CPresetManager::SaveProgramAs(0, 400, "Renamed Pad", kPad, "Gamma")); },
         {400},
         {"Renamed Pad"},
         {"Alpha", "Gamma"},
         {400}},
        {"a swap of two user programs", [] { CPresetManager::SwapUserPrograms(400, 410, true); }, {410}, {"User Pad"},
         {"Alpha", "Gamma"}, {410}},
};

using ProgramHeaderChangesTest = BrowserHeaderChangesTest;

TEST_P(ProgramHeaderChangesTest, TheListAndItsProjectMenuFollowTheHeaders)
{
    const Case& c = GetParam();
    Program(12, {"Bass Low", 2, 30, "Alpha", "Ann", 0});
    ASSERT_EQ(0, CPresetManager::SaveProgramAs(0, 400, "User Pad", kPad, "Gamma"));
    CPresetManager::sCurrentPresetNumber = 1;
    Pages()->SetPage(kProgramPage);
    Programs()->SetFocus(0, false);
    Programs()->OnMenuEvent(kTypeMenu, kMenuChosen, kPad);
    ASSERT_EQ((std::vector<int32_t>{400}), ListedNumbers(Programs()->GetList()));
    Run(c, Programs(), [](const Case& inCase) {
        EXPECT_EQ(kFilterType, Programs()->GetFilter(0).kind) << "the filter is kept";
        EXPECT_EQ(inCase.projects, ItemTexts(Programs()->GetSubMenu(kFilterProject)));
        Programs()->SetFocus(1, false);
        Programs()->OnMenuEvent(kProjectMenu, kMenuChosen, static_cast<int32_t>(inCase.projects.size()) - 1);
        EXPECT_EQ(inCase.underLastProject, ListedNumbers(Programs()->GetList())) << "a project chosen after it";
    });
    Programs()->ResetFilters();
    EXPECT_STREQ(c.names.empty() ? "- EMPTY -" : c.names.back().c_str(),
                 Programs()->GetList()->GetItemText(c.listed.empty() ? 400 : c.listed.back()))
        << "the unfiltered list";
}

INSTANTIATE_TEST_SUITE_P(Changes, ProgramHeaderChangesTest, ::testing::ValuesIn(kProgramCases), CaseName);


// Each case starts from multi 1100 "Stage" of project Live, saved, with the project filter on Live.
const Case kMultiCases[] = {
        {"Save As through the save popup",
         [] {
             CPresetManager::sCurrentPresetNumber = 1100;
             CSaveMultiDialog dialog([](uint8_t, uint8_t, void*) {}, nullptr);
             SaveAs(dialog, 1101);
             EXPECT_EQ(1101, CPresetManager::GetPendingPresetNumber());
         },
         {1100, 1101},
         {"Stage", "Stage"},
         {"All", "Live"},
         {1100, 1101}},
        {"Delete through the page", [] { DeleteSelected(Multis(), 1100); }, {}, {}, {"All", "Unknown"}, {}},
        {"the header file read",
         [] {
             ASSERT_EQ(0, CPresetManager::SaveMultiAs(1101, "Read", "Live"));
             ReadBackHeaderFile(CPresetManager::GetMultiInfo(1101), kMultiInfoSize, &CPresetManager::SaveMultiHeaders,
                                &CPresetManager::LoadMultiHeaders);
         },
         {1100, 1101},
         {"Stage", "Read"},
         {"All", "Live"},
         {1100, 1101}},
        {"a swap of two user multis", [] { CPresetManager::SwapUserMultis(1100, 1110, true); }, {1110}, {"Stage"},
         {"All", "Live"}, {1110}},
        {"a multi of a new project saved", [] { ASSERT_EQ(0, CPresetManager::SaveMultiAs(1101, "Tour", "Road")); },
         {1100},
         {"Stage"},
         {"All", "Live", "Road"},
         {1101}},
};

using MultiHeaderChangesTest = BrowserHeaderChangesTest;

TEST_P(MultiHeaderChangesTest, TheListAndItsProjectPopupFollowTheHeaders)
{
    ASSERT_EQ(0, CPresetManager::SaveMultiAs(1100, "Stage", "Live"));
    CPresetManager::sCurrentPresetNumber = 1;
    Pages()->SetPage(kMultiPage);
    Multis()->OnMenuEvent(0, kMenuChosen, 1);
    ASSERT_STREQ("Live", Multis()->GetProjectFilter());
    ASSERT_EQ((std::vector<int32_t>{1100}), ListedNumbers(Multis()->GetList()));
    Run(GetParam(), Multis(), [](const Case& inCase) {
        EXPECT_STREQ("Live", Multis()->GetProjectFilter()) << "the filter is kept";
        EXPECT_EQ(inCase.projects, ItemTexts(Multis()->GetProjectPopup()));
        CPopupMenu* popup = Multis()->GetProjectPopup();
        for (int32_t i = 0; i < popup->GetItemCount(); ++i)
            EXPECT_EQ(std::string(popup->GetItemText(i)) == "Live", popup->GetItem(i)->checked != 0)
                << popup->GetItemText(i) << ": only the chosen project has the check mark";
        Multis()->OnMenuEvent(0, kMenuChosen, static_cast<int32_t>(inCase.projects.size()) - 1);
        EXPECT_EQ(inCase.underLastProject, ListedNumbers(Multis()->GetList())) << "a project chosen after it";
    });
}

INSTANTIATE_TEST_SUITE_P(Changes, MultiHeaderChangesTest, ::testing::ValuesIn(kMultiCases), CaseName);

}  // namespace
}  // namespace UC

// The live page and its encoder panels: the split of long parameter names, bound and unbound
// encoders, the section boxes, the joystick box, page event 5 and the page's picture.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "HighLevel/CEncoderParamDialog.h"
#include "HighLevel/CLivePage.h"
#include "HighLevel/CMacroDialogBaseClass.h"
#include "HighLevel/CPresetManager.h"
#include "HighLevel/CProgramPreset.h"
#include "HighLevel/Controllers/EncoderAssignableManager.h"
#include "HighLevel/GUIConnectionManager.h"
#include "HighLevel/PresetDisplayNames.h"
#include "HighLevel/Template/TemplateManager.h"
#include "LowLevel/CKnob1.h"
#include "LowLevel/CLabel.h"
#include "LowLevel/CMacroPopup.h"
#include "HighLevel/UIParameter/GlobalUIParameterManager.h"
#include "HighLevel/UIParameter/UIParameterAddress.h"
#include "SharedSources/MacroStructDefs.h"
#include "tests/HighLevel/ScreenFrameFixture.h"
#include "tests/LowLevel/DisplayGolden.h"

using namespace UC;
using namespace FrameTest;

namespace {

constexpr PageId kLivePage = 27;

TEST(EncoderPanelSplitTest, LongNamesSplitAtABlankInTheWindowOrAreCut)
{
    const struct
    {
        const char* name;
        const char* line2;
        const char* line3;
    } cases[] = {
        {"Frequency", "Frequency", ""},
        {"Resonance1", "Resonance1", ""},
        {"Osc12 Detune", "Osc12", "Detune"},           // 12 characters, blank at 5
        {"Cutoff Amount", "Cutoff", "Amount"},         // 13 characters, blank at 6: 6 + 6
        {"Cutoff ABCDEFGHI", "Cutoff ABC", "CDEFGHI"}, // 16, blank at 6 outside 7 to 13: 9 to 15
        {"ABCDEFGHIJKLMNOPQR", "ABCDEFGHIJ", "JKLMNOPQR-"},
        {"ABCDEFGHIJKLMNOPQRSTUV", "ABCDEFGHIJ", "JKLMNOPQR-"},
        {"ABCDEFGHIJ K", "ABCDEFGHIJ", "K"},           // 12 characters, blank at 10
        {"ABCDEFGHIJX", "ABCDEFGHIJ", "JX"},           // 11 characters: the window never leaves the name
    };
    for (const auto& c : cases) {
        char line2[CEncoderParamDialog::kLineSize];
        char line3[CEncoderParamDialog::kLineSize];
        CEncoderParamDialog::SplitName(c.name, line2, line3);
        EXPECT_STREQ(c.line2, line2) << c.name;
        EXPECT_STREQ(c.line3, line3) << c.name;
    }
}

// The tests write module records, the macro chunk or encoder entries of slot 1, and then show page
// 27, which reads them as it opens. A change made while the page is already showing becomes
// visible through Update() or page event 5, so the order of writing and showing matters in every
// test here.
class LivePageTest : public ScreenFrameFixture
{
protected:
    void SetUp() override
    {
        ScreenFrameFixture::SetUp();
        CGlobalSettings::SetOwnerName("Tester");
        Empty(1);
        // Word 3 of a module record is its type, and -1 marks the module as absent. Modules 14 to
        // 17 therefore exist and 18 to 21 do not.
        for (int32_t module = 14; module <= 21; ++module)
            Record(1, module)[3] = module < 18 ? 0 : -1;
        // The encoder record's header gives its size.
        Record(1, 64)[2] = static_cast<int16_t>(CProgramPreset::GetModuleRoom(64));
        // The records have to be complete before this call, because a slot's parameters are made
        // for the modules it holds. The ranges are set up afterwards, over the parameters that now
        // exist.
        UIParameterManager::GetInstance()->InitSlotParameters(1);
        UIParameterManager::GetInstance()->InitAllRanges();
        CPresetManager::sCurrentSlot = 1;
        Pages()->SetPage(0);
    }
    void TearDown() override
    {
        // The live page is left before the records are zeroed, so that it is not the page on show
        // while its program is emptied.
        Pages()->SetPage(0);
        Empty(1);
        CPresetManager::sCurrentSlot = 1;
        ScreenFrameFixture::TearDown();
    }

    // Zeroes the record of each module the program has room for. The room is counted in 16-bit
    // words, hence the factor 2. A zeroed record has type 0, which counts as present, so a test
    // that wants a module gone must write -1 itself.
    static void Empty(int32_t inSlot)
    {
        CProgramPreset* program = CPresetManager::GetProgram(inSlot);
        for (int32_t id = 0; id < MAX_MODULE_ID; ++id)
            if (int16_t* record = program->GetModule(id))
                std::memset(record, 0, 2 * static_cast<size_t>(CProgramPreset::GetModuleRoom(id)));
    }
    static int16_t* Record(int32_t inSlot, int32_t inModule) { return CPresetManager::GetProgram(inSlot)->GetModule(inModule); }
    // The macro settings are bytes packed into record 65, and the MacroStructDefs functions take
    // them through this byte view.
    static uint8_t* Chunk() { return reinterpret_cast<uint8_t*>(Record(1, 65)); }
    static CLivePage* Page() { return static_cast<CLivePage*>(Pages()->GetPageDialog(kLivePage)); }
    static int16_t* Entry(int32_t inEncoder)
    {
        return EncoderAssignableManager::Entry(EncoderAssignableManager::Record(), inEncoder);
    }
    // Assigns the encoder to (target, module, index) as the assign buttons write an entry.
    static void Assign(int32_t inEncoder, int32_t inTarget, int32_t inModule, int32_t inIndex)
    {
        int16_t* entry = Entry(inEncoder);
        // The parameter id is wider than one word. Its low 16 bits go into word 6 and its high 16
        // bits into word 11, so an id of 0x00012345 is stored as 0x2345 and 1. Level, kind and
        // instance are looked up from the module, so the entry describes it by more than its
        // number.
        const int16_t words[EncoderAssignableManager::kEntryWords] = {
            1, static_cast<int16_t>(inTarget), 12,
            static_cast<int16_t>(CPresetManager::GetModuleLevel(inModule)),
            static_cast<int16_t>(CPresetManager::GetModuleKind(1, inModule, false)),
            static_cast<int16_t>(CPresetManager::GetModuleInstance(inModule)),
            static_cast<int16_t>(inIndex & 0xFFFF), 1, 0, 0, 10, static_cast<int16_t>(inIndex >> 16)};
        std::memcpy(entry, words, sizeof words);
    }
    static std::string Line(int32_t inEncoder, int32_t inLine)
    {
        return Page()->GetPanel(inEncoder)->GetLine(inLine)->GetText();
    }
    // Returns null both when the module has no manager and when its parameter list is empty.
    // Callers assert on the result before using it.
    static UIParameter* FirstParameter(int32_t inModule)
    {
        GlobalUIParameterManager* manager = UIParameterManager::GetInstance()->GetManager(1, inModule);
        return manager != nullptr && !manager->GetModuleParameters(inModule).empty()
                   ? manager->GetModuleParameters(inModule).front()
                   : nullptr;
    }
};

TEST_F(LivePageTest, AnEncoderOfARemovedModuleIsUnboundGreyedAndLosesItsAssignment)
{
    UIParameter* parameter = FirstParameter(14);
    ASSERT_NE(nullptr, parameter);
    // The entry must be in the record before the page opens, since opening the page is what binds
    // the knob to the parameter.
    Assign(0, 1, 14, parameter->GetParameterId());
    Pages()->SetPage(kLivePage);
    EXPECT_EQ(parameter, Page()->GetKnob(0)->GetUIParameter());
    EXPECT_TRUE(Page()->GetPanel(0)->GetLine(0)->IsEnabled());
    EXPECT_NE("NOT", Line(0, 1));

    // The module goes, and its parameters with it.
    Record(1, 14)[3] = -1;
    UIParameterManager::GetInstance()->GetManager(1, 14)->DeleteModuleParameters(14);
    Page()->Update();
    EXPECT_EQ(nullptr, Page()->GetKnob(0)->GetUIParameter());
    EXPECT_EQ((std::vector<std::string>{"", "NOT", "ASSIGNED"}),
              (std::vector<std::string>{Line(0, 0), Line(0, 1), Line(0, 2)}));
    for (int32_t line = 0; line < 3; ++line)
        EXPECT_FALSE(Page()->GetPanel(0)->GetLine(line)->IsEnabled()) << line;
    // The update changes stored data as well as the picture: an assignment that finds no parameter
    // is dropped from the record.
    EXPECT_EQ(0, Entry(0)[EncoderAssignableManager::kAssigned]) << "the flag is cleared in the record";
    for (int32_t encoder = 1; encoder < CLivePage::kEncoderCount; ++encoder)
        EXPECT_EQ("ASSIGNED", Line(encoder, 2)) << "unassigned encoder " << encoder;
}

TEST_F(LivePageTest, AnEntryForAnotherSlotIsShownForTheCurrentSlot)
{
    UIParameter* parameter = FirstParameter(14);
    ASSERT_NE(nullptr, parameter);
    // The entry names target 3 while slot 1 is current. The knob must still get slot 1's parameter
    // for the same module and index.
    Assign(3, 3, 14, parameter->GetParameterId());
    Pages()->SetPage(kLivePage);
    EXPECT_EQ(parameter, Page()->GetKnob(3)->GetUIParameter());
}

TEST_F(LivePageTest, AConnectionEncoderNamesTheAmountOrPolarityAndBothEnds)
{
    GlobalUIParameterManager* connections = UIParameterManager::GetInstance()->GetManager(1, 63);
    ASSERT_NE(nullptr, connections);
    const struct
    {
        int32_t kind;
        const char* title;
    } cases[] = {{CONNECTION_KEY_AMOUNT, "Conn. Amt"}, {CONNECTION_KEY_POLARITY, "Conn. Plrt"}};
    for (const auto& c : cases) {
        // Module 63 is the home of connection parameters, which are made on demand. This one
        // describes the link from module 14 to module 15, and the kind selects its amount or its
        // polarity.
        UIParameter* parameter = connections->CreateConnectionParameter(1, 14, 0, 0, 15, 0, c.kind);
        ASSERT_NE(nullptr, parameter) << c.title;
        Assign(0, 1, 63, parameter->GetParameterId());
        Pages()->SetPage(kLivePage);
        EXPECT_EQ(c.title, Line(0, 0));
        const std::string source = PresetDisplayNames::GetModuleShortName(1, 14);
        EXPECT_EQ(std::string(source + "-").substr(0, 10), Line(0, 1).substr(0, source.size() + 1).substr(0, 10));
        EXPECT_EQ("=> ", Line(0, 2).substr(0, 3));
        EXPECT_LE(Line(0, 1).size(), 10u);
        EXPECT_LE(Line(0, 2).size(), 10u);
        // Leaving the page makes the next pass open it afresh and read the new assignment.
        Pages()->SetPage(0);
    }
}

TEST_F(LivePageTest, TheSectionBoxesShowTheProgramAndWhatEachSectionDrives)
{
    // Section 3 is set to its macro and section 2 to a single module, candidate 3, so both kinds
    // of section text appear on one page.
    MacroStructDefs::SetMacroAssigned(Chunk(), 3, 1);
    MacroStructDefs::SetMacroAssigned(Chunk(), 2, 0);
    MacroStructDefs::SetModuleIndex(Chunk(), 2, 3);
    Pages()->SetPage(kLivePage);
    EXPECT_STREQ("PROG 1 - MACRO", Page()->GetSectionValue(3, 0)->GetText());
    EXPECT_STREQ("PROG 1", Page()->GetSectionValue(2, 0)->GetText());
    EXPECT_STREQ("Vortan Y", Page()->GetSectionValue(2, 1)->GetText()) << "LFO candidate 3 is the Y axis";
    MacroStructDefs::SetModuleIndex(Chunk(), 2, 2);
    Page()->OnPageEvent(5, 0, 0);
    EXPECT_STREQ("Vortan X", Page()->GetSectionValue(2, 1)->GetText()) << "page event 5 refreshes";
    // Section 0 now has new data that would read as a macro. The event with code 4 must leave the
    // old text in place, which shows that the refresh depends on the code and not on any event
    // arriving.
    MacroStructDefs::SetMacroAssigned(Chunk(), 0, 1);
    Page()->OnPageEvent(4, 0, 0);
    EXPECT_STRNE("MACRO", Page()->GetSectionValue(0, 1)->GetText()) << "other events change nothing";
}

TEST_F(LivePageTest, ASectionWhoseModuleTheProgramLacksReadsAsItsMacroPage)
{
    // The filter and envelope sections drive their first module, the oscillator section its first.
    Template* slotTemplate = TemplateManager::GetInstance().GetSlotTemplate(1);
    ASSERT_NE(nullptr, slotTemplate);
    const int32_t sections[3] = {kTemplateGroupOsc, kTemplateGroupFilter, kTemplateGroupEnv};
    for (int32_t section : sections)
        MacroStructDefs::SetModuleIndex(Chunk(), section, 0);
    const int32_t filter = slotTemplate->GetMacroTargetModuleId(kTemplateGroupFilter, 0);
    Pages()->SetPage(kLivePage);
    const std::string filterName = PresetDisplayNames::GetModuleShortName(1, filter);
    EXPECT_EQ(filterName, Page()->GetSectionValue(kTemplateGroupFilter, 1)->GetText()) << "the program has it";

    // Without any module of the three groups the macro pages offer none and say so; the live page too.
    for (int32_t section : sections)
        for (int32_t i = 0; i < slotTemplate->GetGroupModuleCount(section); ++i)
            Record(1, slotTemplate->GetGroupModuleId(section, i))[3] = -1;
    // These are the macro pages for oscillator, filter and envelope, in the order of the sections
    // array. Page 30 belongs to the LFO group, which keeps its modules here.
    const PageId macroPages[3] = {28, 29, 31};
    std::string emptyLines[3];
    for (int32_t k = 0; k < 3; ++k) {
        Pages()->SetPage(macroPages[k]);
        const auto* page = static_cast<CMacroDialogBaseClass*>(Pages()->GetPageDialog(macroPages[k]));
        // An empty group leaves two lines in the list, the program heading at index 0 and the "No
        // ..." line at index 1.
        ASSERT_EQ(2, page->GetTargetList()->GetItemCount()) << macroPages[k];
        emptyLines[k] = page->GetTargetList()->GetItemText(1);
    }
    EXPECT_EQ((std::vector<std::string>{"No Osc", "No Filter", "No Env"}),
              (std::vector<std::string>{emptyLines[0], emptyLines[1], emptyLines[2]}));
    Pages()->SetPage(kLivePage);
    EXPECT_EQ(emptyLines[0], Page()->GetSectionValue(kTemplateGroupOsc, 1)->GetText());
    EXPECT_EQ(emptyLines[1], Page()->GetSectionValue(kTemplateGroupFilter, 1)->GetText());
    // The envelope section joins program and target in one text, "PROG 1 - No Env". The oscillator
    // and filter sections show the target in their second value and the program alone in the
    // first.
    EXPECT_EQ("PROG 1 - " + emptyLines[2], Page()->GetSectionValue(kTemplateGroupEnv, 0)->GetText());
    EXPECT_STREQ("PROG 1", Page()->GetSectionValue(kTemplateGroupFilter, 0)->GetText());
}

TEST_F(LivePageTest, AnAxisIntoTheFakeDestinationReadsNotConnectedAndTheNextConnectionIsNamed)
{
    // Mode 1: axis X is the joystick's output 0. Module 70 is a fake destination.
    GUIConnectionManager& connections = CPresetManager::GetProgram(1)->GetConnections();
    ASSERT_GE(connections.CreateConnection(66, 0, 0, 70, 0, 16256, 0, 0), 0);
    Pages()->SetPage(kLivePage);
    EXPECT_STREQ("Not Connected", Page()->GetAxisValue(0)->GetText()) << "as with no connection at all";
    const int32_t filter = TemplateManager::GetInstance().GetSlotTemplate(1)->GetMacroTargetModuleId(kTemplateGroupFilter, 0);
    // The link to module 70 stays in place and comes first. The axis text must pass over it and
    // name this second link, so the search cannot stop at the first connection it finds on the
    // output.
    ASSERT_GE(connections.CreateConnection(66, 0, 0, filter, 1, 16256, 0, 0), 0);
    Page()->Update();
    const std::string expected = std::string(PresetDisplayNames::GetModuleShortName(1, filter)) + " " +
                                 PresetDisplayNames::GetInputName(CPresetManager::GetModuleKind(1, filter, false), 1);
    EXPECT_EQ(expected, Page()->GetAxisValue(0)->GetText()) << "the first connection that reaches a module";
    // Empty() zeroes the module records, while these links are held by the program's connection
    // manager, so they are removed here.
    connections.Reset();
}

TEST_F(LivePageTest, TheJoystickBoxNamesTheModeAndAnUnconnectedAxis)
{
    // Word 7 of the joystick record is the mode counted from 0, so the value 1 reads as "mode 2".
    // In this mode the third axis value is hidden.
    Record(1, 66)[7] = 1;
    Pages()->SetPage(kLivePage);
    EXPECT_STREQ("Joystick: mode 2", Page()->GetJoystickTitle()->GetText());
    EXPECT_STREQ("Not Connected", Page()->GetAxisValue(0)->GetText());
    EXPECT_STREQ("Not Connected", Page()->GetAxisValue(1)->GetText());
    EXPECT_FALSE(Page()->GetAxisValue(2)->IsVisible());
    // The value 7 names no mode. The title must keep its last good text rather than show a wrong
    // number or go blank.
    Record(1, 66)[7] = 7;
    Page()->Update();
    EXPECT_STREQ("Joystick: mode 2", Page()->GetJoystickTitle()->GetText()) << "a bad mode keeps the title";
}

TEST_F(LivePageTest, ThePagePicture)
{
    UIParameter* parameter = FirstParameter(14);
    ASSERT_NE(nullptr, parameter);
    Assign(0, 1, 14, parameter->GetParameterId());
    MacroStructDefs::SetMacroAssigned(Chunk(), 3, 1);
    Pages()->SetPage(kLivePage);
#ifdef RZ_HAVE_PNG
    DisplayTest::ExpectGolden("LivePage");
#endif
}

}  // namespace

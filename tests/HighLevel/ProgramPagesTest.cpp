// The program pages MIXER, 2D ENV, VORTAN, LFO 1 and LFO 2: the right-hand menu's play-mode rule,
// the mixer's routing toggle and block enabling, the LFO and Vortan parts' bindings, rows and moves.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "HighLevel/CProgramAdvJoystickDialog.h"
#include "HighLevel/CProgramJoystickLeftDialog.h"
#include "HighLevel/CProgramLFODialog.h"
#include "HighLevel/CProgramLFOLeftDialog.h"
#include "HighLevel/CProgramMixerDialog.h"
#include "HighLevel/CProgramMixerFxDialog.h"
#include "HighLevel/CProgramMixerVCADialog.h"
#include "HighLevel/CProgramMixerVolumeDialog.h"
#include "HighLevel/CProgramRightMenuDialog.h"
#include "HighLevel/CProgramVortanDialog.h"
#include "HighLevel/CProgramVortanLeftDialog.h"
#include "HighLevel/DspParameterMessages.h"
#include "HighLevel/Template/Template.h"
#include "HighLevel/Template/TemplateManager.h"
#include "LowLevel/CKnob1.h"
#include "LowLevel/CLabel.h"
#include "LowLevel/CLabelController.h"
#include "LowLevel/CProgramBitmapSlider.h"
#include "tests/HighLevel/ConnectionPageFixture.h"

namespace UC {
namespace ConnectionPageTest {
namespace {

// Module ids of the program header, the effects mixer and the record holding the output types.
constexpr int32_t kHeader = 57;
constexpr int32_t kFxMixer = 59;
constexpr int32_t kOutputTypes = 68;
// Play-mode UI values: 0 "Poly Reset", 1 "Poly Circ.", 4 "Mono Last".
constexpr int16_t kPolyReset = 0;
constexpr int16_t kPolyCirc = 1;
constexpr int16_t kMonoLast = 4;

// Prepares slots 1 and 2 with programs and parameters, because some tests bind a control to one
// slot and then look at the other. The helpers change values either through a UI parameter, which
// sends and notifies, or directly in the program, which does neither.
class ProgramPagesTest : public ConnectionPageFixture
{
protected:
    void SetUp() override
    {
        ConnectionPageFixture::SetUp();
        CPresetManager::GetProgram(2)->LoadProgramFile(nullptr, 0, false, false);
        // InitSlotParameters takes the slot counted from 1 and InitSlotRanges the same slot
        // counted from 0.
        for (int32_t slot : {1, 2}) {
            Manager()->InitSlotParameters(slot);
            Manager()->InitSlotRanges(slot - 1);
        }
        // Forget what the preparation sent, so that the tests count their own messages.
        mDsp.mSent.clear();
        mSavedTemplate = TemplateManager::GetInstance().GetLayerTemplateId(0);
    }
    void TearDown() override
    {
        // The template manager is shared by the whole process, so a template chosen by one test
        // would otherwise carry over to the next.
        TemplateManager::GetInstance().SetLayerTemplate(0, mSavedTemplate);
        CPresetManager::GetProgram(2)->ResetProgram(false);
        ConnectionPageFixture::TearDown();
    }
    static UIParameter* Parameter(int32_t inModule, int32_t inIndex, int32_t inSlot = 1)
    {
        return Manager()->GetUIParameter(inSlot, inModule, inIndex);
    }
    // Works on slot 1, since Parameter is called without a slot. A missing parameter ends this
    // helper alone; the calling test goes on with the failure recorded.
    static void Set(int32_t inModule, int32_t inIndex, int16_t inUiValue)
    {
        UIParameter* parameter = Parameter(inModule, inIndex);
        ASSERT_NE(nullptr, parameter) << inModule << ":" << inIndex;
        // As the panel and the pages change a value: store and send it, then tell the listeners.
        parameter->SetValue(inUiValue, 0, 1, false);
        parameter->Refresh(false, 0);
    }
    static int16_t Word(int32_t inModule, int32_t inWord, int32_t inSlot = 1)
    {
        const int16_t* word = CPresetManager::GetProgram(inSlot)->GetModuleWordPtr(inModule, inWord);
        // A module without a record gives -32768, a value no test expects, so the comparison fails
        // without a null pointer being read.
        return word != nullptr ? *word : -32768;
    }
    // Writes the stored word without a message or a notification. A page that is already open
    // shows the change after its next Update.
    static void SetWord(int32_t inModule, int32_t inWord, int16_t inValue, int32_t inSlot = 1)
    {
        CPresetManager::GetProgram(inSlot)->SetModuleWord(inModule, inWord, inValue);
    }
    // The parameter messages of the program header (module 57) sent since the last look; forgets
    // every message. The header's words travel packed in one DSP parameter, so a play-mode change
    // sends one of them and each legato switch-off one more.
    size_t HeaderSends()
    {
        size_t count = 0;
        // Byte 0 is the message code, byte 1 the slot and byte 2 the module. The size is tested
        // first because shorter messages are recorded too. Messages of either slot count here.
        for (const auto& sent : mDsp.mSent)
            count += sent.bytes.size() > 2 && sent.bytes[0] == 0xD4 && sent.bytes[2] == kHeader ? 1 : 0;
        mDsp.mSent.clear();
        return count;
    }
    // Counts one slot only but still forgets the messages of all slots, so a second call for
    // another slot would find nothing.
    size_t HeaderSendsOfSlot(int32_t inSlot)
    {
        size_t count = 0;
        for (const auto& sent : mDsp.mSent)
            count += sent.bytes.size() > 2 && sent.bytes[0] == 0xD4 && sent.bytes[1] == inSlot && sent.bytes[2] == kHeader;
        mDsp.mSent.clear();
        return count;
    }
    // An unbound control gives -1, which cannot be mistaken for parameter 0.
    static int32_t BoundIndex(SimpleGraphicControl* inControl)
    {
        UIParameter* bound = inControl->GetUIParameter();
        return bound != nullptr ? bound->GetParameterId() : -1;
    }
    static int32_t BoundModule(SimpleGraphicControl* inControl)
    {
        UIParameter* bound = inControl->GetUIParameter();
        return bound != nullptr ? bound->GetModuleId() : -1;
    }

    uint32_t mSavedTemplate = 0;
};

// --- The right-hand menu -------------------------------------------------------------------------

TEST_F(ProgramPagesTest, ThePlayModeRuleSwitchesTheSecondRowAndSendsLegatoOffOnlyOnTheWayIntoPolyphony)
{
    // Set before the menu exists, so the menu meets the mono mode in its first Update and not
    // through a notification.
    Set(kHeader, 4, kMonoLast);
    CProgramRightMenuDialog* menu = Make<CProgramRightMenuDialog>(nullptr, nullptr);
    menu->Update();
    EXPECT_STREQ("Legato", menu->GetCaption(1)->GetText());
    // The second row is one control bound to either of two header parameters: 9 under the caption
    // "Legato" in a mono mode, 18 under "Polyphony" otherwise.
    EXPECT_EQ(9, BoundIndex(menu->GetSecondRowValue()));
    EXPECT_FALSE(menu->GetVoiceDetuneKnob()->IsEnabled());
    EXPECT_FALSE(menu->GetCaption(4)->IsEnabled());
    HeaderSends();
    menu->Update();
    EXPECT_EQ(0u, HeaderSends()) << "an Update in a mono mode sends nothing";

    // The steps depend on their order, since each starts in the mode the previous one left. Legato
    // off is expected where the mode goes from mono to poly and not between two poly modes.
    const struct
    {
        const char* what;
        int16_t mode;
        size_t legatoSends;
        const char* caption;
        int32_t boundIndex;
        bool detune;
    } steps[] = {
        {"Mono Last -> Poly Reset", kPolyReset, 1, "Polyphony", 18, true},
        {"poly -> poly", kPolyCirc, 0, "Polyphony", 18, true},
        {"poly -> mono", kMonoLast, 0, "Legato", 9, false},
        {"mono -> poly again", kPolyCirc, 1, "Polyphony", 18, true},
    };
    for (const auto& step : steps) {
        // Legato is switched on before each step so that its end value tells what the menu did.
        // From Mono Last to Poly Reset two messages go out and the word falls to 0; from poly to
        // poly one goes out and the word stays 1.
        SetWord(kHeader, 9, 1);
        Set(kHeader, 4, step.mode);
        EXPECT_EQ(1 + step.legatoSends, HeaderSends()) << step.what << ": the play mode, then legato off";
        EXPECT_EQ(step.legatoSends == 1 ? 0 : 1, Word(kHeader, 9)) << step.what << ": word 9 written directly";
        EXPECT_STREQ(step.caption, menu->GetCaption(1)->GetText()) << step.what;
        EXPECT_EQ(step.boundIndex, BoundIndex(menu->GetSecondRowValue())) << step.what;
        EXPECT_EQ(step.detune, menu->GetVoiceDetuneKnob()->IsEnabled()) << step.what;
        EXPECT_EQ(step.detune, menu->GetCaption(4)->IsEnabled()) << step.what;
    }
}

TEST_F(ProgramPagesTest, AFirstPolyUpdateSendsLegatoOffAndASecondUpdateRegistersNothingMore)
{
    Set(kHeader, 4, kPolyReset);
    // The word is already 0, so a message sent below cannot be explained by a changed value: the
    // first Update in a poly mode sends it regardless.
    SetWord(kHeader, 9, 0);
    mDsp.mSent.clear();
    UIParameter* playMode = Parameter(kHeader, 4);
    const size_t listeners = playMode->GetListenerCount();
    CProgramRightMenuDialog* menu = Make<CProgramRightMenuDialog>(nullptr, nullptr);
    menu->Update();
    EXPECT_EQ(1u, HeaderSends()) << "sent although legato was already off";
    menu->Update();
    EXPECT_EQ(0u, HeaderSends());
    // The mode field and the menu itself.
    EXPECT_EQ(listeners + 2, playMode->GetListenerCount());
    // Two menus that have run Update send one message each on a change into polyphony.
    CProgramRightMenuDialog* other = Make<CProgramRightMenuDialog>(nullptr, nullptr);
    other->Update();
    // The change to mono comes first because legato off is sent on the way from mono to poly. Its
    // own message is cleared before the change that is counted.
    Set(kHeader, 4, kMonoLast);
    mDsp.mSent.clear();
    Set(kHeader, 4, kPolyReset);
    EXPECT_EQ(1u + 2u, HeaderSends()) << "the play mode, then one legato off per menu";
}

TEST_F(ProgramPagesTest, AfterASlotChangeTheSecondRowIsReboundToTheNewSlotAndLegatoSentThere)
{
    for (int32_t slot : {1, 2}) {
        CPresetManager::sCurrentSlot = slot;
        Set(kHeader, 4, kPolyReset);
    }
    CPresetManager::sCurrentSlot = 1;
    CProgramRightMenuDialog* menu = Make<CProgramRightMenuDialog>(nullptr, nullptr);
    menu->Update();
    mDsp.mSent.clear();
    CPresetManager::sCurrentSlot = 2;
    menu->Update();
    // The current slot goes back to 1 before the checks, so a target of 2 shows that the row is
    // bound to slot 2 itself and does not follow the current slot.
    CPresetManager::sCurrentSlot = 1;
    EXPECT_EQ(2, menu->GetSecondRowValue()->GetUIParameter()->GetTarget());
    EXPECT_EQ(18, BoundIndex(menu->GetSecondRowValue()));
    // The menu had already handled a poly mode in slot 1, yet it sends once more for slot 2: a
    // slot change counts as a new entry into polyphony.
    EXPECT_EQ(1u, HeaderSendsOfSlot(2));
}

TEST_F(ProgramPagesTest, TheMenuColumnStepsOverTheDisabledDetuneKnobAndPassesEverythingElseToItsPage)
{
    Set(kHeader, 4, kMonoLast);
    CProgramLFODialog* page = Make<CProgramLFODialog>(0);
    CProgramRightMenuDialog* menu = page->GetRightMenu();
    page->Update();
    // The detune knob is disabled in a mono mode, yet GetNeighbour returns it. The table lookup
    // does not consider whether a control is enabled.
    EXPECT_EQ(CProgramRightMenuDialog::kNavVoiceDetune, menu->GetNeighbour(kNavDown, CProgramRightMenuDialog::kNavPortamentoTime));
    // A result of -1 means that the menu has no neighbour of its own in that direction, which
    // leaves the move to the page around it.
    for (NavDirection direction : {kNavLeft, kNavRight})
        EXPECT_EQ(-1, menu->GetNeighbour(direction, CProgramRightMenuDialog::kNavMode));
    EXPECT_EQ(-1, menu->GetNeighbour(kNavDown, CProgramRightMenuDialog::kNavQrx));
    EXPECT_EQ(-1, menu->GetNeighbour(kNavUp, CProgramRightMenuDialog::kNavMode));
    // On the page the two parts sit side by side.
    EXPECT_EQ(1, page->GetNeighbour(kNavRight, 0));
    EXPECT_EQ(0, page->GetNeighbour(kNavLeft, 1));
    EXPECT_EQ(-1, page->GetNeighbour(kNavUp, 0));
    EXPECT_EQ(225, menu->GetBounds().x);
}

// --- The mixer page ------------------------------------------------------------------------------

TEST_F(ProgramPagesTest, SerParTogglesTheRoutingSendsItAndTheFxBlockFollows)
{
    EnableMessages();
    SetWord(kFxMixer, 23, 0);
    CProgramMixerDialog* page = Make<CProgramMixerDialog>();
    page->Update();
    CProgramMixerFxDialog* fx = page->GetFxBlock();
    // In serial mode the level captions read "D/W", and the send mode and pre/post controls are
    // disabled. The press further down turns all of these over.
    EXPECT_STREQ("Serial", fx->GetRoutingTitle()->GetText());
    EXPECT_STREQ("D/W", fx->GetLevelCaption(0)->GetText());
    EXPECT_FALSE(fx->GetSendModeValue()->IsEnabled());
    EXPECT_FALSE(fx->GetPrePostLabel()->IsEnabled());
    EXPECT_TRUE(page->HasCustomMenuBarItem(7));
    EXPECT_FALSE(page->HasCustomMenuBarItem(6));
    EXPECT_STREQ("Ser/Par", page->GetMenuBarItemText(7));
    CLabel* item = Make<CLabel>("Ser/Par", 36, 12, 0, 0x7FFF, 1, 0x40, 0);
    item->SetPosition(Point{280, 0});
    page->CustomizeMenuBarItem(7, item);
    // The label grows from 36 to 40 and moves left by the same 4, so its right edge stays at 316:
    // 280 + 36 before, 276 + 40 after.
    EXPECT_EQ(40, item->GetBounds().w);
    EXPECT_EQ(276, item->GetBounds().x);
    page->CustomizeMenuBarItem(6, item);
    EXPECT_EQ(40, item->GetBounds().w) << "only place 7";

    mDsp.mSent.clear();
    page->OnMenuBarItemPressed(7);
    ASSERT_EQ(1u, mDsp.mSent.size());
    const std::vector<uint8_t> head(mDsp.mSent[0].bytes.begin(), mDsp.mSent[0].bytes.begin() + 12);
    // After the code come slot 1 and module 0x3B, which is 59, the effects mixer. Byte 8 holds the
    // new routing value, here 1. The last four of the 16 bytes are covered by the size check
    // alone.
    EXPECT_EQ((std::vector<uint8_t>{0xD4, 0x01, 0x3B, 0x01, 0x12, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00}), head);
    EXPECT_EQ(16u, mDsp.mSent[0].bytes.size());
    EXPECT_FALSE(mDsp.mSent[0].scheduled);
    EXPECT_EQ(1, Word(kFxMixer, 23));
    EXPECT_STREQ("Parallel", fx->GetRoutingTitle()->GetText());
    // The titles and captions change without another Update, so the press itself must refresh the
    // effects block.
    for (int32_t m = 0; m < 3; ++m)
        EXPECT_STREQ("Ret", fx->GetLevelCaption(m)->GetText());
    EXPECT_TRUE(fx->GetSendModeValue()->IsEnabled());
    EXPECT_TRUE(fx->GetPrePostLabel()->IsEnabled());

    mDsp.mSent.clear();
    page->OnMenuBarItemPressed(7);
    ASSERT_EQ(1u, mDsp.mSent.size());
    EXPECT_EQ(0, mDsp.mSent[0].bytes[8]);
    EXPECT_EQ(0, Word(kFxMixer, 23));
    EXPECT_STREQ("Serial", fx->GetRoutingTitle()->GetText());

    // A stored 7 reads as serial and becomes 1.
    SetWord(kFxMixer, 23, 7);
    // The word was written directly, so the page needs an Update to read it. The toggle does not
    // compute 1 minus the old value: 7 counts as serial, and the press stores 1.
    page->Update();
    EXPECT_STREQ("Serial", fx->GetRoutingTitle()->GetText());
    page->OnMenuBarItemPressed(7);
    EXPECT_EQ(1, Word(kFxMixer, 23));
}

TEST_F(ProgramPagesTest, ATemplateThatRefusesFxRoutingShowsItsMessageAndNothingChanges)
{
    EnableMessages();
    SetWord(kFxMixer, 23, 0);
    // The template is chosen before the page is made. TearDown restores the one saved in SetUp.
    TemplateManager::GetInstance().SetLayerTemplate(0, SYNTH_TYPE_ZR46);
    CProgramMixerDialog* page = Make<CProgramMixerDialog>();
    page->Update();
    mDsp.mSent.clear();
    page->OnMenuBarItemPressed(7);
    EXPECT_EQ("Not allowed in this template", Message());
    // The template must be checked before the value is touched: neither the message list, nor the
    // stored word, nor the title may show a trace of the press.
    EXPECT_TRUE(mDsp.mSent.empty());
    EXPECT_EQ(0, Word(kFxMixer, 23));
    EXPECT_STREQ("Serial", page->GetFxBlock()->GetRoutingTitle()->GetText());
    // Other places do nothing.
    page->OnMenuBarItemPressed(6);
    EXPECT_TRUE(mDsp.mSent.empty());
}

TEST_F(ProgramPagesTest, APanKnobWithoutItsOutputModuleIsUnboundAndDisabled)
{
    // The default program has Output 1 only.
    SetWord(kFxMixer, 23, 1);
    CProgramMixerVCADialog* block = Make<CProgramMixerVCADialog>(nullptr, nullptr);
    block->Update();
    EXPECT_EQ(22, BoundModule(block->GetKnob(12)));
    EXPECT_TRUE(block->GetKnob(12)->IsEnabled());
    // Module 23 is absent from the default program, so knob 13 has no parameter to bind to in this
    // slot.
    ASSERT_EQ(nullptr, Parameter(23, 7));
    // Bound elsewhere before, as after a slot change: dropped rather than kept.
    block->GetKnob(13)->SetUIParameter(Parameter(22, 7, 2));
    block->Update();
    EXPECT_EQ(nullptr, block->GetKnob(13)->GetUIParameter());
    EXPECT_FALSE(block->GetKnob(13)->IsEnabled());
    EXPECT_TRUE(block->GetKnob(0)->IsEnabled());
}

TEST_F(ProgramPagesTest, TheLevelBlockEnablesItsKnobsByRoutingAndOutputTypes)
{
    // All four outputs must exist, since a pan knob without its module is disabled whatever its
    // output type. The parameters are then initialised again so that the new modules get theirs.
    for (int32_t output : {23, 24, 25})
        ASSERT_EQ(0, Program().AddModule(output, 0, -1, -1)) << output;
    Manager()->InitSlotParameters(1);
    CProgramMixerVCADialog* block = Make<CProgramMixerVCADialog>(nullptr, nullptr);
    // A pan knob is enabled when its output type is 0, whatever the routing: types 0, 1, 0, 2
    // leave pans 0 and 2 on. The send knobs follow the routing alone. A stored 7 enables them just
    // as 1 does, although the effects block shows 7 as serial.
    const struct
    {
        int16_t mode;
        int16_t types[4];
        bool sends;
        bool pans[4];
    } cases[] = {
        {0, {0, 0, 0, 0}, false, {true, true, true, true}},
        {0, {0, 1, 0, 2}, false, {true, false, true, false}},
        {1, {0, 0, 0, 0}, true, {true, true, true, true}},
        {1, {1, 0, 0, 1}, true, {false, true, true, false}},
        {7, {0, 0, 0, 0}, true, {true, true, true, true}},
    };
    for (const auto& c : cases) {
        SetWord(kFxMixer, 23, c.mode);
        for (int32_t n = 0; n < 4; ++n)
            SetWord(kOutputTypes, 7 + n, c.types[n]);
        block->Update();
        // Knobs 0 to 11 are the sends, three rows of four, and 12 to 15 are the pans below them.
        for (int32_t k = 0; k < 12; ++k)
            EXPECT_EQ(c.sends, block->GetKnob(k)->IsEnabled()) << "mode " << c.mode << " send knob " << k;
        for (int32_t n = 0; n < 4; ++n)
            EXPECT_EQ(c.pans[n], block->GetKnob(12 + n)->IsEnabled()) << "mode " << c.mode << " pan " << n;
    }
}

TEST_F(ProgramPagesTest, TheMixerBlocksBindTheirParametersAndMoveAsTheTablesSay)
{
    CProgramMixerDialog* page = Make<CProgramMixerDialog>();
    page->Update();
    CProgramMixerVCADialog* levels = page->GetLevelBlock();
    // Row r, column c: send of output c + 1 to effect r + 1 at 8 + 4c + r; pans at (22 + c, 7).
    EXPECT_EQ(8, BoundIndex(levels->GetKnob(0)));
    // Knob 1 is row 0, column 1: 8 + 4 * 1 + 0 = 12. Knob 11 is row 2, column 3: 8 + 4 * 3 + 2 =
    // 22.
    EXPECT_EQ(12, BoundIndex(levels->GetKnob(1)));
    EXPECT_EQ(22, BoundIndex(levels->GetKnob(11)));
    EXPECT_EQ(22, BoundModule(levels->GetKnob(12)));
    EXPECT_EQ(7, BoundIndex(levels->GetKnob(12)));
    EXPECT_EQ(19, BoundIndex(levels->GetSlider(3)));
    EXPECT_EQ(28, BoundIndex(page->GetVolumeBlock()->GetSlider()));
    EXPECT_EQ(24, BoundIndex(page->GetFxBlock()->GetSendModeValue()));
    EXPECT_EQ(27, BoundIndex(page->GetFxBlock()->GetLevelKnob(2)));

    // On the level block a vertical step is 4, so 5 goes up to 1 and 12 goes down to slider 16.
    // Rows do not wrap: right from 3 and left from 4 both give -1. On the page, parts 1 and 2 both
    // lead right to 3, but 3 leads back left to 1.
    const struct
    {
        CDialog* dialog;
        NavDirection direction;
        int8_t from, to;
    } moves[] = {
        {page, kNavDown, 1, 2},   {page, kNavRight, 1, 3},  {page, kNavRight, 2, 3},  {page, kNavLeft, 3, 1},
        {page, kNavUp, 2, 1},     {page, kNavLeft, 0, -1},  {levels, kNavDown, 12, 16}, {levels, kNavDown, 15, 19},
        {levels, kNavDown, 16, -1}, {levels, kNavRight, 3, -1}, {levels, kNavLeft, 4, -1}, {levels, kNavUp, 5, 1},
        {page->GetFxBlock(), kNavDown, 0, 2}, {page->GetFxBlock(), kNavUp, 3, 0},
    };
    for (const auto& move : moves)
        EXPECT_EQ(move.to, move.dialog->GetNeighbour(move.direction, move.from))
            << "from " << int(move.from) << " direction " << move.direction;
}

// --- The LFO pages -------------------------------------------------------------------------------

TEST_F(ProgramPagesTest, EachLfoPageShowsItsLfoAndBindsItsControlsToIt)
{
    for (int32_t index : {0, 1}) {
        CProgramLFODialog* page = Make<CProgramLFODialog>(index);
        CProgramLFOLeftDialog* left = page->GetLeftPart();
        // The title is right before the first Update because it depends on the constructor's index
        // alone. The bindings are checked after Update.
        EXPECT_STREQ(index == 0 ? "Mono Lfo 1" : "Mono Lfo 2", left->GetTitle()->GetText());
        page->Update();
        // The controls are not in the order of their parameter indexes: control 1 is bound to 10
        // and control 5 to 9. Both LFOs use the same indexes and differ in the module, 53 or 54.
        const int32_t expected[6] = {8, 10, 13, 14, 11, 9};
        for (int32_t i = 0; i < 6; ++i) {
            EXPECT_EQ(53 + index, BoundModule(left->GetControl(i))) << i;
            EXPECT_EQ(expected[i], BoundIndex(left->GetControl(i))) << i;
        }
        for (int32_t r = 0; r < CProgramLFOLeftDialog::kRowCount; ++r)
            EXPECT_EQ(53 + index, left->GetElement(r)->GetModule()) << r;
    }
}

TEST_F(ProgramPagesTest, TheLfoRowsCarryTheirPortNamesAndTheOutputRowOffersNoEnvInput)
{
    CProgramLFODialog* page = Make<CProgramLFODialog>(1);
    CProgramLFOLeftDialog* left = page->GetLeftPart();
    page->Update();
    const char* const titles[5] = {"TRIG INPUT", "AM INPUT", "FM INPUT", "PWM INPUT", "OUTPUT"};
    // The signal type goes with the port: 1 for the trigger, 5 for the three modulation inputs and
    // 3 for the output. The element passes it on when connections are offered.
    const uint8_t signals[5] = {1, 5, 5, 5, 3};
    for (int32_t r = 0; r < 5; ++r) {
        EXPECT_STREQ(titles[r], left->GetRowTitle(r)->GetText()) << r;
        EXPECT_EQ(signals[r], left->GetElement(r)->GetSignalType()) << r;
    }
    EXPECT_EQ(CConnectionDialogElement::kOutputRow, left->GetElement(4)->mDirection);
    // Row 4's connection text is navigation graphic 18.
    left->SetFocus(18, false);
    // Selecting the connection text opens the main menu. Each choice then opens the next popup, so
    // the order must be action, module, port.
    left->SelectGraphic(18);
    Choose(left->GetPopup(CConnectionDialog::kMainMenu), "Add Connection");
    Choose(left->GetPopup(CConnectionDialog::kModuleMenu), "Output 1");
    const std::vector<std::string> ports = ItemsOf(left->GetPopup(CConnectionDialog::kPortMenu));
    EXPECT_NE(ports.end(), std::find(ports.begin(), ports.end(), "AM"));
    EXPECT_NE(ports.end(), std::find(ports.begin(), ports.end(), "PAN"));
    // The amplifier's other ports are offered, so the missing "ENV" is the result of a filter on
    // the list and not of an empty popup.
    EXPECT_EQ(ports.end(), std::find(ports.begin(), ports.end(), "ENV"));
}

TEST_F(ProgramPagesTest, TheLfoShapeStoresRandomAsFiveAndTheLeftPartMovesAsItsTableSays)
{
    CProgramLFODialog* page = Make<CProgramLFODialog>(1);
    page->Update();
    Set(54, 9, 4);
    // The UI value and the stored word differ here: choice 4 is written as 5. Word reads the
    // program itself and so shows the stored number.
    EXPECT_EQ(5, Word(54, 9));
    CProgramLFOLeftDialog* left = page->GetLeftPart();
    // The connection text of row r is graphic 6 + 3r. Right from control 3 therefore reaches 12,
    // row 2, and right from 5 reaches 18, row 4. Rows 0 and 1 both lead back to control 1.
    const struct
    {
        NavDirection direction;
        int8_t from, to;
    } moves[] = {
        {kNavRight, 1, 6}, {kNavRight, 3, 12}, {kNavRight, 4, 15}, {kNavRight, 5, 18}, {kNavLeft, 6, 1},
        {kNavLeft, 9, 1},  {kNavDown, 18, -1}, {kNavUp, 0, -1},    {kNavUp, 1, -1},    {kNavRight, 8, -1},
    };
    for (const auto& move : moves)
        EXPECT_EQ(move.to, left->GetNeighbour(move.direction, move.from))
            << "from " << int(move.from) << " direction " << move.direction;
}

// --- The VORTAN and 2D ENV pages ----------------------------------------------------------------

int gExits = 0;
// Counts exits with code 0 and ignores other codes. The page takes a plain function pointer, so
// the count is kept in a global that the test resets first.
void CountExit(uint8_t inCode, uint8_t, void*)
{
    gExits += inCode == 0 ? 1 : 0;
}

TEST_F(ProgramPagesTest, TheVortanOutputXRowAddsAnFmConnectionToFilterOne)
{
    CProgramVortanDialog* page = Make<CProgramVortanDialog>();
    CProgramVortanLeftDialog* left = page->GetLeftPage();
    page->Update();
    // The rows run against the port numbers: row 0 shows port 3 and row 1 port 2. The connection
    // added through row 1 must therefore start at port 2.
    EXPECT_EQ(3, left->GetElement(0)->GetPort()) << "row 0 is Out Y";
    EXPECT_EQ(2, left->GetElement(1)->GetPort()) << "row 1 is Out X";
    EXPECT_STREQ("NOT CONNECTED", left->GetElement(1)->GetConnectionLabel()->GetText());
    mDsp.mSent.clear();
    AddThroughPopups(left, 1, "Filter 1", "FM");
    const std::vector<uint8_t> codes = SentCodes();
    EXPECT_EQ(1, std::count(codes.begin(), codes.end(), 0x8F));
    // The ends are module 56, port 2 and module 10, port 1. 4064 is the amount the new connection
    // gets without further input.
    EXPECT_EQ(4064, AmountOf(Ends{56, 2, 10, 1}));
    const std::string row = left->GetElement(1)->GetConnectionLabel()->GetText();
    EXPECT_EQ(0u, row.find("1/1  ")) << row;
    EXPECT_NE(std::string::npos, row.find("FM")) << row;
}

TEST_F(ProgramPagesTest, TheVortanSyncRedrawsTheRatesRegistersOnceAndExitReachesTheCallbackOnce)
{
    CProgramVortanLeftDialog* left = Make<CProgramVortanLeftDialog>(CountExit, nullptr);
    UIParameter* sync = Parameter(56, 23);
    ASSERT_NE(nullptr, sync);
    const size_t listeners = sync->GetListenerCount();
    left->Update();
    left->Update();
    // Two Updates add two listeners in total, so the second one registers nothing.
    EXPECT_EQ(listeners + 2, sync->GetListenerCount()) << "the sync field and the page, once each";
    Set(56, 23, 0);
    // Copied into a string, so that the redraw after the next change cannot alter the text it is
    // compared with.
    const std::string freeRate = left->GetField(2)->GetText();
    Set(56, 23, 1);
    // No Update runs between the two texts, so the new one must come from the page listening to
    // the sync parameter.
    EXPECT_NE(freeRate, std::string(left->GetField(2)->GetText())) << "the rate text follows the sync";
    Set(56, 7, 4);
    EXPECT_EQ(5, Word(56, 7)) << "RANDOM is stored as 5";

    gExits = 0;
    left->SetFocus(6, true);
    // Press and release are both reported as handled, but the pair must call the exit callback
    // once. A call on each of them would give 2.
    EXPECT_TRUE(left->HandleEvent(189, 1));
    EXPECT_TRUE(left->HandleEvent(189, 0));
    EXPECT_EQ(1, gExits);
    EXPECT_TRUE(left->HandleEvent(250, 1)) << "an unknown control is consumed";
    EXPECT_EQ(1, gExits);
    // Right from the sync field leaves the page; the container takes it to the menu.
    EXPECT_EQ(-1, left->GetNeighbour(kNavRight, 6));
    EXPECT_EQ(3, left->GetNeighbour(kNavUp, 6));
    EXPECT_EQ(6, left->GetNeighbour(kNavUp, 16));
}

TEST_F(ProgramPagesTest, TheContainersForwardUpdateToBothHalvesAndLeaveEditModeOnCodeZero)
{
    CProgramAdvJoystickDialog* joystick = Make<CProgramAdvJoystickDialog>();
    EXPECT_EQ(218, joystick->GetLeftPage()->GetBounds().w);
    EXPECT_EQ(177, joystick->GetLeftPage()->GetBounds().h);
    EXPECT_EQ(joystick, joystick->GetLeftPage()->GetOwner());
    EXPECT_TRUE(joystick->GetRightMenu()->IsOpenOnFocus());
    Set(kHeader, 4, kMonoLast);
    // Index 9 in the second row shows that the container's Update reached the menu, because the
    // menu binds that row in its own Update.
    joystick->Update();
    EXPECT_EQ(9, BoundIndex(joystick->GetRightMenu()->GetSecondRowValue()));
    CProgramVortanDialog* vortan = Make<CProgramVortanDialog>();
    vortan->Update();
    EXPECT_EQ(23, BoundIndex(vortan->GetLeftPage()->GetField(0)));
    EXPECT_EQ(9, BoundIndex(vortan->GetRightMenu()->GetSecondRowValue()));
    vortan->SetFocus(0, true);
    // The exit handler is called directly, with the page as its context pointer, just as a
    // sub-page would call it. Editing is checked after both codes, so the result holds for the
    // sequence ending in 0.
    CProgramVortanDialog::OnSubPageExit(3, 0, vortan);
    CProgramVortanDialog::OnSubPageExit(0, 0, vortan);
    EXPECT_FALSE(vortan->IsEditing());
}

}  // namespace
}  // namespace ConnectionPageTest
}  // namespace UC

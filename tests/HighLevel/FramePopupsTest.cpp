// The frame's popups: the owner-name dialog of the first display, the prompts and the value popup.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "HighLevel/OwnerNameDialog.h"
#include "HighLevel/Prompts.h"
#include "HighLevel/ValueDisplayerDialog.h"
#include "LowLevel/Plan/PlanManager.h"
#include "tests/HighLevel/ScreenFrameFixture.h"
#include "tests/LowLevel/DisplayGolden.h"
#include "tests/LowLevel/HeldValueParameter.h"

namespace UC {
namespace {

// A panel key through its controller, as the UI thread hands it on.
void Key(uint8_t inControlId, int16_t inValue = 1)
{
    HardController* controller = HardControllerManager::GetInstance()->GetHardController(inControlId);
    // An ASSERT in a helper leaves only the helper: after an unknown control id the test records a
    // failure and goes on without the key.
    ASSERT_NE(nullptr, controller) << int(inControlId);
    // The value and then 0 go to the controller, like the press and release of a button, so one
    // call is one complete key stroke.
    controller->UIThreadProcessValue(inValue);
    controller->UIThreadProcessValue(0);
}

std::string OwnerName()
{
    char name[kOwnerNameSize];
    CGlobalSettings::GetOwnerName(name);
    return name;
}

// Clears the stored name and shows page 0, which opens the dialog on the first display. That
// display happens once a process, so when the tests run together in one process, those that come
// after it are skipped and not failed. To run each of them, give each its own process.
class OwnerNameTest : public FrameTest::ScreenFrameFixture
{
protected:
    void SetUp() override
    {
        ScreenFrameFixture::SetUp();
        // GTEST_SKIP returns from SetUp and keeps the test body from running, so no test uses
        // mDialog while it is still null.
        if (Pages()->IsFirstDisplayDone())
            GTEST_SKIP() << "the first display happens once a process";
        // The name has to be empty before the page is shown. PromptTest stores "Tester" at the
        // same point in order to work without the dialog.
        CGlobalSettings::SetOwnerName("");
        Pages()->SetPage(0);
        mDialog = Pages()->GetOwnerNameDialog();
    }
    OwnerNameDialog* mDialog = nullptr;
};

// Has to run before anything has been displayed, so it uses no fixture and stands ahead of the
// OwnerNameTest cases. In a process that has already shown a page it skips itself.
TEST(ValuePopupBeforeTheFirstDisplay, ShowsNothing)
{
    if (PageManager::GetInstance()->IsFirstDisplayDone())
        GTEST_SKIP() << "the first display happens once a process";
    ValueDisplayerDialog::GetInstance()->ShowMessage("Too early");
    EXPECT_FALSE(ValueDisplayerDialog::GetInstance()->IsShown());
}

TEST_F(OwnerNameTest, TheFirstDisplayOpensTheDialogOverMainInEditMode)
{
    ASSERT_TRUE(Pages()->IsModalPopupOpen());
    EXPECT_EQ(0, Pages()->GetPageId());
    EXPECT_TRUE(PlanManager::GetInstance()->IsCurrentPlan(mDialog));
    EXPECT_STREQ("?", mDialog->GetNameEditor()->GetText());
    EXPECT_TRUE(mDialog->IsEditingName());
    // The cast gives the editor's address as a NumericalPadListener, the type the manager returns.
    // With several base classes that address can differ from the editor's own.
    EXPECT_EQ(static_cast<NumericalPadListener*>(mDialog->GetNameEditor()),
              HardControllerManager::GetInstance()->GetNumericalPadListener());
    DisplayTest::ExpectGolden("FrameOwnerNameOverMain");
}

// The first Select (190) stops the editing, stores the name and moves the focus to OK. The second
// one presses OK, and only then does the popup close.
TEST_F(OwnerNameTest, ATypedNameIsStoredAndTwoSelectsGiveThePanelBack)
{
    Key(178);
    Key(178);
    Key(180);
    // Copied into a string, so the comparison after the editing has ended does not depend on the
    // editor's buffer.
    const std::string typed = mDialog->GetNameEditor()->GetText();
    EXPECT_NE("?", typed);
    Key(190);
    EXPECT_EQ(typed, OwnerName()) << "the name is stored when editing stops";
    EXPECT_EQ(OwnerNameDialog::kOkItem, mDialog->GetFocus());
    EXPECT_TRUE(Pages()->IsModalPopupOpen());
    // Control 171 is sent twice. While the popup is open it leaves page 0 in place; after the
    // popup has closed, the same control goes to the page of group 3.
    Pages()->UIThreadProcessControl(171, 1);
    EXPECT_EQ(0, Pages()->GetPageId());
    Key(190);
    EXPECT_FALSE(Pages()->IsModalPopupOpen());
    Pages()->UIThreadProcessControl(171, 1);
    EXPECT_EQ(Pages()->GetPageId(Pages()->GetGroupPage(3)), Pages()->GetPageId());
}

// Exit (167) needs no Select before it: it ends the editing, stores the text and takes the dialog
// off the plan stack in one step.
TEST_F(OwnerNameTest, ExitWhileTypingStoresTheText)
{
    Key(181);
    const std::string typed = mDialog->GetNameEditor()->GetText();
    Pages()->UIThreadProcessControl(167, 1);
    EXPECT_FALSE(Pages()->IsModalPopupOpen());
    EXPECT_EQ(typed, OwnerName());
    EXPECT_FALSE(PlanManager::GetInstance()->IsInPlanStack(mDialog));
}

TEST_F(OwnerNameTest, TheMainEncoderStepsTheCharacterBackwards)
{
    Key(204);
    const char up = mDialog->GetNameEditor()->GetText()[0];
    // The editor starts on '?', code 63, and the key steps it to '@', 64. Three detents back on
    // the main encoder then give '=', 61.
    EXPECT_EQ('?' + 1, up);
    HardControllerManager::GetInstance()->GetHardController(64)->UIThreadProcessValue(-3);
    EXPECT_EQ(up - 3, mDialog->GetNameEditor()->GetText()[0]);
}

// choice starts at 255, which is neither answer, so a prompt that was never answered cannot pass
// for one answered with 0 (Cancel) or 1 (OK).
struct Answer
{
    int count = 0;
    uint32_t userValue = 0;
    uint8_t choice = 255;
};

// The context must point to an Answer whenever an answer is given. A prompt opened with a null
// context may only be closed without one, as in the last test of this file. Counting the calls
// shows a prompt that answers twice.
void Record(uint32_t inUserValue, uint8_t inChoice, void* inContext)
{
    Answer* answer = static_cast<Answer*>(inContext);
    ++answer->count;
    answer->userValue = inUserValue;
    answer->choice = inChoice;
}

// Stores an owner name before page 0 is shown, so a first display in this process does not put the
// owner-name dialog over the prompts.
class PromptTest : public FrameTest::ScreenFrameFixture
{
protected:
    void SetUp() override
    {
        ScreenFrameFixture::SetUp();
        CGlobalSettings::SetOwnerName("Tester");
        Pages()->SetPage(0);
    }
    static void PromptKey(CPrompt& ioPrompt, int32_t inControlId) { ioPrompt.HandleEvent(inControlId, 1); }
};

TEST_F(PromptTest, FocusRuleAndAnswers)
{
    // The focus opens on Cancel only when there is a Cancel and mFocusOkFirst is off. Key 190
    // answers with the focused item, and 189 answers 0 even with OK focused. OK lies to the left
    // of Cancel and the focus does not wrap: 206 goes from Cancel to OK but stays on OK, and 207
    // stays on Cancel.
    const struct { bool withCancel; bool okFirst; std::vector<int32_t> keys; int8_t focus; uint8_t choice; } cases[] = {
        {true, false, {190}, CPrompt::kCancelItem, 0},
        {true, true, {190}, CPrompt::kOkItem, 1},
        {true, true, {189}, CPrompt::kOkItem, 0},
        {false, false, {190}, CPrompt::kOkItem, 1},
        {true, false, {207, 190}, CPrompt::kCancelItem, 0},
        {true, true, {206, 190}, CPrompt::kOkItem, 1},
        {true, false, {206, 190}, CPrompt::kCancelItem, 1},
    };
    for (const auto& c : cases) {
        Answer answer;
        CSmallPrompt prompt(7, 0x318C, 0x7FFF, "Sure?", &Record, &answer, c.withCancel, 0x7C00, 2);
        // Has to be set before OpenPrompt, because opening is what chooses the first focus.
        prompt.mFocusOkFirst = c.okFirst;
        prompt.SetUserValue(42);
        prompt.OpenPrompt(nullptr, nullptr);
        // Read before the keys are sent, since 206 can move the focus and an answer closes the
        // prompt.
        const int8_t opened = prompt.GetFocus();
        for (int32_t key : c.keys)
            PromptKey(prompt, key);
        EXPECT_EQ(c.focus, opened) << c.withCancel << c.okFirst;
        EXPECT_EQ(1, answer.count);
        EXPECT_EQ(42u, answer.userValue);
        EXPECT_EQ(c.choice, answer.choice) << c.keys.size();
        // The prompt is a local object that dies at the end of this pass, so the plan stack must
        // no longer hold it by then.
        EXPECT_FALSE(PlanManager::GetInstance()->IsInPlanStack(&prompt));
    }
}

// Exit goes through the page manager and not to the prompt directly. It closes the prompt without
// calling Record, so whoever opens a prompt must not count on getting an answer.
TEST_F(PromptTest, ExitClosesThePromptWithoutAnAnswer)
{
    Answer answer;
    CBigPrompt prompt(0, 0x318C, 0x7FFF, "Delete?", &Record, &answer, true, 0x7C00, 1);
    prompt.OpenPrompt(nullptr, nullptr);
    EXPECT_TRUE(Pages()->IsExitMode());
    Pages()->UIThreadProcessControl(167, 1);
    EXPECT_EQ(0, answer.count);
    EXPECT_FALSE(Pages()->IsExitMode());
}

// A line holds up to 51 characters. The text of 40 b, a blank and 19 c breaks at the blank, which
// is dropped. 60 characters without a blank are cut hard into 51 and 9.
TEST_F(PromptTest, LongMessagesWrapAtTheLastBlankBeforeIndexFiftyTwo)
{
    const std::string fiftyOne(51, 'a');
    std::string sixty = std::string(40, 'b') + " " + std::string(19, 'c');
    const std::string noBlank(60, 'd');
    const struct { std::string text; std::string first; std::string second; } cases[] = {
        {fiftyOne, fiftyOne, ""},
        {sixty, std::string(40, 'b'), std::string(19, 'c')},
        {noBlank, std::string(51, 'd'), std::string(9, 'd')},
        {"short", "short", ""},
    };
    // One prompt takes all the texts in turn, so the single-line cases also check that the second
    // line left by the text before is cleared. It is never opened, so its null callback is not
    // called.
    CBigPrompt prompt(0, 0x318C, 0x7FFF, sixty.c_str(), nullptr, nullptr, true, 0x7C00, 1);
    for (const auto& c : cases) {
        prompt.SetMessage(c.text.c_str());
        EXPECT_EQ(c.first, prompt.mMessageLabel->GetText()) << c.text;
        EXPECT_EQ(c.second, prompt.mMessageLine2->GetText()) << c.text;
    }
}

TEST_F(PromptTest, ResetSettingsOpensCentredOnOkAndOkClearsTheOwnerName)
{
    Pages()->AskResetSettings();
    CSmallPrompt& prompt = Pages()->GetResetSettingsPrompt();
    // A prompt of 140 by 40 in an area of 320 by 234 starts at x = 90 and y = 97.
    EXPECT_EQ((320 - 140) / 2, prompt.GetBounds().x);
    EXPECT_EQ((234 - 40) / 2, prompt.GetBounds().y);
    EXPECT_EQ(CPrompt::kOkItem, prompt.GetFocus());
    EXPECT_STREQ("Reset Settings?", prompt.mMessageLabel->GetText());
    DisplayTest::ExpectGolden("FrameResetSettingsPrompt");
    // The focus is already on OK, so a single Select answers. The name it clears is the "Tester"
    // that SetUp stored.
    Key(190);
    EXPECT_EQ("", OwnerName());
    EXPECT_FALSE(Pages()->IsExitMode());
}

// A connection amount whose physical value the test sets.
class AmountAction : public HeldValueAction
{
public:
    // Converted anew on each call, so a test can change mPhysical between two displays of the same
    // parameter.
    SoftSingle GetPhysicalValue() override { return SoftSingle::FromHostFloat(mPhysical); }
    float mPhysical = 0;
};

class AmountParameter : public UIParameter
{
public:
    AmountParameter(int32_t inIndex) : UIParameter(1, 63, inIndex)
    {
        // Kept in mAction under its own type as well, so the test reaches mPhysical without a
        // cast.
        mAction = new AmountAction();
        SetMainKernelAction(mAction);
    }
    AmountAction* mAction;
};

class ValuePopupTest : public PromptTest
{
protected:
    static ValueDisplayerDialog* Popup() { return ValueDisplayerDialog::GetInstance(); }
    // Copies the screen rows from inFirst up to but not including inEnd, so (200, 234) gives rows
    // 200 to 233. Being a copy, it stays as it was when the screen is drawn over.
    static std::vector<Colour> Lines(int inFirst, int inEnd)
    {
        const Colour* lcd = DisplayTest::FrameBufferMemory();
        return std::vector<Colour>(lcd + inFirst * kScreenWidth, lcd + inEnd * kScreenWidth);
    }
};

TEST_F(ValuePopupTest, SixteenTicksAfterTheLastChangeTheBarIsAsBefore)
{
    UIParameter* parameter = UIParameterManager::GetInstance()->GetUIParameter(0, 93, 4);
    ASSERT_NE(nullptr, parameter);
    const std::vector<Colour> before = Lines(200, 234);
    Popup()->ShowParameter(parameter);
    ASSERT_TRUE(Popup()->IsShown());
    EXPECT_NE(before, Lines(200, 234));
    EXPECT_STREQ("Global Tempo:", Popup()->GetCaptionText());
    // Ten ticks, each with a new value, keep the popup open. The sixteen are counted in the loop
    // after this one: the popup is still shown before each of those ticks and gone after the last.
    for (int tick = 0; tick < 10; ++tick) {
        parameter->SetValue(static_cast<int16_t>(1000 + 100 * tick), 0, 0, false);
        UIHeartBeatManager::GetInstance()->DispatchHeartBeat();
    }
    for (int tick = 0; tick < 16; ++tick) {
        EXPECT_TRUE(Popup()->IsShown()) << tick;
        UIHeartBeatManager::GetInstance()->DispatchHeartBeat();
    }
    EXPECT_FALSE(Popup()->IsShown());
    EXPECT_EQ(before, Lines(200, 234));
}

TEST_F(ValuePopupTest, ConnectionAmountsAndLongTexts)
{
    const int32_t index = 0x123;
    AmountParameter* amount = new AmountParameter(index);
    AmountAction* action = amount->mAction;
    UIParameterManager::GetInstance()->AddUIParameter(1, 63, index, amount);
    // Amounts have three decimals, and a positive one gets a blank where the minus sign would
    // stand: 0.5 gives " 0.500".
    const struct { float value; const char* text; } cases[] = {{-0.004f, "-0.004"}, {0.5f, " 0.500"}, {1.0f, " 1.000"}};
    for (const auto& c : cases) {
        action->mPhysical = c.value;
        Popup()->ShowParameter(amount);
        Popup()->UpdateValue();
        EXPECT_STREQ(c.text, Popup()->GetValueText());
        EXPECT_STREQ("Modulation Amount:", Popup()->GetCaptionText());
    }
    // The popup is shared by all the tests, so it is closed here and does not go on showing this
    // test's parameter.
    Popup()->Dismiss();
}

TEST_F(ValuePopupTest, ACustomRangeTextShowsItsFirstFifteenCharacters)
{
    // Four each of i, j and l and three t make the fifteen characters expected. The letters are
    // narrow, so it is the count and not the width that cuts the text.
    static const char* const kTexts[2] = {"iiiijjjjllllttttffff", "short"};
    UIParameter* named = new UIParameter(1, 40, 200, true, 0, 1);
    named->SetMainKernelAction(new HeldValueAction());
    named->SetValueNames(kTexts, 2);
    named->SetDisplayMode(kDisplayValueTexts);
    UIParameterManager::GetInstance()->AddUIParameter(1, 40, 200, named);
    Popup()->ShowParameter(named);
    EXPECT_EQ(1, Popup()->GetLayout());
    EXPECT_STREQ("iiiijjjjllllttt", Popup()->GetValueText()) << "cut to 15, all of which fit";
    Popup()->Dismiss();
    EXPECT_FALSE(Popup()->IsShown());
}

// Layout 0 is the one with the knob. plain and sequencer have no custom range and get it; ranged,
// with its range of 0 to 10, gets layout 1, where the knob is hidden.
TEST_F(ValuePopupTest, TheKnobShowsAndFollowsOnlyAParameterWithoutCustomRange)
{
    UIParameter* plain = new UIParameter(1, 40, 201);
    plain->SetMainKernelAction(new HeldValueAction());
    UIParameterManager::GetInstance()->AddUIParameter(1, 40, 201, plain);
    UIParameter* ranged = new UIParameter(1, 40, 202, true, 0, 10);
    ranged->SetMainKernelAction(new HeldValueAction());
    UIParameterManager::GetInstance()->AddUIParameter(1, 40, 202, ranged);
    UIParameter* sequencer = new UIParameter(1, 99, 3);
    sequencer->SetMainKernelAction(new HeldValueAction());
    UIParameterManager::GetInstance()->AddUIParameter(1, 99, 3, sequencer);
    CKnob1* knob = Popup()->GetKnob();

    plain->SetValue(0, 0, 0, false);
    Popup()->ShowParameter(plain);
    EXPECT_EQ(0, Popup()->GetLayout());
    EXPECT_TRUE(knob->IsVisible());
    EXPECT_EQ(plain, knob->GetUIParameter());
    const Rect bounds = knob->GetBounds();
    // The popup's corner (2, 203) plus the offset (193, 4) gives (195, 207), and a radius of 9
    // gives 2 * 9 + 1 = 19 pixels each way.
    EXPECT_EQ((std::vector<int>{195, 207, 19, 19}), (std::vector<int>{bounds.x, bounds.y, bounds.w, bounds.h}))
        << "radius 9 at (193, 4) of the popup at (2, 203)";
    // 16256 is the top of a parameter without custom range, so the knob must stand at kScale.
    // Refresh follows SetValue so that the knob gets to hear of the new value.
    plain->SetValue(16256, 0, 0, false);
    plain->Refresh(false, 0);
    EXPECT_EQ(KnobControl::kScale, knob->GetValuePosition()) << "the knob follows the value";

    Popup()->ShowParameter(ranged);
    EXPECT_EQ(1, Popup()->GetLayout());
    EXPECT_FALSE(knob->IsVisible());
    Popup()->ShowParameter(sequencer);
    EXPECT_EQ(0, Popup()->GetLayout());
    // Showing ranged bound the knob to it although the knob was hidden. That binding is still
    // there now, which shows that a module-99 parameter leaves the knob as it was.
    EXPECT_EQ(ranged, knob->GetUIParameter()) << "a module-99 parameter is not bound to the knob";
    Popup()->Dismiss();
    EXPECT_EQ(nullptr, knob->GetUIParameter()) << "closing lets the parameter go";
}

TEST_F(ValuePopupTest, ABoundPlaneOverTheBarDismissesThePopupFirst)
{
    Popup()->ShowMessage("Hello");
    ASSERT_TRUE(Popup()->IsShown());
    EXPECT_EQ(48, Popup()->GetCountdown());
    Pages()->OpenSaveProgramDialog();
    EXPECT_TRUE(Popup()->IsShown()) << "the save popup lies above the bar";
    // Shown again, so that the popup is up with a fresh countdown when the prompt opens and only
    // the prompt can be what closes it.
    Popup()->ShowMessage("Hello");
    // The context is null although the callback is Record, so this prompt must not be answered;
    // the test takes it off the stack instead.
    CBigPrompt prompt(0, 0x318C, 0x7FFF, "Low", &Record, nullptr, false, -1, 1);
    prompt.SetPosition(Point{40, 180});
    // Closes the save dialog first, so the prompt opens over the page itself.
    Pages()->UIThreadProcessControl(167, 1);
    prompt.OpenPrompt(nullptr, nullptr);
    EXPECT_FALSE(Popup()->IsShown()) << "a plane reaching lines 200 to 233 sends the popup away";
    // Takes the prompt off the plan stack before the local object goes out of scope.
    PlanManager::GetInstance()->PopAllPlans(false);
}

}  // namespace
}  // namespace UC

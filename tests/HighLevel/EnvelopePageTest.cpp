// The 2D ENV page's left part: its rows and bindings, point edit on the path (encoder and arrows
// choose the point, Exit and every update give the joystick back), its moves, and a program without
// the envelope module.
#include <gtest/gtest.h>

#include <string>

#include "HighLevel/CProgramJoystickElt.h"
#include "HighLevel/CProgramJoystickLeftDialog.h"
#include "HighLevel/PresetDisplayNames.h"
#include "LowLevel/CLabel.h"
#include "LowLevel/CLabelController.h"
#include "tests/HighLevel/ConnectionPageFixture.h"

namespace UC {
namespace ConnectionPageTest {
namespace {

constexpr int32_t kEnv2D = 71;
// The path's number in the part's focus order, not a parameter or a row.
constexpr int8_t kPath = 2;

class EnvelopePageTest : public ConnectionPageFixture
{
protected:
    void SetUp() override
    {
        ConnectionPageFixture::SetUp();
        // The parameters must exist before Update() below, which binds the values to them; without
        // them the values stay unbound, as the last test shows.
        Manager()->InitSlotParameters(1);
        Manager()->InitSlotRanges(0);
        EnableMessages();
        mPart = Make<CProgramJoystickLeftDialog>(nullptr, nullptr);
        mPart->SetActive(true);
        mPart->Update();
    }
    // Tells which parameter a hardware control drives at this moment. The tests ask for the
    // joystick's axes: 22 is the horizontal one and 21 the vertical one.
    static UIParameter* AxisParameter(int inControlId)
    {
        return HardControllerManager::GetInstance()->GetHardController(inControlId)->GetParameter();
    }
    // Looks in slot 1. The tests compare the pointers, so a match means the same parameter object
    // and not just an equal value.
    static UIParameter* Parameter(int32_t inModule, int32_t inIndex) { return Manager()->GetUIParameter(1, inModule, inIndex); }
    // Enter on the path: point edit starts.
    void EditPath()
    {
        // Enter (190) goes to the element in focus, so the path needs the focus first.
        mPart->SetFocus(kPath, false);
        mPart->HandleEvent(190, 1);
    }

    CProgramJoystickLeftDialog* mPart = nullptr;
};

TEST_F(EnvelopePageTest, TheRowsShowTheFourOutputsAndTheTriggerInputAndTheValuesTheirParameters)
{
    ASSERT_EQ(5, mPart->GetNumberOfElements());
    for (int32_t n = 0; n < 4; ++n) {
        CConnectionDialogElement* row = mPart->GetElement(n);
        EXPECT_EQ(kEnv2D, row->GetModule());
        EXPECT_EQ(CConnectionDialogElement::kOutputRow, row->mDirection);
        // The names follow the row number: row 2 is expected to be "Out C".
        EXPECT_EQ(std::string("Out ") + static_cast<char>('A' + n),
                  PresetDisplayNames::GetOutputName(static_cast<ModuleKind>(mPart->GetModuleKind()), row->GetPort()));
    }
    CConnectionDialogElement* trigger = mPart->GetElement(4);
    EXPECT_EQ(CConnectionDialogElement::kInputRow, trigger->mDirection);
    EXPECT_EQ(1, trigger->GetSignalType());
    EXPECT_STREQ("TRIG", PresetDisplayNames::GetInputName(static_cast<ModuleKind>(mPart->GetModuleKind()), trigger->GetPort()));

    // Values 0 to 4 take parameters 20 to 24 in order, but values 5 and 6 take 7 and 9. The module
    // is checked too, because an id alone is not unique: the joystick module 66 also has a
    // parameter 9.
    const int32_t bound[7] = {20, 21, 22, 23, 24, 7, 9};
    for (int32_t i = 0; i < 7; ++i) {
        ASSERT_NE(nullptr, mPart->GetValue(i)->GetUIParameter()) << i;
        EXPECT_EQ(bound[i], mPart->GetValue(i)->GetUIParameter()->GetParameterId()) << i;
        EXPECT_EQ(kEnv2D, mPart->GetValue(i)->GetUIParameter()->GetModuleId()) << i;
    }
    EXPECT_EQ(1, mPart->GetValue(0)->mShowUnit);
    // Point i is horizontal 11 + 2i and vertical 10 + 2i.
    EXPECT_EQ(Parameter(kEnv2D, 19), mPart->GetPath()->GetPointParameter(4, false));
    // For point 4 that makes 11 + 8 = 19 and 10 + 8 = 18; the flag true asks for the vertical one.
    EXPECT_EQ(Parameter(kEnv2D, 18), mPart->GetPath()->GetPointParameter(4, true));
}

TEST_F(EnvelopePageTest, EnterOnThePathEditsThePointsWhichTheEncoderAndTheArrowsChoose)
{
    EditPath();
    CProgramJoystickElt* path = mPart->GetPath();
    ASSERT_TRUE(path->IsEditMode());
    EXPECT_EQ("Use Joystick to move points", Message());
    EXPECT_EQ(0, path->GetSelectedPoint());
    EXPECT_EQ(Parameter(kEnv2D, 11), AxisParameter(22));
    EXPECT_EQ(Parameter(kEnv2D, 10), AxisParameter(21));

    // The selection goes 1, 2, 3, 4 and then stays at 4. The turn at the end still counts as
    // handled, so it does not fall through to moving the focus.
    for (int32_t turn = 1; turn <= 5; ++turn)
        EXPECT_TRUE(mPart->HandleEvent(64, 1));
    EXPECT_EQ(4, path->GetSelectedPoint()) << "a fifth turn keeps point 5";
    EXPECT_EQ(Parameter(kEnv2D, 19), AxisParameter(22));
    struct Move
    {
        int32_t control, value;
        uint8_t point;
    };
    // Starting from point 4, the encoder's -1 gives 3, controls 205 and 206 step back to 2 and 1,
    // and 204 and 207 step forward to 2 and 3. The last two events have value 0 and must change
    // nothing.
    const Move moves[] = {{64, -1, 3}, {205, 1, 2}, {206, 1, 1}, {204, 1, 2}, {207, 1, 3}, {207, 0, 3}, {64, 0, 3}};
    for (const Move& move : moves) {
        // The event stands left of the or, so it is sent in each case; for value 0 the result is
        // left open.
        EXPECT_TRUE(mPart->HandleEvent(move.control, move.value) || move.value == 0);
        EXPECT_EQ(move.point, path->GetSelectedPoint()) << move.control << " " << move.value;
        EXPECT_EQ(kPath, mPart->GetFocus()) << "the arrows stay on the path";
    }

    // Exit leaves point edit and gives the joystick back; the selection stays for the next edit.
    EXPECT_TRUE(mPart->HandleEvent(189, 1));
    EXPECT_FALSE(path->IsEditMode());
    EXPECT_FALSE(mPart->IsEditing());
    // Outside point edit the joystick drives parameters 8 and 9 of module 66, and both axes have
    // to return to them.
    EXPECT_EQ(Parameter(66, 8), AxisParameter(22));
    EXPECT_EQ(Parameter(66, 9), AxisParameter(21));
    mPart->HandleEvent(190, 1);
    EXPECT_TRUE(path->IsEditMode());
    EXPECT_EQ(3, path->GetSelectedPoint());
    // Point 3 was kept, so the horizontal axis gets 11 + 6 = 17 at once, without a turn of the
    // encoder.
    EXPECT_EQ(Parameter(kEnv2D, 17), AxisParameter(22));
    // Enter again leaves it too.
    mPart->HandleEvent(190, 1);
    EXPECT_FALSE(path->IsEditMode());
    EXPECT_EQ(Parameter(66, 8), AxisParameter(22));
}

TEST_F(EnvelopePageTest, AnUpdateDuringPointEditGivesTheJoystickBack)
{
    EditPath();
    ASSERT_TRUE(mPart->GetPath()->IsEditMode());
    // An update may come while a point is being edited. It has to end the edit just as Exit does,
    // or the joystick would go on moving an envelope point.
    mPart->Update();
    EXPECT_FALSE(mPart->GetPath()->IsEditMode());
    EXPECT_FALSE(mPart->IsEditing());
    EXPECT_EQ(Parameter(66, 8), AxisParameter(22));
}

TEST_F(EnvelopePageTest, OutsidePointEditTheArrowsMoveTheFocusByThePagesTable)
{
    struct Case
    {
        int8_t from;
        NavDirection direction;
        int8_t to;
    };
    // 8 T2->3, 10 T4->5, 11 T5->1, 12 the scale, 3 row D, 5 the loop, 6 the trigger row, 4 row C.
    const Case cases[] = {{8, kNavLeft, 3},  {10, kNavLeft, 5}, {11, kNavLeft, 5}, {12, kNavLeft, 6},
                          {4, kNavRight, 9}, {5, kNavRight, 11}, {0, kNavDown, kPath}, {kPath, kNavLeft, 3},
                          {kPath, kNavRight, 1}, {1, kNavDown, 7}};
    // Each case sets its own starting focus, so none depends on the one before. The table is not
    // symmetric: 10 and 11 both go left to 5, but 5 goes right to 11 only.
    for (const Case& c : cases) {
        mPart->SetFocus(c.from, true);
        mPart->Navigate(c.direction);
        EXPECT_EQ(c.to, mPart->GetFocus()) << int(c.from) << " direction " << c.direction;
    }
    mPart->SetFocus(kPath, true);
    // This time the arrow comes as the event that chooses points during point edit, to show that
    // the mode alone decides what it does.
    mPart->HandleEvent(207, 1);
    EXPECT_EQ(1, mPart->GetFocus()) << "right from the path, not in point edit, reaches row B";
    EXPECT_FALSE(mPart->GetPath()->IsEditMode());
}

TEST_F(EnvelopePageTest, WithoutTheEnvelopeModuleTheValuesAndThePathAreUnboundAndDisabled)
{
    Program().RemoveModule(kEnv2D);
    // The module leaves the program and its parameters are deleted as well, so the bindings made
    // in SetUp now point to objects that are gone. Update() must clear them before anything reads
    // the values.
    Manager()->GetManager(1, kEnv2D)->DeleteModuleParameters(kEnv2D);
    mPart->Update();
    for (int32_t i = 0; i < 7; ++i) {
        EXPECT_EQ(nullptr, mPart->GetValue(i)->GetUIParameter()) << i;
        EXPECT_FALSE(mPart->GetValue(i)->IsEnabled()) << i;
    }
    EXPECT_FALSE(mPart->GetPath()->IsEnabled());
    // There is nothing to compare here: drawing has to get through with no parameter behind the
    // values and the path.
    mPart->Draw();
}

}  // namespace
}  // namespace ConnectionPageTest
}  // namespace UC

// Labels and the labels bound to parameters: text, trimming, alignment, looks, the encoder frame and key learn.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "LowLevel/CLabel.h"
#include "LowLevel/CLabelController.h"
#include "LowLevel/Font.h"
#include "LowLevel/KeyLabelController.h"
#include "RackZantrel_specific/RackZantrelMidiManager.h"
#include "HeldValueParameter.h"
#include "WidgetTestFixture.h"

namespace UC {
namespace WidgetTest {
namespace {

// Labels made on the stack are used to check state such as text, buffer and position. Those that
// are drawn go through Placed, which puts them at a known spot so that single pixels can be read
// back. The value and key labels further down add a parameter, whose lifetime and listener count
// matter as much as the text shown.
class WidgetLabel : public WidgetFixture
{
};

TEST_F(WidgetLabel, FramedOrFilledTextIsTrimmedToTheWidth)
{
    // Either of the two lowest flag bits is enough to make the label trim; without them the full
    // text is kept. In the row with width 5 and margin 3 the two margins alone exceed the width,
    // so no letter is left.
    const struct
    {
        uint32_t flags;
        int16_t width;
        int32_t margin;
        const char* text;
        const char* kept;
    } cases[] = {
        {0x00, 20, 2, "Resonance", "Resonance"},
        {0x01, 20, 2, "Resonance", "Res"},
        {0x02, 20, 2, "Resonance", "Res"},
        {0x42, 40, 3, "Cutoff", "Cutoff"},
        {0x02, 5, 3, "Any", ""},
        {0x03, 60, 0, "", ""},
    };
    for (const auto& c : cases) {
        CLabel label(c.text, c.width, 12, 0, kWhite, kSmallFontId, c.flags, c.margin);
        EXPECT_STREQ(label.GetText(), c.kept) << c.text << " flags " << c.flags;
    }
}

TEST_F(WidgetLabel, BufferGrowsToTheLongerTextAndIsKept)
{
    CLabel label("Medium", 100, 12, 0, kWhite, kSmallFontId, 0, 0);
    // Six letters and the closing zero make 7.
    EXPECT_EQ(label.GetTextCapacity(), 7);
    // The pointer is kept to show that a shorter text reuses the same memory and does not merely
    // report the same capacity.
    char* buffer = label.mText;
    label.SetText("Tiny");
    EXPECT_EQ(label.mText, buffer);
    EXPECT_EQ(label.GetTextCapacity(), 7);
    label.SetText("Considerably longer");
    EXPECT_EQ(label.GetTextCapacity(), static_cast<int32_t>(strlen("Considerably longer")) + 1);
    EXPECT_STREQ(label.GetText(), "Considerably longer");
}

TEST_F(WidgetLabel, AlignmentPlacesTheTextAndNoAlignmentKeepsIt)
{
    CLabel centred("OK", 40, 12, 0, kWhite, kSmallFontId, kAlignCentre, 2);
    // A text 9 pixels wide explains both results: centred, (40 - 9) / 2 gives 15, and right
    // aligned, 40 - 9 - 2 gives 29. The margin thus counts on the right but does not shift the
    // centred text.
    EXPECT_EQ(centred.GetTextPosition().x, 15);
    EXPECT_EQ(centred.GetTextPosition().y, 3);
    CLabel right("OK", 40, 12, 0, kWhite, kSmallFontId, kAlignRight, 2);
    EXPECT_EQ(right.GetTextPosition().x, 29);
    CLabel none("OK", 40, 12, 0, kWhite, kSmallFontId, 0, 2);
    EXPECT_EQ(none.GetTextPosition().x, 0);
    // With the alignment flags gone, a new text must stay at the old x of 15, although it is
    // longer and would be centred elsewhere.
    centred.mFlags = 0;
    centred.SetText("Other");
    EXPECT_EQ(centred.GetTextPosition().x, 15);
}

TEST_F(WidgetLabel, DrawsItsTextWhereItsPositionSays)
{
    CLabel* label = Placed(new CLabel("Filter", 60, 14, kBlue, kWhite, kLargeFontId, 0x42, 3), 50, 40);
    label->Draw();
    const std::vector<Colour> drawn = Snapshot();
    // The same picture is now built by hand on fresh paper with a new draw context, so nothing the
    // label left behind can influence it.
    Paper(kPaper);
    CDisplay::SetDrawContext(DrawContext());
    CDisplay::SetBackgroundColour(kWhite);
    CDisplay::DrawRectangle(label->GetBounds(), kDrawFill);
    CDisplay::SetFont(kLargeFontId);
    CDisplay::SetForegroundColour(kBlue);
    // The text position is relative to the label, so the label's own corner at (50, 40) is added.
    CDisplay::DrawText(Point{static_cast<int16_t>(50 + label->GetTextPosition().x),
                             static_cast<int16_t>(40 + label->GetTextPosition().y)},
                       "Filter", 0x42);
    EXPECT_TRUE(Changed(drawn, Snapshot()).empty());
}

TEST_F(WidgetLabel, DisabledLabelGreysOnlyItsText)
{
    CLabel* label = Placed(new CLabel("WWWW", 60, 14, kRed, kWhite, kSmallFontId, 0x23, 3), 10, 10);
    label->Disable();
    label->Draw();
    // The label covers (10, 10) to (69, 23), so these are two opposite corners of the frame. The
    // counts below leave out the one pixel border, so the red of the frame cannot hide red text.
    EXPECT_EQ(At(10, 10), kRed);
    EXPECT_EQ(At(69, 23), kRed);
    EXPECT_EQ(At(40, 11), kWhite);
    EXPECT_GT(CountOf(kGrey, 11, 11, 68, 22), 10);
    EXPECT_EQ(CountOf(kRed, 11, 11, 68, 22), 0);
}

TEST_F(WidgetLabel, RoundedBoxHasNoFrameOfTheTextColour)
{
    CLabel* label = Placed(new CLabel("Go", 60, 14, kRed, kWhite, kSmallFontId, 0xC3, 3), 10, 10);
    label->Draw();
    // The four points lie along the edges and away from the corners, which the rounding may leave
    // unpainted.
    EXPECT_EQ(At(30, 10), kWhite);
    EXPECT_EQ(At(10, 17), kWhite);
    EXPECT_EQ(At(69, 17), kWhite);
    EXPECT_EQ(At(30, 23), kWhite);
    EXPECT_EQ(CountOf(kRed, 10, 10, 69, 10) + CountOf(kRed, 10, 23, 69, 23), 0);
    EXPECT_GT(CountOf(kRed, 11, 11, 68, 22), 5);
}

TEST_F(WidgetLabel, UntrimmedTextRunsPastTheRightEdge)
{
    CLabel* label = Placed(new CLabel("A rather long caption", 20, 12, kRed, kWhite, kSmallFontId, 0, 0), 10, 10);
    label->Draw();
    // The label ends at x = 29, so red pixels from 40 onwards can only come from text running over
    // its edge.
    EXPECT_GT(CountOf(kRed, 40, 10, 120, 21), 10);
}

// A parameter that answers a value text with or without its unit.
class UnitParameter : public HeldValueParameter
{
public:
    UnitParameter() : HeldValueParameter(1, 10, 5) {}
    const char* GetValueText(bool inWithUnit) override
    {
        snprintf(mText, sizeof(mText), inWithUnit ? "%i Hz" : "%i", GetValue());
        return mNullText ? nullptr : mText;
    }
    // GetValueText returns this buffer, so its result is overwritten by the next call and ends
    // with the parameter.
    char mText[16] = {};
    // Makes GetValueText answer null, to show that a label then keeps its last text.
    bool mNullText = false;
};

TEST_F(WidgetLabel, ValueLabelShowsADashUntilBoundThenTheValue)
{
    UnitParameter parameter;
    parameter.SetValue(440, 0, 0, false);
    CLabelController* value = new CLabelController("ignored", 60, 12, 0, kWhite, kSmallFontId, 0x22, 2);
    Placed(value, 10, 10);
    EXPECT_STREQ(value->GetText(), "-");
    // An unbound label reports -10000, and the text given to the constructor is not shown either.
    EXPECT_EQ(value->GetValue(), -10000);
    value->SetUIParameter(&parameter);
    EXPECT_STREQ(value->GetText(), "440");
    EXPECT_EQ(value->GetValue(), 440);
    // Setting the field alone does not change the text; the refresh that follows makes the label
    // ask for it again.
    value->mShowUnit = 1;
    parameter.Refresh(false, 0);
    EXPECT_STREQ(value->GetText(), "440 Hz");
    parameter.mNullText = true;
    parameter.SetValue(12, 0, 0, false);
    parameter.Refresh(false, 0);
    EXPECT_STREQ(value->GetText(), "440 Hz");
    // Text and value are updated separately: the null text leaves 440 Hz standing while the value
    // has moved on to 12.
    EXPECT_EQ(value->GetValue(), 12);
    value->UnbindParameter();
}

TEST_F(WidgetLabel, BindingKeepsOneListenerAndDiesCleanly)
{
    UnitParameter parameter;
    AssertCapture capture;
    {
        CLabelController value("", 60, 12, 0, kWhite, kSmallFontId, 0, 2);
        value.SetUIParameter(nullptr);
        EXPECT_TRUE(capture.Reported("inUIParameter != NULL"));
        value.SetUIParameter(&parameter);
        // Changing to the parameter already bound must not register the label a second time.
        value.ChangeUIParameter(&parameter);
        EXPECT_EQ(parameter.GetListenerCount(), 1u);
        EXPECT_EQ(value.GetControlledParameter(), &parameter);
        EXPECT_TRUE(value.IsControl());
    }
    // The label went out of scope first and has to take itself off the parameter's listeners.
    EXPECT_EQ(parameter.GetListenerCount(), 0u);
    CLabelController* orphan = new CLabelController("", 60, 12, 0, kWhite, kSmallFontId, 0, 2);
    {
        UnitParameter shortLived;
        orphan->SetUIParameter(&shortLived);
    }
    // Here the parameter dies first, and the label's pointer must be cleared so that deleting the
    // label does not touch it.
    EXPECT_EQ(orphan->GetUIParameter(), nullptr);
    delete orphan;
}

TEST_F(WidgetLabel, EncoderColourFramesTheValueUntilItIsGone)
{
    UnitParameter parameter;
    CLabelController* value = new CLabelController("", 60, 12, 0, kWhite, kSmallFontId, 0x22, 2);
    Placed(value, 10, 10);
    value->SetUIParameter(&parameter);
    parameter.mEncoderColour = kBlue;
    value->Draw();
    EXPECT_EQ(At(30, 10), kBlue);
    EXPECT_EQ(At(10, 15), kBlue);
    parameter.mEncoderColour = kNoEncoderColour;
    value->Draw();
    EXPECT_EQ(At(30, 10), kWhite);
    // The whole label is counted, since a redraw without an encoder colour has to wipe every side
    // of the old frame.
    EXPECT_EQ(CountOf(kBlue, 10, 10, 69, 21), 0);
    value->UnbindParameter();
}

// The program's MIDI manager, made once for every test as start-up makes it once.
RackZantrelMidiManager& Midi()
{
    // The static is filled on the first call only and is not deleted, so every test shares one
    // manager and its listener list. Each test has to stop the key learn it started, or the next
    // one begins with a wrong count.
    static RackZantrelMidiManager* sMidi = [] {
        RackZantrelMidiManager* midi = new RackZantrelMidiManager(nullptr, nullptr);
        MidiManager::ResetInstanceForTest(midi);
        return midi;
    }();
    return *sMidi;
}

class WidgetKeyLearn : public WidgetFixture
{
protected:

    static uint32_t Message(uint32_t inStatus, uint32_t inFirst, uint32_t inSecond)
    {
        // The status goes into the top byte and the lowest byte stays zero: 0x90, 64 and 100 give
        // 0x90406400. The arguments are not masked, so each must fit in a byte.
        return (inStatus << 24) | (inFirst << 16) | (inSecond << 8);
    }

    RackZantrelMidiManager& mMidi = Midi();
};

TEST_F(WidgetKeyLearn, NotesSetTheKeyWhileLearning)
{
    UnitParameter parameter;
    KeyLabelController* key = new KeyLabelController(40, 12, 0, kWhite, kSmallFontId, 0x22, 2);
    Placed(key, 10, 10);
    EXPECT_STREQ(key->GetText(), "-");
    key->SetUIParameter(&parameter);
    key->StartKeyLearn();
    EXPECT_EQ(mMidi.GetMidiListenerCount(), 1);
    // The order matters, because the parameter keeps its value between rows. Note on, note off and
    // a note on with zero velocity on another channel each set the key. The controller and pitch
    // bend messages must leave the 62 from the third row.
    const struct
    {
        uint32_t message;
        int16_t value;
    } cases[] = {
        {Message(0x90, 64, 100), 64},
        {Message(0x80, 60, 0), 60},
        {Message(0x93, 62, 0), 62},
        {Message(0xB0, 70, 127), 62},
        {Message(0xE0, 0, 64), 62},
    };
    for (const auto& c : cases) {
        mMidi.UIThreadProcessMIDIEvent(c.message);
        EXPECT_EQ(parameter.GetValue(), c.value);
    }
    EXPECT_STREQ(key->GetText(), "62");
    key->StopKeyLearn();
    EXPECT_EQ(mMidi.GetMidiListenerCount(), 0);
    // The message is handed straight to the label, past the manager, so the label itself has to
    // ignore notes once learning has stopped.
    key->OnMidiEvent(Message(0x90, 30, 90));
    EXPECT_EQ(parameter.GetValue(), 62);
    key->UnbindParameter();
}

TEST_F(WidgetKeyLearn, ThirdListenerIsRefused)
{
    KeyLabelController* a = new KeyLabelController(40, 12, 0, kWhite, kSmallFontId, 0, 2);
    KeyLabelController* b = new KeyLabelController(40, 12, 0, kWhite, kSmallFontId, 0, 2);
    KeyLabelController* c = new KeyLabelController(40, 12, 0, kWhite, kSmallFontId, 0, 2);
    Placed(a, 0, 0);
    Placed(b, 0, 0);
    Placed(c, 0, 0);
    a->StartKeyLearn();
    b->StartKeyLearn();
    AssertCapture capture;
    c->StartKeyLearn();
    EXPECT_TRUE(capture.Reported("mMidiListenerCount < kMaxMidiListeners"));
    EXPECT_EQ(mMidi.GetMidiListenerCount(), 2);
    a->StopKeyLearn();
    b->StopKeyLearn();
    // Stopping the refused label must not disturb the list, and the count still has to end at zero
    // for the tests that follow.
    c->StopKeyLearn();
    EXPECT_EQ(mMidi.GetMidiListenerCount(), 0);
}

}  // namespace
}  // namespace WidgetTest
}  // namespace UC

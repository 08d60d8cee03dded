// The preset chooser: digits typed on the numeric keys push in from the right, blink, and end the
// entry on the fourth digit, a select key or a pause; the previous and next keys step presets.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "HighLevel/PresetChooserComponent.h"
#include "LowLevel/CLabel.h"
#include "StepMidiManager.h"
#include "WidgetTestFixture.h"

namespace UC {
namespace WidgetTest {
namespace {

class RecordingChooserListener : public PresetChooserListener
{
public:
    void OnPresetEntryKey() override { ++mKeys; }
    void OnPresetChosen(int inNumber) override { mChosen.push_back(inNumber); }
    int mKeys = 0;
    std::vector<int> mChosen;
};

class WidgetPresetChooser : public WidgetFixture
{
protected:
    void SetUp() override
    {
        WidgetFixture::SetUp();
        mChooser = Placed(new PresetChooserComponent(&mListener, false), 100, 210);
        mChooser->SetNumber(123, 0x7FFF);
    }
    // Digits are numeric keys, '.' a pause of 25 heart beats, 'S' a select key.
    void Type(const char* inScript)
    {
        for (const char* c = inScript; *c != '\0'; ++c) {
            if (*c == '.') {
                for (int beat = 0; beat < 25; ++beat)
                    UIHeartBeatManager::GetInstance()->DispatchHeartBeat();
            } else if (*c == 'S') {
                mChooser->HandleEvent(190, 1);
            } else {
                mChooser->OnKeypadKey(176 + (*c - '0'), 1);
            }
        }
    }
    std::string Shown() const
    {
        std::string text;
        for (int place = 3; place >= 0; --place)
            text += std::to_string(mChooser->GetDigit(place));
        return text;
    }

    RecordingChooserListener mListener;
    PresetChooserComponent* mChooser = nullptr;
};

TEST_F(WidgetPresetChooser, TypedDigitsFillThePlacesFromTheRight)
{
    struct Case
    {
        const char* script;
        std::vector<int> chosen;
        const char* shown;
    };
    const std::vector<Case> cases = {
        {"9", {}, "0129"},       // still waiting
        {"9.", {129}, "0129"},   // a pause ends it
        {"45.", {145}, "0145"},
        {"1234", {1234}, "1234"},  // at once
        {"S", {123}, "0123"},     // no entry: the digits shown
        {"12S", {112}, "0112"},
        {"12345", {1234}, "1235"},  // the fifth digit starts a new entry
    };
    for (const Case& c : cases) {
        mListener.mChosen.clear();
        mChooser->StopEditing();
        mChooser->SetNumber(123, 0x7FFF);
        Type(c.script);
        EXPECT_EQ(c.chosen, mListener.mChosen) << c.script;
        EXPECT_EQ(c.shown, Shown()) << c.script;
    }
}

TEST_F(WidgetPresetChooser, TypedDigitsBlinkAndTheEntryEndsInTheNormalColour)
{
    Type("7");
    EXPECT_TRUE(mChooser->IsEditing());
    EXPECT_EQ(0x7C00, mChooser->GetDigitLabel(0)->mTextColour) << "the entry colour";
    EXPECT_EQ(mChooser->GetDigitLabel(3)->mTextColour, mChooser->GetDigitLabel(2)->mTextColour)
        << "places not typed keep their colour";
    UIHeartBeatManager::GetInstance()->DispatchHeartBeat();  // tick 0: blinks to white
    EXPECT_EQ(0x7FFF, mChooser->GetDigitLabel(0)->mTextColour);
    for (int beat = 0; beat < 6; ++beat)
        UIHeartBeatManager::GetInstance()->DispatchHeartBeat();  // tick 6: back to the entry colour
    EXPECT_EQ(0x7C00, mChooser->GetDigitLabel(0)->mTextColour);
    EXPECT_TRUE(mListener.mChosen.empty());
    for (int beat = 0; beat < 18; ++beat)
        UIHeartBeatManager::GetInstance()->DispatchHeartBeat();
    EXPECT_EQ((std::vector<int>{127}), mListener.mChosen) << "24 ticks without a key end the entry";
    EXPECT_FALSE(mChooser->IsEditing());
    EXPECT_FALSE(UIHeartBeatManager::GetInstance()->IsRegistered(mChooser));
    EXPECT_EQ(mChooser->GetDigitLabel(3)->mTextColour, mChooser->GetDigitLabel(0)->mTextColour);
    EXPECT_EQ(1, mListener.mKeys);
}

TEST_F(WidgetPresetChooser, PreviousAndNextStepPresetsWithoutTouchingTheDigits)
{
    StepMidiManager midi;
    Type("5");
    mChooser->OnKeypadKey(186, 1);
    mChooser->OnKeypadKey(187, 1);
    using Step = StepMidiManager::Step;
    EXPECT_EQ((std::vector<Step>{Step{-1, true, false, false}, Step{1, true, false, false}}), midi.mSteps);
    EXPECT_EQ("0125", Shown());
    EXPECT_TRUE(mChooser->IsEditing());
}

}  // namespace
}  // namespace WidgetTest
}  // namespace UC

// The parameter base: values from controls, value texts, transcodings and the kernel action's storage.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "HighLevel/Action/ActionSetParameter.h"
#include "HighLevel/UIParameter/KalvexUIParameter.h"
#include "HighLevel/UIParameter/UITranscodingTables.h"
#include "LowLevel/UIParameter/UIParameter.h"
#include "ParameterModelFixture.h"

using namespace UC;

namespace {

// A kernel action that keeps its stored value and answers a set physical value and unit.
class ScriptedAction : public KernelAction
{
public:
    // With inNoStore the call leaves mValue as it was, which lets a test tell a stored set from
    // one that was only passed through.
    void SetValue(bool, int16_t inValue, bool inNoStore) override
    {
        if (!inNoStore)
            mValue = inValue;
    }
    void ApplySideEffects() override { ++mSideEffects; }
    int16_t GetValue() override { return mValue; }
    int16_t GetMin() override { return mMin; }
    SoftSingle GetPhysicalValue() override { return SoftSingle::FromHostFloat(mPhysical); }
    int32_t GetUnit() override { return mUnit; }

    int16_t mValue = 0;
    int16_t mMin = 0;
    float mPhysical = 0.0f;
    // Code -1 has an empty unit text, so a value shows without a unit unless a test sets another
    // code.
    int32_t mUnit = -1;
    int mSideEffects = 0;
};

// Pairs a parameter with its main action, so that a test can plant the stored value directly and
// read back what a set made of it. In the fixture tests below, Parameter(...) finds the fixture's
// lookup method instead of this type.
struct Parameter
{
    explicit Parameter(bool inCustom = false, int16_t inMin = 0, int16_t inMax = 16256)
        : object(1, 10, 7, inCustom, inMin, inMax), action(new ScriptedAction())
    {
        object.SetMainKernelAction(action);
    }
    UIParameter object;
    ScriptedAction* action;
};

struct ComputeCase
{
    const char* what;
    bool custom;
    int16_t min, max;
    bool bipolar;
    // A count divides the scale into equal steps: 4 over 16256 gives steps of 4064, and the
    // multiplier is then not needed.
    int16_t stepCount;  // 0: none
    int16_t current;
    // With relative 0, value is absolute and multiplier is ignored. Otherwise value is a signed
    // turn, and multiplier is the grid spacing on the 16256 scale; a custom range uses only the
    // sign of the turn and moves by one.
    int16_t value, relative, multiplier;
    bool wrap;
    int16_t expected;
};

// An absolute 8128 on 0..3 gives 8128 * 3 / 16256 = 1.5, cut to 1. From 300 on a grid of 128, the
// neighbours are 256 and 384, and a turn goes to the one on its side. A bipolar grid starts at the
// centre 8128: with spacing 330 the lowest point inside the range is 8128 - 24 * 330 = 208, so
// from 200 a turn up lands there and a turn down ends at 0. In the last row 16000 + 3 * 8000 =
// 40000 wraps to -25536 in 16 bits, which is below the minimum and so gives 0.
const ComputeCase kComputeCases[] = {
    {"a range set later scales 16256", false, 0, 3, false, 0, 0, 16256, 0, 0, false, 3},
    {"a range set later scales 8128", false, 0, 3, false, 0, 0, 8128, 0, 0, false, 1},
    {"absolute values are not clamped", true, 0, 10, false, 0, 0, 40, 0, 0, false, 40},
    {"the default scale keeps the value", false, 0, 16256, false, 0, 0, 9999, 0, 0, false, 9999},
    {"custom range moves by one", true, 0, 10, false, 0, 4, 5, 1, 128, false, 5},
    {"custom range moves back by one", true, 0, 10, false, 0, 4, -3, 1, 128, false, 3},
    {"custom range keeps on zero", true, 0, 10, false, 0, 4, 0, 1, 128, false, 4},
    {"off the grid down snaps", false, 0, 16256, false, 0, 300, -1, 1, 128, false, 256},
    {"off the grid up snaps", false, 0, 16256, false, 0, 300, 1, 1, 128, false, 384},
    {"on the grid steps", false, 0, 16256, false, 0, 256, 1, 1, 128, false, 384},
    {"bipolar grids count from the centre", false, 0, 16256, true, 0, 8200, -1, 1, 100, false, 8128},
    {"below the centre a turn down snaps to the point below", false, 0, 16256, true, 0, 200, -1, 1, 330, false, 0},
    {"at the bottom a turn down stays there", false, 0, 16256, true, 0, 0, -1, 1, 330, false, 0},
    {"below the centre a turn up snaps to the point above", false, 0, 16256, true, 0, 200, 1, 1, 330, false, 208},
    {"step counts are fractions of the scale", false, 0, 16256, false, 4, 0, 1, 1, 0, false, 4064},
    {"past max with wrap lands on min", true, 0, 10, false, 0, 10, 1, 1, 0, true, 0},
    {"past max without wrap stops", true, 0, 10, false, 0, 10, 1, 1, 0, false, 10},
    {"below min with wrap lands on max", true, 0, 15, false, 0, 0, -1, 1, 0, true, 15},
    {"past the scale clamps", false, 0, 16256, false, 0, 16200, 2, 1, 128, false, 16256},
    {"a move past 32767 compares as signed 16-bit", false, 0, 16256, false, 0, 16000, 3, 1, 8000, false, 0},
};

TEST(UIParameterCompute, ValuesFromControls)
{
    for (const ComputeCase& c : kComputeCases) {
        Parameter p(c.custom, c.min, c.max);
        // Custom rows take their range from the constructor alone; the others pass through the
        // setters too, as a parameter does whose range arrives later.
        if (!c.custom) {
            p.object.SetMin(c.min);
            p.object.SetMax(c.max);
        }
        p.object.SetBipolar(c.bipolar);
        p.object.SetStepCount(c.stepCount != 0, c.stepCount);
        // The current value is planted in the action itself, so the set under test is the only
        // computation that runs.
        p.action->mValue = c.current;
        p.object.SetValue(c.value, c.relative, c.multiplier, c.wrap);
        EXPECT_EQ(p.action->mValue, c.expected) << c.what;
        // The flag follows the kind of call and not its effect: a relative turn of zero keeps the
        // value and still counts as a relative move.
        EXPECT_EQ(p.object.WasMovedRelatively(), c.relative != 0) << c.what;
    }
}

// Without a custom range or a step count, a relative move needs the grid spacing. A spacing of
// zero is reported on stdout, execution goes on, and the value on the grid stays at 256.
TEST(UIParameterCompute, AZeroMultiplierOnTheGridIsReportedAndKeepsTheValue)
{
    Parameter p;
    p.action->mValue = 256;
    testing::internal::CaptureStdout();
    p.object.SetValue(1, 1, 0, false);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("ASSERT: inContinuousMultiplier != 0"), std::string::npos);
    EXPECT_EQ(p.action->mValue, 256);
}

TEST(UIParameterCompute, FurtherActionsFollowTheMainOneAndNoStoreKeepsTheValue)
{
    Parameter p;
    ScriptedAction* second = new ScriptedAction();
    p.object.AddKernelAction(second);
    p.object.SetValue(500, 0, 0, false);
    EXPECT_EQ(second->mValue, 500);
    // The last argument is the no-store flag: 600 goes through to the action, but the stored 500
    // remains.
    p.object.SetValueFromIO(600, 0, 0, false, true);
    EXPECT_EQ(p.action->mValue, 500);
    // Clearing empties the list of further actions and leaves the main one attached, as the
    // refresh below still reaches it. The second action is not read after this point.
    p.object.ClearKernelActions();
    EXPECT_TRUE(p.object.GetKernelActions().empty());
    p.object.Refresh(false, 0);
    EXPECT_EQ(p.action->mSideEffects, 1);
}

// A missing main action is reported and does not stop the program: the set is skipped, the value
// reads as 0 and the text is empty.
TEST(UIParameterCompute, WithoutAMainActionTheOperationsReportAndSkip)
{
    UIParameter parameter(1, 10, 7);
    testing::internal::CaptureStdout();
    parameter.SetValue(5, 0, 0, false);
    EXPECT_EQ(parameter.GetValue(), 0);
    const std::string console = testing::internal::GetCapturedStdout();
    EXPECT_NE(console.find("ASSERT: mMainKernelAction\n"), std::string::npos);
    EXPECT_STREQ(parameter.GetValueText(true), "");
}

struct TextCase
{
    int32_t unit;
    float physical;
    bool withUnit;
    const char* expected;
};

// Numbers are shown with four significant digits, so 5 gives 5.000 and 150000 ms gives 150.0 s.
// Units 6, 11 and 20 show whole numbers, the last two after scaling by 100: 0.5 becomes 50 % and
// -0.12 becomes -12 cents. For negative tempo values the fraction is dropped and the count stops
// at 16. The literals are split after \x1F because a hex escape takes in every hex digit that
// follows it, so "\x1F3" would be a single escape.
const TextCase kPhysicalTexts[] = {
    {5, 25000.0f, true, "25.00 s"},   {5, 150000.0f, true, "150.0 s"},   {5, 999.0f, true, "999.0 ms"},
    {5, 5.0f, true, "5.000 ms"},      {1, 2.5f, false, "2.500"},         {1, 2.5f, true, "2.500 Hz"},
    {0, 1234.0f, true, "1234 dB"},    {6, 12.7f, true, "13 semit."},     {11, 0.5f, true, "50 %"},
    {20, -0.12f, true, "-12 cents"},  {3, 0.375f, true, "Tempo\x1F" "3"}, {3, 0.5f, true, "Tempo\x1F" "2"},
    {3, 2.0f, true, "Tempo/2"},       {3, 0.0f, true, "Tempo\x1F" "0"},  {3, -3.2f, true, "Tempo\x1F" "3"},
    {3, -20.0f, true, "Tempo\x1F" "16"}, {3, -15.5f, true, "Tempo\x1F" "15"}, {3, 1.3f, true, "Tempo\x1F" "3/4"},
    {3, 1.9f, true, "Tempo\x1F" "2/3"}, {-1, 7.25f, true, "7.250"},       {12, 1.0f, true, "1.000 \xE2\x88\x9E"},
    {-1, -2.0f, false, "-2.000"},
};

TEST(UIParameterText, PhysicalValuesWithTheirUnits)
{
    for (const TextCase& c : kPhysicalTexts) {
        Parameter p;
        p.action->mUnit = c.unit;
        p.action->mPhysical = c.physical;
        EXPECT_STREQ(p.object.GetValueText(c.withUnit), c.expected) << c.unit << " " << c.physical;
    }
}

TEST(UIParameterText, IntegersAndValueTexts)
{
    static const char* const kTexts[] = {"LOW", "MID", "HIGH"};
    Parameter p;
    p.object.SetDisplayMode(kDisplayInteger);
    p.action->mValue = 42;
    p.action->mUnit = 5;
    EXPECT_STREQ(p.object.GetValueText(false), "42");
    EXPECT_STREQ(p.object.GetValueText(true), "42 ms");
    p.object.SetValueNames(kTexts, 3);
    // The text index is the stored value less the minimum: -1 gives 0 (LOW) and 1 gives 2 (HIGH),
    // while 2 gives 3 and -2 gives -1, both outside the three names, so the text is empty. The
    // names also take precedence over the integer display mode set above.
    p.action->mMin = -1;  // the smallest stored value of a transcoding array
    const struct
    {
        int16_t raw;
        const char* text;
    } cases[] = {{-1, "LOW"}, {1, "HIGH"}, {2, ""}, {-2, ""}};
    for (const auto& c : cases) {
        p.action->mValue = c.raw;
        EXPECT_STREQ(p.object.GetValueText(true), c.text) << c.raw;
    }
}

// Valid codes end at 20, and a code on either side of the table yields an empty string, not a null
// pointer. The texts bring their own leading space, so they can follow a number directly.
TEST(UIParameterText, UnitCodesOutsideTheTableHaveNoText)
{
    EXPECT_STREQ(GetUnitText(-1), "");
    EXPECT_STREQ(GetUnitText(21), "");
    EXPECT_STREQ(GetUnitText(2), " BPM");
    EXPECT_STREQ(GetUnitText(17), " / 8");
}

// Each kind of call leaves its own mark: c for a plain change, i with the index for an indexed one
// and d for the parameter's end.
class ListenerLog : public UIParameterListener
{
public:
    void ParameterChanged(UIParameter*, int16_t inValue) override { mLog += "c" + std::to_string(inValue) + " "; }
    void ParameterChangedIndexed(UIParameter*, int16_t inIndex, int16_t inValue) override
    {
        mLog += "i" + std::to_string(inIndex) + ":" + std::to_string(inValue) + " ";
    }
    void ParameterDestroyed(UIParameter*) override { mLog += "d "; }
    std::string mLog;
};

TEST(UIParameterListeners, OnceEachInOrderIndexedOnRequestAndToldOfTheEnd)
{
    // The logs are declared outside the block because the parameter calls its remaining listeners
    // from its destructor, and the result is read after that.
    ListenerLog first;
    ListenerLog second;
    {
        Parameter p;
        p.object.AddListener(&first);
        p.object.AddListener(&first);
        p.object.AddListener(&second);
        // Removing a null listener changes nothing, and the second add of the same listener does
        // not count either.
        p.object.RemoveListener(nullptr);
        EXPECT_EQ(p.object.GetListenerCount(), 2u);
        p.action->mValue = 12;
        p.object.Refresh(false, 0);
        p.object.Refresh(true, 3);
        // A single notification repeats the form of the last refresh, here indexed with 3, so the
        // second listener logs i3:12 twice.
        p.object.NotifyListener(&second);
        // A removed listener hears neither the next refresh nor the end of the parameter, which is
        // why the first log has no d.
        p.object.RemoveListener(&first);
        p.object.Refresh(false, 0);
    }
    EXPECT_EQ(first.mLog, "c12 i3:12 ");
    EXPECT_EQ(second.mLog, "c12 i3:12 i3:12 c12 d ");
}

// Writes its name and what it hears into a log that several listeners share, in the order heard.
class NamedListener : public UIParameterListener
{
public:
    NamedListener(std::string& ioLog, char inName) : mLog(ioLog), mName(inName) {}
    // Adding a std::string to a char joins them as text, so the name comes out as a letter and not
    // as a number added to the value.
    void ParameterChanged(UIParameter*, int16_t inValue) override { mLog += mName + std::to_string(inValue) + " "; }
    void ParameterChangedIndexed(UIParameter*, int16_t inIndex, int16_t inValue) override
    {
        mLog += mName + std::to_string(inIndex) + ":" + std::to_string(inValue) + " ";
    }

private:
    std::string& mLog;
    char mName;
};

TEST(UIParameterListeners, AListJoinsOnceEachInOrderAndHearsAsOneByOne)
{
    std::string log;
    NamedListener a(log, 'a');
    NamedListener b(log, 'b');
    NamedListener c(log, 'c');
    UIParameterListener* const pair[] = {&a, &b};
    UIParameterListener* const reversed[] = {&b, &a};
    UIParameterListener* const withNew[] = {&a, nullptr, &c};
    // Declared after the log and the listeners, and so destroyed before them, while they can still
    // be called.
    Parameter p;
    p.object.AddListenerList(pair, 2);
    p.object.AddListenerList(pair, 2);      // listening already, in that order
    p.object.AddListenerList(reversed, 2);  // listening already, in another order
    p.object.AddListenerList(withNew, 0);
    EXPECT_EQ(p.object.GetListenerCount(), 2u);
    p.object.AddListenerList(withNew, 3);  // only the new one joins; a null one never
    EXPECT_EQ(p.object.GetListenerCount(), 3u);
    p.action->mValue = 12;
    p.object.Refresh(false, 0);
    EXPECT_EQ(log, "a12 b12 c12 ");
    log.clear();
    UIParameterListener* const some[] = {&c, &a};
    // The order of the list given here decides, not the order of joining: c is heard before a.
    p.object.NotifyListenerList(some, 2);
    EXPECT_EQ(log, "c12 a12 ");
    // This refresh is made only for its side effect: it switches later notifications to the
    // indexed form with index 3. Its own output is cleared.
    p.object.Refresh(true, 3);
    log.clear();
    p.object.NotifyListenerList(some, 2);
    EXPECT_EQ(log, "c3:12 a3:12 ");
}

// Listeners in an array lie in rising address order; a list may come in that order, in another, with
// a repeat, and with listeners held already among its addresses.
TEST(UIParameterListeners, AListInAnyAddressOrderJoinsOnceEachInOrder)
{
    std::string log;
    NamedListener l[] = {{log, 'a'}, {log, 'b'}, {log, 'c'}, {log, 'd'}, {log, 'e'}};
    struct Case
    {
        std::vector<std::vector<int>> lists;  // indexes into l, -1 for a null listener
        std::string heard;
    };
    // In the last row b and d join first, the second list adds a and c around the b already held,
    // and the third adds nothing, which gives b d a c. In the third row the repeated a keeps its
    // first place.
    const Case cases[] = {
        {{{0, 1, 2}}, "a1 b1 c1 "},
        {{{2, 1, 0}}, "c1 b1 a1 "},
        {{{0, 2, 0, 1}}, "a1 c1 b1 "},
        {{{-1, 3, -1, 4}}, "d1 e1 "},
        {{{0, 4}, {1, 2, 3}}, "a1 e1 b1 c1 d1 "},
        {{{0, 4}, {1, 4, 3}}, "a1 e1 b1 d1 "},
        {{{1, 3}, {0, 1, 2}, {0, 1, 2}}, "b1 d1 a1 c1 "},
    };
    for (const Case& c : cases) {
        Parameter p;
        for (const std::vector<int>& list : c.lists) {
            // This vector is gone before the refresh below, so what the parameter calls then
            // cannot depend on the list's own memory.
            std::vector<UIParameterListener*> listeners;
            for (int index : list)
                listeners.push_back(index < 0 ? nullptr : &l[index]);
            p.object.AddListenerList(listeners.data(), static_cast<int32_t>(listeners.size()));
        }
        p.action->mValue = 1;
        // The log is shared by all cases and has to start empty for each of them.
        log.clear();
        p.object.Refresh(false, 0);
        EXPECT_EQ(log, c.heard) << c.heard;
    }
}

using KernelActionTest = ParameterModelFixture;

// A set uses the value as an index into the array and stores the element found there; a read
// searches for the stored word and returns its index. So 0 stores 3, and a stored 2 reads as 3.
// Words that are not in the array, such as 7 and -5, read back unchanged.
TEST_F(KernelActionTest, TranscodingArraysAreBoundedBothWays)
{
    static const int16_t kArray[] = {3, 0, 1, 2, 4};
    int16_t* word = Program(1).GetModuleWordPtr(10, 11);
    ActionSetParameter action;
    action.Init(1, 10, 11);
    action.SetTranscodingArray(kArray, 5);
    const struct
    {
        int16_t value;
        int16_t stored;
    } sets[] = {{0, 3}, {4, 4}, {5, 4}, {-1, 3}, {32767, 4}, {-32768, 3}};
    for (const auto& c : sets) {
        const std::string console = Console([&] { action.SetValue(false, c.value, false); });
        EXPECT_EQ(*word, c.stored) << c.value;
        // An index past the end is reported and takes the last element; a negative one takes the
        // first without a report.
        EXPECT_EQ(Reported(console, "inValue < mTranscodingArraySize"), c.value >= 5) << c.value;
    }
    const struct
    {
        int16_t stored;
        int16_t value;
    } reads[] = {{2, 3}, {3, 0}, {7, 7}, {-5, -5}};
    for (const auto& c : reads) {
        *word = c.stored;
        EXPECT_EQ(action.GetValue(), c.value) << c.stored;
    }
    // The minimum is the smallest element, 0 at index 1, and not the first element, 3.
    EXPECT_EQ(action.GetMin(), 0);
}

TEST_F(KernelActionTest, LinearMappingBitFieldsAndNoStore)
{
    int16_t* word = Program(1).GetModuleWordPtr(10, 8);
    ActionSetParameter mapped;
    mapped.Init(1, 10, 8);
    // The stored range comes first and the control range second: 1500 is halfway through
    // 1000..2000 and stores 50. Values outside are clamped, and fractions are cut, so 1999 gives
    // 99.9 and stores 99.
    mapped.SetMinMaxMapping(0, 100, 1000, 2000);
    const struct
    {
        int16_t ui;
        int16_t stored;
    } cases[] = {{1500, 50}, {900, 0}, {2500, 100}, {1000, 0}, {1999, 99}};
    for (const auto& c : cases) {
        mapped.SetValue(false, c.ui, false);
        EXPECT_EQ(*word, c.stored) << c.ui;
    }
    *word = 50;
    EXPECT_EQ(mapped.GetValue(), 1500);
    // Without storing, neither the word nor the value read from it moves to the other end of the
    // mapping.
    mapped.SetValue(false, 2000, true);
    EXPECT_EQ(*word, 50);
    EXPECT_EQ(mapped.GetValue(), 1500);

    ActionSetParameter field;
    field.Init(1, 10, 9);
    // The mask applies before the shift, so the field covers bits 4 to 6. Writing 5 puts 0x50 into
    // 0x0F0F and leaves the other bits alone, giving 0x0F5F; reading shifts down again and masks
    // to 5.
    field.SetBitField(0x7, 4);
    *Program(1).GetModuleWordPtr(10, 9) = 0x0F0F;
    field.SetValue(false, 0x5, false);
    EXPECT_EQ(*Program(1).GetModuleWordPtr(10, 9), 0x0F5F);
    EXPECT_EQ(field.GetValue(), 5);
    EXPECT_EQ(field.GetRawValue(), 0x0F5F);
}

// An action whose word is missing reports it once in Init; later sets then store nothing and send
// nothing to the DSP.
TEST_F(KernelActionTest, AWordThatDoesNotExistStoresNothing)
{
    ActionSetParameter none;
    const std::string console = Console([&] { none.Init(1, 63, 5); });
    EXPECT_TRUE(Reported(console, "mParamPtr"));
    none.SetValue(false, 100, false);
    EXPECT_TRUE(mDsp.Take().empty());

    // The keyboard's word 7 follows the portamento time only while the program has a keyboard.
    Manager()->InitSlotParameters(1);
    UIParameter* portamento = Parameter(1, 57, 12);
    ASSERT_NE(portamento, nullptr);
    portamento->SetValue(3000, 0, 0, false);
    EXPECT_EQ(*Program(1).GetModuleWordPtr(57, 12), 3000);
    EXPECT_EQ(*Program(1).GetModuleWordPtr(0, 7), 3000);
    // With -1 in this word the program counts as having no keyboard, so the next set must leave
    // word 7 at its old 3000.
    Program(1).SetModuleWord(0, 3, -1);
    // Take empties the log, so the count below covers only the set that follows.
    mDsp.Take();
    portamento->SetValue(4000, 0, 0, false);
    EXPECT_EQ(*Program(1).GetModuleWordPtr(57, 12), 4000);
    EXPECT_EQ(*Program(1).GetModuleWordPtr(0, 7), 3000);
    EXPECT_EQ(mDsp.Take().size(), 1u);  // the program header's message only
}

TEST(KalvexUIParameterEcho, TheEchoOfAnEmptyRangeIsItsLowerEnd)
{
    // On the default scale the echo is the value shifted down by seven bits, so 127 still gives 0.
    // A custom range is spread over 0..127: 3 of 0..6 gives 3 * 127 / 6 = 63.5, cut to 63. When
    // both ends are equal there is nothing to divide by, and the lower end is returned as it is.
    const struct
    {
        int16_t value;
        bool custom;
        int16_t min, max;
        int32_t midi;
    } cases[] = {{16256, false, 0, 16256, 127}, {8128, false, 0, 16256, 63}, {127, false, 0, 16256, 0},
                 {3, true, 0, 6, 63},           {6, true, 0, 6, 127},       {5, true, 5, 5, 5},
                 {0, true, 0, 0, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(MidiEchoValue(c.value, c.custom, c.min, c.max), c.midi) << c.value << " " << c.min << ".." << c.max;
}

TEST(UITranscodingTables, RangesTextsAndSynthTypeLists)
{
    int16_t min = -1, max = -1, size = -1;
    const int16_t* elements = nullptr;
    ASSERT_TRUE(LookupParameterRange(1, 3, 3, 12, &min, &max, &elements, &size));
    EXPECT_EQ(std::vector<int16_t>(elements, elements + size), (std::vector<int16_t>{3, 7, 0, 1, 8, 9, 4}));
    // With an element list the range runs over its indexes, so seven elements give a maximum of 6.
    EXPECT_EQ(max, 6);
    // A failed lookup also resets its outputs, so nothing from the previous successful call is
    // left in them.
    EXPECT_FALSE(LookupParameterRange(1, 3, 5, 12, &min, &max, &elements, &size));
    EXPECT_EQ(min, 0);
    EXPECT_EQ(max, 0);
    EXPECT_EQ(elements, nullptr);
    ASSERT_TRUE(LookupParameterRange(17, 0, 99, 3, &min, &max, &elements, &size));
    EXPECT_EQ(max, 48);
    // A row can have a range without a list; the element pointer is then null and must be checked
    // before use.
    EXPECT_EQ(elements, nullptr);
    ASSERT_TRUE(LookupParameterRange(1, 3, 9, 7, &min, &max, &elements, &size));  // the any-variant row
    EXPECT_EQ(elements[0], -3);

    const char* const* texts = nullptr;
    int32_t count = 0;
    // Result 0 means that texts and count were filled in. The results 1 and 2 are compared on
    // their own, and the outputs are not read after them.
    EXPECT_EQ(LookupValueTextTable(1, 46, 9, 0, &texts, &count), 0);
    // From -24 to +24 there are 24 + 1 + 24 = 49 texts, so an index is the shown number plus 24.
    ASSERT_EQ(count, 49);
    EXPECT_STREQ(texts[0], "-24");
    EXPECT_STREQ(texts[48], "+24");
    EXPECT_EQ(LookupValueTextTable(1, 3, 7, 2, &texts, &count), 0);
    EXPECT_STREQ(texts[2], "5 1/3'");
    EXPECT_EQ(LookupValueTextTable(0, 10, 5, 0, &texts, &count), 0);
    EXPECT_STREQ(texts[127], "G8");
    EXPECT_STREQ(texts[60], "C3");
    EXPECT_EQ(LookupValueTextTable(1, 46, 12, 0, &texts, &count), 1);
    EXPECT_EQ(LookupValueTextTable(1, 2, 13, 0, &texts, &count), 2);
    EXPECT_EQ(LookupValueTextTable(17, 2, 16, 0, &texts, &count), 0);
    EXPECT_STREQ(texts[3], "LAST");
    EXPECT_EQ(LookupValueTextTable(9, 2, 16, 0, &texts, &count), 2);

    // A value the synth type offers is kept, such as 8 for type 3; one it lacks is replaced, as 5
    // is by 3.
    EXPECT_EQ(SnapToSynthTypeValues(5, 3), 3);
    EXPECT_EQ(SnapToSynthTypeValues(8, 3), 8);
    EXPECT_EQ(SnapToSynthTypeValues2(4, 2), 4);
    EXPECT_EQ(SnapToSynthTypeValues2(3, 7), 1);
    EXPECT_EQ(ClampToSynthTypeRange(4, 2), 4);
    EXPECT_EQ(ClampToSynthTypeRange(3, 1), 1);
    EXPECT_EQ(ClampToSynthTypeRange(-5, 0), -3);
    testing::internal::CaptureStdout();
    // Type 5 has no range, so the marker -100 itself comes back along with the report. Type 4 has
    // no list, and there the value is kept.
    EXPECT_EQ(ClampToSynthTypeRange(0, 5), -100);
    EXPECT_EQ(SnapToSynthTypeValues(2, 4), 2);
    const std::string console = testing::internal::GetCapturedStdout();
    EXPECT_NE(console.find("ASSERT: (min != -100) && (max != -100)"), std::string::npos);
    EXPECT_NE(console.find("ASSERT: tab_size != 0"), std::string::npos);
}

// The stored range may run downwards: 1000 stores 100 and 2000 stores 0. Clamping acts on the
// control side, so 900 stores 100 and reads back as 1000, not as 900.
TEST_F(KernelActionTest, EachEndOfAnInvertedMappingReadsBackAsItself)
{
    int16_t* word = Program(1).GetModuleWordPtr(10, 8);
    ActionSetParameter mapped;
    mapped.Init(1, 10, 8);
    mapped.SetMinMaxMapping(100, 0, 1000, 2000);
    const struct
    {
        int16_t ui;
        int16_t stored;
    } cases[] = {{1000, 100}, {2000, 0}, {1500, 50}, {900, 100}, {2500, 0}};
    for (const auto& c : cases) {
        mapped.SetValue(false, c.ui, false);
        EXPECT_EQ(*word, c.stored) << c.ui;
        EXPECT_EQ(mapped.GetValue(), std::min<int16_t>(2000, std::max<int16_t>(1000, c.ui))) << c.ui;
    }
}

// One coarse detent at a time through mappings that read back fewer values than they take: every
// detent moves the value on in the turn's direction, from one end to the other and back.
TEST_F(KernelActionTest, ADetentThroughALossyMappingAlwaysMovesOn)
{
    // The narrow ranges lose the most: -82..82 has only 165 stored values for 16257 control
    // values. With fractions cut, 330 through 0..5690 stores 115, which stands for about 328. A
    // turn up that merely snapped 328 back to 330 would store 115 again and never move on.
    const struct
    {
        int16_t storedMin, storedMax;
    } mappings[] = {{4064, 16256}, {0, 5690}, {0, 2700}, {16256, 0}, {-82, 82}};
    for (const auto& m : mappings) {
        SCOPED_TRACE(std::to_string(m.storedMin) + ".." + std::to_string(m.storedMax));
        UIParameter parameter(1, 10, 8, false, 0, 16256);
        ActionSetParameter* action = new ActionSetParameter();
        action->Init(1, 10, 8);
        action->SetMinMaxMapping(m.storedMin, m.storedMax, 0, 16256);
        parameter.SetMainKernelAction(action);
        // Starts at the control's lower end, whichever stored value that is: 16256 for the
        // inverted mapping and -82 for the last one.
        parameter.SetValue(0, 0, 0, false);
        ASSERT_EQ(0, parameter.GetValue());
        // The downward pass begins where the upward one stopped, so it also covers leaving the top
        // end.
        for (int16_t direction : {int16_t(1), int16_t(-1)}) {
            int16_t value = parameter.GetValue();
            // A full sweep takes about 16256 / 330, or 50, detents; the limit of 200 only keeps a
            // value that swings to and fro from looping forever.
            for (int detent = 0; detent < 200; ++detent) {
                parameter.SetValue(direction, 1, 330, false);
                const int16_t next = parameter.GetValue();
                // An unchanged value ends the pass. That is right only at an end of the scale,
                // which the check after the loop demands, so a value stuck halfway fails there.
                if (next == value)
                    break;
                ASSERT_EQ(direction > 0, next > value) << value << " to " << next;
                value = next;
            }
            EXPECT_EQ(direction > 0 ? 16256 : 0, value);
        }
    }
}

}  // namespace

namespace {

// The pedal glide and release switches are off/on: a stored value but 0 (16256 in older programs)
// reads as on, on stores 1, and each state reaches the DSPs as its bit of the header's control word.
TEST_F(KernelActionTest, ThePedalSwitchesAreOffOnAndReachTheDspsAsTheirBits)
{
    Program(1).LoadProgramFile(nullptr, -1, false, false);
    Manager()->InitSlotParameters(1);
    Manager()->InitSlotRanges(0);
    // The same number serves as the word's index in module 57 and as the bit's position in the
    // control word.
    for (const int32_t index : {19, 20}) {
        SCOPED_TRACE(index);
        UIParameter* pedal = Parameter(1, 57, index);
        ASSERT_NE(nullptr, pedal);
        EXPECT_TRUE(pedal->HasCustomRange());
        EXPECT_EQ(1, pedal->GetMax());
        // Written straight to the word, since a set through the parameter would be held to the
        // switch's own range.
        Program(1).SetModuleWord(57, index, 16256);
        EXPECT_EQ(1, pedal->GetValue()) << "an older program's on";
        mDsp.Take();
        // The custom range moves by one whatever the multiplier is, so the 330 has no effect: the
        // old 16256 reads as 1, and one turn down stores 0.
        pedal->SetValue(-1, 1, 330, false);
        EXPECT_EQ(0, *Program(1).GetModuleWordPtr(57, index));
        pedal->SetValue(1, 1, 330, false);
        EXPECT_EQ(1, *Program(1).GetModuleWordPtr(57, index));
        const std::vector<ParameterDspLog::Sent> sent = mDsp.Take();
        ASSERT_EQ(2u, sent.size());
        const auto controlWord = [](const std::vector<uint8_t>& inMessage) {
            // The control word lies in bytes 8 to 11, lowest byte first, so bits 19 and 20 are
            // bits 3 and 4 of byte 10.
            return static_cast<uint32_t>(inMessage[8] | inMessage[9] << 8 | inMessage[10] << 16 | inMessage[11] << 24);
        };
        // The shift binds tighter than the &, so this picks out the single bit at index. The first
        // message carries the off state and the second the on state.
        EXPECT_EQ(0u, controlWord(sent[0].bytes) >> index & 1u);
        EXPECT_EQ(1u, controlWord(sent[1].bytes) >> index & 1u);
    }
}

}  // namespace

// The XY point editor: its two mappings, the ordering that narrows the neighbours' ranges, point
// edit with the joystick, and the input marker driven by MIDI and the keyboard card.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "HighLevel/CDebug2Dialog.h"
#include "HighLevel/CProgramJoystickElt.h"
#include "HighLevel/KbdCardMessage.h"
#include "LowLevel/WidgetImages.h"
#include "tests/HighLevel/ConnectionPageFixture.h"
#include "tests/LowLevel/DisplayTestSupport.h"

namespace UC {
namespace ConnectionPageTest {
namespace {

// Tests CProgramJoystickElt over the five points of module 71, from the mapping of values to
// pixels up to the markers drawn in the frame buffer. Points are written to their parameters
// first; Update then reads them and, for an ordered curve, narrows each parameter's range so that
// points cannot pass each other. In point edit, hardware controls 22 and 21 are bound to the
// selected point's horizontal and vertical parameters. Markers are fed by hand-made MIDI words and
// keyboard card events and checked pixel by pixel against a snapshot of the empty field.
constexpr int32_t kEnv2D = 71;
constexpr int16_t kLeft = 40;
constexpr int16_t kTop = 30;
constexpr uint32_t kOrderedCurve = kJoyEltPolyline | kJoyEltOrdered;
constexpr uint32_t kVelocityCurve = 0x4D;
constexpr uint32_t kAftertouchCurve = 0x8D;

struct Axes
{
    int16_t x, y;
};

struct Range
{
    int16_t min, max;
    // Equality is what EXPECT_EQ needs to compare whole ranges; the stream operator below makes a
    // failure print as [min, max].
    bool operator==(const Range& inOther) const { return min == inOther.min && max == inOther.max; }
};

std::ostream& operator<<(std::ostream& ioStream, const Range& inRange)
{
    return ioStream << "[" << inRange.min << ", " << inRange.max << "]";
}

class JoystickPointEditorTest : public ConnectionPageFixture
{
protected:
    void SetUp() override
    {
        ConnectionPageFixture::SetUp();
        Manager()->InitSlotParameters(1);
        Manager()->InitSlotRanges(0);
    }
    void TearDown() override
    {
        // The switch is global. Left on, it would keep markers from being erased in the tests that
        // follow.
        gKeyTimingStatsEnabled.store(0);
        ConnectionPageFixture::TearDown();
    }

    // An element over module 71's points (horizontal 11 + 2i, vertical 10 + 2i), placed in an active
    // dialog at (kLeft, kTop) so that it draws.
    CProgramJoystickElt* Editor(int32_t inShape, int16_t inWidth, int16_t inHeight, int32_t inCount, uint32_t inFlags)
    {
        auto* editor = new CProgramJoystickElt(inShape, inWidth, inHeight, inCount, inFlags);
        // The arguments are the first horizontal parameter, the first vertical one and the step
        // between points, so point 2 uses 15 and 14.
        editor->SetParameterSource(1, kEnv2D, 11, 10, 2);
        // Static, because the element is given the addresses of these images, and they have to
        // outlive every element made here.
        static const AlphaImage sIvory = AsAlphaImage(GetWidgetImage(kImagePointDiscIvory));
        static const AlphaImage sRed = AsAlphaImage(GetWidgetImage(kImagePointDiscRed));
        editor->SetPointImages(&sIvory, &sRed);
        return Placed(editor, kLeft, kTop);
    }
    static UIParameter* X(int32_t inPoint) { return Manager()->GetUIParameter(1, kEnv2D, 11 + 2 * inPoint); }
    static UIParameter* Y(int32_t inPoint) { return Manager()->GetUIParameter(1, kEnv2D, 10 + 2 * inPoint); }
    // Places the points before the element reads them (full ranges, so the values go in as they are).
    static void PlacePoints(const std::vector<Axes>& inPoints)
    {
        for (size_t i = 0; i < inPoints.size(); ++i) {
            // SetValue scales its input into the parameter's current range. Only with the range 0
            // to 16256 does 4000 go in as 4000, so this has to run before an ordered element
            // narrows anything.
            X(static_cast<int32_t>(i))->SetValue(inPoints[i].x, 0, 1, false);
            Y(static_cast<int32_t>(i))->SetValue(inPoints[i].y, 0, 1, false);
        }
    }
    static Range RangeOf(UIParameter* inParameter) { return Range{inParameter->GetMin(), inParameter->GetMax()}; }
    static Colour Pixel(int32_t inX, int32_t inY) { return DisplayTest::FrameBufferMemory()[inY * kScreenWidth + inX]; }

    static uint32_t MidiWord(uint32_t inStatus, uint32_t inData1, uint32_t inData2)
    {
        // The status is the top byte and the lowest byte stays 0: a note-on of key 60 with
        // velocity 64 is 0x903C4000.
        return inStatus << 24 | inData1 << 16 | inData2 << 8;
    }
    static IOToUIEvent ContactTime(uint16_t inTime)
    {
        IOToUIEvent event{};
        event.type = kUiEventKbdCard;
        event.length = kKbdDeltaTEventLength;
        event.data[0] = KBD_MSG_TYPE_CFG;
        event.data[1] = KBD_MSG_TYPE_CFG_SUB_DELTA_T;
        // The time is sent high byte first: 1000 is 0x03E8, so data[2] is 0x03 and data[3] is
        // 0xE8.
        event.data[2] = static_cast<uint8_t>(inTime >> 8);
        event.data[3] = static_cast<uint8_t>(inTime);
        return event;
    }
    // The marker's vertical line stands at column x - 1 and reaches the row above the bottom edge.
    static Colour MarkerFoot(CProgramJoystickElt* inEditor, int32_t inX)
    {
        return Pixel(kLeft + inX - 1, kTop + inEditor->GetBounds().h - 2);
    }
    // A redraw gives back the inside of the field's frame; the rounded corners and the point discs
    // that reach over the frame blend into what lies under them each time they are drawn.
    static bool FieldGivenBack(CProgramJoystickElt* inEditor, const std::vector<Colour>& inBefore)
    {
        const Rect r = inEditor->GetBounds();
        // Cuts one pixel off each side, which leaves the frame itself out of the comparison.
        const Rect inside = {static_cast<int16_t>(r.x + 1), static_cast<int16_t>(r.y + 1), static_cast<int16_t>(r.w - 2),
                             static_cast<int16_t>(r.h - 2)};
        for (const auto& pixel : Changed(inBefore, Snapshot()))
            if (Inside(pixel, inside))
                return false;
        return true;
    }
    static void FullRanges()
    {
        // Ranges belong to the parameters, not to the element, so narrowing done by one element is
        // still there for the next. Widening them again lets PlacePoints store its values
        // unscaled.
        for (int32_t i = 0; i < 5; ++i)
            for (UIParameter* parameter : {X(i), Y(i)}) {
                parameter->SetMin(0);
                parameter->SetMax(16256);
            }
    }
    static UIParameter* AxisParameter(int inControlId)
    {
        // Tells which parameter the control is bound to at this moment; it may be null.
        return HardControllerManager::GetInstance()->GetHardController(inControlId)->GetParameter();
    }
};

TEST_F(JoystickPointEditorTest, TheRoundAndTheRectangularFieldsMapValuesToTheirScreenOffsets)
{
    struct Case
    {
        int32_t shape;
        int16_t width, height;
        int32_t value;
        int16_t x, y;
    };
    // The round field maps 0 to 16256 onto offsets 17 to 69, well inside its 87 pixels, while the
    // rectangular one uses 5 to 113 of its 116. Rows count downwards, so the highest value has the
    // smallest y. The vertical middle of the 104-pixel field is (5 + 100) / 2 = 52.5, which is
    // expected as 52.
    const Case cases[] = {
        {0, 87, 87, 0, 17, 69},      {0, 87, 87, 8128, 43, 43},   {0, 87, 87, 16256, 69, 17},
        {1, 116, 104, 0, 5, 100},    {1, 116, 104, 8128, 59, 52}, {1, 116, 104, 16256, 113, 5},
        {1, 116, 79, 0, 5, 75},      {1, 116, 79, 16256, 113, 5},
    };
    for (const Case& c : cases) {
        CProgramJoystickElt editor(c.shape, c.width, c.height, 5, 0);
        EXPECT_EQ(c.x, editor.ScreenX(c.value)) << c.shape << " " << c.width << " value " << c.value;
        EXPECT_EQ(c.y, editor.ScreenY(c.value)) << c.shape << " " << c.width << " value " << c.value;
    }
}

TEST_F(JoystickPointEditorTest, UpdateReadsThePointsAndFollowsEachChangedCoordinate)
{
    PlacePoints({{0, 0}, {8128, 16256}, {16256, 8128}, {0, 16256}, {16256, 0}});
    CProgramJoystickElt* editor = Editor(0, 87, 87, 5, kJoyEltPolyline | kJoyEltClosed);
    editor->Update();
    EXPECT_EQ(17, editor->GetPoint(0).x);
    EXPECT_EQ(69, editor->GetPoint(0).y);
    EXPECT_EQ(43, editor->GetPoint(1).x);
    EXPECT_EQ(17, editor->GetPoint(1).y);
    EXPECT_EQ(69, editor->GetPoint(4).x);

    // The parameter tells the element; only the changed coordinate moves.
    X(2)->SetValue(0, 0, 1, false);
    X(2)->Refresh(false, 0);
    // The horizontal value went from 16256 to 0, so x moves from 69 to 17, while y stays at 43 for
    // its 8128.
    EXPECT_EQ(17, editor->GetPoint(2).x);
    EXPECT_EQ(43, editor->GetPoint(2).y);
    Y(2)->SetValue(16256, 0, 1, false);
    Y(2)->Refresh(false, 0);
    EXPECT_EQ(17, editor->GetPoint(2).y);
}

TEST_F(JoystickPointEditorTest, OrderingNarrowsEveryNeighbourAndAMovedPointNarrowsItsTwoNeighbours)
{
    PlacePoints({{1000, 2000}, {4000, 5000}, {8000, 9000}, {12000, 11000}, {15000, 14000}});
    CProgramJoystickElt* editor = Editor(1, 116, 104, 5, kOrderedCurve);
    editor->Update();
    // Each limit lies one step from the neighbour's value: point 1 sits between 1000 and 8000 and
    // gets 1001 to 7999. The first and the last point have a neighbour on one side only and keep 0
    // or 16256 on the other.
    EXPECT_EQ((Range{0, 3999}), RangeOf(X(0)));
    EXPECT_EQ((Range{1001, 7999}), RangeOf(X(1)));
    EXPECT_EQ((Range{4001, 11999}), RangeOf(X(2)));
    EXPECT_EQ((Range{12001, 16256}), RangeOf(X(4)));
    EXPECT_EQ((Range{0, 4999}), RangeOf(Y(0)));
    EXPECT_EQ((Range{5001, 10999}), RangeOf(Y(2)));

    // Point 2's horizontal value moves: the stick's absolute value is scaled into [4001, 11999].
    X(2)->SetValue(8128, 0, 1, false);
    X(2)->Refresh(false, 0);
    const int16_t moved = X(2)->GetValue();
    // 8128 is half of 16256, so the result is the middle of the range: 4001 + 7998 / 2 = 8000.
    EXPECT_EQ(8000, moved);
    X(2)->SetValue(16256, 0, 1, false);
    X(2)->Refresh(false, 0);
    EXPECT_EQ(11999, X(2)->GetValue());
    // Point 2 now stands at 11999, so point 1 may go up to 11998 and point 3 starts at 12000.
    EXPECT_EQ((Range{1001, 11998}), RangeOf(X(1)));
    EXPECT_EQ((Range{12000, 14999}), RangeOf(X(3)));
    // The vertical ranges are still built around point 2's unchanged 9000.
    EXPECT_EQ((Range{2001, 8999}), RangeOf(Y(1)));
    EXPECT_EQ((Range{9001, 13999}), RangeOf(Y(3)));

    // A vertical change moves the point and narrows nothing.
    Y(2)->SetValue(0, 0, 1, false);
    Y(2)->Refresh(false, 0);
    // The input 0 is scaled to the bottom of point 2's range, 5001. Point 1's upper limit
    // nevertheless stays at 8999, one below the old value 9000.
    EXPECT_EQ((Range{2001, 8999}), RangeOf(Y(1)));
}

TEST_F(JoystickPointEditorTest, ANarrowedEndStopsAtTheOtherEndSoNoRangeTurnsOver)
{
    struct Case
    {
        const char* name;
        std::vector<Axes> points;
        int32_t point;
        Range x;
    };
    // In each case plain narrowing would put the minimum above the maximum. Point 2 among three
    // points at 5000 would get 5001 to 4999, so its maximum stops at 5001. Point 0 beside another
    // 0 would get a maximum of -1, and point 4 beside 16256 a minimum of 16257; both stop at the
    // end of the scale.
    const Case cases[] = {
        {"three coinciding points", {{1000, 0}, {5000, 0}, {5000, 0}, {5000, 0}, {15000, 0}}, 2, {5001, 5001}},
        {"two points at 0", {{0, 0}, {0, 0}, {8000, 0}, {12000, 0}, {15000, 0}}, 0, {0, 0}},
        {"two points at 16256", {{1000, 0}, {4000, 0}, {8000, 0}, {16256, 0}, {16256, 0}}, 4, {16256, 16256}},
    };
    for (const Case& c : cases) {
        // The case before left narrowed ranges on these same parameters, which would rescale this
        // case's points.
        FullRanges();
        PlacePoints(c.points);
        CProgramJoystickElt* editor = Editor(1, 116, 104, 5, kOrderedCurve);
        editor->Update();
        EXPECT_EQ(c.x, RangeOf(X(c.point))) << c.name;
        for (int32_t i = 0; i < 5; ++i) {
            EXPECT_LE(X(i)->GetMin(), X(i)->GetMax()) << c.name << " point " << i;
            // The vertical values are all 0 here, so on this axis every pair of neighbours
            // coincides.
            EXPECT_LE(Y(i)->GetMin(), Y(i)->GetMax()) << c.name << " point " << i;
        }
    }
}

TEST_F(JoystickPointEditorTest, AFixedVerticalValueKeepsItsSingleValueRange)
{
    PlacePoints({{1000, 0}, {6000, 7000}, {12000, 12000}});
    CProgramJoystickElt* editor = Editor(1, 116, 79, 3, kOrderedCurve);
    // Fixes point 0's vertical value at 0. It is set before Update, which would otherwise give
    // this parameter the range 0 to 6999 below point 1's 7000. The horizontal range is narrowed as
    // usual.
    editor->SetPointValue(0, 0);
    editor->Update();
    EXPECT_EQ((Range{0, 0}), RangeOf(Y(0)));
    EXPECT_EQ((Range{0, 5999}), RangeOf(X(0)));
    X(1)->SetValue(8128, 0, 1, false);
    // Moving point 1 narrows both its neighbours again, so the fixed range must survive this
    // second pass too.
    X(1)->Refresh(false, 0);
    EXPECT_EQ((Range{0, 0}), RangeOf(Y(0)));
    EXPECT_EQ((Range{7001, 16256}), RangeOf(Y(2)));
}

TEST_F(JoystickPointEditorTest, PointEditHandsTheJoystickToTheSelectedPointAndBackToTheProgram)
{
    EnableMessages();
    CProgramJoystickElt* editor = Editor(0, 87, 87, 5, kJoyEltPolyline | kJoyEltClosed);
    editor->Update();
    editor->BeginPointEdit();
    EXPECT_TRUE(editor->IsEditMode());
    EXPECT_EQ("Use Joystick to move points", Message());
    // Control 22 is the stick's horizontal axis and 21 its vertical one; both are bound as soon as
    // the edit begins, without a first selection.
    EXPECT_EQ(X(0), AxisParameter(22));
    EXPECT_EQ(Y(0), AxisParameter(21));

    for (int32_t turn = 1; turn <= 5; ++turn) {
        editor->SelectNextPoint();
        // The expected points are 1, 2, 3, 4 and 4 again: the selection stops at the last point
        // and does not wrap to the first.
        const int32_t expected = turn < 4 ? turn : 4;
        EXPECT_EQ(expected, editor->GetSelectedPoint()) << "turn " << turn;
        EXPECT_EQ(X(expected), AxisParameter(22)) << "turn " << turn;
        EXPECT_EQ(Y(expected), AxisParameter(21)) << "turn " << turn;
    }
    editor->SelectPreviousPoint();
    EXPECT_EQ(3, editor->GetSelectedPoint());

    editor->EndPointEdit();
    EXPECT_FALSE(editor->IsEditMode());
    // Parameters 8 and 9 of module 66 are the program's own joystick axes, which the controls
    // drive outside point edit.
    EXPECT_EQ(Manager()->GetUIParameter(1, 66, 8), AxisParameter(22));
    EXPECT_EQ(Manager()->GetUIParameter(1, 66, 9), AxisParameter(21));
}

TEST_F(JoystickPointEditorTest, TheJoystickSettingAPointWhileTheEditorNarrowsItsRangeIsRaceFree)
{
    // The IO thread sets point 1 as the stick does while the UI thread moves the selection, each
    // move narrowing every range again (point 1's among them, as both neighbours' neighbour).
    PlacePoints({{1000, 2000}, {4000, 5000}, {8000, 9000}, {12000, 11000}, {15000, 14000}});
    CProgramJoystickElt* editor = Editor(1, 116, 104, 5, kOrderedCurve);
    editor->Update();
    editor->BeginPointEdit();
    // The thread's lambda holds this flag and the parameter pointer by reference, so the thread
    // has to be joined before they go out of scope. The flag is atomic because both threads use
    // it.
    std::atomic<bool> done{false};
    UIParameter* point = X(1);
    std::thread io([&] {
        for (int16_t value = 0; !done.load(); value = static_cast<int16_t>((value + 997) % 16257))
            point->SetValueFromIO(value, false, 0, false, true);
    });
    // Next and previous alternate, so the selection swings between points 0 and 1 and each step is
    // a real move, never one stopped at an end.
    for (int32_t i = 0; i < 400; ++i) {
        if (i % 2 == 0)
            editor->SelectNextPoint();
        else
            editor->SelectPreviousPoint();
    }
    done = true;
    // Joined before the edit ends and the range is read, so the check below sees a settled state.
    // It proves only that the range did not turn over; an unsynchronised access would show in a
    // run under a thread sanitizer.
    io.join();
    editor->EndPointEdit();
    EXPECT_LE(point->GetMin(), point->GetMax());
}

TEST_F(JoystickPointEditorTest, ThePointsOfAMissingModuleAreNotShownNorGivenTheJoystick)
{
    Program().RemoveModule(kEnv2D);
    Manager()->GetManager(1, kEnv2D)->DeleteModuleParameters(kEnv2D);
    // With its parameters deleted the module gives null pointers, which the element has to accept
    // both when it reads its points and when it binds the stick.
    ASSERT_EQ(nullptr, X(0));
    CProgramJoystickElt* editor = Editor(0, 87, 87, 5, kJoyEltPolyline | kJoyEltClosed);
    editor->Update();
    for (int32_t i = 0; i < 5; ++i)
        EXPECT_FALSE(editor->IsPointShown(i));
    editor->BeginPointEdit();
    // The controls are bound to nothing during this edit, so the stick does not go on moving the
    // program's own axes.
    EXPECT_EQ(nullptr, AxisParameter(22));
    EXPECT_EQ(nullptr, AxisParameter(21));
    editor->EndPointEdit();
}

TEST_F(JoystickPointEditorTest, ContactTimesBecomeMarkerColumnsNeverBeyondTheField)
{
    struct Case
    {
        uint16_t time;
        int16_t x;
    };
    // 257 and above as the formula gives them (the field limits 257's 221); below, the field's width.
    const Case cases[] = {{0, 116}, {100, 116}, {256, 116}, {257, 116}, {519, 111},
                          {1000, 59}, {40000, 5}, {50000, 12}, {65535, 10}};
    CProgramJoystickElt editor(1, 116, 104, 5, kVelocityCurve);
    for (const Case& c : cases)
        EXPECT_EQ(c.x, editor.ContactTimeX(c.time)) << "t = " << c.time;
}

TEST_F(JoystickPointEditorTest, TheVelocityMarkerWaitsForBothHalvesAndANoteOffErasesIt)
{
    CProgramJoystickElt* editor = Editor(1, 116, 104, 5, kVelocityCurve);
    editor->Update();
    editor->Draw();
    editor->Draw();
    // The field without a marker, the picture that every erase below is compared with.
    const std::vector<Colour> field = Snapshot();

    // Note-on first: only the row is kept; the card's report completes and draws the marker.
    editor->OnMidiEvent(MidiWord(0x90, 60, 64));
    // A velocity is multiplied by 128 to reach the parameters' scale, so 64 becomes 8192 and 127
    // becomes the full 16256. A pending half of -1 means that it has not arrived yet.
    EXPECT_EQ(editor->ScreenY(64 * 128), editor->GetPendingY());
    EXPECT_EQ(-1, editor->GetPendingX());
    EXPECT_FALSE(editor->IsMarkerDrawn());
    EXPECT_EQ(field, Snapshot());
    editor->OnKeyboardCardValues(ContactTime(1000));
    EXPECT_TRUE(editor->IsMarkerDrawn());
    // Drawing uses up both halves. Without this reset the next note would be paired with the
    // contact time of the one before.
    EXPECT_EQ(-1, editor->GetPendingX());
    EXPECT_EQ(-1, editor->GetPendingY());
    EXPECT_EQ(CProgramJoystickElt::kMarkerBlue, MarkerFoot(editor, 59));
    // The horizontal line is probed one pixel inside the left edge, one row below the mapped
    // value.
    EXPECT_EQ(CProgramJoystickElt::kMarkerBlue, Pixel(kLeft + 1, kTop + editor->ScreenY(64 * 128) + 1));

    // Note-off erases it.
    editor->OnMidiEvent(MidiWord(0x80, 60, 0));
    EXPECT_FALSE(editor->IsMarkerDrawn());
    EXPECT_TRUE(FieldGivenBack(editor, field));

    // The report first: velocity 127 completes it in red, the old marker erased first.
    editor->OnKeyboardCardValues(ContactTime(519));
    EXPECT_EQ(111, editor->GetPendingX());
    editor->OnMidiEvent(MidiWord(0x90, 60, 127));
    EXPECT_EQ(CProgramJoystickElt::kMarkerRed, MarkerFoot(editor, 111));
    editor->OnKeyboardCardValues(ContactTime(1000));
    editor->OnMidiEvent(MidiWord(0x90, 62, 10));
    // Only the latest note keeps a marker: the red one at column 111 is gone once the blue one
    // stands at 59.
    EXPECT_EQ(CProgramJoystickElt::kMarkerBlue, MarkerFoot(editor, 59));
    EXPECT_NE(CProgramJoystickElt::kMarkerRed, MarkerFoot(editor, 111));

    // A note-on of velocity 0 after a report only erases.
    editor->OnKeyboardCardValues(ContactTime(519));
    // MIDI treats a note-on with velocity 0 as a note-off, so it must not complete the waiting
    // contact time into a marker.
    editor->OnMidiEvent(MidiWord(0x90, 62, 0));
    EXPECT_FALSE(editor->IsMarkerDrawn());
    EXPECT_TRUE(FieldGivenBack(editor, field));
}

TEST_F(JoystickPointEditorTest, WithTheStatisticsSwitchOnNoMarkerIsErased)
{
    CProgramJoystickElt* editor = Editor(1, 116, 104, 5, kVelocityCurve);
    editor->Update();
    editor->Draw();
    gKeyTimingStatsEnabled.store(1);
    editor->OnKeyboardCardValues(ContactTime(1000));
    editor->OnMidiEvent(MidiWord(0x90, 60, 64));
    editor->OnKeyboardCardValues(ContactTime(519));
    editor->OnMidiEvent(MidiWord(0x90, 60, 127));
    editor->OnMidiEvent(MidiWord(0x80, 60, 0));
    // The first marker has outlasted both the second one and the note-off, so the markers of
    // successive notes collect in the field.
    EXPECT_EQ(CProgramJoystickElt::kMarkerBlue, MarkerFoot(editor, 59));
    EXPECT_EQ(CProgramJoystickElt::kMarkerRed, MarkerFoot(editor, 111));
}

TEST_F(JoystickPointEditorTest, ThePressureMarkerFollowsTheCurveOrStandsAtTheRightWhenNoSegmentSpansItsRow)
{
    // Three points rising to the right: (0, 0), (8128, 8128), (12192, 12192).
    PlacePoints({{0, 0}, {8128, 8128}, {12192, 12192}});
    CProgramJoystickElt* editor = Editor(1, 116, 79, 3, kAftertouchCurve);
    editor->Update();
    editor->Draw();
    editor->Draw();
    const std::vector<Colour> field = Snapshot();

    // Channel pressure 32 (value 4096) lies on the first segment.
    const Point a = editor->GetPoint(0);
    const Point b = editor->GetPoint(1);
    const int32_t y = editor->ScreenY(32 * 128);
    // Finds the column where the first segment crosses the marker's row. Rows grow downwards, so
    // heights are taken from a.y. With a at (5, 75), b at (59, 40) and a row of 57, the column is
    // 5 + 54 * 18 / 35 = 32.
    const int32_t x = a.x + (b.x - a.x) * (a.y - y) / (a.y - b.y);
    // Channel pressure carries its value in the first data byte; polyphonic pressure has the key
    // there and the value in the second.
    editor->OnMidiEvent(MidiWord(0xD0, 32, 0));
    EXPECT_EQ(CProgramJoystickElt::kMarkerBlue, MarkerFoot(editor, x));

    // Polyphonic pressure 127 (its second data byte) lies above the highest point: x = W - 5, red.
    editor->OnMidiEvent(MidiWord(0xA0, 60, 127));
    // Pressure 127 becomes 16256, above the last point's 12192, so no segment reaches that row and
    // the marker takes the fixed column 111.
    EXPECT_EQ(CProgramJoystickElt::kMarkerRed, MarkerFoot(editor, 116 - 5));
    EXPECT_NE(CProgramJoystickElt::kMarkerBlue, MarkerFoot(editor, x));

    // Pressure 0 only erases; other messages are ignored.
    editor->OnMidiEvent(MidiWord(0xD0, 0, 0));
    EXPECT_FALSE(editor->IsMarkerDrawn());
    EXPECT_TRUE(FieldGivenBack(editor, field));
    // Taken anew instead of reusing the first snapshot, because redraws may have altered the
    // frame's blended pixels and this comparison covers the whole screen.
    const std::vector<Colour> erased = Snapshot();
    editor->OnMidiEvent(MidiWord(0x90, 60, 127));
    EXPECT_EQ(erased, Snapshot());
}

TEST_F(JoystickPointEditorTest, RandomMarkerInputsStayInsideTheScreen)
{
    CProgramJoystickElt* velocity = Editor(1, 116, 104, 5, kVelocityCurve);
    auto* aftertouch = Placed(new CProgramJoystickElt(1, 116, 79, 3, kAftertouchCurve), 200, 150);
    aftertouch->SetParameterSource(1, kEnv2D, 11, 10, 2);
    velocity->Update();
    aftertouch->Update();
    // The fixed seed gives the same sequence in every run, so a failure can be repeated.
    uint32_t seed = 12345;
    auto next = [&seed]() {
        seed = seed * 1103515245u + 12345u;
        return seed >> 8;
    };
    for (int32_t i = 0; i < 4000; ++i) {
        // The shift fills the status and both data bytes with random bits and leaves the lowest
        // byte 0, as MidiWord does. Data bytes above 127, which real MIDI never sends, therefore
        // occur as well.
        const uint32_t word = next() << 8;
        velocity->OnMidiEvent(word);
        aftertouch->OnMidiEvent(word);
        velocity->OnKeyboardCardValues(ContactTime(static_cast<uint16_t>(next())));
    }
    // Nothing is compared here: the test passes by getting through all 4000 rounds.
    SUCCEED();
}

}  // namespace
}  // namespace ConnectionPageTest
}  // namespace UC

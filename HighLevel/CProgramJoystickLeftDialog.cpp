// The left part of the 2D ENV page.
#include "HighLevel/CProgramJoystickLeftDialog.h"

#include <algorithm>
#include <string>

#include "HighLevel/CPresetManager.h"
#include "HighLevel/CProgramJoystickElt.h"
#include "HighLevel/ConnectionDialogElement.h"
#include "HighLevel/UIParameter/UIParameterManager.h"
#include "LowLevel/CLabel.h"
#include "LowLevel/CLabelController.h"
#include "LowLevel/CShapes.h"
#include "LowLevel/PanelControls.h"
#include "LowLevel/WidgetImages.h"

namespace UC {

namespace {

// Builds the page once in the constructor and leaves Update to point its controls at the
// parameters of the current slot. The connection rows are later reached by position, so the order
// of the AddRow calls binds the constructor and BuildNavigation together. Selecting the path's
// navigation entry starts point edit; while it lasts, HandleEvent turns the encoder and arrows
// into point selection and passes the rest to CDialog. Activate and Deactivate bracket the path's
// own listening.
constexpr int8_t kNone = -1;
constexpr int32_t kControlSignal = 3;
constexpr int32_t kGateSignal = 1;
constexpr uint32_t kLeftAligned = 0x20;
constexpr uint32_t kRightAligned = 0x60;
constexpr uint32_t kValueFlags = 0xC3;
constexpr int16_t kPathSize = 87;
constexpr int32_t kPathPoints = 5;
// With a stride of 2 the two axes interleave: point 0 uses parameters 11 (horizontal) and 10
// (vertical), point 4 uses 19 and 18. The times follow directly at 20, so a sixth point would run
// into them.
constexpr int32_t kFirstX = 11;
constexpr int32_t kFirstY = 10;
constexpr int32_t kStride = 2;

// Neighbours (left, right, up, down): 0 row A, 1 row B, 2 the path, 3 row D, 4 row C, 5 loop,
// 6 trigger row, 7 to 11 the times T1->2 to T5->1, 12 the scale.
const NavigationRow kNavigation[CProgramJoystickLeftDialog::kNavCount] = {
    {kNone, 1, kNone, 2}, {0, kNone, 0, 7}, {3, 1, 0, 4},   {kNone, 4, 2, 4}, {3, 9, 2, 5},
    {kNone, 11, 4, 6},    {kNone, 12, 5, kNone},           {2, kNone, 1, 8}, {3, kNone, 7, 9},
    {4, kNone, 8, 10},    {5, kNone, 9, 11},  {5, kNone, 10, 12},          {6, kNone, 11, kNone},
};

// Output rows A to D (output n of type 3) and their letters.
struct OutputPlace
{
    // Both pairs are positions in the dialog, so a letter does not move along with its row.
    int16_t x, y;
    const char* letter;
    int16_t letterX, letterY;
};
const OutputPlace kOutputs[4] = {
    {65, 17, "A", 75, 29}, {132, 31, "B", 152, 64}, {55, 128, "C", 117, 117}, {2, 114, "D", 53, 64}};

// The circle joined to rows B, A, C and D.
struct LinePlace
{
    int16_t x1, y1, x2, y2;
};
// The ends follow from the path's place: at (64, 32) with size 87 it covers x 64 to 150 and y 32
// to 118, centred on (107, 75). Moving or resizing the path means changing these numbers too.
const LinePlace kLines[6] = {{150, 75, 175, 75}, {175, 75, 175, 40}, {107, 27, 107, 32},
                             {107, 118, 107, 128}, {40, 75, 64, 75},  {40, 75, 40, 114}};

CLabel* NewLabel(const char* inText, uint32_t inFont, uint32_t inFlags, int16_t inWidth = 27, int16_t inHeight = 8)
{
    return new CLabel(inText, inWidth, inHeight, kProgramPageBlack, kProgramPageWhite, inFont, inFlags, 0);
}

CLabelController* NewValue(int16_t inWidth)
{
    return new CLabelController("", inWidth, 11, kProgramPageBlack, kProgramPageWhite, 1, kValueFlags, 2);
}

// The images are static because the path element keeps pointers to them; locals would leave it
// with dangling pointers. An id other than the red one gives the ivory disc.
const AlphaImage& PointImage(WidgetImageId inId)
{
    static const AlphaImage sIvory = AsAlphaImage(GetWidgetImage(kImagePointDiscIvory));
    static const AlphaImage sRed = AsAlphaImage(GetWidgetImage(kImagePointDiscRed));
    return inId == kImagePointDiscRed ? sRed : sIvory;
}

}  // namespace

CProgramJoystickLeftDialog::CProgramJoystickLeftDialog(SubPageExitCallback inExitCallback, void* inExitContext)
    : CConnectionDialog(kWidth, kHeight), mExitContext(inExitContext), mExitCallback(inExitCallback)
{
    SetBounds(Rect{0, 0, kWidth, kHeight});
    AddGraphicAt(0, 0, new CRoundedRectangle(Rect{0, 0, kWidth, kHeight}, kProgramPageGrey));
    AddGraphicAt(4, 4, NewLabel("2D Env", 2, kLeftAligned));
    const char kNextPoint[kTimeCount] = {'2', '3', '4', '5', '1'};
    for (int32_t i = 0; i < kTimeCount; ++i) {
        // Starting from a std::string makes each + append a character; on a plain literal it would
        // be pointer arithmetic. The last label wraps round: i = 4 joins T5 to point 1.
        const std::string text = std::string("T") + static_cast<char>('1' + i) + '\x1E' + kNextPoint[i];
        AddGraphicAt(142, static_cast<int16_t>(101 + 12 * i), NewLabel(text.c_str(), 1, kRightAligned));
    }
    AddGraphicAt(12, 149, NewLabel("Loop:", 1, kLeftAligned));
    AddGraphicAt(174, 160, NewLabel("\x1F", 2, kLeftAligned));
    AddGraphicAt(12, 162, NewLabel("Trig Input:", 1, kLeftAligned));

    // Must precede the port lookups and AddRow, which read the module's kind, level, type and id
    // from the members.
    SetModule(kModule);
    for (int32_t n = 0; n < 4; ++n) {
        const OutputPlace& place = kOutputs[n];
        // Port numbers are looked up by signal type and position within that type, so n counts
        // control outputs and is not itself a port.
        const int32_t port = GetModuleOutputPort(static_cast<ModuleKind>(mModuleKind), mModuleLevel, mModuleType,
                                                 kControlSignal, n);
        AddRow(port, kControlSignal, CConnectionDialogElement::kOutputRow, place.x, place.y);
        AddGraphicAt(place.letterX, place.letterY, NewLabel(place.letter, 2, kLeftAligned, 20, 8));
    }
    // Added after the four outputs, the trigger becomes row 4, where BuildNavigation expects it.
    const int32_t trigger =
        GetModuleInputPort(static_cast<ModuleKind>(mModuleKind), mModuleLevel, mModuleType, kGateSignal, 0);
    AddRow(trigger, kGateSignal, CConnectionDialogElement::kInputRow, 60, 160);
    UpdateElements();
    // The first Rebuild shows each row's first connection.
    mRefreshPending = 1;

    for (int32_t i = 0; i < kTimeCount; ++i) {
        mTimes[i] = NewValue(45);
        mTimes[i]->mShowUnit = 1;
        AddGraphicAt(169, static_cast<int16_t>(100 + 12 * i), mTimes[i]);
    }
    mLoop = NewValue(27);
    AddGraphicAt(60, 148, mLoop);
    mScale = NewValue(30);
    AddGraphicAt(184, 160, mScale);

    // The line is closed, so point 5 joins back to point 1. Without the ordered flag the points do
    // not narrow each other's ranges and may be moved past one another.
    mPath = new CProgramJoystickElt(0, kPathSize, kPathSize, kPathPoints, kJoyEltPolyline | kJoyEltClosed);
    // The target stands for whichever slot is current at each use, so a change of slot needs a new
    // Update but not another call here.
    mPath->SetParameterSource(CProgramJoystickElt::kCurrentSlotTarget, kModule, kFirstX, kFirstY, kStride);
    mPath->SetPointImages(&PointImage(kImagePointDiscIvory), &PointImage(kImagePointDiscRed));
    AddGraphicAt(64, 32, mPath);
    for (const LinePlace& line : kLines)
        AddLine(line.x1, line.y1, line.x2, line.y2);
    BuildNavigation();
}

void CProgramJoystickLeftDialog::AddRow(int32_t inPort, int32_t inSignalType, uint8_t inDirection, int16_t inX,
                                        int16_t inY)
{
    CConnectionDialogElement* row = new CConnectionDialogElement(false, false);
    row->SetPanelColour(kProgramPageGrey);
    row->SetPortInfo(mModuleId, 0, inPort, inSignalType);
    row->mDirection = inDirection;
    // The row is registered twice: as an element, for its place in mRows, and as a graphic, for
    // its position on the page.
    AddElement(row);
    AddGraphicAt(inX, inY, row);
}

void CProgramJoystickLeftDialog::AddLine(int16_t inX1, int16_t inY1, int16_t inX2, int16_t inY2)
{
    // The line is placed at its top-left corner and its end made relative to that: (175, 75) to
    // (175, 40) becomes position (175, 40) with end (0, 35). Taking the minimum per axis loses the
    // direction of a slope, so this suits only horizontal and vertical lines, or those falling to
    // the right.
    const int16_t x = std::min(inX1, inX2);
    const int16_t y = std::min(inY1, inY2);
    const Point end = {static_cast<int16_t>(std::max(inX1, inX2) - x), static_cast<int16_t>(std::max(inY1, inY2) - y)};
    AddGraphicAt(x, y, new CLine(Point{0, 0}, end, kProgramPageWhite));
}

void CProgramJoystickLeftDialog::BuildNavigation()
{
    // The entries below must keep the numbering of kNavigation, and the path must stay at
    // kPathEntry, which SelectGraphic and IsEditingPath compare with.
    InitNavigation(kNavCount, 0);
    // Rows in the order A, B, then D and C (rows 3 and 2), then the trigger row.
    CGraphic* const entries[kNavCount] = {
        mRows[0]->GetConnectionLabel(), mRows[1]->GetConnectionLabel(), mPath,
        mRows[3]->GetConnectionLabel(), mRows[2]->GetConnectionLabel(), mLoop,
        mRows[4]->GetConnectionLabel(), mTimes[0], mTimes[1], mTimes[2], mTimes[3], mTimes[4], mScale};
    for (int8_t i = 0; i < kNavCount; ++i)
        SetNavigation(i, entries[i], kNavigation[i]);
}

CLabelController* CProgramJoystickLeftDialog::GetValue(int32_t inIndex) const
{
    // Update relies on 0 to 6 giving a control, as it uses the result unchecked; other indexes
    // give null.
    if (inIndex >= 0 && inIndex < kTimeCount)
        return mTimes[inIndex];
    return inIndex == kTimeCount ? mLoop : (inIndex == kTimeCount + 1 ? mScale : nullptr);
}

void CProgramJoystickLeftDialog::Update()
{
    Rebuild();
    const int32_t slot = CPresetManager::GetCurrentSlot();
    UIParameterManager* manager = UIParameterManager::GetInstance();
    // Without the module (or one of its parameters) a control is unbound and disabled.
    for (int32_t i = 0; i < kTimeCount + 2; ++i) {
        // Maps the control's position to its parameter: 0 to 4 give 20 to 24, 5 gives 7 (loop) and
        // 6 gives 9 (scale).
        const int32_t index = i < kTimeCount ? kFirstTimeParameter + i : (i == kTimeCount ? kLoopParameter : kScaleParameter);
        UIParameter* parameter = manager->GetUIParameter(slot, kModule, index);
        // Called for null as well, so that a control does not keep the parameter of the slot shown
        // before.
        GetValue(i)->SetUIParameter(parameter);
        if (parameter)
            GetValue(i)->Enable();
        else
            GetValue(i)->Disable();
    }
    // The points have to be read before IsPointShown is asked, or the answer would describe the
    // previous slot. One shown point is enough to enable the path.
    mPath->Update();
    bool anyPoint = false;
    for (int32_t point = 0; point < kPathPoints; ++point)
        anyPoint = anyPoint || mPath->IsPointShown(point);
    if (anyPoint)
        mPath->Enable();
    else
        mPath->Disable();
}

bool CProgramJoystickLeftDialog::HandleEvent(int32_t inControlId, int32_t inValue)
{
    // A value of 0 must not get past this test: the encoder branch would take it for a backward
    // turn, and the arrow cases would step without looking at the value.
    if (!IsEditingPath() || inValue == 0)
        return CDialog::HandleEvent(inControlId, inValue);
    switch (inControlId) {
    case PanelControl::kMainEncoder:
        // Only the sign counts, so a turn of +3 still moves on by one point.
        if (inValue > 0)
            mPath->SelectNextPoint();
        else
            mPath->SelectPreviousPoint();
        return true;
    case PanelControl::kUp:
    case PanelControl::kRight:
        mPath->SelectNextPoint();
        return true;
    case PanelControl::kDown:
    case PanelControl::kLeft:
        mPath->SelectPreviousPoint();
        return true;
    default:
        return CDialog::HandleEvent(inControlId, inValue);
    }
}

void CProgramJoystickLeftDialog::Activate()
{
    // The path listens only between activation and deactivation; Deactivate undoes the two steps
    // in reverse order.
    CDialog::Activate();
    mPath->StartListening();
}

void CProgramJoystickLeftDialog::Deactivate()
{
    mPath->StopListening();
    CDialog::Deactivate();
}

void CProgramJoystickLeftDialog::SelectGraphic(int8_t inIndex)
{
    // Both tests come before the base call, since IsEditingPath depends on the edit state and
    // focus that the base selection may change. An index of -1 ends point edit only when the path
    // was the graphic being edited.
    if (inIndex == kPathEntry)
        mPath->BeginPointEdit();
    else if (inIndex == -1 && IsEditingPath())
        mPath->EndPointEdit();
    CConnectionDialog::SelectGraphic(inIndex);
}

}  // namespace UC

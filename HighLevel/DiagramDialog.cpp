// The patch page.
#include "HighLevel/DiagramDialog.h"

#include <cstdio>

#include "Generated/KALVEX/ModulesConf.h"
#include "HighLevel/CModuleAdder.h"
#include "HighLevel/CPresetManager.h"
#include "HighLevel/CProgramPreset.h"
#include "HighLevel/PageManager.h"
#include "HighLevel/PresetDisplayNames.h"
#include "LowLevel/CDisplay.h"
#include "LowLevel/CLabel.h"
#include "LowLevel/CPopupMenu.h"
#include "LowLevel/CShapes.h"
#include "LowLevel/PanelControls.h"
#include "LowLevel/ReportAssert.h"
#include "LowLevel/SkinColours.h"

namespace UC {
namespace {

constexpr Colour kWhite = 0x7FFF;
constexpr Colour kFixedGrey = 0x4631;
constexpr int16_t kPageWidth = 320;
constexpr int16_t kPageHeight = 186;
constexpr int16_t kBackgroundHeight = 188;
constexpr int32_t kRows = SynthDiagram::kRows;
constexpr int32_t kColumns = SynthDiagram::kColumns;
constexpr int32_t kAmplifierColumn = SynthDiagram::kAmplifierColumn;
// Gap c is the space between columns c and c + 1, where cables run vertically. A channel is the
// space under a row, where they run horizontally. A slot is one lane of either, counted from 1;
// slot 0 means that the cable takes no lane there.
constexpr int32_t kGaps = 5;
constexpr int32_t kSlotsPerGap = 8;
// Module number of the first amplifier; the free place in amplifier row r is named after module 22
// + r.
constexpr int32_t kFirstOutput = 22;
// Compared before the add: with 19 modules one more may come, with 20 none.
constexpr int32_t kMaxVoiceModulesForAdd = 19;
// Gaps and channels are 2 pixels a slot; boxes 54 and 42 pixels apart when nothing is crowded.
constexpr int32_t kFirstColumnX = 7;
// With the usual eight slots the next column starts 38 + 2 * 8 = 54 pixels to the right.
constexpr int32_t kColumnSpacing = 38;
constexpr int32_t kFirstRowY = 4;
// With the usual eight slots the next row starts 22 + 2 * 8 = 38 pixels lower.
constexpr int32_t kRowSpacing = 22;
// Each pass takes at most one slot from a gap, so a gap gives up three slots, or 6 pixels, at
// most. The channel passes limit the rows in the same way to four.
constexpr int32_t kGapPasses = 3;
constexpr int32_t kChannelPasses = 4;
constexpr int32_t kBandMargin = 2;

// The bar has places 0 to 8; this page supplies 3 to 7.
enum MenuPlace : int32_t
{
    kPlaceAdd = 3,
    kPlaceRemove = 4,
    kPlaceChange = 5,
    kPlaceMove = 6,
    kPlaceView = 7,
    kLastPlace = 8,
};

// Pin offsets of the first eight cables at a box; the ninth cable on takes 0.
constexpr int32_t kPinOffsets[8] = {8, 10, 6, 12, 4, 14, 2, 16};

struct CableColour
{
    uint8_t mInputType;
    Colour mColour;
};
constexpr CableColour kCableColours[] = {
    {0, 0x03E0}, {1, 0x7F80}, {2, 0x7C00}, {3, 0x03E0}, {4, 0x03E0}, {5, 0x03E0}, {6, 0x7FFF},
    {SynthDiagram::kKeyboardCable, 0x673F},
};

Colour CableColourOf(uint8_t inInputType)
{
    for (const CableColour& row : kCableColours)
        if (row.mInputType == inInputType)
            return row.mColour;
    return 0;
}

// The offsets fan out to both sides of 8. All are even, which leaves the odd lines to the inputs:
// DrawConnection adds 1 to theirs.
int32_t PinOffset(int16_t inCount)
{
    return (inCount >= 0 && inCount < 8) ? kPinOffsets[inCount] : 0;
}

// The entry and exit names of the routing steps, printed while the draw engine's trace is on.
class DrawTrace
{
public:
    explicit DrawTrace(const char* inName) : mOn(CDisplay::GetDebugDump() && CDisplay::GetScreenStackTrace())
    {
        if (mOn)
            std::printf("%s\n", inName);
    }
    ~DrawTrace()
    {
        if (mOn)
            std::printf("OK\n");
    }
    DrawTrace(const DrawTrace&) = delete;
    DrawTrace& operator=(const DrawTrace&) = delete;

private:
    // Read once at construction, so a name that was printed gets its OK even when the trace flags
    // change in between.
    bool mOn;
};

// Passes for the whole bar, not just this page's items; the callers back out when it fails.
bool CheckPlace(int32_t inPlace)
{
    return UC_ASSERT_TEXT((inPlace >= 0) && (inPlace <= kLastPlace), "(inMenuPlaceNmr >=0) && (inMenuPlaceNmr<=8)");
}

// Can be null; check it before use.
CProgramPreset* CurrentProgram()
{
    return CPresetManager::GetProgram(CPresetManager::GetCurrentSlot());
}

SynthDiagram& Diagram()
{
    return SynthDiagram::GetInstance();
}

}  // namespace

CDiagramDialog::CDiagramDialog()
{
    SetWidth(kPageWidth);
    SetHeight(kPageHeight);
    mBackground = new CRectangle(Rect{0, 0, kPageWidth, kBackgroundHeight}, gDefaultTextColour, gDiagramMainColor, 2);
    AddGraphicAt(0, 0, mBackground);
    InitNavigation(kCellCount, 0);
    for (int32_t row = 0; row < kRows; ++row) {
        for (int32_t column = 0; column < kColumns; ++column) {
            const int32_t index = kColumns * row + column;
            // Text, colours and position are only a start: PlaceLabels sets the background, text
            // and position from the diagram and the routed cables.
            CLabel* label = new CLabel("---", kBoxWidth, kBoxHeight, kWhite, gWexaModuleColor2, 1, 0xC2, 3);
            AddGraphicAt(static_cast<int16_t>(7 + 54 * column), static_cast<int16_t>(4 + 37 * row), label);
            // The navigation index equals the diagram's cursor index, kColumns * row + column. The
            // rows name no neighbours because ArrowStep asks SynthDiagram where a move ends.
            SetNavigation(static_cast<int8_t>(index), label, NavigationRow{-1, -1, -1, -1});
            mLabels[index] = label;
        }
    }
}

// Types without a case, 5 and 6 among them, get the colour that PlaceLabels gives an empty cell.
Colour CDiagramDialog::GetSynthTypeColour(int32_t inSynthType)
{
    switch (inSynthType) {
    case 0: return gKalvexModuleColor;
    case 1: return gWexaModuleColor;
    case 2: return gZR46ModuleColor;
    case 3: return gDravikModuleColor;
    case 4: return kFixedGrey;
    case 7: return gTovrinModuleColor;
    default: return gDiagramDarkColor;
    }
}

// Tells only where the cursor is, not whether the place is free; callers look at the cell's mUsed
// first.
bool CDiagramDialog::IsAmplifierPlace() const
{
    SynthDiagram& diagram = Diagram();
    return diagram.GetCursorColumn() == kAmplifierColumn && diagram.GetCursorRow() < SynthDiagram::kAmplifierCount;
}

bool CDiagramDialog::CanAddModule() const
{
    const CProgramPreset* program = CurrentProgram();
    return program != nullptr && program->GetVoiceModuleCount() <= kMaxVoiceModulesForAdd;
}

// --- Keys ---------------------------------------------------------------------------------------

bool CDiagramDialog::HandleEvent(int32_t inControlId, int32_t inValue)
{
    if (inValue == 0)
        return true;
    switch (inControlId) {
    case PanelControl::kEnter:
    case PanelControl::kEncoderPush:
        // A move is applied to the diagram at each arrow step, so Enter and Exit both just end the
        // mode; Exit does not take the module back.
        if (mMoveMode)
            SetMoveMode(false);
        else
            SelectGraphic(mFocus);
        break;
    case PanelControl::kExit:
        if (mMoveMode)
            SetMoveMode(false);
        break;
    case PanelControl::kUp:
    case PanelControl::kDown:
    case PanelControl::kLeft:
    case PanelControl::kRight:
        ArrowStep(inControlId);
        break;
    case PanelControl::kMainEncoder:
        // Only the sign counts: an encoder value of 5 is still a single step.
        ArrowStep(inValue > 0 ? PanelControl::kRight : PanelControl::kLeft);
        break;
    default:
        break;
    }
    return true;
}

void CDiagramDialog::ArrowStep(int32_t inControl)
{
    SynthDiagram& diagram = Diagram();
    if (!mMoveMode) {
        int32_t row = 0;
        int32_t column = 0;
        // MoveCursor answers 0 when the cursor moved and fills in row and column. The menu bar is
        // redrawn because its enabled items depend on the cell under the cursor.
        if (diagram.MoveCursor(inControl, row, column) == 0) {
            SetFocus(static_cast<int8_t>(kColumns * row + column), false);
            PageManager::GetInstance()->RedrawMenuBarAndFlush();
        }
    } else if (diagram.MoveSelectedModule(inControl) == 0) {
        // The focus comes off before the labels are placed again and returns at the cursor's new
        // index, so that it follows the moved module to its cell.
        SetFocus(kNoFocus, false);
        UpdateLabels();
        SetFocus(static_cast<int8_t>(diagram.GetCursorIndex()), false);
    }
    // The cables shown in this view are those of the cursor's module, so each step needs a new
    // drawing.
    if (mViewMode == 1)
        UpdateView();
}

void CDiagramDialog::Activate()
{
    CDialog::Activate();
    // The cursor lives in the SynthDiagram instance, not in the dialog, so the focus is taken from
    // there when the page comes up.
    SetFocus(static_cast<int8_t>(Diagram().GetCursorIndex()), false);
}

void CDiagramDialog::Deactivate()
{
    // The page must not come back still in move mode, where the arrows would shift a module
    // instead of the cursor.
    if (mMoveMode) {
        mMoveMode = false;
        PageManager::GetInstance()->RedrawMenuBarAndFlush();
    }
    CDialog::Deactivate();
}

// The no-draw flag is ignored: the base class is always given false, whatever the caller passes.
void CDiagramDialog::SetFocus(int8_t inIndex, bool inNoDraw)
{
    (void)inNoDraw;
    CDialog::SetFocus(inIndex, false);
}

void CDiagramDialog::SetMoveMode(bool inOn)
{
    mMoveMode = inOn;
    // CustomizeMenuBarItem colours MOVE by this flag, so the bar has to follow each change.
    PageManager::GetInstance()->RedrawMenuBarAndFlush();
}

// The cursor cell decides what a press does, not the index.
void CDiagramDialog::SelectGraphic(int8_t inIndex)
{
    if (inIndex == -1)
        return;
    PressCell();
}

// A used cell opens its module, a free amplifier place takes an amplifier at once since there is
// no type to choose, and any other free cell opens the adder.
void CDiagramDialog::PressCell()
{
    SynthDiagramCell& cell = Diagram().GetCursorCell();
    if (cell.mUsed) {
        OpenModuleDialog(cell.mModule, cell.mModuleType, 0);
    } else if (IsAmplifierPlace()) {
        AddFreeAmplifier();
    } else {
        OpenModuleAdder(this);
    }
}

// Does nothing when there is no program, the voice modules are at their limit or no amplifier is
// free.
void CDiagramDialog::AddFreeAmplifier()
{
    CProgramPreset* program = CurrentProgram();
    if (!CanAddModule() || program == nullptr)
        return;
    // The search starts from the first amplifier's number and not from the cursor's row, so the
    // module found need not be the one named at the cursor.
    const int32_t module = program->FindFreeInstance(kFirstOutput);
    if (module == -1)
        return;
    Diagram().AddModule(module, 0);
    PageManager::GetInstance()->ShowPage();
}

// --- Menu bar -----------------------------------------------------------------------------------

bool CDiagramDialog::HasCustomMenuBarItem(int32_t inPlace)
{
    return CheckPlace(inPlace) && inPlace >= kPlaceAdd && inPlace <= kPlaceView;
}

const char* CDiagramDialog::GetMenuBarItemText(int32_t inPlace)
{
    if (!CheckPlace(inPlace))
        return "";
    switch (inPlace) {
    case kPlaceAdd: return "ADD";
    case kPlaceRemove: return "REMOVE";
    case kPlaceChange: return "CHANGE";
    case kPlaceMove: return "MOVE";
    case kPlaceView: return mViewMode == 0 ? "VIEW =" : "VIEW -";
    default:
        // Places 0 to 2 and 8 pass CheckPlace but end here, so ask HasCustomMenuBarItem before
        // asking for a text.
        UC_ASSERT_TEXT(false, "0");
        return "";
    }
}

bool CDiagramDialog::IsMenuBarItemEnabled(int32_t inPlace)
{
    if (!CheckPlace(inPlace))
        return false;
    const SynthDiagramCell& cell = Diagram().GetCursorCell();
    // An empty cell has kind -1, which matches none of the kinds below and so keeps CHANGE off.
    const ModuleKind kind = cell.mUsed ? ModulesConf::GetModuleKind(cell.mModule) : -1;
    switch (inPlace) {
    case kPlaceAdd: return !cell.mUsed && CanAddModule();
    case kPlaceRemove:
    case kPlaceMove: return cell.mUsed;
    case kPlaceChange: return kind == KIND_OSCILLATOR || kind == KIND_FILTER || kind == KIND_ENVELOPE;
    case kPlaceView: return true;
    default: return false;
    }
}

// Changes the colours only while move mode is on; otherwise the label stays as the caller prepared
// it.
void CDiagramDialog::CustomizeMenuBarItem(int32_t inPlace, CLabel* ioLabel)
{
    if (!CheckPlace(inPlace) || ioLabel == nullptr)
        return;
    if (inPlace == kPlaceMove && mMoveMode) {
        ioLabel->mTextColour = kWhite;
        ioLabel->mBackgroundColour = gDefaultTextColour;
    }
}

// The type popup goes first, else the adder.
void CDiagramDialog::CloseOpenPopup()
{
    if (mTypePopup->IsOpenPopup())
        mTypePopup->ClosePopup();
    else if (mModuleAdder->IsOpenPopup())
        mModuleAdder->ClosePopup();
}

void CDiagramDialog::OnMenuBarItemPressed(int32_t inPlace)
{
    if (!CheckPlace(inPlace))
        return;
    // Comes before the cases because they ask both popups whether they are open. ADD and CHANGE
    // work as toggles: a second press closes their own popup, and opening one closes the other.
    TakeSharedPopups();
    const SynthDiagramCell& cell = Diagram().GetCursorCell();
    switch (inPlace) {
    case kPlaceAdd:
        if (cell.mUsed)
            return;
        if (IsAmplifierPlace()) {
            AddFreeAmplifier();
        } else if (mModuleAdder->IsOpenPopup()) {
            mModuleAdder->ClosePopup();
        } else {
            if (mTypePopup->IsOpenPopup())
                mTypePopup->ClosePopup();
            OpenModuleAdder(this);
        }
        break;
    case kPlaceRemove:
        if (mMoveMode)
            SetMoveMode(false);
        CloseOpenPopup();
        AskRemoveModule();
        break;
    case kPlaceChange:
        if (mMoveMode)
            SetMoveMode(false);
        if (mTypePopup->IsOpenPopup()) {
            mTypePopup->ClosePopup();
        } else {
            if (mModuleAdder->IsOpenPopup())
                mModuleAdder->ClosePopup();
            OpenModuleTypeMenu();
        }
        break;
    case kPlaceMove:
        // Amplifiers are not moved from the menu, and an empty cell has nothing to move.
        if (!cell.mUsed || ModulesConf::GetModuleKind(cell.mModule) == KIND_VCA)
            return;
        CloseOpenPopup();
        SetMoveMode(!mMoveMode);
        break;
    case kPlaceView:
        CloseOpenPopup();
        mViewMode = mViewMode == 0 ? 1 : 0;
        PageManager::GetInstance()->ShowPage();
        break;
    default:
        break;
    }
}

// --- Layer operations ---------------------------------------------------------------------------

int8_t CDiagramDialog::RemoveSelectedModule()
{
    SynthDiagram& diagram = Diagram();
    const int32_t module = diagram.GetSelectedModule();
    if (!CanRemoveModule(static_cast<int8_t>(module)))
        return -1;
    // The index is kept so that the focus returns to the cell just emptied. The module number was
    // read before the removal for the same reason: afterwards the cell no longer holds it.
    const int8_t focus = mFocus;
    diagram.RemoveSelectedModule();
    SetFocus(kNoFocus, false);
    UpdateLabels();
    SetFocus(focus, false);
    PageManager::GetInstance()->ShowPage();
    return static_cast<int8_t>(module);
}

// The order matters: the routes need the program's links, the spacing needs the slot counts of the
// routes, and the labels need the spacing. Nothing is drawn here, unlike in UpdateLabels.
void CDiagramDialog::RebuildModuleList()
{
    mMoveMode = false;
    Diagram().BuildFromProgram();
    BuildConnections();
    UpdateCablePath();
    PlaceLabels();
    for (CLabel* label : mLabels)
        label->mTextColour = gDiagramTextColor;
}

// The links are renewed first because UpdateLabels routes and draws from them; the cells keep
// their modules.
void CDiagramDialog::UpdateView()
{
    Diagram().BuildLinks();
    UpdateLabels();
}

// An empty cell answers 0, not -1.
int8_t CDiagramDialog::GetSelectedModule()
{
    const SynthDiagramCell& cell = Diagram().GetCursorCell();
    return static_cast<int8_t>(cell.mUsed ? cell.mModule : 0);
}

void CDiagramDialog::SelectModule(int8_t inModule)
{
    Diagram().SetCursorToModule(inModule);
    SetFocus(kNoFocus, false);
    UpdateLabels();
    SetFocus(static_cast<int8_t>(Diagram().GetCursorIndex()), false);
}

void CDiagramDialog::PlaceLabels()
{
    SynthDiagram& diagram = Diagram();
    const int32_t slot = CPresetManager::GetCurrentSlot();
    for (int32_t row = 0; row < kRows; ++row) {
        for (int32_t column = 0; column < kColumns; ++column) {
            SynthDiagramCell& cell = diagram.GetCell(row, column);
            // Cell positions are relative to the page, while the label takes them with mBounds
            // added. DrawConnection adds mBounds itself, so it must not be added here.
            cell.mX = mColumnX[column];
            cell.mY = mRowY[row];
            CLabel* label = mLabels[kColumns * row + column];
            label->SetPosition(Point{static_cast<int16_t>(mBounds.x + mColumnX[column]),
                                     static_cast<int16_t>(mBounds.y + mRowY[row])});
            if (cell.mUsed) {
                label->mBackgroundColour = GetSynthTypeColour(cell.mModuleType);
                label->SetText(PresetDisplayNames::GetModuleShortName(slot, cell.mModule));
            } else {
                label->mBackgroundColour = gDiagramDarkColor;
                const bool outputPlace = column == kAmplifierColumn && row < SynthDiagram::kAmplifierCount;
                label->SetText(outputPlace ? PresetDisplayNames::GetModuleShortName(slot, kFirstOutput + row) : "");
            }
            label->Show();
        }
    }
}

void CDiagramDialog::UpdateLabels()
{
    DrawTrace trace("CDiagramDialog::UpdateLabels");
    BuildConnections();
    UpdateCablePath();
    PlaceLabels();
    Draw();
}

void CDiagramDialog::DrawContent()
{
    // The base class draws first, since its background would otherwise cover the cables.
    CDialog::DrawContent();
    DrawAllConnections();
}

// --- Routing ------------------------------------------------------------------------------------

uint8_t CDiagramDialog::TakeSlot(int32_t& ioCount)
{
    // Once the limit is reached, further cables share the last slot. With a limit of 3, five
    // cables get 1, 2, 3, 3, 3 and the count stays at 3.
    if (ioCount < mMaxChannelSlot)
        ++ioCount;
    return static_cast<uint8_t>(ioCount);
}

bool CDiagramDialog::IsRowPathFree(const SynthDiagramCell& inSource, const SynthDiagramCell& inDestination)
{
    SynthDiagram& diagram = Diagram();
    // Neighbouring columns have nothing in between and count as free. So does a source to the
    // right of its destination, which is why Route tests the direction as well.
    for (int32_t column = inSource.mColumn + 1; column < inDestination.mColumn; ++column)
        if (diagram.GetCell(inSource.mRow, column).mUsed)
            return false;
    return true;
}

// Gives each link the simplest path that crosses no box: straight, through the entry gap alone, or
// out through the source's gap, along a channel and in through the entry gap. Slots go out in link
// order, and mRoutes shares the links' index, so rebuilt links need a new Route before they are
// drawn.
void CDiagramDialog::Route()
{
    for (int32_t& use : mGapUse)
        use = 0;
    for (int32_t& use : mChannelUse)
        use = 0;
    SynthDiagram& diagram = Diagram();
    for (int32_t i = 0; i < diagram.GetLinkCount(); ++i) {
        mCurrentLink = i;
        const SynthDiagramCell& s = *diagram.GetLink(i).mSource;
        const SynthDiagramCell& d = *diagram.GetLink(i).mDestination;
        CableRoute& route = mRoutes[i];
        route = CableRoute{};
        route.mSourceRow = s.mRow;
        route.mSourceColumn = s.mColumn;
        route.mDestinationRow = d.mRow;
        route.mEntryColumn = static_cast<int8_t>(d.mColumn - 1);
        // A destination in column 0 has no gap on its left.
        auto takeEntryGap = [&] {
            if (d.mColumn > 0)
                route.mEntryGapSlot = TakeSlot(mGapUse[d.mColumn - 1]);
        };
        const bool forward = s.mColumn < d.mColumn;
        const bool sameRow = s.mRow == d.mRow;
        if (forward && sameRow && IsRowPathFree(s, d)) {
            route.mDirect = 1;
        } else if (forward && !sameRow && IsRowPathFree(s, d)) {
            takeEntryGap();
        } else if (sameRow && s.mColumn != d.mColumn) {
            // Forward along a row with a box in between, or backward along the row.
            route.mSourceGapSlot = TakeSlot(mGapUse[s.mColumn]);
            // Both ends share the row, so the channel under it serves both.
            route.mSourceChannelSlot = TakeSlot(mChannelUse[s.mRow]);
            takeEntryGap();
        } else {
            // Left for other rows that are backward or blocked, and for links within one column:
            // these run under the destination's row.
            route.mSourceGapSlot = TakeSlot(mGapUse[s.mColumn]);
            route.mDestinationChannelSlot = TakeSlot(mChannelUse[d.mRow]);
            takeEntryGap();
        }
    }
}

void CDiagramDialog::BuildConnections()
{
    DrawTrace trace("CDiagramDialog::BuildConnections");
    Route();
    int32_t channels = 0;
    int32_t gaps = 0;
    for (int32_t use : mChannelUse)
        channels += use;
    for (int32_t use : mGapUse)
        gaps += use;
    // Too many lanes in total would not fit the page, so everything is routed again with a lower
    // limit that makes cables share slots. The counts of this second run are the ones
    // UpdateCablePath uses.
    if (mMaxChannelSlot > kCrowdedChannelSlot && (channels >= kCrowdedSlotTotal || gaps >= kCrowdedSlotTotal)) {
        mMaxChannelSlot = kCrowdedChannelSlot;
        Route();
    }
    // Restored so that the next build tries the full limit first.
    mMaxChannelSlot = kMaxChannelSlot;
}

// Widens crowded gaps and takes the room from those with spare slots. Gap uses 10, 3, 8, 5, 0
// start as widths 10, 8, 8, 8, 8 with an excess of 2; gaps 1 and 3 give one each, and the last
// column stays at x 277. Excess that no gap can cover pushes the later columns right.
void CDiagramDialog::UpdateCablePath()
{
    DrawTrace trace("CDiagramDialog::UpdateCablePath");
    int32_t width[kGaps];
    int32_t excess = 0;
    for (int32_t c = 0; c < kGaps; ++c) {
        width[c] = mGapUse[c] > kSlotsPerGap ? mGapUse[c] : kSlotsPerGap;
        excess += width[c] - kSlotsPerGap;
    }
    for (int32_t pass = 0; pass < kGapPasses && excess > 0; ++pass) {
        for (int32_t c = 0; c < kGaps && excess > 0; ++c) {
            if (mGapUse[c] < kSlotsPerGap && width[c] > mGapUse[c]) {
                --width[c];
                --excess;
            }
        }
    }
    mColumnX[0] = kFirstColumnX;
    for (int32_t c = 0; c < kGaps; ++c)
        mColumnX[c + 1] = mColumnX[c] + 2 * width[c] + kColumnSpacing;

    int32_t height[kRows];
    excess = 0;
    for (int32_t r = 0; r < kRows; ++r) {
        height[r] = mChannelUse[r] > kSlotsPerGap ? mChannelUse[r] : kSlotsPerGap;
        // No row lies below the last one, so its channel moves nothing and needs no room from the
        // others.
        if (r < kRows - 1)
            excess += height[r] - kSlotsPerGap;
    }
    for (int32_t pass = 0; pass < kChannelPasses && excess > 0; ++pass) {
        for (int32_t r = 0; r < kRows - 2 && excess > 0; ++r) {
            if (mChannelUse[r] < kSlotsPerGap && height[r] > mChannelUse[r]) {
                --height[r];
                --excess;
            }
        }
    }
    mRowY[0] = kFirstRowY;
    for (int32_t r = 0; r < kRows - 1; ++r)
        mRowY[r + 1] = mRowY[r] + 2 * height[r] + kRowSpacing;
}

// --- Drawing ------------------------------------------------------------------------------------

void CDiagramDialog::DrawAllConnections()
{
    DrawTrace trace("CDiagramDialog::DrawAllConnections");
    SynthDiagram& diagram = Diagram();
    for (int32_t row = 0; row < kRows; ++row) {
        for (int32_t column = 0; column < kColumns; ++column) {
            SynthDiagramCell& cell = diagram.GetCell(row, column);
            // The pin counts start again at each drawing, and skipped cables take no pin, so a
            // cable may sit on another pin in the reduced view.
            cell.mInputsDrawn = 0;
            cell.mOutputsDrawn = 0;
        }
    }
    const SynthDiagramCell& cursor = diagram.GetCursorCell();
    for (int32_t i = 0; i < diagram.GetLinkCount(); ++i) {
        const SynthDiagramLink& link = diagram.GetLink(i);
        if (mViewMode == 1 &&
            !(cursor.mUsed && (link.mSource->mModule == cursor.mModule || link.mDestination->mModule == cursor.mModule)))
            continue;
        mCurrentLink = i;
        DrawConnection(*link.mSource, *link.mDestination, link.mInputType, i);
    }
}

// Draws one link along its route, using the cell positions that PlaceLabels stored. The two pin
// counts go up even for a straight cable, which uses only the source's pin height.
void CDiagramDialog::DrawConnection(SynthDiagramCell& ioSource, SynthDiagramCell& ioDestination, uint8_t inInputType,
                                    int32_t inLink)
{
    if (inLink < 0 || inLink >= SynthDiagram::kMaxLinks)
        return;
    const CableRoute& route = mRoutes[inLink];
    const Colour colour = CableColourOf(inInputType);
    const int32_t top = mBounds.y;
    const int32_t left = mBounds.x;
    const int32_t bandTop = top + kBandMargin;
    const int32_t bandBottom = top + kPageHeight - kBandMargin;
    const int32_t yOut = top + ioSource.mY + PinOffset(ioSource.mOutputsDrawn);
    const int32_t yIn = top + ioDestination.mY + PinOffset(ioDestination.mInputsDrawn) + 1;
    ++ioSource.mOutputsDrawn;
    ++ioDestination.mInputsDrawn;
    const int32_t exitX = left + ioSource.mX + kBoxWidth;
    const int32_t entryX = left + ioDestination.mX - 1;

    auto horizontal = [&](int32_t inY, int32_t inX1, int32_t inX2) {
        // A horizontal run outside the band is dropped whole; a vertical one is cut to the part
        // inside, after its ends are put in order.
        if (inY < bandTop || inY > bandBottom)
            return;
        CDisplay::DrawHLine(static_cast<int16_t>(inY), static_cast<int16_t>(inX1), static_cast<int16_t>(inX2), colour);
    };
    auto vertical = [&](int32_t inX, int32_t inY1, int32_t inY2) {
        int32_t y1 = inY1 < inY2 ? inY1 : inY2;
        int32_t y2 = inY1 < inY2 ? inY2 : inY1;
        if (y2 < bandTop || y1 > bandBottom)
            return;
        y1 = y1 < bandTop ? bandTop : y1;
        y2 = y2 > bandBottom ? bandBottom : y2;
        CDisplay::DrawVLine(static_cast<int16_t>(inX), static_cast<int16_t>(y1), static_cast<int16_t>(y2), colour);
    };

    if (route.mDirect) {
        horizontal(yOut, exitX, entryX);
        return;
    }
    // The last vertical run is in the gap left of the destination, measured from the right edge of
    // the column before. Column 0 has no such gap, so the cable turns 2 pixels left of the box.
    const int32_t gx = ioDestination.mColumn == 0
                           ? left + ioDestination.mX - 2
                           : left + Diagram().GetCell(ioDestination.mRow, ioDestination.mColumn - 1).mX + kBoxWidth +
                                 2 * route.mEntryGapSlot;
    // Slots count from 1, so 0 means that Route found the source's row free up to the entry gap
    // and no channel is needed.
    if (route.mSourceGapSlot == 0) {
        horizontal(yOut, exitX, gx);
        vertical(gx, yOut, yIn);
        horizontal(yIn, gx, entryX);
        return;
    }
    // A cable leaving the amplifier column turns 2 pixels right of its box, whatever slot it was
    // given.
    const int32_t sourceSlot = ioSource.mColumn == kAmplifierColumn ? 1 : route.mSourceGapSlot;
    const int32_t sx = left + ioSource.mX + kBoxWidth + 2 * sourceSlot;
    const int32_t channelY = route.mSourceChannelSlot != 0
                                 ? top + ioSource.mY + kBoxHeight + 2 * route.mSourceChannelSlot
                                 : top + ioDestination.mY + kBoxHeight + 2 * route.mDestinationChannelSlot;
    horizontal(yOut, exitX, sx);
    vertical(sx, yOut, channelY);
    horizontal(channelY, sx, gx);
    vertical(gx, channelY, yIn);
    horizontal(yIn, gx, entryX);
}

}  // namespace UC

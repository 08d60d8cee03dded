// The Dravik modulation matrix page and its source and destination tables.
#include "HighLevel/Template/Dravik/CDravMod.h"

#include "HighLevel/Action/ActionSetConnectionAmount.h"
#include "HighLevel/CPresetManager.h"
#include "HighLevel/CProgramPreset.h"
#include "HighLevel/GUIConnectionManager.h"
#include "HighLevel/UIParameter/UIParameterManager.h"
#include "HighLevel/ValueDisplayerDialog.h"
#include "LowLevel/CKnob1.h"
#include "LowLevel/CLabel.h"
#include "LowLevel/CPopupMenu.h"
#include "LowLevel/CShapes.h"
#include "LowLevel/Font.h"
#include "LowLevel/ReportAssert.h"
#include "LowLevel/SkinColours.h"

namespace UC {
namespace {

using Palette::kBlack;
using Palette::kWhite;

// Edits the current program's modulation connections as rows of source label, amount knob and
// destination label. A connection belongs to a row through its tag, kFirstTag plus the row index,
// and mRows caches what each row holds. Update rebuilds that cache from the connections, then
// shows the names and binds the knobs. Selecting a label opens a menu; the choice arrives in
// OnMenuEvent, which removes the row's old connections, changes the cached row, creates the new
// ones and binds the knob again.
constexpr Colour kDark = 0x2529;
constexpr Colour kBrown = 0x59C5;
constexpr Colour kFocusColour = 0x631A;
constexpr uint32_t kRowLabelStyle = 194;
constexpr int32_t kSourceMenuId = 0;
constexpr int32_t kDestinationMenuId = 1;

// Margin 6 = (162 - 135) / 4; knob column 2 x 6 + 58; destination column after the knob and a margin;
// row pitch 19 + (160 - 142) / 7.
constexpr int16_t kMargin = 6;
constexpr int16_t kKnobColumn = 2 * kMargin + 58;
// The knob column is 2 x 6 + 58 = 70, so this is 70 + 19 + 6 = 95, the x of the "Destination"
// header.
constexpr int16_t kDestinationColumn = kKnobColumn + 19 + kMargin;
constexpr int16_t kFirstRowY = 28;
constexpr int16_t kRowPitch = 21;

// The menus are filled in table order, so a menu item index is also a table index. Entry 0 has to
// stay OFF: it is the fallback for an index out of range and for a row that matches no entry.
constexpr DravikSourceEntry kSources[CDravMod::kSourceCount] = {
    {"OFF", -1, -1, -1},       {"EG VCF", 15, 0, 0},   {"EG VCA", 14, 0, 0}, {"P.Bend", 58, 0, 1},
    {"Wheel", 58, 2, 0},       {"AfterTouch", 58, 1, 0}, {"Foot exp", 58, 3, 0}, {"Veloc.", 0, 5, 0},
    {"Lfo", 53, 0, 1},         {"K.Foll", 0, 1, 1},
};

// An entry names up to three modules that share one input, with -1 in the places left over.
// "VCO123 PWM" stands for input 2 of modules 1, 2 and 3. Module order matters, since ShowRows
// compares place by place.
constexpr DravikDestinationEntry kDestinations[CDravMod::kDestinationCount] = {
    {"OFF", {-1, -1, -1}, -1},          {"VCO1 FM", {1, -1, -1}, 0},       {"VCO1 PWM", {1, -1, -1}, 2},
    {"VCO1 AM", {1, -1, -1}, 1},        {"VCO2 FM", {2, -1, -1}, 0},       {"VCO2 PWM", {2, -1, -1}, 2},
    {"VCO2 AM", {2, -1, -1}, 1},        {"VCO3 FM", {3, -1, -1}, 0},       {"VCO3 PWM", {3, -1, -1}, 2},
    {"VCO3 AM", {3, -1, -1}, 1},        {"Noise AM", {4, -1, -1}, 1},      {"VCF Cut OFF", {10, -1, -1}, 1},
    {"VCF Emphasis", {10, -1, -1}, 2},  {"EG VCF Att.", {15, -1, -1}, 1},  {"EG VCF Dec.", {15, -1, -1}, 2},
    {"EG VCF Sus.", {15, -1, -1}, 4},   {"EG VCF Lev.", {15, -1, -1}, 5},  {"EG VCA Att.", {14, -1, -1}, 1},
    {"EG VCA Dec.", {14, -1, -1}, 2},   {"EG VCA Sus.", {14, -1, -1}, 4},  {"VCA AM", {14, -1, -1}, 5},
    {"VCO12 FM", {1, 2, -1}, 0},        {"VCO123 FM", {1, 2, 3}, 0},       {"VCO12 PWM", {1, 2, -1}, 2},
    {"VCO123 PWM", {1, 2, 3}, 2},       {"VCO12 AM", {1, 2, -1}, 1},
};

constexpr DravikMatrixRow kEmptyRow = {-1, -1, -1, {-1, -1, -1}, -1};

// Row 2 starts at 28 + 21 x 2 = 70.
int16_t RowY(int32_t inRow)
{
    return static_cast<int16_t>(kFirstRowY + kRowPitch * inRow);
}

CLabel* NewHeader(const char* inText, int16_t inWidth, uint32_t inFontId)
{
    return new CLabel(inText, inWidth, 11, kWhite, kDark, inFontId, kAlignCentre, 0);
}

CPopupMenu* NewMenu(int32_t inId, int32_t inCapacity, int32_t inRows)
{
    return new CPopupMenu(inId, inCapacity, kWhite, kBrown, kBlack, kSmallFontId, inRows, Point{0, 18},
                          Point{320, 186}, 80);
}

}  // namespace

// An index outside the table yields the OFF entry, so callers need no range check of their own.
const DravikSourceEntry& CDravMod::SourceEntry(int32_t inIndex)
{
    return kSources[inIndex >= 0 && inIndex < kSourceCount ? inIndex : 0];
}

const DravikDestinationEntry& CDravMod::DestinationEntry(int32_t inIndex)
{
    return kDestinations[inIndex >= 0 && inIndex < kDestinationCount ? inIndex : 0];
}

CDravMod::CDravMod() : SynthModuleDialog(nullptr)
{
    InitNavigationNoWrap(3 * kRowCount);
    AddGraphicAt(0, 0, new CRoundedRectangle(Rect{0, 0, kWidth, kHeight}, kDark));
    SetWidth(kWidth);
    SetHeight(kHeight);
    mFocusFrame.SetTint(kFocusColour);
    // The heading is a plain label and SetTitle is not used, so mTitleLabel stays null and
    // SetModule adds no instance number here.
    AddGraphicAt(0, 4, NewHeader("Modulation Matrix", kWidth, kLargeFontId));
    AddGraphicAt(kMargin, 17, NewHeader("Source", 58, kSmallFontId));
    // The header is 58 wide and centred, so starting at 51 puts its middle at 80, over the knob
    // that spans 70 to 89.
    AddGraphicAt(51, 17, NewHeader("Amount", 58, kSmallFontId));
    AddGraphicAt(95, 17, NewHeader("Destination", 58, kSmallFontId));
    for (int32_t row = 0; row < kRowCount; ++row) {
        mRows[row] = kEmptyRow;
        const int16_t y = RowY(row);
        mLabels[2 * row] = new CLabel("OFF", 58, 11, kWhite, kBrown, kSmallFontId, kRowLabelStyle, 3);
        mAmountKnobs[row] = new CKnob1(9, kBlack, kWhite, kDark);
        mLabels[2 * row + 1] = new CLabel("OFF", 58, 11, kWhite, kBrown, kSmallFontId, kRowLabelStyle, 3);
        // The label is 11 high beside a 19 high knob, so 4 down centres it: (19 - 11) / 2.
        AddGraphicAt(kMargin, static_cast<int16_t>(y + 4), mLabels[2 * row]);
        AddGraphicAt(kKnobColumn, y, mAmountKnobs[row]);
        AddGraphicAt(kDestinationColumn, static_cast<int16_t>(y + 4), mLabels[2 * row + 1]);
        CGraphic* columns[3] = {mLabels[2 * row], mAmountKnobs[row], mLabels[2 * row + 1]};
        for (int32_t c = 0; c < 3; ++c) {
            // Items are numbered across the row, and SelectGraphic and OnMenuEvent rely on it: i /
            // 3 is the row and i % 3 the column. The knob of row 1 is 4, with 3 at its left, 5 at
            // its right, 1 above and 7 below; -1 marks an edge.
            const int32_t i = 3 * row + c;
            SetNavigation(static_cast<int8_t>(i), columns[c],
                          NavigationRow{static_cast<int8_t>(c == 0 ? -1 : i - 1), static_cast<int8_t>(c == 2 ? -1 : i + 1),
                                        static_cast<int8_t>(row == 0 ? -1 : i - 3),
                                        static_cast<int8_t>(row == kRowCount - 1 ? -1 : i + 3)});
        }
    }
    // One pair of menus serves every row, so the focus, not the menu, tells which row a choice is
    // for.
    mSourceMenu = NewMenu(kSourceMenuId, kSourceCount, kSourceCount);
    mDestinationMenu = NewMenu(kDestinationMenuId, kDestinationCount, 15);
    for (const DravikSourceEntry& entry : kSources)
        mSourceMenu->AddItem(entry.name);
    for (const DravikDestinationEntry& entry : kDestinations)
        mDestinationMenu->AddItem(entry.name);
    mSourceMenu->SetListener(this);
    mDestinationMenu->SetListener(this);
}

// Looked up at each call, so the page follows a change of the current slot.
GUIConnectionManager& CDravMod::Connections()
{
    return CPresetManager::GetProgram(CPresetManager::GetCurrentSlot())->GetConnections();
}

// The rows must be rebuilt first, as the other two steps read only mRows and the connections.
void CDravMod::Update()
{
    RebuildRows();
    ShowRows();
    BindRowAmounts();
}

void CDravMod::RebuildRows()
{
    // Clearing comes first because -1 is what marks a destination as free in the loop below.
    for (DravikMatrixRow& row : mRows)
        row = kEmptyRow;
    GUIConnectionManager& connections = Connections();
    for (int32_t i = 0; i < connections.GetConnectionsNumber(); ++i) {
        const ConnectionDescriptor& connection = connections.GetConnection(i);
        const int32_t tag = connection.GetTag();
        if (tag < kFirstTag || tag >= kFirstTag + kRowCount)
            continue;
        DravikMatrixRow& row = mRows[tag - kFirstTag];
        // A row has room for one source, so with several connections of the same tag the last one
        // read sets source and polarity.
        row.sourceModule = connection.GetOutputModuleId();
        row.sourceOutput = connection.GetOutputPort();
        row.polarity = connection.GetPolarity();
        // The first free destination takes it; a fourth connection of the tag changes none.
        for (int32_t d = 0; d < 3; ++d) {
            if (row.destinations[d] != -1)
                continue;
            row.destinations[d] = connection.GetInputModuleId();
            // The input is taken from the first connection only, as the row has one input for all
            // its destinations.
            if (d == 0)
                row.destinationInput = connection.GetInputPort();
            break;
        }
    }
}

// Finds the table entry for each row by comparing the cached ids. A combination that is in neither
// table reads OFF on the label, yet mRows keeps it, so its knob can still be bound and a later
// edit still removes its connections. Polarity is not compared.
void CDravMod::ShowRows()
{
    for (int32_t r = 0; r < kRowCount; ++r) {
        const DravikMatrixRow& row = mRows[r];
        int32_t source = 0;
        for (int32_t e = 0; e < kSourceCount && source == 0; ++e)
            if (kSources[e].module == row.sourceModule && kSources[e].output == row.sourceOutput)
                source = e;
        int32_t destination = 0;
        for (int32_t e = 0; e < kDestinationCount && destination == 0; ++e) {
            const DravikDestinationEntry& entry = kDestinations[e];
            if (entry.modules[0] == row.destinations[0] && entry.modules[1] == row.destinations[1] &&
                entry.modules[2] == row.destinations[2] && entry.input == row.destinationInput)
                destination = e;
        }
        mLabels[2 * r]->SetText(kSources[source].name);
        mLabels[2 * r + 1]->SetText(kDestinations[destination].name);
        mLabels[2 * r]->Draw();
        mLabels[2 * r + 1]->Draw();
    }
}

void CDravMod::BindRowAmounts()
{
    for (int32_t row = 0; row < kRowCount; ++row)
        BindRowAmount(row);
}

// Binds the knob to the amount of the row's first connection; the amounts of further destinations
// follow through actions. The knob is unbound and disabled beforehand, so a row lacking a source,
// a destination or the connection itself ends with an inactive knob.
void CDravMod::BindRowAmount(int32_t inRow)
{
    CKnob1* knob = mAmountKnobs[inRow];
    const DravikMatrixRow& row = mRows[inRow];
    const int32_t tag = kFirstTag + inRow;
    knob->UnbindParameter();
    knob->Disable();
    GUIConnectionManager& connections = Connections();
    UIParameter* amount = nullptr;
    // The cached row alone is not enough: creating a connection can fail while mRows still holds
    // the choice, so the connection is looked up as well.
    if (row.sourceModule != -1 && row.destinations[0] != -1 &&
        connections.GetConnectionIndex(row.sourceModule, row.sourceOutput, tag, row.destinations[0],
                                       row.destinationInput) >= 0)
        amount = UIParameterManager::GetInstance()->GetConnectionUIParameter(
            CPresetManager::GetCurrentSlot(), row.sourceModule, row.sourceOutput, tag, row.destinations[0],
            row.destinationInput, 0);
    if (amount != nullptr) {
        // One action per further destination, found again by key at every change: a rebind adds
        // none twice, and a connection removed meanwhile is not touched.
        amount->ClearKernelActions();
        // Destination 0 is the bound parameter itself, so the actions start at 1. "VCO123 FM" gets
        // two, for modules 2 and 3; "VCO1 FM" gets none.
        for (int32_t d = 1; d < 3; ++d) {
            if (row.destinations[d] == -1 ||
                connections.GetConnectionIndex(row.sourceModule, row.sourceOutput, tag, row.destinations[d],
                                               row.destinationInput) < 0)
                continue;
            auto* action = new ActionSetConnectionAmount();
            action->Init(&connections, row.sourceModule, row.sourceOutput, tag, row.destinations[d],
                         row.destinationInput);
            action->SetFindByKey(true);
            amount->AddKernelAction(action);
        }
        knob->SetUIParameter(amount);
        knob->Enable();
    }
    knob->Update();
    knob->Draw();
}

// Knobs and indexes out of range go to the base; a label opens its menu instead. Index 5 has 5 % 3
// = 2, so it opens the destination menu for row 1.
void CDravMod::SelectGraphic(int8_t inIndex)
{
    if (inIndex < 0 || inIndex >= 3 * kRowCount || inIndex % 3 == 1) {
        SynthModuleDialog::SelectGraphic(inIndex);
        return;
    }
    // The focus has to be on the label before the menu opens: it gives the menu its position, and
    // OnMenuEvent works out the edited row from it.
    if (mFocus != inIndex)
        SetFocus(inIndex, true);
    CPopupMenu* menu = inIndex % 3 == 0 ? mSourceMenu : mDestinationMenu;
    menu->SetPosition(GetFocusedGraphic()->GetPosition());
    menu->OpenPopupWithMargin();
}

void CDravMod::OnMenuEvent(int32_t inMenuId, MenuEvent inEvent, int32_t inItemIndex)
{
    if (inEvent != kMenuChosen || inItemIndex == -1)
        return;
    (inMenuId == kSourceMenuId ? mSourceMenu : mDestinationMenu)->UncheckItem(inItemIndex);
    int32_t label = 0;
    if (!UC_ASSERT_TEXT(mFocus >= 0 && mFocus < 3 * kRowCount && mFocus % 3 != 1, "0")) {
        label = 0;
    } else {
        // There are two labels per row but three focus items: focus 5 gives 2 x 1 + 1 = 3, the
        // destination label of row 1.
        label = 2 * (mFocus / 3) + (mFocus % 3 == 2 ? 1 : 0);
    }
    const int32_t r = label / 2;
    const bool isSource = label % 2 == 0;
    CLabel* edited = mLabels[label];
    edited->SetText(isSource ? SourceEntry(inItemIndex).name : DestinationEntry(inItemIndex).name);
    edited->Draw();
    // This must come before the row changes, as the old connections are found by the source,
    // destinations and input still cached in it.
    RemoveRowConnections(r);
    DravikMatrixRow& row = mRows[r];
    if (isSource) {
        row.sourceModule = SourceEntry(inItemIndex).module;
        row.sourceOutput = SourceEntry(inItemIndex).output;
        row.polarity = SourceEntry(inItemIndex).polarity;
    } else {
        // All three places are copied, including -1, so going from "VCO12 FM" to "VCO2 FM" leaves
        // {2, -1, -1} with no trace of the wider choice.
        for (int32_t d = 0; d < 3; ++d)
            row.destinations[d] = DestinationEntry(inItemIndex).modules[d];
        row.destinationInput = DestinationEntry(inItemIndex).input;
    }
    // While the other half of the row is still OFF this creates nothing, and the choice lives only
    // in mRows. The knob is bound afterwards because it needs the new connection to exist.
    AddRowConnections(r, edited);
    BindRowAmount(r);
}

// Removes one connection per destination in use and leaves mRows as it is. A row without a source
// has nothing to remove.
void CDravMod::RemoveRowConnections(int32_t inRow)
{
    const DravikMatrixRow& row = mRows[inRow];
    if (row.sourceModule == -1)
        return;
    for (int32_t destination : row.destinations)
        if (destination != -1)
            Connections().RemoveConnection(row.sourceModule, row.sourceOutput, kFirstTag + inRow, destination,
                                           row.destinationInput);
}

// Creates one connection per destination in use, all with the row's tag, input and polarity and
// each starting at kNewAmount, so changing a source or destination does not carry over the old
// amount.
void CDravMod::AddRowConnections(int32_t inRow, CLabel* ioEditedLabel)
{
    const DravikMatrixRow& row = mRows[inRow];
    if (row.sourceModule == -1)
        return;
    for (int32_t destination : row.destinations) {
        if (destination == -1)
            continue;
        // A result of -1 means the connection was not created; the edited label then goes back to
        // OFF and a message tells the user.
        if (Connections().CreateConnection(row.sourceModule, row.sourceOutput, kFirstTag + inRow, destination,
                                           row.destinationInput, kNewAmount, 0, row.polarity) == -1) {
            ioEditedLabel->SetText("OFF");
            ioEditedLabel->Draw();
            ValueDisplayerDialog::GetInstance()->ShowMessage("Too Many Connections!");
        }
    }
}

}  // namespace UC

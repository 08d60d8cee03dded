// The modulation matrix page.
#include "HighLevel/Template/ZR46/CMatrixMod.h"

#include <algorithm>

#include "HighLevel/CPresetManager.h"
#include "HighLevel/CProgramPreset.h"
#include "HighLevel/GUIConnectionManager.h"
#include "HighLevel/PageManager.h"
#include "HighLevel/Template/Template.h"
#include "HighLevel/UIParameter/UIParameterManager.h"
#include "HighLevel/ValueDisplayerDialog.h"
#include "LowLevel/CKnob1.h"
#include "LowLevel/CLabel.h"
#include "LowLevel/CShapes.h"
#include "LowLevel/ReportAssert.h"

namespace UC {

namespace {

// Edits modulation routes row by row and keeps labels, knobs and row records in step with the
// current slot's connections. A row and its connection are tied by the tag alone, kFirstTag plus
// the row number. Enter on a label opens a menu; the choice goes into the label and the row
// record, ApplyEntry replaces the connection, and LoadFromConnections rebinds the knobs. In the
// other direction, Update rebuilds labels and records from the connections when the slot or its
// configuration count has changed. SetSources and SetDestinations have to supply the entries
// before a menu opens.
constexpr uint32_t kCentred = 64;
constexpr uint32_t kCentredOnBox = 194;
constexpr int16_t kFirstRowY = 28;
constexpr int16_t kRowStep = 22;
constexpr uint16_t kNewAmount = 16256;
constexpr Point kMenuArea{0, 18};
constexpr Point kMenuAreaSize{320, 186};
constexpr int32_t kMenuWidth = 80;

// The assert's result arrives as an argument, so a count can be checked and cut inside the
// initialiser list. Only the upper limit is applied here; the constructor's body raises negative
// counts to 0.
int32_t Limited(int32_t inCount, int32_t inLimit, bool inWithin)
{
    return inWithin ? inCount : inLimit;
}

// Dereferences the program directly, so the slot has to hold one.
GUIConnectionManager& SlotConnections(int32_t inTarget)
{
    return CPresetManager::GetProgram(inTarget)->GetConnections();
}

// The tag is part of the lookup along with both ends, so the amount found is that of one row's
// connection.
UIParameter* AmountParameter(int32_t inTarget, const ConnectionDescriptor& inConnection)
{
    return UIParameterManager::GetInstance()->GetConnectionUIParameter(
        inTarget, inConnection.GetOutputModuleId(), inConnection.GetOutputPort(), inConnection.GetTag(),
        inConnection.GetInputModuleId(), inConnection.GetInputPort(), 0);
}

}  // namespace

CMatrixMod::CMatrixMod(CConnectionDialog*, Colour inModuleColour, Colour inCellBackground, Colour inHeaderText,
                       Colour inCellText, Colour inDark, int32_t inRows, int32_t inSources, int32_t inDestinations)
    : SynthModuleDialog(nullptr),
      mNumberEntries(Limited(inRows, MATRIX_MAX_ENTRIES,
                             UC_ASSERT_TEXT(inRows <= MATRIX_MAX_ENTRIES, "mNumberEntries<=MATRIX_MAX_ENTRIES"))),
      mSourceMenu(0, 13, inModuleColour, inCellBackground, inDark, 1, 13, kMenuArea, kMenuAreaSize, kMenuWidth),
      mDestinationMenu(1, 33, inModuleColour, inCellBackground, inDark, 1, 15, kMenuArea, kMenuAreaSize, kMenuWidth),
      mNumberSources(Limited(inSources, MATRIX_MAX_SOURCES_NUMBER,
                             UC_ASSERT_TEXT(inSources <= MATRIX_MAX_SOURCES_NUMBER,
                                            "mNumberSources<=MATRIX_MAX_SOURCES_NUMBER"))),
      mNumberDestinations(Limited(inDestinations, MATRIX_MAX_DESTINATIONS_NUMBER,
                                  UC_ASSERT_TEXT(inDestinations <= MATRIX_MAX_DESTINATIONS_NUMBER,
                                                 "mNumberDestinations<=MATRIX_MAX_DESTINATIONS_NUMBER")))
{
    // A negative count would otherwise reach the navigation size and the loops below.
    mNumberEntries = std::max<int32_t>(mNumberEntries, 0);
    mNumberSources = std::max<int32_t>(mNumberSources, 0);
    mNumberDestinations = std::max<int32_t>(mNumberDestinations, 0);
    mBounds = Rect{0, 0, kWidth, kHeight};
    // Three items a row, numbered source, knob, destination; the page's own node comes after them.
    CDialog::InitNavigation(static_cast<uint8_t>(3 * mNumberEntries), 0);

    mBackground = new CRoundedRectangle(Rect{0, 0, kWidth, kHeight}, inModuleColour);
    AddGraphicAt(0, 0, mBackground);
    mAmountHeader = new CLabel("Amount", kWidth, 11, inHeaderText, inDark, 1, kCentred, 3);
    AddGraphicAt(0, 7, mAmountHeader);
    mSourceHeader = new CLabel("Source", 58, 11, inHeaderText, inDark, 1, kCentred, 3);
    AddGraphicAt(8, 14, mSourceHeader);
    mDestinationHeader = new CLabel("Destination", 58, 11, inHeaderText, inDark, 1, kCentred, 3);
    AddGraphicAt(100, 14, mDestinationHeader);
    mTitle = new CLabel("Modulation Matrix", kWidth, 11, inHeaderText, inModuleColour, 1, kCentred, 3);
    AddGraphicAt(0, 0, mTitle);

    // Item numbers are int8_t, so three times the row count has to stay below 128, which allows 42
    // rows at most.
    const int8_t items = static_cast<int8_t>(3 * mNumberEntries);
    for (int32_t row = 0; row < mNumberEntries; ++row) {
        // Row 2, for example, lies at 28 + 22 * 2 = 72, with its knob 4 higher at 68.
        const int16_t y = static_cast<int16_t>(kFirstRowY + kRowStep * row);
        CLabel* source = new CLabel("OFF", 58, 11, inCellText, inCellBackground, 1, kCentredOnBox, 3);
        AddGraphicAt(5, y, source);
        CKnob1* knob = new CKnob1(9, inModuleColour, inDark, inModuleColour);
        AddGraphicAt(71, static_cast<int16_t>(y - 4), knob);
        // A knob stays disabled until LoadFromConnections finds a connection with its row's tag.
        knob->Disable();
        CLabel* destination = new CLabel("OFF", 58, 11, inCellText, inCellBackground, 1, kCentredOnBox, 3);
        AddGraphicAt(99, y, destination);
        // Labels are numbered two to a row while navigation counts three; GetFocusedCell converts
        // between them.
        mCells[2 * row] = source;
        mCells[2 * row + 1] = destination;
        mKnobs[row] = knob;
        CGraphic* graphics[3] = {source, knob, destination};
        for (int32_t column = 0; column < 3; ++column) {
            const int8_t item = static_cast<int8_t>(3 * row + column);
            // Left and right run on across rows, so right from the destination of row 0, item 2,
            // reaches the source of row 1, item 3. Up and down move by 3 and keep the column: the
            // knob of row 1, item 4, goes to 1 and 7. Beyond either end the value is -1; for item
            // 0 the plain subtraction already yields it.
            const NavigationRow neighbours{static_cast<int8_t>(item - 1),
                                           static_cast<int8_t>(item + 1 < items ? item + 1 : -1),
                                           static_cast<int8_t>(item >= 3 ? item - 3 : -1),
                                           static_cast<int8_t>(item + 3 < items ? item + 3 : -1)};
            SetNavigation(item, graphics[column], neighbours);
        }
        mMatrixRows[row] = MatrixRow{-1, -1, -1, -1, -1};
    }
    for (int32_t row = mNumberEntries; row < MATRIX_MAX_ENTRIES; ++row)
        mMatrixRows[row] = MatrixRow{-1, -1, -1, -1, -1};
    mSourceMenu.SetListener(this);
    mDestinationMenu.SetListener(this);
    // The fresh page counts as built for this program, so the first Update rebuilds only if the
    // slot or its configuration count has changed since.
    mBuiltFor = CurrentProgram();
}

// Copies pointers, not entries, so the entries have to outlive the page. The number of sources
// stays as the constructor set it, and the menu reads that many names, so at least that many
// entries are needed. Entry 0 has to be the "OFF" one, because index 0 is treated as no source.
void CMatrixMod::SetSources(const MatrixEntry* const* inEntries, int32_t inNb)
{
    const int32_t count = UC_ASSERT_TEXT(MATRIX_MAX_SOURCES_NUMBER >= inNb, "MATRIX_MAX_SOURCES_NUMBER>=inNb")
                              ? inNb
                              : MATRIX_MAX_SOURCES_NUMBER;
    for (int32_t i = 0; i < count; ++i)
        mSources[i] = inEntries[i];
}

// Follows the same rules as SetSources; a short list leaves the later places as they were.
void CMatrixMod::SetDestinations(const MatrixEntry* const* inEntries, int32_t inNb)
{
    const int32_t count =
        UC_ASSERT_TEXT(MATRIX_MAX_DESTINATIONS_NUMBER >= inNb, "MATRIX_MAX_DESTINATIONS_NUMBER>=inNb")
            ? inNb
            : MATRIX_MAX_DESTINATIONS_NUMBER;
    for (int32_t i = 0; i < count; ++i)
        mDestinations[i] = inEntries[i];
}

int32_t CMatrixMod::GetFocusedCell(int32_t inItem) const
{
    if (inItem < 0 || inItem >= 3 * MATRIX_MAX_ENTRIES) {
        return -1;
    }
    // Item 7 is the knob of row 2 and gives 2 * 2 + 1 / 2 = 4, the source label; item 8 gives 4 +
    // 2 / 2 = 5, the destination. The range check above uses the maximum, so the result can still
    // lie beyond the rows in use.
    return (inItem / 3) * 2 + (inItem % 3) / 2;
}

CLabel* CMatrixMod::GetCell(int32_t inCell) const
{
    return inCell >= 0 && inCell < 2 * mNumberEntries ? mCells[inCell] : nullptr;
}

CKnob1* CMatrixMod::GetKnob(int32_t inRow) const
{
    return inRow >= 0 && inRow < mNumberEntries ? mKnobs[inRow] : nullptr;
}

void CMatrixMod::SelectGraphic(int8_t inIndex)
{
    // The page's own node (and none) closes the popup or leaves edit mode as on any page.
    if (inIndex < 0 || inIndex >= 3 * mNumberEntries) {
        CDialog::SelectGraphic(inIndex);
        return;
    }
    switch (inIndex % 3) {
    case 0:
        OpenMenu(mSourceMenu, mSources, mNumberSources, GetFocusedCell(inIndex));
        break;
    case 2:
        OpenMenu(mDestinationMenu, mDestinations, mNumberDestinations, GetFocusedCell(inIndex));
        break;
    default:
        CDialog::SelectGraphic(inIndex);
        break;
    }
}

void CMatrixMod::OpenMenu(CPopupMenu& ioMenu, const MatrixEntry* const* inEntries, int32_t inCount, int32_t inCell)
{
    // Refilled at each opening in the order of the entries, so the item index the menu reports is
    // also the entry index.
    ioMenu.RemoveAllItems();
    for (int32_t i = 0; i < inCount; ++i)
        ioMenu.AddItemCopy(inEntries[i]->mName);
    if (CLabel* cell = GetCell(inCell)) {
        ioMenu.SetPosition(cell->GetPosition());
    }
    ioMenu.OpenPopupWithMargin();
}

void CMatrixMod::OnMenuEvent(int32_t inMenuId, MenuEvent inEvent, int32_t inItemIndex)
{
    (void)inMenuId;
    if (inEvent != kMenuChosen || inItemIndex == -1) {
        return;
    }
    // The cell comes from the focus at the time of the choice, not from the opening, so the focus
    // has to stay on the label while the menu is open.
    const int32_t cell = GetFocusedCell(mFocus);
    if (cell < 0 || cell >= 2 * mNumberEntries) {
        return;
    }
    const int32_t row = cell / 2;
    // The cell's parity tells which menu was used: even is a source, odd a destination.
    const bool source = cell % 2 == 0;
    if (inItemIndex < 0 || inItemIndex >= (source ? mNumberSources : mNumberDestinations)) {
        return;
    }
    SetRowChoice(inItemIndex, cell);
    if (source) {
        ChooseSource(row, inItemIndex);
    } else {
        ChooseDestination(row, inItemIndex);
    }
    // Needs the record written just above. The reload has to follow, because ApplyEntry binds the
    // knob but neither enables nor draws it.
    ApplyEntry(row);
    LoadFromConnections();
}

// Changes the label only; the record is the task of ChooseSource and ChooseDestination.
void CMatrixMod::SetRowChoice(int32_t inItem, int32_t inCell)
{
    CLabel* cell = GetCell(inCell);
    const bool source = inCell % 2 == 0;
    const int32_t count = source ? mNumberSources : mNumberDestinations;
    if (cell == nullptr || inItem < 0 || inItem >= count) {
        return;
    }
    cell->SetText((source ? mSources : mDestinations)[inItem]->mName);
    cell->Draw();
}

void CMatrixMod::ChooseSource(int32_t inRow, int32_t inItem)
{
    MatrixRow& row = mMatrixRows[inRow];
    if (inItem == 0) {
        // Clearing the module and port makes the row incomplete, and ApplyEntry then removes its
        // connection without making a new one.
        row.mSourceModule = row.mSourcePort = row.mPolarity = -1;
        return;
    }
    // The polarity is left alone here, since ApplyEntry works it out once both ends are known.
    row.mSourceModule = mSources[inItem]->mModuleId;
    row.mSourcePort = mSources[inItem]->mPort;
}

void CMatrixMod::ChooseDestination(int32_t inRow, int32_t inItem)
{
    MatrixRow& row = mMatrixRows[inRow];
    if (inItem == 0) {
        row.mDestinationModule = row.mDestinationPort = -1;
        return;
    }
    row.mDestinationModule = mDestinations[inItem]->mModuleId;
    row.mDestinationPort = mDestinations[inItem]->mPort;
}

void CMatrixMod::ApplyEntry(int32_t inRow)
{
    // A row beyond the maximum is asserted; one that is merely unused returns quietly, as it has
    // no knob.
    if (!UC_ASSERT_TEXT(inRow >= 0 && inRow < MATRIX_MAX_ENTRIES,
                        "inChangedConnection>=0 && inChangedConnection<MATRIX_MAX_ENTRIES") ||
        inRow >= mNumberEntries) {
        return;
    }
    // The knob lets go before its connection is removed, so it is not left bound to the amount of
    // a route that is gone.
    mKnobs[inRow]->UnbindParameter();
    const int32_t target = CPresetManager::GetCurrentSlot();
    GUIConnectionManager& connections = SlotConnections(target);
    const int32_t tag = kFirstTag + inRow;
    for (int32_t i = 0; i < connections.GetConnectionsNumber(); ++i) {
        if (connections.GetConnection(i).GetTag() == tag) {
            // A copy, because the removal changes the list that a reference would point into.
            const ConnectionDescriptor own = connections.GetConnection(i);
            connections.RemoveMatchingConnection(own, true);
            // The removal makes the index and the count stale, so the search ends with the first
            // match.
            break;
        }
    }
    MatrixRow& row = mMatrixRows[inRow];
    // One missing end is enough to stop, after the old connection has gone: this is how "OFF"
    // deletes a route.
    if (row.mSourceModule == -1 || row.mSourcePort == -1 || row.mDestinationModule == -1 ||
        row.mDestinationPort == -1) {
        return;
    }
    // CanConnect decides only the polarity, 1 or 0; the connection is requested in both cases.
    row.mPolarity = connections.CanConnect(row.mSourceModule, row.mSourcePort,
                                           CPresetManager::GetVoiceModuleType(target, row.mSourceModule),
                                           row.mDestinationModule, row.mDestinationPort,
                                           CPresetManager::GetVoiceModuleType(target, row.mDestinationModule))
                        ? 1
                        : 0;
    // The old connection was removed rather than altered, so changing either end of a row also
    // sets its amount back to kNewAmount.
    const int32_t index = connections.CreateConnection(row.mSourceModule, row.mSourcePort, tag, row.mDestinationModule,
                                                       row.mDestinationPort, kNewAmount, 0, row.mPolarity);
    // The row record keeps the choice, but without a connection the reload that follows leaves the
    // knob disabled.
    if (index == -1) {
        PageManager::GetInstance()->GetValueDisplayer()->ShowMessage("Too Many Connections!");
        return;
    }
    UIParameter* amount = UIParameterManager::GetInstance()->GetConnectionUIParameter(
        target, row.mSourceModule, row.mSourcePort, tag, row.mDestinationModule, row.mDestinationPort, 0);
    mKnobs[inRow]->SetUIParameter(amount);
}

// Works in two passes: every knob is first reset and disabled, then those with a connection are
// bound and enabled, so no knob keeps a binding from another slot.
void CMatrixMod::LoadFromConnections()
{
    // A row without its connection draws its knob as a fresh page does, not at the last amount.
    for (int32_t row = 0; row < mNumberEntries; ++row) {
        mKnobs[row]->UnbindParameter();
        mKnobs[row]->ClearValue();
        mKnobs[row]->Disable();
        mKnobs[row]->Draw();
    }
    const int32_t target = CPresetManager::GetCurrentSlot();
    GUIConnectionManager& connections = SlotConnections(target);
    for (int32_t i = 0; i < connections.GetConnectionsNumber(); ++i) {
        const ConnectionDescriptor& connection = connections.GetConnection(i);
        // A tag of kFirstTag + 2 belongs to row 2. Tags outside the rows in use give a number out
        // of range and are passed over, so other connections in the slot do not touch the page.
        const int32_t row = connection.GetTag() - kFirstTag;
        if (row < 0 || row >= MATRIX_MAX_ENTRIES || row >= mNumberEntries) {
            continue;
        }
        mKnobs[row]->SetUIParameter(AmountParameter(target, connection));
        mKnobs[row]->Enable();
        mKnobs[row]->Draw();
    }
}

CMatrixMod::BuiltFor CMatrixMod::CurrentProgram()
{
    const int32_t target = CPresetManager::GetCurrentSlot();
    // Both parts are needed: the slot can change, or the same slot can receive another
    // configuration.
    return BuiltFor{target, Template::GetSlotConfigurationCount(target)};
}

void CMatrixMod::Update()
{
    // Comes before the base class's Update, so that it works with the labels and knobs of the
    // current program.
    if (!(mBuiltFor == CurrentProgram()))
        RebuildFromConnections();
    SynthModuleDialog::Update();
}

int32_t CMatrixMod::FindEntry(const MatrixEntry* const* inEntries, int32_t inCount, int32_t inModule, int32_t inPort)
{
    // Entry 0 is "OFF"; entries that reach nothing never match.
    for (int32_t i = 1; i < inCount; ++i)
        if (inEntries[i]->mModuleId != -1 && inEntries[i]->mModuleId == inModule && inEntries[i]->mPort == inPort)
            return i;
    // No match gives 0, so an end that the page does not list is shown as "OFF".
    return 0;
}

void CMatrixMod::RebuildFromConnections()
{
    // Recorded first, because the connections below are taken from the slot stored here.
    mBuiltFor = CurrentProgram();
    // Zero stands for "OFF", which is what rows without a connection show.
    int32_t sources[MATRIX_MAX_ENTRIES] = {};
    int32_t destinations[MATRIX_MAX_ENTRIES] = {};
    for (int32_t row = 0; row < mNumberEntries; ++row)
        mMatrixRows[row] = MatrixRow{-1, -1, -1, -1, -1};
    const GUIConnectionManager& connections = SlotConnections(mBuiltFor.mTarget);
    // A later connection of the same tag wins, as it keeps the knob.
    for (int32_t i = 0; i < connections.GetConnectionsNumber(); ++i) {
        const ConnectionDescriptor& connection = connections.GetConnection(i);
        const int32_t row = connection.GetTag() - kFirstTag;
        if (row < 0 || row >= mNumberEntries)
            continue;
        // The two ends are looked up separately, so a row can show "OFF" beside a known
        // destination. Its record is then incomplete, although the connection itself stays in the
        // slot.
        sources[row] = FindEntry(mSources, mNumberSources, connection.GetOutputModuleId(), connection.GetOutputPort());
        destinations[row] =
            FindEntry(mDestinations, mNumberDestinations, connection.GetInputModuleId(), connection.GetInputPort());
        MatrixRow& record = mMatrixRows[row];
        // Cleared again so that a second connection with this tag inherits nothing from the first.
        record = MatrixRow{-1, -1, -1, -1, -1};
        if (sources[row] != 0) {
            record.mSourceModule = connection.GetOutputModuleId();
            record.mSourcePort = connection.GetOutputPort();
            record.mPolarity = connection.GetPolarity();
        }
        if (destinations[row] != 0) {
            record.mDestinationModule = connection.GetInputModuleId();
            record.mDestinationPort = connection.GetInputPort();
        }
    }
    for (int32_t row = 0; row < mNumberEntries; ++row) {
        // A null entry leaves the label's text as it was.
        if (const MatrixEntry* source = mSources[sources[row]])
            mCells[2 * row]->SetText(source->mName);
        if (const MatrixEntry* destination = mDestinations[destinations[row]])
            mCells[2 * row + 1]->SetText(destination->mName);
    }
    // Labels and records are complete by now; this last step gives the knobs their amounts.
    LoadFromConnections();
}

}  // namespace UC

// The connection page of a product module.
#include "HighLevel/CKalvexConnectionDialog.h"

#include "Generated/KALVEX/ModuleConnectionLists.h"
#include "HighLevel/ConnectionDialogElement.h"
#include "HighLevel/SynthModuleDialogInterface.h"
#include "LowLevel/CKnob1.h"
#include "LowLevel/CLabel.h"
#include "LowLevel/CLabelController.h"
#include "LowLevel/CShapes.h"
#include "LowLevel/SkinColours.h"

namespace UC {
namespace {

// Shows a module's inputs and outputs as rows in one column, with titles above the two groups. The
// constructor creates a fixed pool of rows once, and Rebuild() shares it out again for the current
// module. LayOutRows() fills the pool with the inputs first and then the outputs, picking ports by
// the input and output masks. Rows left over are unbound and hidden. SetModule() only sets the
// page height and marks a refresh, so the rows change at the next Rebuild().
constexpr int32_t kSequencerModule = 55;
constexpr int32_t kJoystickMixerModule = 36;
constexpr int32_t kAudioInputType = 2;
constexpr Colour kPanelGrey = 0x631A;
constexpr Colour kType4Grey = 0x4A52;
constexpr Colour kWhite = Palette::kWhite;

// The panel and label colours of a synth type, as the variables that hold them (skin colours change
// at start-up).
struct TypeColours
{
    const Colour* mPanel;
    const Colour* mLabel;
};

// Indexed by mModuleType. The assertion below checks the number of rows but not their order.
const TypeColours kTypeColours[] = {
    {&gKalvexModuleColor2, &gKalvexModuleTitle},
    {&gWexaModuleColor2, &gWexaModuleTitle},
    {&gZR46ModuleColor2, &gZR46ModuleTitle2},
    {&gDravikModuleColor2, &gDravikModuleTitle},
    {&kType4Grey, &kWhite},
    {&gDefaultTextColour, &kWhite},
    {&gDefaultTextColour, &kWhite},
    {&gTovrinModuleColor2, &gTovrinModuleTitle},
};
constexpr int32_t kTypeCount = sizeof(kTypeColours) / sizeof(kTypeColours[0]);
static_assert(kTypeCount == 8, "one row per synth type");

CLabel* NewTitle(const char* inText)
{
    return new CLabel(inText, 30, 10, gDefaultTextColour, gDefaultTextColour, 1, 0x20, 3);
}

}  // namespace

CKalvexConnectionDialog::CKalvexConnectionDialog() : CStandardConnectionDialog(kWidth, kHeight)
{
    mPanel = new CRoundedRectangle(Rect{0, 0, kWidth, kHeight}, kPanelGrey);
    AddGraphicAt(0, 0, mPanel);
    mPageTitle = NewTitle("");
    // The page title shares its place with the inputs title and stays hidden until SetTitleText()
    // shows it.
    mPageTitle->Hide();
    AddGraphicAt(2, 2, mPageTitle);
    mInputsTitle = NewTitle("Inputs:");
    AddGraphicAt(2, 2, mInputsTitle);
    mOutputsTitle = NewTitle("Outputs:");
    AddGraphicAt(0, 80, mOutputsTitle);
    CDialog::InitNavigation(kNavigableCount, 0);
    for (int32_t n = 0; n < MAX_IO_NUMBER; ++n) {
        CConnectionDialogElement* row = new CConnectionDialogElement(true, true);
        // The rows start on top of one another; LayOutRows() gives those in use their real place.
        AddGraphicAt(4, 14, row);
        AddElement(row);
        CGraphic* const graphics[3] = {row->GetConnectionLabel(), row->GetAmountKnob(), row->GetPolarityControl()};
        for (int32_t k = 0; k < 3; ++k) {
            // Graphics are numbered three to a row, so a step of 3 keeps the column: the knob of
            // row 2 is 7, with 4 above and 10 below. At the first and last row -1 marks that there
            // is no neighbour.
            const int32_t i = 3 * n + k;
            SetNavigation(static_cast<int8_t>(i), graphics[k],
                          NavigationRow{-1, -1, static_cast<int8_t>(i >= 3 ? i - 3 : -1),
                                        static_cast<int8_t>(i + 3 < kNavigableCount ? i + 3 : -1)});
        }
    }
    InitElementNavigation();
}

void CKalvexConnectionDialog::SetPageHeight(int16_t inHeight)
{
    SetHeight(inHeight);
    // The panel is the page's background, so it has to follow the page's height.
    mPanel->SetHeight(inHeight);
}

void CKalvexConnectionDialog::SetModule(int32_t inModuleId)
{
    CConnectionDialog::SetModule(inModuleId);
    // The sequencer lists few outputs; every other module gets the full page back.
    SetPageHeight(inModuleId == kSequencerModule ? kSequencerHeight : kHeight);
    // Makes the next Rebuild() set up the element navigation again, except for the sequencer kind.
    mRefreshPending = 1;
}

void CKalvexConnectionDialog::SetLabelColour(Colour inColour)
{
    mInputsTitle->mTextColour = inColour;
    mOutputsTitle->mTextColour = inColour;
    CConnectionDialog::SetLabelColour(inColour);
}

void CKalvexConnectionDialog::SetInputsText(const char* inText)
{
    mInputsTitle->SetText(inText);
    mInputsTitle->Show();
}

void CKalvexConnectionDialog::SetTitleText(const char* inText)
{
    mPageTitle->SetText(inText);
    mPageTitle->Show();
}

void CKalvexConnectionDialog::SetOutputsText(const char* inText)
{
    mOutputsTitle->SetText(inText);
    mOutputsTitle->Show();
}

void CKalvexConnectionDialog::Close()
{
    mRefreshPending = 0;
    ClosePopup();
    // The owner is optional; without one just the popup is closed.
    if (mOwnerDialog != nullptr)
        mOwnerDialog->CloseModuleDialog();
}

void CKalvexConnectionDialog::ApplyTypeColours()
{
    // The sequencer kind is tested before the type, so its colours apply whatever mModuleType
    // holds.
    if (mModuleKind == KIND_SEQUENCER) {
        SetPanelColour(gSeqColorSoft);
        SetLabelColour(gSeqTextColor);
        return;
    }
    // A type outside the table leaves the present colours as they are.
    if (mModuleType < 0 || mModuleType >= kTypeCount)
        return;
    SetPanelColour(*kTypeColours[mModuleType].mPanel);
    SetLabelColour(*kTypeColours[mModuleType].mLabel);
}

// Fills rows from inFirstRow on and returns how many it used. The caller passes the input count as
// the first output row, so the two groups do not overwrite each other.
uint8_t CKalvexConnectionDialog::LayOutRows(bool inInputs, int32_t inFirstRow, int16_t inX, int16_t inY)
{
    const int32_t typeCount = inInputs ? kModuleInputType_NUMBER_OF_TYPES : kModuleOutputType_NUMBER_OF_TYPES;
    const uint16_t mask = inInputs ? mInputMask : mOutputMask;
    const int32_t level = mModuleLevel;
    const int32_t type = mModuleType;
    uint8_t laidOut = 0;
    // Runs on across the signal types: if the first type has 2 entries and the second 3, they own
    // bits 0 to 1 and 2 to 4.
    int32_t bit = 0;
    for (int32_t signal = 0; signal < typeCount; ++signal) {
        // Every entry of the list counts for the mask, hidden or not.
        const int32_t entries = (inInputs ? GetModuleInputList(mModuleKind, level, type, signal)
                                          : GetModuleOutputList(mModuleKind, level, type, signal))
                                    .mCount;
        const bool reversed = inInputs && mModuleId == kJoystickMixerModule && signal == kAudioInputType;
        for (int32_t k = 0; k < entries; ++k, ++bit) {
            // The reversed list shows its last entry first: with 4 entries, k 0 gives n 3. The
            // mask bit still follows k, not n.
            const int32_t n = reversed ? entries - 1 - k : k;
            // The mask has 16 bits, so entries from the seventeenth on get no row. Testing the bit
            // number first also keeps the shift in range.
            if (bit >= 16 || (mask >> bit & 1u) == 0)
                continue;
            const int32_t port = inInputs ? GetModuleInputPort(mModuleKind, level, type, signal, n)
                                          : GetModuleOutputPort(mModuleKind, level, type, signal, n);
            // A hidden entry takes its mask bit and no row; the page holds 11 rows.
            if (port < 0 || inFirstRow + laidOut >= mNumberOfElements)
                continue;
            const int32_t index = inFirstRow + laidOut;
            CConnectionDialogElement* row = mRows[index];
            row->SetPortInfo(mModuleId, mModuleType, port, signal);
            row->mDirection = inInputs ? CConnectionDialogElement::kInputRow : CConnectionDialogElement::kOutputRow;
            row->RefreshConnections();
            // index counts from the top of the pool, not from inFirstRow, so inY must be the place
            // that row 0 would have.
            row->SetPosition(Point{inX, static_cast<int16_t>(inY + 15 * index)});
            ++laidOut;
        }
    }
    return laidOut;
}

void CKalvexConnectionDialog::Rebuild()
{
    ApplyTypeColours();
    const int16_t x0 = static_cast<int16_t>(mBounds.x + 5);
    int16_t y0 = static_cast<int16_t>(mBounds.y + (mModuleKind == KIND_KEYBOARD ? 6 : 10));
    if (mRefreshPending != 0 && mModuleKind != KIND_SEQUENCER)
        InitElementNavigation();
    mInputsTitle->SetPosition(Point{x0, y0});
    mPageTitle->SetPosition(Point{x0, y0});
    // Cleared first because a keyboard skips the input pass and would otherwise keep the previous
    // module's count.
    mInputRowCount = 0;
    if (mModuleKind != KIND_KEYBOARD)
        mInputRowCount = LayOutRows(true, 0, x0, static_cast<int16_t>(y0 + 15));
    if (mInputRowCount == 0) {
        mInputsTitle->Hide();
        // Without inputs or a page title the top line is empty, so the outputs move up by one row
        // of 15.
        if (!mPageTitle->IsVisible())
            y0 = static_cast<int16_t>(y0 - 15);
    } else {
        mInputsTitle->Show();
    }
    // With 2 inputs the outputs title is at y0 + 45, below the inputs at y0 + 15 and y0 + 30. The
    // first output has index 2 and lands at y0 + 30 + 30, one row below the title.
    mOutputsTitle->SetPosition(Point{x0, static_cast<int16_t>(y0 + 15 * mInputRowCount + 15)});
    mOutputRowCount = LayOutRows(false, mInputRowCount, x0, static_cast<int16_t>(y0 + 30));
    if (mOutputRowCount == 0)
        mOutputsTitle->Hide();
    else
        mOutputsTitle->Show();
    const int32_t inUse = mInputRowCount + mOutputRowCount;
    for (int32_t i = 0; i < mNumberOfElements; ++i) {
        if (i < inUse) {
            mRows[i]->Show();
            continue;
        }
        // A spare row may still be bound from an earlier module, so it is unbound as well as
        // hidden.
        mRows[i]->UnbindParameter();
        mRows[i]->Hide();
        mRows[i]->Disable();
    }
    // The base class runs last, when the rows have their ports, places and visibility.
    CConnectionDialog::Rebuild();
}

}  // namespace UC

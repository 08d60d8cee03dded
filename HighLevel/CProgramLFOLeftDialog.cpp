// The left part of the LFO pages.
#include "HighLevel/CProgramLFOLeftDialog.h"

#include "HighLevel/ProgramPageParts.h"

#include <cstdio>

#include "HighLevel/CPresetManager.h"
#include "HighLevel/ConnectionDialogElement.h"
#include "HighLevel/PresetDisplayNames.h"
#include "HighLevel/UIParameter/UIParameterManager.h"
#include "LowLevel/CKnob1.h"
#include "LowLevel/CLabel.h"
#include "LowLevel/CLabelController.h"
#include "LowLevel/CShapes.h"
#include "LowLevel/SkinColours.h"

namespace UC {
namespace {

// Builds the settings and five connection rows of one mono LFO, with the index choosing the
// module, and rebinds six controls to the current slot on each Update. Controls, rows and
// navigation entries are matched purely by position: GetControl follows the order of
// kBoundIndexes, and each row fills three consecutive navigation entries after the six controls.
// Changing one order therefore means changing the tables that go with it.
constexpr int32_t kProgramLevel = 1;
constexpr int32_t kGateSignal = 1;
constexpr int32_t kModulationSignal = 5;
constexpr int32_t kControlSignal = 3;
constexpr int8_t kNone = -1;

CLabel* NewCaption(const char* inText)
{
    return new CLabel(inText, 25, 12, kProgramPageBlack, kProgramPageWhite, 1, 0x20, 3);
}

CLabelController* NewValue(const char* inText, int16_t inWidth)
{
    return new CLabelController(inText, inWidth, 12, kProgramPageWhite, kProgramPageBlack, 1, 0xC2, 3);
}

// The knobs in the order rate, width, delay, fade in, then the sync and shape values.
const int32_t kBoundIndexes[6] = {CProgramLFOLeftDialog::kRate,  CProgramLFOLeftDialog::kWidthIndex,
                                  CProgramLFOLeftDialog::kDelay, CProgramLFOLeftDialog::kFadeIn,
                                  CProgramLFOLeftDialog::kSync,  CProgramLFOLeftDialog::kShape};

// Neighbours (left, right, up, down) of the 21 navigation graphics.
const NavigationRow kNavigation[CProgramLFOLeftDialog::kNavCount] = {
    {kNone, 1, kNone, 2}, {0, 6, kNone, 3}, {kNone, 3, 0, 4}, {2, 12, 1, 4}, {kNone, 15, 2, 5}, {kNone, 18, 4, 6},
    {1, 7, 5, 9},         {6, 8, 5, 10},    {7, kNone, 5, 11},
    {1, 10, 6, 12},       {9, 11, 7, 13},   {10, kNone, 8, 14},
    {3, 13, 9, 15},       {12, 14, 10, 16}, {13, kNone, 11, 17},
    {4, 16, 12, 18},      {15, 17, 13, 19}, {16, kNone, 14, 20},
    {5, 19, 15, kNone},   {18, 20, 16, kNone}, {19, kNone, 17, kNone},
};

}  // namespace

CProgramLFOLeftDialog::CProgramLFOLeftDialog(int32_t inIndex, SubPageExitCallback inCallback, void* inOwner)
    : CConnectionDialog(kWidth, kHeight), mOwner(inOwner), mCallback(inCallback), mIndex(inIndex)
{
    SetBounds(Rect{0, 0, kWidth, kHeight});
    // Sets up the 21 entries before the loops at the end of the constructor fill them.
    InitNavigation(kNavCount, 0);
    AddGraphicAt(0, 0, new CRoundedRectangle(Rect{0, 0, kWidth, kHeight}, kProgramPageGrey));
    char title[24];
    // The index counts from 0 and the title from 1, so index 0 reads "Mono Lfo 1".
    std::snprintf(title, sizeof title, "Mono Lfo %d", static_cast<int>(inIndex + 1));
    mTitle = new CLabel(title, 100, 20, kProgramPageBlack, kProgramPageWhite, 2, 0x20, 3);
    AddGraphicAt(2, 2, mTitle);
    AddGraphicAt(5, 25, new CRoundedRectangle(Rect{0, 0, 80, 140}, gProgramColorSoft));
    AddGraphicAt(90, 25, new CRoundedRectangle(Rect{0, 0, 124, 103}, gProgramColorSoft));
    AddGraphicAt(90, 135, new CRoundedRectangle(Rect{0, 0, 124, 28}, gProgramColorSoft));
    const char* const captions[4] = {"Freq", "Width", "Delay", "Fade In"};
    const int16_t captionX[4] = {10, 50, 10, 45};
    for (int32_t k = 0; k < 4; ++k) {
        const int16_t y = static_cast<int16_t>(k < 2 ? 30 : 62);
        AddGraphicAt(captionX[k], y, NewCaption(captions[k]));
        // Knobs are made in pairs once both captions of their line are added: k = 1 makes knobs 0
        // and 1 at y 42, k = 3 makes knobs 2 and 3 at y 74. On even k nothing is made yet.
        if (k % 2 == 1) {
            for (int32_t knob = k - 1; knob <= k; ++knob) {
                mKnobs[knob] = new CKnob1(9, kProgramPageBlack, kProgramPageWhite, gProgramColorSoft);
                AddGraphicAt(static_cast<int16_t>(knob % 2 == 0 ? 12 : 54), static_cast<int16_t>(y + 12), mKnobs[knob]);
            }
        }
    }
    AddGraphicAt(5, 104, NewCaption("Sync"));
    mSyncValue = NewValue("On", 25);
    AddGraphicAt(35, 104, mSyncValue);
    AddGraphicAt(5, 124, NewCaption("Shape"));
    mShapeValue = NewValue("", 38);
    AddGraphicAt(35, 124, mShapeValue);

    // Index 0 selects module 53 and index 1 module 54. AddRow reads the module id, so this has to
    // come before the first row.
    SetModule(kFirstModule + inIndex);
    const ModuleKind kind = KIND_LFO;
    for (int32_t n = 0; n < 4; ++n) {
        // Row 0 is the gate input. Rows 1 to 3 are modulation inputs 0 to 2, hence n - 1, because
        // positions are counted separately for each signal type.
        const int32_t type = n == 0 ? kGateSignal : kModulationSignal;
        const int32_t port = GetModuleInputPort(kind, kProgramLevel, 0, type, n == 0 ? 0 : n - 1);
        char rowTitle[40];
        // A name too long for the buffer is cut to 39 characters rather than overrunning it.
        std::snprintf(rowTitle, sizeof rowTitle, "%s INPUT", PresetDisplayNames::GetInputName(kind, port));
        // The input rows land at y 37, 60, 83 and 106; the step of 23 leaves room for the title
        // that AddRow puts above each.
        AddRow(n, port, type, CConnectionDialogElement::kInputRow, rowTitle, static_cast<int16_t>(37 + 23 * n));
    }
    // The output row takes the signal type of the port it shows (control), so that its popups offer
    // only inputs a control output may feed.
    const int32_t output = GetModuleOutputPort(kind, kProgramLevel, 0, kControlSignal, 0);
    // The number 4 must match the position this row gets in mRows, that is, the four input rows
    // have to be added first.
    AddRow(4, output, kControlSignal, CConnectionDialogElement::kOutputRow,
           PresetDisplayNames::GetOutputName(kind, output), 149);
    UpdateElements();
    // The first Rebuild shows each row's first connection.
    mRefreshPending = 1;

    // The cast gives the conditional a common type, as a knob pointer and a label controller
    // pointer do not convert to each other. Entries 0 to 5 use the same order as GetControl.
    for (int8_t i = 0; i < 6; ++i)
        SetNavigation(i, i < 4 ? static_cast<CGraphic*>(mKnobs[i]) : (i == 4 ? mSyncValue : mShapeValue),
                      kNavigation[i]);
    for (int32_t r = 0; r < kRowCount; ++r) {
        CConnectionDialogElement* row = mRows[r];
        CGraphic* const graphics[3] = {row->GetConnectionLabel(), row->GetAmountKnob(), row->GetPolarityControl()};
        for (int32_t k = 0; k < 3; ++k) {
            // Row 0 takes entries 6 to 8 and row 4 takes 18 to 20, the last of the 21. Another row
            // would need a larger kNavCount and more lines in kNavigation.
            const int8_t i = static_cast<int8_t>(6 + 3 * r + k);
            SetNavigation(i, graphics[k], kNavigation[i]);
        }
    }
}

void CProgramLFOLeftDialog::AddRow(int32_t inRow, int32_t inPort, int32_t inSignalType, uint8_t inDirection,
                                   const char* inTitle, int16_t inY)
{
    // Unlike the rows of the 2D envelope page, these pass true as the second argument; their
    // amount knob and polarity control take part in the navigation.
    CConnectionDialogElement* row = new CConnectionDialogElement(false, true);
    row->SetPanelColour(gProgramColorSoft);
    row->SetPortInfo(mModuleId, 0, inPort, inSignalType);
    row->mDirection = inDirection;
    // The row's place in mRows comes from the order of calls, while its title is stored under
    // inRow. Callers must pass 0, 1, 2 and so on in sequence, or GetRowTitle would return another
    // row's title.
    AddElement(row);
    AddGraphicAt(94, inY, row);
    mRowTitles[inRow] = new CLabel(inTitle, 70, 10, kProgramPageBlack, kProgramPageGrey, 1, 0x20, 3);
    // The title sits 12 above its row: the output row at y 149 has its title at 137, just inside
    // the panel that starts at 135.
    AddGraphicAt(94, static_cast<int16_t>(inY - 12), mRowTitles[inRow]);
}

SimpleGraphicControl* CProgramLFOLeftDialog::GetControl(int32_t inIndex) const
{
    // Indexes outside 0 to 5 give null; Update stays within that range and uses the result
    // unchecked.
    if (inIndex >= 0 && inIndex < 4)
        return mKnobs[inIndex];
    return inIndex == 4 ? mSyncValue : (inIndex == 5 ? mShapeValue : nullptr);
}

void CProgramLFOLeftDialog::Update()
{
    Rebuild();
    const int32_t slot = CPresetManager::GetCurrentSlot();
    // The slot is read afresh on each call, so the page has to be updated after a change of slot.
    // For example, i = 2 binds the delay knob to parameter 13, and on the second LFO it does so in
    // module 54.
    for (int32_t i = 0; i < 6; ++i)
        GetControl(i)->SetUIParameter(
            UIParameterManager::GetInstance()->GetUIParameter(slot, kFirstModule + mIndex, kBoundIndexes[i]));
}

bool CProgramLFOLeftDialog::HandleEvent(int32_t inControlId, int32_t inValue)
{
    if (CDialog::HandleEvent(inControlId, inValue))
        return true;
    return CDialog::HandleEvent(inControlId, inValue);
}

}  // namespace UC

// The wavetable oscillator page and its table list.
#include "HighLevel/CKalvexWaveTableOsc.h"

#include "HighLevel/UIParameter/UITranscodingTables.h"
#include "LowLevel/CSimpleMenu.h"
#include "LowLevel/SimpleGraphicControl.h"
#include "LowLevel/SkinColours.h"

namespace UC {

namespace {

using P = ModulePagePiece;
using W = CKalvexWaveTableOsc;

// Lays out the page from tables and adds a popup list for choosing the wavetable. Selecting the
// table field opens the list on the current value, and the menu's events come back to OnMenuEvent,
// where moving, paging and choosing all end in SetTable. PlaceTableMenu positions the list for a
// page and reopens it around the last page. A list index is used directly as the table number, so
// the items have to stay in table order.
constexpr int32_t kProgramTarget = 1;
constexpr int32_t kWaveTableKind = 67;
// Pages count from 0: 96 tables in rows of 9 fill pages 0 to 9, and page 10 holds the remaining
// six, 90 to 95.
constexpr uint8_t kLastTablePage = 10;

const ModulePagePiece kPieces[] = {
    {P::kCaption, -1, 7, 27, 30, 12, "Range:", 0x40},
    {P::kCaption, -1, 0, 47, 95, 12, "Coarse", 0x40},
    {P::kCaption, -1, 0, 82, 95, 12, "Fine", 0x40},
    {P::kCaption, -1, 0, 126, 95, 12, "Table:", 0x40},
    {P::kValueField, W::kRange, 42, 25, 25, 12, "Low", 0xA2},
    {P::kKnob, W::kCoarse, 37, 59, 9, 0, nullptr, 0},
    {P::kKnob, W::kFine, 37, 94, 9, 0, nullptr, 0},
    {P::kValueField, W::kTable, 10, 142, 75, 12, "1", 0xC2},
};

// up, down, left, right: a vertical chain.
const ModulePageNav kNavigation[W::kNavCount] = {{-1, 1, -1, -1}, {0, 2, -1, -1}, {1, 3, -1, -1}, {2, -1, -1, -1}};

const ModulePageBinding kBindings[] = {{W::kRange, 7}, {W::kCoarse, 10}, {W::kFine, 9}, {W::kTable, W::kTableParameter}};

}  // namespace

CKalvexWaveTableOsc::CKalvexWaveTableOsc(CConnectionDialog* inConnectionDialog)
    : CModulePage(inConnectionDialog, 95, kNavCount),
      mTableMenu(new CSimpleMenu(0, 128, Palette::kBlack, Palette::kWhite, kListSelection, 1, kListRows, kListWidth))
{
    SetTitle("WT Osc", true);
    AddPieces(kPieces);
    SetNavigationTable(kNavigation);

    mTableMenu->mShowChecks = 0;
    mTableMenu->mShowNumbers = 0;
    mTableMenu->SetListener(this);
    // The names are the value texts of the table number; a name the model leaves open stays empty.
    const char* const* names = nullptr;
    int32_t count = 0;
    // The pointer and the count start as null and zero, so a lookup that sets neither leads to
    // empty names below.
    LookupValueTextTable(kProgramTarget, kWaveTableKind, kTableParameter, 0, &names, &count);
    // The loop runs to the full table count whatever the lookup gave, since a skipped item would
    // shift the later indices away from their tables.
    for (int32_t i = 0; i < kTableCount; ++i) {
        mTableMenu->AddItemCopy(names != nullptr && i < count ? names[i] : "");
    }
    mLastTablePage = kLastTablePage;
}

// The list leaves the plane stack before it goes.
CKalvexWaveTableOsc::~CKalvexWaveTableOsc()
{
    if (mTableMenu->IsOpenPopup()) {
        mTableMenu->ClosePopup();
    }
}

void CKalvexWaveTableOsc::SetModule(int32_t inModuleId)
{
    BindModule(inModuleId, kBindings);
}

UIParameter* CKalvexWaveTableOsc::GetTableParameter() const
{
    SimpleGraphicControl* field = GetControl(kTable);
    return field != nullptr ? field->GetControlledParameter() : nullptr;
}

void CKalvexWaveTableOsc::SelectGraphic(int8_t inIndex)
{
    if (inIndex == kTable) {
        UIParameter* table = GetTableParameter();
        // Without a bound parameter there is no value to show, so the list stays shut.
        if (table == nullptr) {
            return;
        }
        PlaceTableMenu(mTablePage);
        // This follows PlaceTableMenu, which can move the selection to the last item; the table's
        // current value has to win.
        mTableMenu->SetSelectedIndex(table->GetValue());
        mTableMenu->OpenPopupWithMargin();
        return;
    }
    CDialog::SelectGraphic(mEditing ? -1 : inIndex);
}

void CKalvexWaveTableOsc::OnMenuEvent(int32_t inMenuId, MenuEvent inEvent, int32_t inItemIndex)
{
    (void)inMenuId;
    (void)inItemIndex;
    switch (inEvent) {
    case kMenuChosen: {
        // The index is read before the popup closes, so the choice does not depend on what closing
        // does to the menu.
        const int32_t chosen = mTableMenu->GetSelectedIndex();
        mTableMenu->ClosePopup();
        SetTable(chosen);
        break;
    }
    case kMenuClosed:
        // Every move was sent already: the table keeps the entry last moved to.
        if (mTableMenu->IsOpenPopup()) {
            mTableMenu->ClosePopup();
        }
        break;
    case kMenuMovedUp:
    case kMenuMovedDown:
        SetTable(mTableMenu->GetSelectedIndex());
        break;
    case kMenuPageUp:
        if (mTablePage == 0) {
            break;
        }
        // The list is placed for the new page while mTablePage still holds the old one. The table
        // is set last, because placing the list can change the selected index.
        PlaceTableMenu(static_cast<uint8_t>(mTablePage - 1));
        mTableMenu->Draw();
        --mTablePage;
        SetTable(mTableMenu->GetSelectedIndex());
        break;
    case kMenuPageDown:
        // Paging stops at either end and does not wrap, and the table is then left as it was.
        if (mTablePage == mLastTablePage) {
            break;
        }
        PlaceTableMenu(static_cast<uint8_t>(mTablePage + 1));
        mTableMenu->Draw();
        ++mTablePage;
        SetTable(mTableMenu->GetSelectedIndex());
        break;
    default:
        break;
    }
}

void CKalvexWaveTableOsc::PlaceTableMenu(uint8_t inPage)
{
    mTableMenu->SetPosition(Point{static_cast<int16_t>(mBounds.w - 10), 85});
    const bool lastPage = inPage == mLastTablePage;
    const bool selectLast = lastPage && mTableMenu->GetSelectedIndex() >= kTableCount - kListRows * inPage;
    // With the last page at 10, pages 9 and 10 both reopen the list, so a move between them in
    // either direction closes it and opens it again. On lower pages an open list stays open and a
    // closed one stays closed.
    const bool reopen = inPage == mLastTablePage - 1 || lastPage;
    if (reopen && mTableMenu->IsOpenPopup()) {
        mTableMenu->ClosePopup();
    }
    // The selection is set between closing and opening, so the list opens with it in place.
    if (selectLast) {
        mTableMenu->SetSelectedIndex(mTableMenu->GetItemCount() - 1);
    }
    if (reopen && !mTableMenu->IsOpenPopup()) {
        mTableMenu->OpenPopupWithMargin();
    }
}

void CKalvexWaveTableOsc::SetTable(int32_t inValue)
{
    UIParameter* table = GetTableParameter();
    // With no bound parameter the list can still move, but no value changes.
    if (table == nullptr) {
        return;
    }
    table->SetValue(static_cast<int16_t>(inValue), 0, 0, false);
    table->Refresh(false, 0);
}

}  // namespace UC

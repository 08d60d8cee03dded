// The rack page of the product's own template.
#include "HighLevel/CRackDialog.h"

#include "Generated/KALVEX/ModulesConf.h"
#include "HighLevel/CModuleAdder.h"
#include "HighLevel/CPresetManager.h"
#include "HighLevel/CProgramPreset.h"
#include "HighLevel/CRackModule.h"
#include "HighLevel/PageManager.h"
#include "HighLevel/SynthDiagram.h"
#include "LowLevel/CPopupMenu.h"
#include "LowLevel/CRawImage.h"
#include "LowLevel/CShapes.h"
#include "LowLevel/ReportAssert.h"
#include "LowLevel/SkinColours.h"
#include "LowLevel/WidgetImages.h"

namespace UC {
namespace {

// Keeps a compact list of the current program's modules and shows it on a grid of tiles.
// RebuildModuleList fills the list in order of module id and hands entry i to tile i, so a tile
// index also serves as a list index for focus, selection and menu items. Moving the focus to a
// tile redraws the menu bar, whose items depend on the focused entry, and moves the cursor of the
// shared SynthDiagram. The popups for adding and changing modules belong to that diagram too, so
// their state is asked for there each time.
constexpr int32_t kMenuPlaces = 8;
constexpr int16_t kScrewColumns[] = {2, 312};
// Two columns by six rows give 12 screws, which must match kScrewCount because the filling loop
// does not check the array's end.
constexpr int16_t kScrewRows[] = {10, 50, 70, 110, 130, 170};
constexpr Colour kBackgroundFill = 0x2529;

// The image is converted once, on first use. The screws receive its address, so it has to be
// static and outlive them.
const Image& ScrewImage()
{
    static const Image sScrew = AsRawImage(GetWidgetImage(kImageRackScrew));
    return sScrew;
}

// Returns the outcome of the assertion, so callers can leave early on a place outside 0 to 7.
bool IsMenuPlace(int32_t inPlace)
{
    return UC_ASSERT(inPlace >= 0 && inPlace < kMenuPlaces);
}

// Decides whether CHANGE is offered. An empty entry is turned away before its id reaches the kind
// lookup.
bool HasModelList(int8_t inModule)
{
    if (inModule == -1)
        return false;
    const ModuleKind kind = ModulesConf::GetModuleKind(inModule);
    return kind == KIND_OSCILLATOR || kind == KIND_FILTER || kind == KIND_ENVELOPE;
}

}  // namespace

CRackDialog::CRackDialog()
{
    SetWidth(320);
    SetHeight(182);
    mBackground = new CRectangle(Rect{0, 0, 318, 186}, Palette::kBlack, kBackgroundFill, 3);
    AddGraphicAt(1, 0, mBackground);
    for (int32_t i = 0; i < kTileCount; ++i) {
        // A pair of -1 marks an empty entry.
        mModuleList[i] = {-1, -1};
        mTiles[i] = new CRackModule();
        // The last tile of a row, 7, 15 or 23, gets no right edge.
        mTiles[i]->GetFrame()->mRightEdge = (i % kTilesPerRow) == kTilesPerRow - 1 ? 0 : 1;
        // Tile 10 is column 2 of row 1, so it lands at x 8 + 76 = 84 and y 3 + 61 = 64.
        AddGraphicAt(static_cast<int16_t>(8 + 38 * (i % kTilesPerRow)), static_cast<int16_t>(3 + 61 * (i / kTilesPerRow)),
                     mTiles[i]);
    }
    int32_t screw = 0;
    for (int16_t x : kScrewColumns) {
        for (int16_t y : kScrewRows) {
            mScrews[screw] = new CRawImage(&ScrewImage());
            AddGraphicAt(x, y, mScrews[screw++]);
        }
    }
    InitTileNavigation();
    mShowFocusFrame = 0;
}

// No wrap-around: a move off the grid finds no neighbour and the focus stays.
void CRackDialog::InitTileNavigation()
{
    InitNavigation(kTileCount, 0);
    for (int32_t i = 0; i < kTileCount; ++i) {
        const int32_t row = i / kTilesPerRow;
        NavigationRow navigation;
        // Left and right run on across row ends: the right neighbour of tile 7 is 8, and only
        // tiles 0 and 23 lack one. Up and down keep the column, as in 5, 13, 21.
        navigation.left = static_cast<int8_t>(i > 0 ? i - 1 : -1);
        navigation.right = static_cast<int8_t>(i < kTileCount - 1 ? i + 1 : -1);
        navigation.up = static_cast<int8_t>(row > 0 ? i - kTilesPerRow : -1);
        navigation.down = static_cast<int8_t>(row < 2 ? i + kTilesPerRow : -1);
        SetNavigation(static_cast<int8_t>(i), mTiles[i], navigation);
    }
}

const CRackDialog::ModuleEntry& CRackDialog::FocusedEntry() const
{
    return mModuleList[mFocus >= 0 && mFocus < kTileCount ? mFocus : 0];
}

bool CRackDialog::IsAddOpen()
{
    return SynthDiagram::GetInstance().GetModuleAdder().IsOpenPopup();
}

bool CRackDialog::IsTypeMenuOpen()
{
    return SynthDiagram::GetInstance().GetTypePopup().IsOpenPopup();
}

// Without a program the list stays empty and all the tiles become empty faceplates.
void CRackDialog::RebuildModuleList()
{
    SynthDiagram::GetInstance().BuildFromProgram();
    for (ModuleEntry& entry : mModuleList)
        entry = {-1, -1};
    const CProgramPreset* program = CPresetManager::GetProgram(CPresetManager::GetCurrentSlot());
    int32_t count = 0;
    // Stops at the last listed id or when the tiles run out, whichever comes first; modules beyond
    // the 24th are not shown.
    for (int32_t module = 0; module <= kLastListedModule && count < kTileCount && program != nullptr; ++module) {
        if (module == kFakeDestination)
            continue;
        const int16_t type = program->GetModuleType(module);
        if (type == -1)
            continue;
        // Gaps are closed here: count advances only for modules that exist, so empty entries all
        // follow the used ones.
        mModuleList[count++] = {static_cast<int8_t>(module), static_cast<int8_t>(type & 0xFF)};
    }
    // Every tile is set, including those past the count, so a removed module does not stay
    // visible.
    for (int32_t i = 0; i < kTileCount; ++i)
        mTiles[i]->SetModule(mModuleList[i].mModuleId, mModuleList[i].mSynthType);
    // The entry after the last listed module is empty, or there is none: no cell either way.
    SynthDiagram::GetInstance().SetCursorToModule(count < kTileCount ? mModuleList[count].mModuleId : -1);
}

// An index outside the grid is ignored, which lets SetFocus pass the old focus even when no tile
// had it. With inNoDraw the colour is stored and appears at the next draw.
void CRackDialog::PaintTileFrame(int32_t inIndex, Colour inColour, bool inNoDraw)
{
    if (inIndex < 0 || inIndex >= kTileCount)
        return;
    mTiles[inIndex]->GetFrame()->mLineColour = inColour;
    if (!inNoDraw)
        mTiles[inIndex]->Draw();
}

void CRackDialog::SetFocus(int8_t inIndex, bool inNoDraw)
{
    if (!mNavigable)
        return;
    if (inIndex == kNoFocus) {
        PaintTileFrame(mFocus, Palette::kBlack, inNoDraw);
        mFocus = kNoFocus;
        return;
    }
    // A disabled tile passes the request on in the direction of the move; with every tile disabled
    // the walk gives up after one round and the focus stays.
    int32_t index = inIndex;
    int32_t tries = 0;
    for (;; ++tries) {
        if (tries == kTileCount)
            return;
        if (index < 0)
            index = kTileCount - 1;
        else if (index >= kTileCount)
            index = 0;
        if (mTiles[index]->IsEnabled())
            break;
        // With the focus on 5, a request for a disabled 6 goes on to 7, and one for a disabled 4
        // goes on to 3.
        index = index > mFocus ? index + 1 : index - 1;
    }
    // The old frame is cleared before the new one is coloured, so focusing the same tile again
    // leaves it highlighted.
    PaintTileFrame(mFocus, Palette::kBlack, inNoDraw);
    PaintTileFrame(index, kFocusColour, inNoDraw);
    mFocus = static_cast<int8_t>(index);
    // This copy survives the loss of focus; UpdateView and SelectModule fall back on it.
    mRememberedFocus = mFocus;
    PageManager::GetInstance()->RedrawMenuBarAndFlush();
    SynthDiagram::GetInstance().SetCursorToModule(mModuleList[index].mModuleId);
}

bool CRackDialog::HandleEvent(int32_t inControlId, int32_t inValue)
{
    // The base class acts first, so the menu bar is redrawn for the state after the move.
    const bool handled = CLayerTemplate::HandleEvent(inControlId, inValue);
    const bool moves = inControlId == 64 || (inControlId >= 204 && inControlId <= 207);
    if (inValue != 0 && moves)
        PageManager::GetInstance()->RedrawMenuBarAndFlush();
    return handled;
}

// The index only tells whether anything was chosen; what opens comes from the focused entry. An
// empty tile leads to the module adder, a used one to its module's dialog.
void CRackDialog::SelectGraphic(int8_t inIndex)
{
    if (inIndex == -1)
        return;
    const ModuleEntry& entry = FocusedEntry();
    if (entry.mModuleId == -1)
        OpenModuleAdder(this);
    else
        OpenModuleDialog(entry.mModuleId, entry.mSynthType);
}

bool CRackDialog::HasCustomMenuBarItem(int32_t inPlace)
{
    if (!IsMenuPlace(inPlace))
        return false;
    return inPlace == kAddPlace || inPlace == kRemovePlace || inPlace == kChangePlace;
}

const char* CRackDialog::GetMenuBarItemText(int32_t inPlace)
{
    if (!IsMenuPlace(inPlace))
        return "";
    switch (inPlace) {
    case kAddPlace: return "ADD";
    case kRemovePlace: return "REMOVE";
    case kChangePlace: return "CHANGE";
    default: return "";
    }
}

bool CRackDialog::IsMenuBarItemEnabled(int32_t inPlace)
{
    if (!IsMenuPlace(inPlace))
        return false;
    switch (inPlace) {
    case kAddPlace: {
        const CProgramPreset* program = CPresetManager::GetProgram(CPresetManager::GetCurrentSlot());
        // ADD goes dark without a program or once the voice module count reaches the limit.
        return program != nullptr && program->GetVoiceModuleCount() < kMaxVoiceModulesForAdd;
    }
    case kRemovePlace: return FocusedEntry().mModuleId != -1;
    case kChangePlace: return HasModelList(FocusedEntry().mModuleId);
    default: return true;
    }
}

// ADD and CHANGE act as toggles: a press while their own popup is open just closes it. Otherwise
// the other popup is closed first, so the two do not overlap.
void CRackDialog::OnMenuBarItemPressed(int32_t inPlace)
{
    if (!IsMenuPlace(inPlace))
        return;
    SynthDiagram& diagram = SynthDiagram::GetInstance();
    switch (inPlace) {
    case kAddPlace:
        if (IsAddOpen()) {
            diagram.GetModuleAdder().ClosePopup();
            return;
        }
        if (IsTypeMenuOpen())
            diagram.GetTypePopup().ClosePopup();
        OpenModuleAdder(this);
        return;
    case kRemovePlace:
        if (FocusedEntry().mModuleId == -1)
            return;
        if (IsAddOpen())
            diagram.GetModuleAdder().ClosePopup();
        if (IsTypeMenuOpen())
            diagram.GetTypePopup().ClosePopup();
        // Both popups are closed by now, so the question does not appear over them.
        AskRemoveModule();
        return;
    case kChangePlace:
        if (IsTypeMenuOpen()) {
            diagram.GetTypePopup().ClosePopup();
            return;
        }
        if (IsAddOpen())
            diagram.GetModuleAdder().ClosePopup();
        OpenModuleTypeMenu();
        return;
    default: return;
    }
}

int8_t CRackDialog::RemoveSelectedModule()
{
    // Copied before the rebuild, which overwrites the list, because the id is also the return
    // value.
    const int8_t module = FocusedEntry().mModuleId;
    if (!CanRemoveModule(module))
        return -1;
    SynthDiagram::GetInstance().RemoveModule(module);
    PageManager::GetInstance()->RedrawMenuBarAndFlush();
    RebuildModuleList();
    PageManager::GetInstance()->ShowPage();
    return module;
}

// Works from the remembered tile, so it still refreshes the right one while nothing has the focus.
void CRackDialog::UpdateView()
{
    if (mRememberedFocus < 0 || mRememberedFocus >= kTileCount)
        return;
    mTiles[mRememberedFocus]->Update();
    mTiles[mRememberedFocus]->Draw();
}

int8_t CRackDialog::GetSelectedModule()
{
    return FocusedEntry().mModuleId;
}

// Focuses the first tile with this id; -1 therefore finds the first empty tile. An id that is not
// listed returns the focus to the remembered tile.
void CRackDialog::SelectModule(int8_t inModule)
{
    for (int32_t i = 0; i < kTileCount; ++i) {
        if (mModuleList[i].mModuleId == inModule) {
            SetFocus(static_cast<int8_t>(i), false);
            return;
        }
    }
    SetFocus(mRememberedFocus, false);
}

}  // namespace UC

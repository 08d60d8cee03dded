// The rack panel of the ZR46 template.
#include "HighLevel/Template/ZR46/CZR46Dialog.h"

#include "HighLevel/CKeyboardDialog.h"
#include "HighLevel/ModuleDialogs.h"
#include "HighLevel/SynthModuleDialog.h"
#include "HighLevel/Template/PanelBinding.h"
#include "HighLevel/Template/ZR46/CZR46MiniPanels.h"
#include "LowLevel/CLabel.h"
#include "LowLevel/CShapes.h"

namespace UC {

namespace {

constexpr Colour kBlack = 0x0000;
constexpr Colour kWhite = 0x7FFF;

using MiniPanelMaker = RackMiniModuleDialog* (*)(Colour inNormal, Colour inHighlight);

// Gives each panel class a plain function of one shared signature, so the constexpr table below
// can hold the class of a row as a function pointer and the constructor can build the thirteen
// panels in one loop.
template <typename Panel>
RackMiniModuleDialog* Make(Colour inNormal, Colour inHighlight)
{
    return new Panel(inNormal, inHighlight);
}

// One mini panel by navigation index: its class, place in the panel, the member slot of the two
// arrays, the registry entry of its zoom page and where that page opens on the screen.
struct MiniPanelRow
{
    MiniPanelMaker mMake;
    Point mPosition;
    // Index into mPages and mMiniPanels. It differs from the navigation index for rows 5 to 8:
    // RingMod is row 5 but member 6, Presets is row 8 but member 5.
    int8_t mMember;
    int8_t mRegistryEntry;
    Point mPopupPosition;
};

// The position of a row is its navigation index, so moving a row also means renumbering the four
// neighbour tables below. The mMember values must stay a permutation of 0 to 12; a duplicate would
// overwrite one slot and leave another null.
constexpr MiniPanelRow kMiniPanels[CZR46Dialog::kPageCount] = {
    {&Make<CZR46DialogMod>, {4, 8}, 0, 33, {1, 4}},                // ZR46MatrixMod
    {&Make<CZR46DialogVco>, {74, 8}, 1, 34, {20, 4}},              // CZR46Vco_FULL
    {&Make<CZR46DialogVcf>, {132, 8}, 2, 35, {55, 4}},             // CZR46Vcf_FULL
    {&Make<CZR46DialogVca>, {211, 8}, 3, 36, {140, 4}},            // CZR46Vca_FULL
    {&Make<CZR46DialogTouch>, {274, 8}, 4, 37, {195, 4}},          // CZR46Touch1
    {&Make<CZR46DialogRingMod>, {4, 76}, 6, 39, {20, 55}},         // CZR46RingMod_FULL
    {&Make<CZR46DialogSubOsc>, {55, 76}, 7, 40, {35, 55}},         // CZR46SubOsc_FULL
    {&Make<CZR46DialogFeet>, {102, 76}, 8, 41, {83, 55}},          // CZR46Feet
    {&Make<CZR46DialogPresets>, {132, 76}, 5, 45, {80, 55}},       // CZR46Preset
    {&Make<CZR46DialogMix>, {200, 76}, 9, 42, {165, 55}},          // CZR46Mix
    {&Make<CZR46DialogTouch2>, {233, 76}, 10, 38, {175, 50}},      // CZR46Touch2
    {&Make<CZR46DialogKBDCtrl>, {274, 76}, 11, 43, {175, 50}},     // CZR46KbdCtrl
    {&Make<CZR46DialogPorta>, {4, 133}, 12, 44, {1, 45}},          // CZR46Porta
};

// Right and left walk the table order as a ring, 12 going on to 0, and each undoes the other.
constexpr int8_t kRight[CZR46Dialog::kPageCount] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0};
constexpr int8_t kLeft[CZR46Dialog::kPageCount] = {12, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
// Up and down follow the picture and are not inverses: SubOsc (6) goes up to Mod (0), but Mod goes
// down to RingMod (5). VCF (2) names itself in both tables.
constexpr int8_t kUp[CZR46Dialog::kPageCount] = {12, 7, 2, 9, 11, 0, 0, 1, 1, 3, 3, 4, 5};
constexpr int8_t kDown[CZR46Dialog::kPageCount] = {5, 7, 2, 9, 11, 12, 12, 1, 1, 3, 3, 4, 0};

// The rectangle starts at 0, 0 in its own coordinates and mPosition moves it into the panel. The
// first frame, 67 x 65 at (3, 7), leaves one pixel on each side of the 65 x 63 Mod panel at (4,
// 8).
struct FrameRow
{
    Rect mRect;
    Point mPosition;
};

// Around MOD SELECT, around VCO to TOUCH, the middle row, the title strip, around Porta.
constexpr FrameRow kSectionFrames[] = {
    {{0, 0, 67, 65}, {3, 7}},   {{0, 0, 244, 65}, {73, 7}}, {{0, 0, 314, 36}, {3, 75}},
    {{0, 0, 314, 15}, {3, 114}}, {{0, 0, 51, 44}, {3, 132}},
};

// Each line stands one pixel left of the panel it precedes: 131 before VCF at 132, 210 before VCA
// at 211, 273 before TOUCH at 274.
constexpr Point kSeparators[] = {{131, 10}, {210, 10}, {273, 10}};

}  // namespace

// The order of the AddGraphic calls is the drawing order, so the background comes first and the
// mini panels last, on top of their frames.
CZR46Dialog::CZR46Dialog()
{
    CDialog::InitNavigation(kPageCount, 0);
    mBounds = Rect{0, 0, 320, 186};
    AddGraphic(Point{0, 0}, new CRectangle(Rect{0, 0, 320, 186}, kBlack, kPanelGrey, 3));
    // The bar, drawn after the keyboard, hides the keyboard's top border.
    AddGraphic(Point{56, 131}, new CKeyboardDialog());
    AddGraphic(Point{55, 131}, new CRectangle(Rect{0, 0, 262, 2}, kPanelGrey, kPanelGrey, 3));
    for (const FrameRow& frame : kSectionFrames)
        AddGraphic(frame.mPosition, new CRectangle(frame.mRect, kFrameGrey, kPanelGrey, 3));
    for (const Point& at : kSeparators)
        AddGraphic(at, new CLine(Point{0, 0}, Point{0, 58}, kFrameGrey));
    AddGraphic(Point{265, 117}, new CLabel("ZR 46", 30, 10, kWhite, kWhite, 2, 64, 3));
    for (int8_t index = 0; index < kPageCount; ++index) {
        const MiniPanelRow& row = kMiniPanels[index];
        RackMiniModuleDialog* panel = row.mMake(kPanelGrey, kOrange);
        AddGraphic(row.mPosition, panel);
        // Built by navigation index but stored by member, so the accessors can serve both
        // numberings.
        mMiniPanels[row.mMember] = panel;
        SetNavigation(index, panel, NavigationRow{kLeft[index], kRight[index], kUp[index], kDown[index]});
    }
    // The pages are not made here: their pointers are copied from the registry, whose entries must
    // therefore be filled before this panel is built. An entry that is still null leaves its
    // section without a page, and SelectGraphic ignores it.
    for (const MiniPanelRow& row : kMiniPanels)
        mPages[row.mMember] = sModuleDialogs[row.mRegistryEntry];
}

void CZR46Dialog::SetFocus(int8_t inIndex, bool inNoDraw)
{
    (void)inNoDraw;
    if (!mNavigable) {
        return;
    }
    // Null when nothing has the focus, as GetMiniPanelAt rejects an index outside 0 to 12.
    RackMiniModuleDialog* focused = GetMiniPanelAt(mFocus);
    if (inIndex == kNoFocus) {
        if (focused != nullptr) {
            focused->ClearHilite();
        }
        // mRememberedFocus is left alone here, so it still names the last section that was
        // highlighted.
        mFocus = kNoFocus;
        return;
    }
    if (focused != nullptr) {
        focused->ClearHilite();
    }
    // Must follow the kNoFocus test, or that value would be treated as an ordinary index and
    // wrapped. The result is within 0 to 12, where the constructor has filled each slot, so the
    // next line needs no null check.
    const int8_t index = inIndex < 0 ? kPageCount - 1 : (inIndex >= kPageCount ? 0 : inIndex);
    GetMiniPanelAt(index)->SetHilite(nullptr);
    mFocus = index;
    mRememberedFocus = index;
}

void CZR46Dialog::OnPageEvent(int32_t inCode, int32_t, int32_t)
{
    RedrawPanelAfterLoad(*this, inCode);
}

void CZR46Dialog::SelectGraphic(int8_t inIndex)
{
    SynthModuleDialog* page = GetPageAt(inIndex);
    if (page == nullptr) {
        // This also covers an index outside the table, so kMiniPanels is read below only with a
        // valid one.
        return;
    }
    page->SetPosition(kMiniPanels[inIndex].mPopupPosition);
    page->OpenPopupWithMargin();
}

SynthModuleDialog* CZR46Dialog::GetPage(int32_t inMember) const
{
    return inMember >= 0 && inMember < kPageCount ? mPages[inMember] : nullptr;
}

RackMiniModuleDialog* CZR46Dialog::GetMiniPanel(int32_t inMember) const
{
    return inMember >= 0 && inMember < kPageCount ? mMiniPanels[inMember] : nullptr;
}

SynthModuleDialog* CZR46Dialog::GetPageAt(int32_t inIndex) const
{
    // Goes from navigation index to member: index 8 reads member 5, the Presets page.
    return inIndex >= 0 && inIndex < kPageCount ? mPages[kMiniPanels[inIndex].mMember] : nullptr;
}

RackMiniModuleDialog* CZR46Dialog::GetMiniPanelAt(int32_t inIndex) const
{
    return inIndex >= 0 && inIndex < kPageCount ? mMiniPanels[kMiniPanels[inIndex].mMember] : nullptr;
}

}  // namespace UC

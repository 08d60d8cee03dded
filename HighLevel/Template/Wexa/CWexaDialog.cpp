// The rack panel of the Wexa template.
#include "HighLevel/Template/Wexa/CWexaDialog.h"

#include "HighLevel/ModuleDialogs.h"
#include "HighLevel/Template/Wexa/CWexaDialogPanels.h"
#include "HighLevel/Template/Wexa/CWexaWorkInProgress.h"
#include "LowLevel/CLabel.h"
#include "LowLevel/CRawImage.h"
#include "LowLevel/CShapes.h"
#include "LowLevel/Font.h"
#include "LowLevel/SkinColours.h"
#include "LowLevel/WidgetImages.h"

namespace UC {
namespace {

using Palette::kBlack;
using Palette::kWhite;

using PanelMaker = CWexaMiniPanel* (*)(Colour, Colour);

// A constructor has no address, so each panel class gets its own instance of this function, which
// the constexpr table can hold as a PanelMaker.
template <typename T>
CWexaMiniPanel* Make(Colour inNormal, Colour inHighlight)
{
    return new T(inNormal, inHighlight);
}

// One mini panel: its class, offset and neighbours, in navigation order.
struct WexaPanelPlace
{
    PanelMaker make;
    int16_t x, y;
    NavigationRow neighbours;  // left, right, up, down
};

// The row number is the panel's identity: the neighbours, SelectGraphic and kPre, kEnvFol and
// kRingMod all use it, so moving a row means renumbering them. VCO1 is row 3, and its {0, 4, 11,
// 11} leads left to Pre, right to VCO2 and both up and down to the LFO. VCA names itself, 9, for
// up and down.
constexpr WexaPanelPlace kPlaces[CWexaDialog::kPanelCount] = {
    {Make<CWexaDialogPre>, 3, 14, {14, 3, 11, 1}},
    {Make<CWexaDialogEnvFol>, 3, 48, {14, 3, 0, 2}},
    {Make<CWexaDialogRingMod>, 3, 82, {14, 3, 1, 11}},
    {Make<CWexaDialogVco1>, 26, 14, {0, 4, 11, 11}},
    {Make<CWexaDialogVco2>, 61, 14, {3, 5, 12, 12}},
    {Make<CWexaDialogVco3>, 104, 14, {4, 6, 13, 13}},
    {Make<CWexaDialogVcf>, 147, 14, {5, 7, 14, 14}},
    {Make<CWexaDialogAdsr>, 214, 14, {6, 9, 14, 8}},
    {Make<CWexaDialogAr>, 214, 65, {6, 9, 7, 14}},
    {Make<CWexaDialogVca>, 249, 14, {7, 10, 9, 9}},
    {Make<CWexaDialogMix>, 284, 14, {9, 11, 10, 10}},
    {Make<CWexaDialogLfo>, 61, 124, {10, 12, 2, 0}},
    {Make<CWexaDialogNoise>, 96, 124, {11, 13, 4, 4}},
    {Make<CWexaDialogVoltProc>, 130, 124, {12, 14, 5, 5}},
    {Make<CWexaDialogSH>, 200, 124, {13, 0, 6, 6}},
};

// A white separator: x, y and length, vertical or horizontal.
struct WexaSeparator
{
    int16_t x, y, length;
    bool vertical;
};

// These repeat panel edges from kPlaces and have to move with them: the line at (26, 15) runs down
// VCO1's left edge, and x 258 is the last column of S & H, 200 + 59 - 1.
constexpr WexaSeparator kSeparators[] = {
    {26, 15, 99, true},   {61, 15, 99, true},   {104, 15, 99, true},  {147, 15, 99, true}, {214, 15, 99, true},
    {249, 15, 99, true},  {284, 15, 99, true},  {61, 125, 52, true},  {96, 125, 52, true}, {130, 125, 52, true},
    {200, 125, 52, true}, {258, 125, 52, true}, {3, 48, 22, false},   {3, 82, 22, false},  {214, 65, 35, false},
};
static_assert(sizeof kSeparators / sizeof kSeparators[0] == 15, "the panel has 15 separators");

// Centres the page across the dialog, (320 - 150) / 2 = 85, and equals what the page's
// GetPopupPosition returns.
constexpr Point kWorkInProgressPlace = {85, 95};

}  // namespace

CWexaDialog::CWexaDialog()
{
    SetWidth(320);
    SetHeight(182);
    AddDecoration();
    AddPanels();
    AddLines();
    // Read once, so the registry has to be filled before the dialog is built; a null entry found
    // here leaves Enter on Ring Mod without effect.
    mRingModPage = sModuleDialogs[kRingModEntry];
    mWorkInProgressPage.reset(new CWexaWorkInProgress());
}

// Defined here because the header only forward-declares CWexaWorkInProgress, and unique_ptr needs
// the complete type to delete it.
CWexaDialog::~CWexaDialog() = default;

void CWexaDialog::AddDecoration()
{
    AddGraphicAt(0, 4, new CRectangle(Rect{0, 0, 320, 182}, kBlack, kBlack, kDrawFrame | kDrawFill));
    AddGraphicAt(3, 10, new CRoundedRectangle(Rect{0, 0, 315, 170}, kPanelColour));
    // Static because both corner graphics receive its address, which has to stay valid after this
    // method returns.
    static const AlphaImage sCorner = AsAlphaImage(GetWidgetImage(kImageWexaPanelCorner));
    AddGraphicAt(5, 131, new CRawImageAlpha(&sCorner));
    AddGraphicAt(14, 146, new CLabel("WEXA", 30, 10, kWhite, kPanelColour, kLargeFontId, kAlignCentre, 0));
    AddGraphicAt(262, 131, new CRawImageAlpha(&sCorner));
    AddGraphicAt(267, 146, new CLabel("1700", 30, 10, kWhite, kPanelColour, kLargeFontId, kAlignCentre, 0));
}

void CWexaDialog::AddPanels()
{
    // The dialog's own node keeps all its neighbours at 0.
    InitNavigation(kPanelCount, 0);
    mLeft[kPanelCount] = mRight[kPanelCount] = mUp[kPanelCount] = mDown[kPanelCount] = 0;
    for (int32_t i = 0; i < kPanelCount; ++i) {
        mPanels[i] = kPlaces[i].make(kPanelColour, kHighlightColour);
        AddGraphicAt(kPlaces[i].x, kPlaces[i].y, mPanels[i]);
        SetNavigation(static_cast<int8_t>(i), mPanels[i], kPlaces[i].neighbours);
    }
}

void CWexaDialog::AddLines()
{
    for (const WexaSeparator& line : kSeparators) {
        // A length counts pixels, so the end lies one less away: 99 gives (0, 98) relative to the
        // line's own place.
        const Point end = line.vertical ? Point{0, static_cast<int16_t>(line.length - 1)}
                                        : Point{static_cast<int16_t>(line.length - 1), 0};
        AddGraphicAt(line.x, line.y, new CLine(Point{0, 0}, end, kWhite));
    }
}

CWexaMiniPanel* CWexaDialog::GetPanel(int32_t inIndex) const
{
    return inIndex >= 0 && inIndex < kPanelCount ? mPanels[inIndex] : nullptr;
}

void CWexaDialog::SelectGraphic(int8_t inIndex)
{
    SynthModuleDialog* page = nullptr;
    if (inIndex == kPre || inIndex < 0) {
        return;
    }
    if (inIndex == kEnvFol) {
        // Still null before any page has been opened, and then Enter here does nothing.
        page = mOpenedPage;
    } else if (inIndex == kRingMod) {
        page = mRingModPage;
    } else {
        page = mWorkInProgressPage.get();
    }
    // Entry 16 may hold no page: nothing opens.
    if (page == nullptr) {
        return;
    }
    // Stored only after the null check, so an Enter that finds no page leaves the last one
    // available to Env Follo.
    mOpenedPage = page;
    page->SetPosition(page == mWorkInProgressPage.get() ? kWorkInProgressPlace : Point{0, 0});
    page->OpenPopupWithMargin();
}

}  // namespace UC

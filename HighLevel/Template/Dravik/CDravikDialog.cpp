// The rack panel of the Dravik template.
#include "HighLevel/Template/Dravik/CDravikDialog.h"

#include "Generated/KALVEX/ModulesConf.h"
#include "HighLevel/CKeyboardDialog.h"
#include "HighLevel/ModuleDialogs.h"
#include "HighLevel/SynthModuleDialog.h"
#include "HighLevel/Template/Dravik/CDravikDialogPanels.h"
#include "LowLevel/CLabel.h"
#include "LowLevel/CRawImage.h"
#include "LowLevel/CShapes.h"
#include "LowLevel/Font.h"
#include "LowLevel/SkinColours.h"
#include "LowLevel/WidgetImages.h"

namespace UC {
namespace {

using PanelMaker = CDravikMiniPanel* (*)();

// Wraps a constructor in a plain function, because C++ can't take a constructor's address and
// kPlaces needs one pointer type for eight different classes.
template <typename T>
CDravikMiniPanel* Make()
{
    return new T();
}

// A focus target: its class, offset, the screen place of its zoom page and its neighbours.
struct DravikPanelPlace
{
    PanelMaker make;
    int16_t x, y;
    Point zoomPage;
    NavigationRow neighbours;  // left, right, up, down
};

// The row number is the panel index, so the order must agree with kMatrixPanel to kOutputPanel in
// the header and with the registry entries that become mZoomPages. At an edge a panel can name
// itself as its neighbour, as panel 0 does for left and up.
constexpr DravikPanelPlace kPlaces[CDravikDialog::kPageCount] = {
    {Make<CDravikDialogMatrix>, 10, 10, {20, 15}, {0, 1, 0, 2}},
    {Make<CDravikDialogLFO>, 171, 10, {120, 40}, {0, 2, 1, 5}},
    {Make<CDravikDialogCtlers>, 10, 34, {5, 40}, {1, 3, 0, 7}},
    {Make<CDravikDialogOsc>, 48, 34, {35, 15}, {2, 4, 0, 7}},
    {Make<CDravikDialogMixer>, 123, 34, {70, 30}, {3, 5, 0, 7}},
    {Make<CDravikDialogFilter>, 198, 34, {100, 20}, {4, 6, 1, 7}},
    {Make<CDravikDialogOutput>, 273, 34, {140, 41}, {5, 7, 1, 7}},
    {Make<CDravikDialogWheel>, 5, 129, {10, 41}, {6, 7, 2, 7}},
};

constexpr Rect kTextureStrips[] = {{10, 5, 301, 5},  {10, 30, 301, 4},   {2, 5, 8, 180},  {310, 5, 8, 180},
                                   {2, 109, 316, 21}, {10, 168, 305, 17}, {47, 123, 3, 46}};

// The panels that the red shapes overlap; each one, when focused, has the other three redrawn.
constexpr int8_t kFirstOverlapped = 2;
// Panels 2 and 3 meet at x 48, panels 4 and 5 at x 198; the overlay's shapes cover x 40 to 55 and
// 191 to 206, so they cross both borders.
constexpr int8_t kLastOverlapped = 5;

// The panel of a module key, by the module's kind; -1 for none.
struct KindPanel
{
    ModuleKind kind;
    int8_t panel;
};
// The filter and the envelopes share a panel, so the key of one closes the page that the key of
// the other opened.
constexpr KindPanel kKindPanels[] = {{KIND_OSCILLATOR, CDravikDialog::kOscillatorPanel},
                                     {KIND_FILTER, CDravikDialog::kFilterPanel},
                                     {KIND_ENVELOPE, CDravikDialog::kFilterPanel},
                                     {KIND_VCA, CDravikDialog::kOutputPanel},
                                     {KIND_LFO, CDravikDialog::kLfoPanel}};

}  // namespace

CDravikDialog::CDravikDialog()
{
    SetWidth(318);
    SetHeight(182);
    AddDecoration();
    AddPanels();
    mKeyboard = new CKeyboardDialog();
    AddGraphicAt(50, 129, mKeyboard);
    // Just the pointers are copied, so a registry entry has to be filled before this dialog is
    // built; a null one makes SelectGraphic ignore its panel.
    for (int32_t i = 0; i < kPageCount; ++i)
        mZoomPages[i] = sModuleDialogs[kFirstPageEntry + i];
}

void CDravikDialog::AddDecoration()
{
    AddGraphicAt(1, 4, new CRectangle(Rect{0, 0, 318, 182}, Palette::kBlack, Palette::kBlack, kDrawFrame));
    // Static, because each strip is given the image's address and not an image of its own.
    static const Image sTexture = AsRawImage(GetWidgetImage(kImageDravikTexture));
    for (const Rect& strip : kTextureStrips)
        AddGraphicAt(strip.x, strip.y, new CTexture(Rect{0, 0, strip.w, strip.h}, &sTexture));
    AddGraphicAt(10, 112, new CLabel("Dravik", 75, 14, Palette::kWhite, CDravikMiniPanel::kNormalColour,
                                     kLargeFontId, 192, 0));
}

void CDravikDialog::AddPanels()
{
    InitNavigation(kPageCount, 0);
    for (int32_t i = 0; i < kPageCount; ++i) {
        // The overlay goes between the output and the wheel panels, so it draws over the panels 2 to 5.
        if (i == 7) {
            mRedButtons = new CDravikDialogRedButtons();
            AddGraphicAt(0, 34, mRedButtons);
        }
        mPanels[i] = kPlaces[i].make();
        AddGraphicAt(kPlaces[i].x, kPlaces[i].y, mPanels[i]);
        SetNavigation(static_cast<int8_t>(i), mPanels[i], kPlaces[i].neighbours);
    }
}

void CDravikDialog::Update()
{
    // Panels 0 and 1 have no knobs in their layouts, so there is nothing to bind in them.
    for (int32_t i = 2; i < kPageCount; ++i)
        mPanels[i]->Update();
}

void CDravikDialog::SetFocus(int8_t inIndex, bool inNoDraw)
{
    // Read before the base class moves the focus, while mFocus is still the old panel. Going from
    // 3 to 4 gives 4, so 2, 3 and 5 are redrawn; going from 3 to 6 gives 3, the panel just left,
    // so 2, 4 and 5 are; going from 0 to 1 gives 0, and the method stops after one overlay draw.
    const int8_t reference = inIndex >= kFirstOverlapped && inIndex <= kLastOverlapped ? inIndex : mFocus;
    CDialog::SetFocus(inIndex, inNoDraw);
    mRedButtons->Draw();
    if (reference < kFirstOverlapped || reference > kLastOverlapped)
        return;
    for (int8_t panel = kFirstOverlapped; panel <= kLastOverlapped; ++panel)
        if (panel != reference)
            mPanels[panel]->Draw();
    // The redrawn panels have painted over the shapes, so the overlay has to come last again.
    mRedButtons->Draw();
}

void CDravikDialog::SelectGraphic(int8_t inIndex)
{
    if (inIndex < 0 || inIndex >= kPageCount || mZoomPages[inIndex] == nullptr)
        return;
    mOpenZoomPage = mZoomPages[inIndex];
    mOpenZoomPage->SetPosition(kPlaces[inIndex].zoomPage);
    mOpenZoomPage->OpenPopupWithMargin();
}

void CDravikDialog::SelectPanelOfModule(int32_t inModuleId)
{
    const ModuleKind kind = ModulesConf::GetModuleKind(inModuleId);
    int8_t panel = -1;
    for (const KindPanel& row : kKindPanels)
        if (row.kind == kind)
            panel = row.panel;
    if (panel == -1)
        return;
    // Asked before CloseAbove, which can close the page: afterwards a second push of the same key
    // would look like a first one and open the page again.
    const bool open = mOpenZoomPage != nullptr && mOpenZoomPage == mZoomPages[panel] && mOpenZoomPage->IsOpenPopup();
    CloseAbove();
    if (!open)
        SelectGraphic(panel);
}

}  // namespace UC

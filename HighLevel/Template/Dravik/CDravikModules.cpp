// The Dravik zoom pages: one layout table each over the shared frame, and the switches that add,
// remove or re-weight the current slot's connections.
#include "HighLevel/Template/Dravik/CDravikModules.h"

#include <algorithm>

#include "HighLevel/CPresetManager.h"
#include "HighLevel/CProgramPreset.h"
#include "HighLevel/GUIConnectionManager.h"
#include "HighLevel/UIParameter/UIParameterManager.h"
#include "LowLevel/CKnob1.h"
#include "LowLevel/CLabel.h"
#include "LowLevel/CLabelController.h"
#include "LowLevel/CShapes.h"
#include "LowLevel/Font.h"
#include "LowLevel/SkinColours.h"

namespace UC {
namespace {

using Palette::kBlack;
using Palette::kWhite;

constexpr int8_t kSlot = -1;
constexpr int8_t kMulti = 0;
// Stands for no neighbour. As the widgets' positions show, the first two numbers of a neighbour
// row lead up and down the page and the last two lead sideways: on the oscillator page widget 3 at
// 12, 69 has 0 above, 7 below, nothing to its left and 4 to its right.
constexpr int8_t kNo = -1;
constexpr uint32_t kCentred = kAlignCentre;
constexpr uint32_t kLeft = kAlignLeft;
constexpr uint32_t kFieldFlags = 194;
constexpr int16_t kLineHeight = 11;

constexpr DravikWidget Knob(int16_t inX, int16_t inY, int8_t inModule, int16_t inParameter, int8_t inTarget = kSlot)
{
    return DravikWidget{kDravikKnob, inX, inY, 19, nullptr, inTarget, inModule, inParameter};
}
constexpr DravikWidget Field(int16_t inX, int16_t inY, int16_t inWidth, int8_t inModule, int16_t inParameter)
{
    return DravikWidget{kDravikValueField, inX, inY, inWidth, nullptr, kSlot, inModule, inParameter};
}
// Module -1 keeps Update from binding it: the state comes from a connection, and the text is what
// shows until the page first calls ShowSwitch for it.
constexpr DravikWidget Switch(int16_t inX, int16_t inY, const char* inText = "OFF")
{
    return DravikWidget{kDravikSwitchField, inX, inY, 20, inText, kSlot, -1, 0};
}
constexpr DravikWidget Check(int16_t inX, int16_t inY)
{
    return DravikWidget{kDravikCheckBox, inX, inY, 12, nullptr, kSlot, -1, 0};
}

// Takes the counts from the arrays themselves. Widgets and neighbours share N, so a page whose two
// tables differ in length doesn't compile.
template <size_t N, size_t C, size_t L>
constexpr DravikPageLayout Layout(int16_t inWidth, int16_t inHeight, const char* inTitle, int16_t inTitleY,
                                  const DravikWidget (&inWidgets)[N], const DravikNeighbours (&inNeighbours)[N],
                                  const DravikCaption (&inCaptions)[C], const DravikLine (&inLines)[L])
{
    return DravikPageLayout{inWidth,    inHeight,  inTitle, inTitleY, inWidgets, inNeighbours, static_cast<int32_t>(N),
                            inCaptions, static_cast<int32_t>(C), inLines, static_cast<int32_t>(L)};
}

// C++ has no arrays of length zero, so a page without lines passes this one, and the constructor
// skips its line for having length 0.
constexpr DravikLine kNoLines[1] = {{0, 0, 0}};

// LFO page.
constexpr DravikWidget kLfoWidgets[] = {Knob(16, 20, 53, 8), Field(51, 24, 45, 53, 9), Check(112, 23)};
constexpr DravikNeighbours kLfoNeighbours[] = {{kNo, kNo, kNo, 1}, {kNo, kNo, 0, 2}, {kNo, kNo, 1, kNo}};
constexpr DravikCaption kLfoCaptions[] = {
    {"Rate", 11, 43, 30, kCentred}, {"Shape", 58, 43, 30, kCentred}, {"Sync", 103, 43, 30, kCentred}};
constexpr DravikPageLayout kLfoLayout = Layout(140, 60, "LFO", 2, kLfoWidgets, kLfoNeighbours, kLfoCaptions, kNoLines);
constexpr int8_t kLfoModule = 53;
constexpr int32_t kLfoSync = 11;

// Controllers page: the first knob is the multi's transpose of the current slot, parameter 9 x slot.
constexpr DravikWidget kControllersWidgets[] = {Knob(50, 20, 82, 9, kMulti), Knob(27, 60, 57, 12), Knob(73, 60, 31, 8)};
constexpr DravikNeighbours kControllersNeighbours[] = {{kNo, 1, kNo, kNo}, {0, kNo, kNo, 2}, {0, kNo, 1, kNo}};
constexpr DravikCaption kControllersCaptions[] = {
    {"Tune", 40, 8, 40, kCentred}, {"Glide", 17, 48, 40, kCentred}, {"Mod.Mix", 63, 48, 40, kCentred}};
constexpr DravikPageLayout kControllersLayout =
    Layout(120, 100, "CONTROLLERS", 89, kControllersWidgets, kControllersNeighbours, kControllersCaptions, kNoLines);

// Oscillator bank page.
constexpr DravikWidget kOscWidgets[] = {
    Field(12, 25, 20, 1, 7),  Check(78, 25),         Field(106, 25, 60, 1, 12), Field(12, 69, 20, 2, 7),
    Knob(44, 65, 2, 9),       Knob(75, 65, 2, 10),   Field(106, 69, 60, 2, 12), Field(12, 112, 20, 3, 7),
    Knob(44, 108, 3, 9),      Knob(75, 108, 3, 10),  Field(106, 112, 60, 3, 12), Switch(100, 137),
    Switch(100, 152),
};
// A widget's place in kOscWidgets is its navigation index, so a widget put in the middle shifts
// the numbers here as well as kSyncBox, kOsc3Control and kOscModulation, which the page compares
// with mFocus.
constexpr DravikNeighbours kOscNeighbours[] = {
    {kNo, 3, kNo, 1}, {kNo, 5, 0, 2}, {kNo, 6, 1, kNo}, {0, 7, kNo, 4},  {1, 8, 3, 5},   {1, 9, 4, 6},  {2, 10, 5, kNo},
    {3, 11, kNo, 8},  {4, 11, 7, 9},  {5, 11, 8, 10},   {6, 11, 9, kNo}, {10, 12, kNo, kNo}, {11, kNo, kNo, kNo},
};
constexpr DravikCaption kOscCaptions[] = {
    {"OSCILLATOR-1", 0, 2, 180, kCentred}, {"OSCILLATOR-2", 0, 44, 180, kCentred}, {"OSCILLATOR-3", 0, 87, 180, kCentred},
    {"Range", 2, 12, 40, kCentred},        {"Frequency", 47, 12, 40, kCentred},    {"Waveform", 116, 12, 40, kCentred},
    {"Sync", 44, 25, 30, kCentred},        {"Fine", 34, 54, 40, kCentred},         {"Coarse", 65, 54, 40, kCentred},
    {"Fine", 34, 97, 40, kCentred},        {"Coarse", 65, 97, 40, kCentred},       {"Osc3 Control", 20, 137, 40, kLeft},
    {"Osc Modulation", 20, 152, 40, kLeft},
};
constexpr DravikPageLayout kOscLayout =
    Layout(180, 180, "OSCILLATOR BANK", 169, kOscWidgets, kOscNeighbours, kOscCaptions, kNoLines);
// In order: the source module, its output, the destination module and its input. Here output 1 of
// module 1 goes to input 3 of module 2.
constexpr DravikConnection kOscSync = {1, 1, 2, 3};
constexpr DravikConnection kOsc3ControlConnection = {0, 1, 3, 0};
constexpr DravikConnection kOscModulation1 = {31, 0, 1, 0};
// Shares one switch with kOscModulation1, which alone decides what the switch shows.
constexpr DravikConnection kOscModulation2 = {31, 0, 2, 0};

// Mixer page.
constexpr DravikWidget kMixerWidgets[] = {
    Knob(20, 20, 30, 7), Switch(59, 24), Switch(59, 39), Knob(99, 35, 30, 11), Knob(20, 50, 30, 8), Switch(59, 54),
    Switch(59, 69),      Knob(99, 65, 30, 10), Knob(20, 80, 30, 9), Switch(59, 84), Field(94, 94, 30, 4, 12),
};
constexpr DravikNeighbours kMixerNeighbours[] = {
    {kNo, 4, kNo, 1}, {kNo, 2, 0, 3}, {1, 5, 0, 3},   {1, 7, 2, kNo}, {0, 8, kNo, 5}, {2, 6, 4, 3},
    {5, 9, 4, 7},     {3, 10, 6, kNo}, {4, kNo, kNo, 9}, {6, kNo, 8, 10}, {7, kNo, 9, 0},
};
constexpr DravikCaption kMixerCaptions[] = {
    {"Volume", 5, 10, 50, kCentred}, {"External", 84, 16, 50, kCentred},
    {"Input Lvl", 84, 25, 50, kCentred}, {"Noise Lvl", 84, 55, 50, kCentred}};
constexpr DravikLine kMixerLines[] = {{41, 29, 16}, {41, 59, 16}, {41, 89, 16}, {81, 44, 16}, {81, 74, 16}};
constexpr DravikPageLayout kMixerLayout =
    Layout(140, 120, "MIXER", 109, kMixerWidgets, kMixerNeighbours, kMixerCaptions, kMixerLines);

// The mixer's switches by navigation index; the others hold no connection.
struct MixerSwitch
{
    int8_t index;
    DravikConnection connection;
};
// The index is the place in kMixerWidgets, and each source has its own input of module 30. The
// inputs don't follow the order on the page: index 2 joins module 80 to input 4, index 9 joins
// module 3 to input 2.
constexpr MixerSwitch kMixerSwitches[] = {
    {1, {1, 0, 30, 0}}, {2, {80, 0, 30, 4}}, {5, {2, 0, 30, 1}}, {6, {4, 0, 30, 3}}, {9, {3, 0, 30, 2}}};

// Modifiers page.
constexpr DravikWidget kModifiersWidgets[] = {
    Switch(24, 29, "ON"), Switch(24, 64, "OFF"), Switch(24, 78, "ON"), Knob(68, 25, 10, 7),
    Knob(111, 25, 10, 8), Knob(154, 25, 44, 7),  Knob(68, 60, 15, 8),  Knob(111, 60, 15, 9),
    Knob(154, 60, 15, 11), Knob(68, 115, 14, 8), Knob(111, 115, 14, 9), Knob(154, 115, 14, 11),
};
constexpr DravikNeighbours kModifiersNeighbours[] = {
    {kNo, 1, kNo, 3}, {0, 2, kNo, 6}, {1, kNo, kNo, 6}, {kNo, 6, 0, 4},  {kNo, 7, 3, 5},    {kNo, 8, 4, kNo},
    {3, 9, 1, 7},     {4, 10, 6, 8},  {5, 11, 7, kNo},  {6, kNo, kNo, 10}, {7, kNo, 9, 11}, {8, kNo, 10, kNo},
};
constexpr DravikCaption kModifiersCaptions[] = {
    {"Filter", 14, 10, 40, kCentred},   {"Modulation", 14, 18, 40, kCentred}, {"Keyboard", 14, 45, 40, kCentred},
    {"Control", 14, 53, 40, kCentred},  {"Cutoff", 58, 14, 40, kCentred},     {"Emphasis", 101, 14, 40, kCentred},
    {"Amount", 144, 14, 40, kCentred},  {"Attack", 58, 49, 40, kCentred},     {"Decay", 101, 49, 40, kCentred},
    {"Sustain", 144, 49, 40, kCentred}, {"Attack", 58, 104, 40, kCentred},    {"Decay", 101, 104, 40, kCentred},
    {"Sustain", 144, 104, 40, kCentred}, {"LOUDNESS CONTOUR", 70, 95, 100, kCentred},
};
constexpr DravikLine kModifiersLines[] = {{0, 91, 200}};
constexpr DravikPageLayout kModifiersLayout =
    Layout(200, 150, "MODIFIERS", 139, kModifiersWidgets, kModifiersNeighbours, kModifiersCaptions, kModifiersLines);
constexpr DravikConnection kFilterModulationConnection = {31, 0, 10, 1};
// One connection serves two switches. This page doesn't create or remove it; its amount is the sum
// of the weights of the switches that are on.
constexpr DravikConnection kKeyboardControl = {0, 1, 10, 1};

// Output page.
constexpr DravikWidget kOutputWidgets[] = {Knob(30, 25, 59, 7), Field(10, 66, 60, 57, 4)};
constexpr DravikNeighbours kOutputNeighbours[] = {{kNo, 1, kNo, kNo}, {0, kNo, kNo, kNo}};
constexpr DravikCaption kOutputCaptions[] = {{"Volume", 10, 14, 60, kCentred}, {"Polyphonic", 10, 55, 60, kCentred}};
constexpr DravikPageLayout kOutputLayout =
    Layout(80, 100, "OUTPUT", 89, kOutputWidgets, kOutputNeighbours, kOutputCaptions, kNoLines);

// Keyboard page: one column, no title.
constexpr DravikWidget kKeybWidgets[] = {Field(47, 6, 40, 57, 11), Field(47, 23, 40, 74, 7), Field(47, 40, 40, 57, 9),
                                         Field(47, 57, 40, 57, 6), Knob(57, 74, 57, 7)};
constexpr DravikNeighbours kKeybNeighbours[] = {
    {kNo, 1, kNo, kNo}, {0, 2, kNo, kNo}, {1, 3, kNo, kNo}, {2, 4, kNo, kNo}, {3, kNo, kNo, kNo}};
constexpr DravikCaption kKeybCaptions[] = {{"Glide", 5, 6, 30, 0}, {"Decay", 5, 23, 30, 0}, {"Legato", 5, 40, 30, 0},
                                           {"Bend", 5, 57, 30, 0}, {"Range", 5, 78, 30, 0}};
constexpr DravikPageLayout kKeybLayout =
    Layout(100, 100, nullptr, 0, kKeybWidgets, kKeybNeighbours, kKeybCaptions, kNoLines);

// A kind without a case gives null, and UpdateWidgets calls each widget without a test, so a new
// kind needs its case here.
CGraphic* NewWidget(const DravikWidget& inWidget)
{
    switch (inWidget.kind) {
    case kDravikKnob: return new CKnob1(9, kBlack, kWhite, CDravZoomPage::kBackgroundColour);
    case kDravikValueField:
        return new CLabelController("", inWidget.width, kLineHeight, kBlack, kWhite, kSmallFontId, kFieldFlags, 3);
    case kDravikSwitchField:
        return new CLabel(inWidget.text, inWidget.width, kLineHeight, kBlack, kWhite, kSmallFontId, kFieldFlags, 3);
    case kDravikCheckBox: return new CCheckBox(kWhite);
    }
    return nullptr;
}

}  // namespace

// Turns a layout table into graphics. The background goes in first so that the rest is drawn over
// it, and the number of navigation entries is set before SetNavigation fills them.
CDravZoomPage::CDravZoomPage(const DravikPageLayout& inLayout) : SynthModuleDialog(nullptr), mLayout(inLayout)
{
    InitNavigationNoWrap(static_cast<uint8_t>(inLayout.widgetCount));
    AddGraphicAt(0, 0, new CRoundedRectangle(Rect{0, 0, inLayout.width, inLayout.height}, kBackgroundColour));
    SetWidth(inLayout.width);
    SetHeight(inLayout.height);
    mFocusFrame.SetTint(kFocusColour);
    if (inLayout.title != nullptr)
        AddGraphicAt(0, inLayout.titleY, new CLabel(inLayout.title, inLayout.width, kLineHeight, kWhite,
                                                    kBackgroundColour, kLargeFontId, kCentred, 0));
    for (int32_t i = 0; i < inLayout.captionCount; ++i) {
        const DravikCaption& caption = inLayout.captions[i];
        AddGraphicAt(caption.x, caption.y, new CLabel(caption.text, caption.width, kLineHeight, kWhite,
                                                      kBackgroundColour, kSmallFontId, caption.flags, 3));
    }
    for (int32_t i = 0; i < inLayout.lineCount; ++i) {
        const DravikLine& line = inLayout.lines[i];
        if (line.length > 0)
            AddGraphicAt(line.x, line.y, new CLine(Point{0, 0}, Point{line.length, 0}, kWhite));
    }
    for (int32_t i = 0; i < inLayout.widgetCount; ++i) {
        CGraphic* widget = NewWidget(inLayout.widgets[i]);
        AddGraphicAt(inLayout.widgets[i].x, inLayout.widgets[i].y, widget);
        const DravikNeighbours& n = inLayout.neighbours[i];
        // Index i now means the same widget in the table, in mGraphics and in mFocus; title,
        // captions and lines get no index. The sides are matched by name, so the page tables may
        // order them differently from NavigationRow.
        SetNavigation(static_cast<int8_t>(i), widget, NavigationRow{n.left, n.right, n.up, n.down});
    }
}

CGraphic* CDravZoomPage::GetWidget(int32_t inIndex) const
{
    return inIndex >= 0 && inIndex < mLayout.widgetCount ? mGraphics[inIndex] : nullptr;
}

// The kind is tested before the cast, so a value field is not returned as a switch.
CLabel* CDravZoomPage::GetSwitchField(int32_t inIndex) const
{
    return GetWidget(inIndex) != nullptr && mLayout.widgets[inIndex].kind == kDravikSwitchField
               ? dynamic_cast<CLabel*>(GetWidget(inIndex))
               : nullptr;
}

CCheckBox* CDravZoomPage::GetCheckBox(int32_t inIndex) const
{
    return GetWidget(inIndex) != nullptr && mLayout.widgets[inIndex].kind == kDravikCheckBox
               ? dynamic_cast<CCheckBox*>(GetWidget(inIndex))
               : nullptr;
}

SimpleGraphicControl* CDravZoomPage::GetControl(int32_t inIndex) const
{
    if (GetWidget(inIndex) == nullptr)
        return nullptr;
    switch (mLayout.widgets[inIndex].kind) {
    case kDravikKnob: return dynamic_cast<CKnob1*>(GetWidget(inIndex));
    case kDravikValueField: return dynamic_cast<CLabelController*>(GetWidget(inIndex));
    default: return nullptr;
    }
}

// Shared by the zoom pages and the mini panels. With the transpose flag the parameter lies in slot
// 0 and its number is multiplied by the current slot: in slot 3, parameter 9 of module 82 becomes
// parameter 27. Otherwise module and parameter are looked up unchanged in the current slot.
void BindToCurrentSlot(SimpleGraphicControl* ioControl, bool inMultiTranspose, int32_t inModule, int32_t inParameter)
{
    const int32_t slot = CPresetManager::GetCurrentSlot();
    UIParameter* parameter = UIParameterManager::GetInstance()->GetUIParameter(
        inMultiTranspose ? 0 : slot, inModule, inMultiTranspose ? inParameter * slot : inParameter);
    // Without a parameter the control is unbound, or it would stay tied to the one it had for an
    // earlier slot.
    if (parameter != nullptr)
        ioControl->SetUIParameter(parameter);
    else
        ioControl->UnbindParameter();
}

void CDravZoomPage::Update()
{
    for (int32_t i = 0; i < mLayout.widgetCount; ++i) {
        const DravikWidget& widget = mLayout.widgets[i];
        SimpleGraphicControl* control = GetControl(i);
        if (control != nullptr && widget.module >= 0)
            BindToCurrentSlot(control, widget.target == kMulti, widget.module, widget.parameter);
    }
}

void CDravZoomPage::UpdateWidgets()
{
    for (int32_t i = 0; i < mLayout.widgetCount; ++i)
        GetWidget(i)->Update();
}

// Looks the program up at each call, so the list is that of the slot current now; don't hold the
// reference across a change of slot.
GUIConnectionManager& CDravZoomPage::Connections()
{
    return CPresetManager::GetProgram(CPresetManager::GetCurrentSlot())->GetConnections();
}

// A result below 0 means that the slot has no such connection. The amount plays no part in the
// search, so a connection whose amount is 0 still counts as there.
int32_t CDravZoomPage::IndexOf(const DravikConnection& inConnection)
{
    return Connections().GetConnectionIndex(inConnection.source, inConnection.output, 0, inConnection.destination,
                                            inConnection.input);
}

bool CDravZoomPage::Create(const DravikConnection& inConnection, uint16_t inAmount)
{
    // True needs both a valid index and a connection that can be found again, so the caller may
    // show the result as the switch's state.
    return Connections().CreateConnection(inConnection.source, inConnection.output, 0, inConnection.destination,
                                          inConnection.input, inAmount, 0, 1) >= 0 &&
           Exists(inConnection);
}

// Returns the state after the change, ready for ShowSwitch or ShowCheck. The old state is read
// from the list and not from the field's text, so the two agree again after a toggle.
bool CDravZoomPage::Toggle(const DravikConnection& inConnection, uint16_t inAmount)
{
    if (Exists(inConnection)) {
        Connections().RemoveConnection(inConnection.source, inConnection.output, 0, inConnection.destination,
                                       inConnection.input);
        return false;
    }
    // A creation refused at the list's limit shows the off state.
    return Create(inConnection, inAmount);
}

// The words matter beyond the display: TurnKeyboardControl reads the second letter to learn the
// state. An index that is not a switch is ignored.
void CDravZoomPage::ShowSwitch(int32_t inIndex, bool inOn)
{
    CLabel* field = GetSwitchField(inIndex);
    if (field == nullptr)
        return;
    field->SetText(inOn ? "ON" : "OFF");
    field->Draw();
}

void CDravZoomPage::ShowCheck(int32_t inIndex, bool inChecked)
{
    CCheckBox* box = GetCheckBox(inIndex);
    if (box == nullptr)
        return;
    // CDravLfo::HandleEvent compares this with 1, so a tick has to be stored as exactly 1.
    box->mChecked = inChecked ? 1 : 0;
    box->Draw();
}

// LFO page.

CDravLfo::CDravLfo() : CDravZoomPage(kLfoLayout) {}

void CDravLfo::Update()
{
    CDravZoomPage::Update();
    // The sync box shows the parameter as the slot holds it now.
    UIParameter* sync = UIParameterManager::GetInstance()->GetUIParameter(CPresetManager::GetCurrentSlot(), kLfoModule,
                                                                         kLfoSync);
    if (sync != nullptr)
        ShowCheck(kSyncBox, sync->GetValue() != 0);
}

// Enter on the sync box, outside editing, flips the parameter; other events go to CDialog. A value
// of 0 is swallowed at the top, so it neither toggles nor reaches CDialog. The answer is true in
// each case, so the caller sees the event as handled.
bool CDravLfo::HandleEvent(int32_t inControlId, int32_t inValue)
{
    if (inValue == 0)
        return true;
    if (!IsEnter(inControlId) || mEditing || mFocus != kSyncBox) {
        CDialog::HandleEvent(inControlId, inValue);
        return true;
    }
    UIParameter* sync = UIParameterManager::GetInstance()->GetUIParameter(CPresetManager::GetCurrentSlot(), kLfoModule,
                                                                         kLfoSync);
    if (sync == nullptr)
        return true;
    // The box stands for the old value: Update set it from the parameter, where anything but 0
    // counts as ticked. The flip writes just 0 or 1, so a value of 5 becomes 0 and, with the next
    // push, 1.
    const bool checked = GetCheckBox(kSyncBox)->mChecked == 1;
    sync->SetValue(checked ? 0 : 1, 0, 0, false);
    ShowCheck(kSyncBox, !checked);
    return true;
}

CDravControllers::CDravControllers() : CDravZoomPage(kControllersLayout) {}

// Oscillator bank page.

CDravOsc::CDravOsc() : CDravZoomPage(kOscLayout) {}

void CDravOsc::Update()
{
    CDravZoomPage::Update();
    ShowCheck(kSyncBox, Exists(kOscSync));
    ShowSwitch(kOsc3Control, Exists(kOsc3ControlConnection));
    ShowSwitch(kOscModulation, Exists(kOscModulation1));
}

bool CDravOsc::HandleEvent(int32_t inControlId, int32_t inValue)
{
    if (inValue == 0)
        return true;
    if (!IsEnter(inControlId) || mEditing) {
        CDialog::HandleEvent(inControlId, inValue);
        return true;
    }
    switch (mFocus) {
    case kSyncBox: ShowCheck(kSyncBox, Toggle(kOscSync, kFullAmount)); break;
    case kOsc3Control: ShowSwitch(kOsc3Control, Toggle(kOsc3ControlConnection, kFullAmount)); break;
    case kOscModulation:
        // The switch drives two connections, to modules 1 and 2. Choosing the branch by the first
        // keeps the action in step with Update: if just the one to module 2 exists, the switch
        // shows OFF and a push adds the other.
        if (Exists(kOscModulation1)) {
            Connections().RemoveConnection(31, 0, 0, 1, 0);
            Connections().RemoveConnection(31, 0, 0, 2, 0);
        } else {
            // Only the missing ones: the one to oscillator 2 may be there alone.
            Create(kOscModulation1, kModulationAmount);
            if (!Exists(kOscModulation2))
                Create(kOscModulation2, kModulationAmount);
        }
        // Asks the list again and doesn't assume success, so a refused creation shows OFF.
        ShowSwitch(kOscModulation, Exists(kOscModulation1));
        break;
    default: CDialog::HandleEvent(inControlId, inValue); break;
    }
    return true;
}

// Mixer page.

CDravMixer::CDravMixer() : CDravZoomPage(kMixerLayout) {}

void CDravMixer::Update()
{
    CDravZoomPage::Update();
    for (const MixerSwitch& s : kMixerSwitches)
        ShowSwitch(s.index, Exists(s.connection));
    UpdateWidgets();
}

bool CDravMixer::HandleEvent(int32_t inControlId, int32_t inValue)
{
    if (inValue == 0)
        return true;
    if (IsEnter(inControlId) && !mEditing) {
        // The table decides: a focus that matches no row, such as the knob at index 0, falls
        // through to CDialog.
        for (const MixerSwitch& s : kMixerSwitches) {
            if (s.index == mFocus) {
                ShowSwitch(s.index, Toggle(s.connection, kFullAmount));
                return true;
            }
        }
    }
    CDialog::HandleEvent(inControlId, inValue);
    return true;
}

// Modifiers page.

constexpr int32_t CDravModifiers::kKeyboardWeights[2];

CDravModifiers::CDravModifiers() : CDravZoomPage(kModifiersLayout) {}

void CDravModifiers::Update()
{
    CDravZoomPage::Update();
    EnterDialog();
}

// Reads the switch states back from the connections, then updates the widgets. The filter switch
// follows the existence of its connection, the two keyboard switches the amount of theirs.
void CDravModifiers::EnterDialog()
{
    ShowSwitch(kFilterModulation, Exists(kFilterModulationConnection));
    const int32_t index = IndexOf(kKeyboardControl);
    if (index >= 0) {
        const int32_t amount = Connections().GetConnection(index).GetAmount();
        // Tries the four on-off pairs, bit 0 for the first switch and bit 1 for the second, and
        // looks for the one whose weights add up to the amount. With states at 2 the sum is
        // kKeyboardWeights[1] alone, so the first shows OFF and the second ON. An amount that fits
        // no sum leaves both texts as they are.
        for (int32_t states = 0; states < 4; ++states) {
            if (amount == ((states & 1) ? kKeyboardWeights[0] : 0) + ((states & 2) ? kKeyboardWeights[1] : 0)) {
                ShowSwitch(kKeyboardControl1, (states & 1) != 0);
                ShowSwitch(kKeyboardControl2, (states & 2) != 0);
            }
        }
    }
    UpdateWidgets();
}

// Unlike on the oscillator and mixer pages, a switch here answers a turn while it is being edited,
// not a push of Enter: just control 64 with a value other than 0 gets past the first test. The
// rest, zero values included, goes to CDialog.
bool CDravModifiers::HandleEvent(int32_t inControlId, int32_t inValue)
{
    if (inControlId != 64 || inValue == 0 || !mEditing) {
        CDialog::HandleEvent(inControlId, inValue);
        return true;
    }
    switch (mFocus) {
    case kFilterModulation: ShowSwitch(kFilterModulation, Toggle(kFilterModulationConnection, kModulationAmount)); break;
    case kKeyboardControl1:
    case kKeyboardControl2: TurnKeyboardControl(mFocus, inValue); break;
    default: CDialog::HandleEvent(inControlId, inValue); break;
    }
    return true;
}

// Adds or takes away one switch's weight in the amount of the shared connection, which leaves the
// other switch's share as it is. A positive turn switches on and a negative one off; a turn
// towards the state already shown changes nothing, so turning on can't add the same weight twice.
void CDravModifiers::TurnKeyboardControl(int32_t inIndex, int32_t inTurn)
{
    // Without the keyboard connection a turn has no amount to change.
    const int32_t index = IndexOf(kKeyboardControl);
    CLabel* field = GetSwitchField(inIndex);
    if (index < 0 || field == nullptr)
        return;
    // Both words begin with O, so the second letter tells them apart: N in ON, F in OFF.
    const bool on = field->GetText()[1] == 'N';
    const bool off = field->GetText()[1] == 'F';
    // Needs kKeyboardControl1 and kKeyboardControl2 to be consecutive, so that the difference is 0
    // or 1.
    const int32_t weight = kKeyboardWeights[inIndex - kKeyboardControl1];
    int32_t amount = Connections().GetConnection(index).GetAmount();
    if (on && inTurn < 0)
        amount -= weight;
    else if (off && inTurn > 0)
        amount += weight;
    else
        return;
    // Texts out of step with the amount cannot lead it outside the two switches' range.
    const uint16_t bounded = static_cast<uint16_t>(std::min(std::max(amount, 0), kKeyboardAmountMax));
    // The list keeps the amount that EnterDialog reads back later, and the next call passes the
    // same value to the DSP; without either one the page and the sound would disagree.
    Connections().SetConnectionAmount(index, bounded);
    Connections().SendConnectionAmountToDSP(false, index, bounded);
    // Reached just when the turn went against the state shown, so the new state is the opposite of
    // the old.
    ShowSwitch(inIndex, !on);
}

// Needs no switch code: both widgets are bound to parameters by the base class's Update.
CDravOutput::CDravOutput() : CDravZoomPage(kOutputLayout) {}

CDravKeyb::CDravKeyb() : CDravZoomPage(kKeybLayout) {}

}  // namespace UC

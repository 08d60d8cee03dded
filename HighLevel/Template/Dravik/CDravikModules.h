// The seven zoom pages of the Dravik template: popups that show one section of the front panel and
// edit the current slot, their knobs and value fields bound to its parameters and their switches
// realised as modulation connections.
#pragma once

#include <cstdint>

#include "HighLevel/SynthModuleDialog.h"

namespace UC {

class CCheckBox;
class CLabel;
class GUIConnectionManager;
class SimpleGraphicControl;

// A tag-0 connection of the current slot.
struct DravikConnection
{
    int8_t source, output, destination, input;
};

enum DravikWidgetKind : uint8_t
{
    kDravikKnob,
    kDravikValueField,
    kDravikSwitchField,
    kDravikCheckBox,
};

// One navigable widget: its kind, offset, width (value fields) or text (switch fields), and the
// parameter it shows; module -1 for none, target 0 for the multi's transpose of the current slot.
struct DravikWidget
{
    DravikWidgetKind kind;
    int16_t x, y, width;
    const char* text;
    int8_t target;  // -1 the current slot
    int8_t module;
    int16_t parameter;
};

struct DravikNeighbours
{
    int8_t up, down, left, right;
};

struct DravikCaption
{
    const char* text;
    int16_t x, y, width;
    uint32_t flags;
};

struct DravikLine
{
    int16_t x, y, length;
};

struct DravikPageLayout
{
    int16_t width, height;
    const char* title;  // null: none
    int16_t titleY;
    const DravikWidget* widgets;
    const DravikNeighbours* neighbours;
    int32_t widgetCount;
    const DravikCaption* captions;
    int32_t captionCount;
    const DravikLine* lines;
    int32_t lineCount;
};

// Binds a control to the current slot's parameter (or, with inMultiTranspose, to the multi's
// parameter inParameter x slot); without such a parameter the control lets go of its binding.
void BindToCurrentSlot(SimpleGraphicControl* ioControl, bool inMultiTranspose, int32_t inModule, int32_t inParameter);

// What the seven pages share: the frame, the widgets of a layout, their bindings and the toggles.
class CDravZoomPage : public SynthModuleDialog
{
public:
    static constexpr Colour kBackgroundColour = 0x2529;
    static constexpr Colour kFocusColour = 0x631A;
    static constexpr uint16_t kFullAmount = 16256;

    // Binds every widget that names a parameter to the current slot's; a missing one leaves it unbound.
    void Update() override;

    CGraphic* GetWidget(int32_t inIndex) const;
    CLabel* GetSwitchField(int32_t inIndex) const;
    CCheckBox* GetCheckBox(int32_t inIndex) const;
    SimpleGraphicControl* GetControl(int32_t inIndex) const;

    static GUIConnectionManager& Connections();
    static int32_t IndexOf(const DravikConnection& inConnection);
    static bool Exists(const DravikConnection& inConnection) { return IndexOf(inConnection) >= 0; }

protected:
    explicit CDravZoomPage(const DravikPageLayout& inLayout);

    static bool IsEnter(int32_t inControlId) { return inControlId == 190 || inControlId == 220; }
    // Removes the connection when it exists, else creates it; true when it exists afterwards.
    static bool Toggle(const DravikConnection& inConnection, uint16_t inAmount);
    static bool Create(const DravikConnection& inConnection, uint16_t inAmount);
    void ShowSwitch(int32_t inIndex, bool inOn);
    void ShowCheck(int32_t inIndex, bool inChecked);
    // Update of every navigable widget.
    void UpdateWidgets();

    const DravikPageLayout& mLayout;
    CGraphic** mWidgets;
};

class CDravLfo : public CDravZoomPage
{
public:
    static constexpr int8_t kSyncBox = 2;

    CDravLfo();
    void Update() override;
    bool HandleEvent(int32_t inControlId, int32_t inValue) override;
};

class CDravControllers : public CDravZoomPage
{
public:
    CDravControllers();
};

class CDravOsc : public CDravZoomPage
{
public:
    static constexpr int8_t kSyncBox = 1;
    static constexpr int8_t kOsc3Control = 11;
    static constexpr int8_t kOscModulation = 12;
    static constexpr uint16_t kModulationAmount = 3250;

    CDravOsc();
    void Update() override;
    bool HandleEvent(int32_t inControlId, int32_t inValue) override;
};

class CDravMixer : public CDravZoomPage
{
public:
    CDravMixer();
    void Update() override;
    bool HandleEvent(int32_t inControlId, int32_t inValue) override;
};

class CDravModifiers : public CDravZoomPage
{
public:
    static constexpr int8_t kFilterModulation = 0;
    static constexpr int8_t kKeyboardControl1 = 1;
    static constexpr int8_t kKeyboardControl2 = 2;
    static constexpr uint16_t kModulationAmount = 3250;
    static constexpr int32_t kKeyboardWeights[2] = {1355, 2709};
    static constexpr int32_t kKeyboardAmountMax = 4064;

    CDravModifiers();
    // Binds the knobs, then refreshes the switch texts from the slot's connections.
    void Update() override;
    void EnterDialog() override;
    bool HandleEvent(int32_t inControlId, int32_t inValue) override;

private:
    void TurnKeyboardControl(int32_t inIndex, int32_t inTurn);
};

class CDravOutput : public CDravZoomPage
{
public:
    CDravOutput();
};

class CDravKeyb : public CDravZoomPage
{
public:
    CDravKeyb();
};

}  // namespace UC

// The pattern every module editor page follows: the page frame and background, its table of
// captions, value fields and knobs, its navigation table, its binding table, and the listener lists
// of the parameters whose values enable or disable some of its controls.
#pragma once

#include <cstddef>
#include <cstdint>

#include "HighLevel/SynthModuleDialog.h"
#include "LowLevel/DisplayTypes.h"
#include "LowLevel/UIParameter/UIParameter.h"

namespace UC {

class CKnob1;
class CLabel;
class CLabelController;
class SimpleGraphicControl;

// The colours of one family's pages: the background, the captions, the value fields and the knobs.
struct ModulePageLook
{
    Colour mBackground;
    Colour mCaptionText;
    Colour mCaptionBackground;
    int32_t mCaptionMargin;
    Colour mFieldText;
    Colour mFieldBackground;
    int32_t mFieldMargin;
    Colour mKnobColour;
    Colour mKnobFill;
};

// One child of a page's table, in the order the children are added.
struct ModulePagePiece
{
    enum Kind : uint8_t
    {
        kCaption,     // mFlags: alignment 0x20 left, 0x40 centred, 0x60 right
        kValueField,  // mFlags: 0xA2 left-aligned, 0xC2 centred; mText the first text
        kKnob,        // mW: the radius (a knob is 2 x radius + 1 square)
        kFrame,       // a CRectangle in mColours; mFlags its draw flags
    };
    Kind mKind;
    int8_t mNav;  // the control's navigation index; -1 for a caption or a frame
    int16_t mX;
    int16_t mY;
    int16_t mW;
    int16_t mH;
    const char* mText;
    uint32_t mFlags;
    Colour mForeground = 0;  // frames only
    Colour mBackground = 0;
};

// A row of a page's navigation table in the order up, down, left, right; -1 for none.
struct ModulePageNav
{
    int8_t up;
    int8_t down;
    int8_t left;
    int8_t right;
};

// One binding, in the page's binding order: the control and the parameter index it shows, of the
// bound module unless a fixed module is given.
struct ModulePageBinding
{
    static constexpr int8_t kBoundModule = -1;
    int8_t mNav;
    int16_t mParameter;
    int8_t mModule = kBoundModule;
};

class CModulePage : public SynthModuleDialog, public UIParameterListener
{
public:
    static constexpr int16_t kPageHeight = 175;
    static constexpr int32_t kMaxControls = 24;
    static constexpr int32_t kMaxListened = 9;

    // The looks of the product's own pages: black captions with no fill, white-on-black value
    // fields, black-and-white knobs, all on the KalvexModuleColor skin colour.
    static ModulePageLook KalvexLook();

    // The control of navigation index inNav; null outside the table.
    SimpleGraphicControl* GetControl(int32_t inNav) const;
    // Leaves the listener lists the page joined, then unbinds every control.
    void UnbindParameters() override;
    void ParameterChanged(UIParameter* inParameter, int16_t inValue) override;
    void ParameterDestroyed(UIParameter* inParameter) override;

    const ModulePageLook& GetLook() const { return mLook; }

protected:
    // Construction steps 1 to 4: the bounds (0, 0, width, 175), the navigation for inNavCount
    // controls without wrap-around and the background in the look's colour, the first child.
    CModulePage(CConnectionDialog* inConnectionDialog, int16_t inWidth, uint8_t inNavCount,
                const ModulePageLook& inLook = KalvexLook());

    // Adds the children of a table in its order; the controls take their navigation places.
    void AddPieces(const ModulePagePiece* inPieces, size_t inCount);
    template <size_t N>
    void AddPieces(const ModulePagePiece (&inPieces)[N])
    {
        AddPieces(inPieces, N);
    }
    CLabel* MakeCaption(const char* inText, int16_t inW, int16_t inH, uint32_t inAlignment) const;
    CLabelController* MakeValueField(const char* inText, int16_t inW, int16_t inH, uint32_t inFlags) const;
    CKnob1* MakeKnob(int16_t inRadius) const;
    // A line in the title's look (font 2, centred, KalvexModuleTitle on the page colour) across the
    // page at (0, inY); pages with a header of their own make one of them their title.
    CLabel* AddHeaderLine(const char* inText, int16_t inY);
    void UseAsTitle(CLabel* inLabel, bool inShowNumber);
    // Adds a control at (inX, inY) and gives it navigation place inNav.
    void AddControl(int8_t inNav, int16_t inX, int16_t inY, SimpleGraphicControl* inControl);
    // Construction step 7: the four neighbour tables, one row per navigation index.
    void SetNavigationTable(const ModulePageNav* inRows, size_t inCount);
    template <size_t N>
    void SetNavigationTable(const ModulePageNav (&inRows)[N])
    {
        SetNavigationTable(inRows, N);
    }

    // SetModule's common steps 1 and 2: the base's binding of the module and the title, the lists
    // of the previous module left, then every binding of the table to (current slot, module, index).
    void BindModule(int32_t inModuleId, const ModulePageBinding* inBindings, size_t inCount);
    template <size_t N>
    void BindModule(int32_t inModuleId, const ModulePageBinding (&inBindings)[N])
    {
        BindModule(inModuleId, inBindings, N);
    }
    // The bindings of a table alone, without the base's step and without leaving any list.
    void BindControls(int32_t inModuleId, const ModulePageBinding* inBindings, size_t inCount);
    template <size_t N>
    void BindControls(int32_t inModuleId, const ModulePageBinding (&inBindings)[N])
    {
        BindControls(inModuleId, inBindings, N);
    }
    // Binds one control to (current slot, module, index); with no such parameter it stays unbound.
    void BindControl(int8_t inNav, int32_t inModuleId, int32_t inParameter);
    // Step 3: joins the listener list of the parameter control inNav shows (none: nothing).
    void ListenTo(int8_t inNav);
    void LeaveListenerLists();
    // The value of the parameter control inNav shows, 0 when it shows none.
    int16_t ControlValue(int8_t inNav) const;
    void SetControlEnabled(int8_t inNav, bool inEnabled);
    void DrawControl(int8_t inNav);
    void SetDownNeighbour(int8_t inNav, int8_t inDown);

public:
    // The pulse-width rule of the oscillator pages: the width and the PWM switch serve the square
    // shape only, the PWM depth and rate only with the switch on as well; down from the tuning knob
    // above the depth and from the width goes to the depth and the rate when they are on, else to
    // the switch.
    struct PwmControls
    {
        int8_t width, pwmSwitch, depth, rate, aboveDepth;
    };
    static constexpr int32_t kShapeParameter = 12;
    static constexpr int32_t kPwmParameter = 20;
    static constexpr int16_t kSquare = 1;
    static constexpr int16_t kPwmOn = 1;

protected:
    void ApplyPwmRule(const PwmControls& inControls, int16_t inShape, int16_t inPwm);
    // A change of the shape or the PWM switch: the value is kept, the rule applied, the four
    // controls redrawn.
    void TakePwmChange(const PwmControls& inControls, UIParameter* inParameter, int16_t inValue, int16_t& ioShape,
                       int16_t& ioPwm);

    ModulePageLook mLook;
    SimpleGraphicControl* mControls[kMaxControls] = {};
    UIParameter* mListened[kMaxListened] = {};
};

}  // namespace UC

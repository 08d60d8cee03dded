// What a control of a template panel or zoom page shows: a parameter of the current program slot, or
// the amount of one of its modulation connections (tag 0), or nothing.
#pragma once

#include <cstdint>

namespace UC {

class CDialog;
class SimpleGraphicControl;
class UIParameter;

enum class PanelBindingKind : uint8_t
{
    kNone = 0,
    kParameter = 1,   // module:index
    kAmount = 2,      // source:output -> destination:input
};

struct PanelBinding
{
    PanelBindingKind mKind;
    int8_t mModule;       // the module, or the connection's source
    int8_t mIndex;        // the parameter index, or the source output
    int8_t mDestination;  // the connection's destination module
    int8_t mInput;        // the connection's destination input

    bool IsBound() const { return mKind != PanelBindingKind::kNone; }
};
static_assert(sizeof(PanelBinding) == 5, "a binding row is five bytes");

constexpr PanelBinding Unbound() { return PanelBinding{PanelBindingKind::kNone, 0, 0, 0, 0}; }
constexpr PanelBinding ParameterOf(int8_t inModule, int8_t inIndex)
{
    return PanelBinding{PanelBindingKind::kParameter, inModule, inIndex, 0, 0};
}
constexpr PanelBinding AmountOf(int8_t inSource, int8_t inOutput, int8_t inDestination, int8_t inInput)
{
    return PanelBinding{PanelBindingKind::kAmount, inSource, inOutput, inDestination, inInput};
}

// The current program slot (1..4), the target every panel and page binds to.
int32_t CurrentPanelTarget();

// The parameter of the binding in the slot of inTarget 1..4; null when the slot has none.
UIParameter* FindPanelParameter(int32_t inTarget, const PanelBinding& inBinding);

// Whether a panel may bind to the slot now: not between a load's release of the slot and its
// template's configuration, while the parameters the template adds do not exist yet.
bool PanelParametersReady(int32_t inTarget);

// Binds the control to the binding's parameter in the slot; a parameter the slot lacks is reported by
// the control ("inUIParameter != NULL") and leaves the control unbound. Nothing for an unbound row;
// while the slot is not ready the control is only unbound.
void BindPanelControl(SimpleGraphicControl* inControl, const PanelBinding& inBinding, int32_t inTarget);

// The page event that ends every load, once the loaded programs' parameters exist.
constexpr int32_t kPresetLoadedPageEvent = 12;

// A rack panel shown across a load is shown again at the load's end, bound to the new program's
// parameters as the page is when it is entered; other events, and a panel not shown, change nothing.
void RedrawPanelAfterLoad(const CDialog& inPanel, int32_t inCode);

}  // namespace UC

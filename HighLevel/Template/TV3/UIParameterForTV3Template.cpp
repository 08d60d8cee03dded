// The module-79 parameters of a TV3 slot.
#include "HighLevel/Template/TV3/UIParameterForTV3Template.h"

#include "HighLevel/Action/ActionSetConnectionAmount.h"
#include "HighLevel/CPresetManager.h"
#include "HighLevel/CProgramPreset.h"
#include "HighLevel/UIParameter/UIParameterManager.h"

namespace UC {
namespace {

// Adapts the parameters of a TV3 slot to the selectors and the switch on its panel. InitRange
// hangs a code table on the waveform selectors. Later changes of a followed parameter arrive at
// ParameterChanged and pass to OnLinkedParameterChanged, which looks at this object's own id, not
// the sender's: the LFO selector turns the value into a position, and the FM switch moves the
// modulation depth between the two oscillator connections. Other ids ignore the change.
constexpr int32_t kTovrinModule = 79;
constexpr int32_t kLfo = 53;

struct WaveformTable
{
    int32_t mIndex;
    const int16_t* mCodes;
    int16_t mCount;
};
// Entries 0 to 3 pair with kPositionOfShape: shape 2 gives position 1, and kLfoCodes[1] is 2.
// Reordering one array means reordering the other.
constexpr int16_t kLfoCodes[] = {3, 2, 0, 1, 5};
constexpr int16_t kVco1Codes[] = {3, 0, 1, 1};
constexpr int16_t kVco2Codes[] = {2, 0, 1, 4};
constexpr WaveformTable kWaveformTables[] = {
    {UIParameterForTV3Template::kLfoWaveform, kLfoCodes, 5},
    {UIParameterForTV3Template::kVco1Waveform, kVco1Codes, 4},
    {UIParameterForTV3Template::kVco2Waveform, kVco2Codes, 4},
};

// The selector position whose LFO code is the shape 53:9 holds (its value 0..4).
constexpr int16_t kPositionOfShape[] = {2, 3, 1, 0, 4};

// The LFO connections into VCO-1 and VCO-2.
constexpr int32_t kRoutedDestinations[] = {1, 2};
// Which of them a switch value 0 (VCO-1), 1 (both) or 2 (VCO-2) routes, and in which order they are set.
constexpr bool kRouted[3][2] = {{true, false}, {true, true}, {false, true}};
// The connection that is not routed comes first, so its amount is zeroed before the other receives
// the depth.
constexpr int32_t kRouteOrder[3][2] = {{1, 0}, {0, 1}, {0, 1}};

UIParameter* LfoToVco(int32_t inTarget, int32_t inDestination)
{
    return UIParameterManager::GetInstance()->GetConnectionUIParameter(inTarget, kLfo, 0, 0, inDestination, 0,
                                                                      CONNECTION_KEY_AMOUNT);
}

}  // namespace

UIParameterForTV3Template::~UIParameterForTV3Template()
{
    StopFollowing();
}

void UIParameterForTV3Template::InitRange()
{
    for (const WaveformTable& row : kWaveformTables) {
        // The emptiness test has to stay, since front() on an empty list is undefined.
        if (row.mIndex == GetParameterId() && !GetKernelActions().empty()) {
            GetKernelActions().front()->SetTranscodingArray(row.mCodes, row.mCount);
        }
    }
    KalvexUIParameter::InitRange();
}

void UIParameterForTV3Template::ParameterChanged(UIParameter* inParameter, int16_t inValue)
{
    OnLinkedParameterChanged(inParameter, inValue);
}

void UIParameterForTV3Template::OnLinkedParameterChanged(UIParameter*, int16_t inValue)
{
    if (GetParameterId() == kLfoWaveform) {
        FollowLfoShape(inValue);
    } else if (GetParameterId() == kVcoFmSwitch) {
        RouteVcoModulation(inValue);
    }
}

void UIParameterForTV3Template::FollowLfoShape(int16_t inValue)
{
    // A shape outside 0..4 selects position 0 instead of reading past the table.
    const bool known = inValue >= 0 && inValue < static_cast<int16_t>(sizeof kPositionOfShape / sizeof kPositionOfShape[0]);
    SetValue(known ? kPositionOfShape[inValue] : 0, 0, 0, false);
}

void UIParameterForTV3Template::RouteVcoModulation(int16_t inValue)
{
    const int32_t target = GetTarget();
    UIParameter* depthParameter = UIParameterManager::GetInstance()->GetUIParameter(target, kTovrinModule,
                                                                                   kVcoFmLfoSlider);
    const int16_t depth = depthParameter != nullptr ? depthParameter->GetValue() : 0;
    // The depth's connection actions are its own and find their connection by key at each change.
    if (depthParameter != nullptr) {
        depthParameter->ClearKernelActions();
    }
    // Any other value leaves both connection amounts as they are, but the depth has already lost
    // its extra actions.
    if (inValue < 0 || inValue > 2) {
        return;
    }
    CProgramPreset* program = CPresetManager::GetProgram(target);
    // With switch value 0 and depth 40, index 1 runs first and sets the VCO-2 amount to 0 without
    // a link; index 0 then sets VCO-1 to 40 and links it to the depth.
    for (int32_t i : kRouteOrder[inValue]) {
        UIParameter* amount = LfoToVco(target, kRoutedDestinations[i]);
        auto* action = amount != nullptr ? dynamic_cast<ActionSetConnectionAmount*>(amount->GetMainKernelAction())
                                         : nullptr;
        // A connection without an amount action is skipped alone; the other one is still handled.
        if (action == nullptr) {
            continue;
        }
        action->SetAmountRange(0, MAX_PARAMETER_VALUE);
        action->SetValue(false, kRouted[inValue][i] ? depth : 0, false);
        if (!kRouted[inValue][i] || depthParameter == nullptr || program == nullptr) {
            continue;
        }
        auto* link = new ActionSetConnectionAmount();
        link->Init(&program->GetConnections(), kLfo, 0, 0, kRoutedDestinations[i], 0);
        link->SetAmountRange(0, MAX_PARAMETER_VALUE);
        link->SetFindByKey(true);
        depthParameter->AddKernelAction(link);
    }
}

}  // namespace UC

// Template 7: the module-79 parameters, their links to the standard modules and the re-mapped amounts.
#include "HighLevel/Template/TV3/TV3Template.h"

#include "HighLevel/Action/ActionSetParameter.h"
#include "HighLevel/CProgramPreset.h"
#include "HighLevel/Template/TV3/CTovrinDialog.h"
#include "HighLevel/Template/TV3/UIParameterForTV3Template.h"
#include "HighLevel/UIParameter/UIParameterManager.h"
#include "LowLevel/WidgetImages.h"

namespace UC {
namespace {

// Sets up the template's parameters for one slot and takes some of the links away again when a
// program is loaded. OnConfigureUIParameters makes the module 79 parameters from a table, remaps
// the coarse tune and then applies the connection amounts and the modulation routing. That last
// step is a method of its own, because it is also needed whenever the connection parameters are
// rebuilt. Lookups may return null, and the step that depends on them is then skipped.
constexpr int32_t kTovrinModule = 79;
constexpr int32_t kTypeWord = 3;
constexpr int32_t kLfo = 53;
constexpr int32_t kLfoShape = 9;
constexpr int32_t kVco2 = 2;
constexpr int32_t kCoarseTune = 10;

// The module-79 parameters the template makes, in the order it makes them, with the word of a
// standard module that their extra action writes (-1 none).
struct OwnParameter
{
    int8_t mIndex;
    bool mCustomRange;
    // The upper end of a custom range that starts at 0: a 4 allows the five values 0 to 4.
    int16_t mMax;
    int8_t mExtraModule;
    int8_t mExtraIndex;
};
// The first row, for example, makes 79:27 with the range 0 to 4 and a second action that writes
// 53:9. A row with -1 gets only the action on its own word.
constexpr OwnParameter kOwnParameters[] = {
    {27, true, 4, kLfo, kLfoShape}, {7, true, 2, -1, -1},   {8, false, 0, -1, -1}, {9, false, 0, -1, -1},
    {10, true, 2, -1, -1},          {11, false, 0, -1, -1}, {28, true, 3, 1, 12},  {29, true, 3, 2, 12},
};

struct Connection
{
    int8_t mSource;
    int8_t mDestination;
    int8_t mInput;
};
// The cross modulation and the LFO into the VCF take unipolar amounts.
constexpr Connection kUnipolarConnections[] = {{2, 1, 0}, {kLfo, 11, 1}};

ActionSetParameter* NewParameterAction(int32_t inTarget, int32_t inModuleId, int32_t inIndex)
{
    auto* action = new ActionSetParameter();
    action->Init(inTarget, inModuleId, inIndex);
    return action;
}

UIParameter* Find(int32_t inTarget, int32_t inModuleId, int32_t inIndex)
{
    return UIParameterManager::GetInstance()->GetUIParameter(inTarget, inModuleId, inIndex);
}

// The cast yields null both for a missing parameter and for one of another class, so a caller
// needs just one test.
UIParameterForTV3Template* Selector(int32_t inTarget)
{
    return dynamic_cast<UIParameterForTV3Template*>(Find(inTarget, kTovrinModule, UIParameterForTV3Template::kLfoWaveform));
}

void CreateOwnParameter(int32_t inTarget, const OwnParameter& inRow)
{
    // Configuration may run again for the same slot; a parameter that already exists is kept and
    // not added twice.
    if (Find(inTarget, kTovrinModule, inRow.mIndex) != nullptr) {
        return;
    }
    auto* parameter = new UIParameterForTV3Template(static_cast<int8_t>(inTarget), kTovrinModule, inRow.mIndex,
                                                    inRow.mCustomRange, 0, inRow.mMax);
    UIParameterManager::GetInstance()->AddUIParameter(inTarget, kTovrinModule, inRow.mIndex, parameter);
    parameter->SetMainKernelAction(NewParameterAction(inTarget, kTovrinModule, inRow.mIndex));
    if (inRow.mExtraModule >= 0) {
        parameter->AddKernelAction(NewParameterAction(inTarget, inRow.mExtraModule, inRow.mExtraIndex));
    }
    // The switch follows itself, where the LFO selector follows a parameter of another module.
    if (inRow.mIndex == UIParameterForTV3Template::kVcoFmSwitch) {
        parameter->Follow(parameter);
    }
    parameter->InitRange();
}

}  // namespace

TV3Template::TV3Template() : mRackDialog(new CTovrinDialog())
{
    SetName("Tovrin 3", mRackDialog);
}

CDialog* TV3Template::GetRackDialog()
{
    // The header only forward declares CTovrinDialog; the conversion to CDialog needs the full
    // class from the include above.
    return mRackDialog;
}

void TV3Template::InitProgram(CProgramPreset& ioProgram)
{
    StampSynthType(ioProgram, SYNTH_TYPE_TV3);
    // The program's type is stamped in any case, the type word of module 79 only when the program
    // has that module.
    if (ioProgram.GetModule(kTovrinModule) != nullptr) {
        ioProgram.SetModuleWord(kTovrinModule, kTypeWord, SYNTH_TYPE_TV3);
    }
}

void TV3Template::OnConfigureUIParameters(int32_t inTarget)
{
    // Has to run first, since the lookups further down expect the module 79 parameters to exist.
    for (const OwnParameter& row : kOwnParameters) {
        CreateOwnParameter(inTarget, row);
    }
    // The LFO selector follows the shape; a release removed it, so it is listened to again.
    if (auto* lfoSelector = Selector(inTarget)) {
        lfoSelector->Follow(Find(inTarget, kLfo, kLfoShape));
    }
    if (UIParameter* coarse = Find(inTarget, kVco2, kCoarseTune)) {
        // The old actions go first, so that repeated configuration leaves a single action, the one
        // that pairs 4064 to the maximum with 0 to the maximum.
        coarse->DeleteKernelActions();
        ActionSetParameter* action = NewParameterAction(inTarget, kVco2, kCoarseTune);
        action->SetMinMaxMapping(4064, MAX_PARAMETER_VALUE, 0, MAX_PARAMETER_VALUE);
        coarse->SetMainKernelAction(action);
    }
    OnConnectionParametersRebuilt(inTarget);
}

void TV3Template::OnConnectionParametersRebuilt(int32_t inTarget)
{
    for (const Connection& row : kUnipolarConnections) {
        SetConnectionAmountRange(inTarget, row.mSource, 0, row.mDestination, row.mInput, 0, MAX_PARAMETER_VALUE);
    }
    auto* fmSwitch =
        dynamic_cast<UIParameterForTV3Template*>(Find(inTarget, kTovrinModule, UIParameterForTV3Template::kVcoFmSwitch));
    // The switch keeps its value; its routing is applied once more because the connection
    // parameters may be new.
    if (fmSwitch != nullptr) {
        fmSwitch->RouteVcoModulation(fmSwitch->GetValue());
    }
}

void TV3Template::OnProgramLoaded(CProgramPreset& ioProgram)
{
    // A later program of another template keeps the catalogue's coarse tune and a shape that moves
    // no selector.
    const int32_t target = ioProgram.GetSlot();
    if (auto* lfoSelector = Selector(target)) {
        lfoSelector->StopFollowing();
    }
    // Only the slider's actions are cleared here; the parameter itself is not removed.
    if (UIParameter* depth = Find(target, kTovrinModule, UIParameterForTV3Template::kVcoFmLfoSlider)) {
        depth->ClearKernelActions();
    }
    RestoreCatalogueAction(target, kVco2, kCoarseTune);
}

// Module buttons have no effect in this template.
void TV3Template::OnModuleButton(int32_t, int16_t) {}

const WidgetImage* TV3Template::GetPicture()
{
    return &GetWidgetImage(kImageTemplateTV3);
}

}  // namespace UC

// Template 2: the module 78 record, the refusals and the parameter configuration of a ZR46 slot.
#include "HighLevel/Template/ZR46/ZR46Template.h"

#include "HighLevel/Action/ActionSetConnectionAmount.h"
#include "HighLevel/Action/ActionSetParameter.h"
#include "HighLevel/CPresetManager.h"
#include "HighLevel/CProgramPreset.h"
#include "HighLevel/Template/ZR46/CZR46Dialog.h"
#include "HighLevel/Template/ZR46/UIParameterForZR46Template.h"
#include "HighLevel/UIParameter/UIParameterManager.h"
#include "LowLevel/WidgetImages.h"

namespace UC {
namespace {

// The tables below drive nearly everything this template does to a program slot. InitProgram
// stamps the program with its synth type, the module 78 record and the sub oscillator's type.
// OnConfigureUIParameters then walks the tables to set waveform codes, connection ranges, linked
// touch amounts and stored-value mappings, and creates the shape and depth parameters once per
// slot. The Is... methods answer what the user may change, from the refusal tables or a fixed
// answer. OnProgramLoaded undoes the mappings, which would otherwise remain on the slot's
// parameters for the next template.
constexpr int32_t kZR46SpecModule = 78;
constexpr int32_t kSubOscillator = 53;
constexpr int32_t kShapeWord = 9;
constexpr int16_t kZR46Type = 2;
// Half of 16256, the top of the parameter range.
constexpr int16_t kHalf = 8128;

// Module 78 as InitProgram writes it: level 1 and version 1, instance 0 and kind 80, 16 words, type 2,
// then the words "process order" to "footswitch assign".
constexpr int16_t kSpecRecord[] = {0x0101, 80 << 8, 16, kZR46Type, 0, 0, 0, 0, 0, 0, 0, kHalf, kHalf, kHalf, 0, 0};
// InitProgram passes a literal 16 as the word count, so a record of another length must fail to
// compile here.
static_assert(sizeof kSpecRecord == 32, "module 78's record is 16 words");

// These modules are refused to the user only: the template itself still configures 2, 3, 5 and 6
// as waveform switches and maps a parameter of 44 and 45.
constexpr int8_t kRefusedModules[] = {2, 3, 5, 6, 44, 45};

// Four numbers that together name one connection. Each must fit in int8_t, because
// IsConnectionAllowed narrows its arguments to build a key.
struct ConnectionKey
{
    int8_t mSource;
    int8_t mOutput;
    int8_t mDestination;
    int8_t mInput;
};
constexpr bool operator==(const ConnectionKey& inA, const ConnectionKey& inB)
{
    return inA.mSource == inB.mSource && inA.mOutput == inB.mOutput && inA.mDestination == inB.mDestination &&
           inA.mInput == inB.mInput;
}

// The instrument's own routings, which the connection pages may not change.
constexpr ConnectionKey kFixedConnections[] = {
    {53, 0, 44, 0}, {53, 0, 45, 0}, {53, 0, 22, 2}, {53, 0, 23, 2}, {58, 1, 53, 2},
};

// The direct levels, touch levels and pressure routings: amounts in 0..16256.
constexpr ConnectionKey kUnipolarConnections[] = {
    {1, 0, 22, 0}, {11, 0, 22, 0}, {4, 0, 23, 0}, {13, 0, 23, 0},                  // direct levels
    {0, 5, 22, 2}, {0, 5, 23, 2},  {58, 1, 22, 2}, {58, 1, 23, 2},                 // touch levels
    {58, 1, 53, 2}, {58, 1, 44, 1}, {58, 1, 45, 1},                                // pressure routings
};

struct TouchLink
{
    ConnectionKey mLeader;
    ConnectionKey mFollower;
    int16_t mMax;
};
constexpr TouchLink kTouchLinks[] = {
    {{0, 5, 10, 1}, {0, 5, 11, 1}, 5690},
    {{0, 5, 12, 1}, {0, 5, 13, 1}, 5690},
    {{58, 1, 10, 1}, {58, 1, 11, 1}, 2700},
    {{58, 1, 12, 1}, {58, 1, 13, 1}, 2700},
};

// The sub-oscillator depth connections, the first one the depth's main action.
constexpr ConnectionKey kDepthConnections[] = {{53, 0, 22, 2}, {53, 0, 23, 2}};
// The starting range end, negative as UIParameterForZR46Template uses for each shape but 2. It has
// to keep the same size as the depth constant there, or the first change of depth would alter the
// scale.
constexpr int16_t kDepthAmount = -4064;

// A switch whose positions 0 to mMax stand for the waveform codes in mCodes, so mMax is mCodeCount
// - 1. For the square switch, position 0 is code 11 and position 1 is code 1.
struct WaveformSwitch
{
    int8_t mModuleId;
    int16_t mMax;
    const int16_t* mCodes;
    int16_t mCodeCount;
};
constexpr int16_t kSquareCodes[] = {11, 1};
constexpr int16_t kSawTriCodes[] = {11, 0, 3};
// The text tables hold each name at its code, not at its switch position: "OFF" sits at 11, the
// highest code, which is why they need 12 entries.
constexpr int32_t kWaveformTextCount = 12;
constexpr const char* kSquareTexts[kWaveformTextCount] = {nullptr, "ON",    nullptr, nullptr, nullptr, nullptr,
                                                          nullptr, nullptr, nullptr, nullptr, nullptr, "OFF"};
constexpr const char* kSawTriTexts[kWaveformTextCount] = {"SAW",   nullptr, nullptr, "TRI",   nullptr, nullptr,
                                                          nullptr, nullptr, nullptr, nullptr, nullptr, "OFF"};
constexpr WaveformSwitch kWaveformSwitches[] = {
    {2, 1, kSquareCodes, 2}, {5, 1, kSquareCodes, 2}, {3, 2, kSawTriCodes, 3}, {6, 2, kSawTriCodes, 3},
};
constexpr int32_t kWaveformWord = 12;

// The sub-oscillator paths and the keyboard scaling: stored values for UI 0 and 16256.
struct Mapping
{
    int8_t mModuleId;
    int8_t mParameter;
    // May be larger than mStoredAtMax, in which case the stored value falls as the control rises.
    int16_t mStoredAtMin;
    int16_t mStoredAtMax;
};
// The module 0 rows all span 4064 to 12192, centred on 8128. Parameters 20 and 27 run downwards
// and 18 and 25 upwards.
constexpr Mapping kMappings[] = {
    {44, 9, kHalf, MAX_PARAMETER_VALUE}, {45, 9, kHalf, MAX_PARAMETER_VALUE},
    {0, 20, 12192, 4064}, {0, 18, 4064, 12192}, {0, 27, 12192, 4064}, {0, 25, 4064, 12192},
};

// Returns null when the slot holds no program.
GUIConnectionManager* Connections(int32_t inTarget)
{
    CProgramPreset* program = CPresetManager::GetProgram(inTarget);
    return program != nullptr ? &program->GetConnections() : nullptr;
}

// The caller owns the new action until it attaches it to a parameter, and must delete it if it
// does not. The connection is looked up by Init, so the caller can test GetConnectionIndex
// straight afterwards.
ActionSetConnectionAmount* NewConnectionAction(int32_t inTarget, const ConnectionKey& inKey, int16_t inMin,
                                               int16_t inMax)
{
    auto* action = new ActionSetConnectionAmount();
    action->Init(Connections(inTarget), inKey.mSource, inKey.mOutput, 0, inKey.mDestination, inKey.mInput);
    action->SetAmountRange(inMin, inMax);
    return action;
}

}  // namespace

// The dialog is built in the initialiser list, so it already exists when SetName receives it.
ZR46Template::ZR46Template() : mRackDialog(new CZR46Dialog())
{
    SetName("ZR46", mRackDialog);
}

CDialog* ZR46Template::GetRackDialog()
{
    return mRackDialog;
}

void ZR46Template::InitProgram(CProgramPreset& ioProgram)
{
    StampSynthType(ioProgram, SYNTH_TYPE_ZR46);
    // The record is written only into a program that has module 78.
    if (ioProgram.GetModule(kZR46SpecModule) != nullptr) {
        WriteModuleWords(ioProgram, kZR46SpecModule, kSpecRecord, 16);
    }
    // Remembered so that the block is sent again only when the type really changed to 2. A program
    // that already had type 2, or that did not take it, sends nothing.
    const int16_t before = ioProgram.GetModuleType(kSubOscillator);
    // A load counts the voice modules' costs only: the stamp of this program module keeps the cost
    // byte as the load left it, so the program does not differ from its file by that byte.
    const uint8_t cost = ioProgram.GetProgramInfo().GetCost();
    ioProgram.SetModuleType(kSubOscillator, kZR46Type);
    ioProgram.GetProgramInfo().SetCost(cost);
    // The load sent the sub oscillator's block before this stamp: the DSPs play the new type only
    // when the block goes again.
    if (before != kZR46Type && ioProgram.GetModuleType(kSubOscillator) == kZR46Type)
        ioProgram.SendModuleBlock(kSubOscillator, false, before == -1);
}

void ZR46Template::ConfigureWaveformSwitches(int32_t inTarget)
{
    for (const WaveformSwitch& row : kWaveformSwitches) {
        UIParameter* parameter = Parameter(inTarget, row.mModuleId, kWaveformWord);
        // A slot without this parameter is skipped, and the other switches are still configured.
        if (parameter == nullptr) {
            continue;
        }
        parameter->SetMin(0);
        parameter->SetMax(row.mMax);
        parameter->SetTranscodingArray(row.mCodes, row.mCodeCount);
        // The kind of switch is recognised by the address of its code array. A row with a third
        // array would get the SAW and TRI texts, so a new kind needs its own case here.
        parameter->SetValueNames(row.mCodes == kSquareCodes ? kSquareTexts : kSawTriTexts, kWaveformTextCount);
    }
}

void ZR46Template::OnConnectionParametersRebuilt(int32_t inTarget)
{
    // A key may also be in kFixedConnections, as 58, 1, 53, 2 is: the user cannot change that
    // routing, yet its amount still gets this range.
    for (const ConnectionKey& key : kUnipolarConnections) {
        SetConnectionAmountRange(inTarget, key.mSource, key.mOutput, key.mDestination, key.mInput, 0,
                                 MAX_PARAMETER_VALUE);
    }
    ConfigureTouchLinks(inTarget);
}

void ZR46Template::ConfigureTouchLinks(int32_t inTarget)
{
    for (const TouchLink& link : kTouchLinks) {
        const ConnectionKey& leader = link.mLeader;
        UIParameter* parameter = SetConnectionAmountRange(inTarget, leader.mSource, leader.mOutput,
                                                          leader.mDestination, leader.mInput, 0, link.mMax);
        // Without a parameter for the leader there is nothing to carry the follower, so the link
        // is left out.
        if (parameter == nullptr) {
            continue;
        }
        // The leader's only further action is its follower; a second configuration replaces it.
        parameter->ClearKernelActions();
        ActionSetConnectionAmount* follower = NewConnectionAction(inTarget, link.mFollower, 0, link.mMax);
        // A negative index means that the follower's connection was not found. The leader then
        // keeps its range but moves alone, its old actions having been cleared already.
        if (follower->GetConnectionIndex() < 0) {
            delete follower;
            continue;
        }
        parameter->AddKernelAction(follower);
    }
}

// Creates the shape and depth parameters of module 78 and joins them. The shape's presence marks
// the pair as done, so repeated configuration of a slot returns early and keeps the existing
// objects.
void ZR46Template::CreateSubOscillator(int32_t inTarget)
{
    UIParameterManager* manager = UIParameterManager::GetInstance();
    if (manager->GetUIParameter(inTarget, kZR46SpecModule, UIParameterForZR46Template::kShapeIndex) != nullptr) {
        return;
    }
    auto* shape = new UIParameterForZR46Template(static_cast<int8_t>(inTarget), kZR46SpecModule,
                                                 UIParameterForZR46Template::kShapeIndex, true, 0, 4);
    manager->AddUIParameter(inTarget, kZR46SpecModule, UIParameterForZR46Template::kShapeIndex, shape);
    // The parameter is listed under module 78, but its value goes to word 9 of module 53, the sub
    // oscillator.
    auto* shapeAction = new ActionSetParameter();
    shapeAction->Init(inTarget, kSubOscillator, kShapeWord);
    shape->SetMainKernelAction(shapeAction);

    auto* depth = new UIParameterForZR46Template(static_cast<int8_t>(inTarget), kZR46SpecModule,
                                                 UIParameterForZR46Template::kDepthIndex);
    manager->AddUIParameter(inTarget, kZR46SpecModule, UIParameterForZR46Template::kDepthIndex, depth);
    for (const ConnectionKey& key : kDepthConnections) {
        // The depth outlives loads and connection changes: its actions find their connection by key.
        ActionSetConnectionAmount* action = NewConnectionAction(inTarget, key, 0, kDepthAmount);
        action->SetFindByKey(true);
        // The first key becomes the main action and the second an additional one. The depth's
        // SetValueInternal updates the range of both, so the two connections keep the same sign.
        if (depth->GetMainKernelAction() == nullptr) {
            depth->SetMainKernelAction(action);
        } else {
            depth->AddKernelAction(action);
        }
    }
    // From here the depth records each shape notification. A new shape only changes the recorded
    // value; the sign is applied at the next change of depth, 0 to 4064 for shape 2 and 0 to -4064
    // for the others.
    depth->Follow(shape);
}

void ZR46Template::ConfigureMappings(int32_t inTarget)
{
    for (const Mapping& row : kMappings) {
        UIParameter* parameter = Parameter(inTarget, row.mModuleId, row.mParameter);
        // A missing parameter, or a main action of another class, leaves the row unmapped.
        if (auto* action = parameter != nullptr ? dynamic_cast<ActionSetParameter*>(parameter->GetMainKernelAction())
                                                : nullptr) {
            action->SetMinMaxMapping(row.mStoredAtMin, row.mStoredAtMax, 0, MAX_PARAMETER_VALUE);
        }
    }
}

// May run again on the same slot: ranges, codes and mappings are simply set anew, followers are
// replaced, and the sub oscillator is created only once.
void ZR46Template::OnConfigureUIParameters(int32_t inTarget)
{
    ConfigureWaveformSwitches(inTarget);
    OnConnectionParametersRebuilt(inTarget);
    CreateSubOscillator(inTarget);
    ConfigureMappings(inTarget);
}

void ZR46Template::OnProgramLoaded(CProgramPreset& ioProgram)
{
    // A later program of another template stores these words as the catalogue does.
    const int32_t target = ioProgram.GetSlot();
    // Uses the same table as ConfigureMappings, so a row added there is also restored here.
    for (const Mapping& row : kMappings) {
        RestoreCatalogueAction(target, row.mModuleId, row.mParameter);
    }
}

void ZR46Template::OnModuleButton(int32_t, int16_t) {}

// Accepts every id that is not in kRefusedModules, without checking that such a module exists.
bool ZR46Template::IsModuleAllowed(int32_t inModuleId)
{
    for (int8_t id : kRefusedModules) {
        if (id == inModuleId) {
            return false;
        }
    }
    return true;
}

// The qualified name bypasses virtual dispatch, so a derived class that overrides IsModuleAllowed
// must override this as well.
bool ZR46Template::IsModuleSelectable(int32_t inModuleId)
{
    return ZR46Template::IsModuleAllowed(inModuleId);
}

bool ZR46Template::IsInputAllowed(int32_t inTarget, int32_t inModuleId, int32_t inParameterIndex,
                                  int16_t inModuleType)
{
    return !IsZR46EnvelopeInputRefused(inTarget, inModuleId, inParameterIndex, inModuleType);
}

bool ZR46Template::IsConnectionAllowed(int32_t inSrcModule, int32_t inSrcOutput, int32_t inDstModule,
                                       int32_t inDstInput)
{
    const ConnectionKey key{static_cast<int8_t>(inSrcModule), static_cast<int8_t>(inSrcOutput),
                            static_cast<int8_t>(inDstModule), static_cast<int8_t>(inDstInput)};
    // All four numbers must match for a refusal: 58, 1, 53, 2 is refused here, while 58, 1, 44, 1
    // goes on to the base class's rules.
    for (const ConnectionKey& fixed : kFixedConnections) {
        if (fixed == key) {
            return false;
        }
    }
    return Template::IsConnectionAllowed(inSrcModule, inSrcOutput, inDstModule, inDstInput);
}

// Unit 3 is the only one left open to the user.
bool ZR46Template::IsFxAllowed(int32_t inFxUnit)
{
    return inFxUnit == 3;
}

bool ZR46Template::IsFxRoutingEditable()
{
    return false;
}

const WidgetImage* ZR46Template::GetPicture()
{
    return &GetWidgetImage(kImageTemplateZR46);
}

}  // namespace UC

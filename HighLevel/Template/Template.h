// Template interface: the synth-type numbering, the four surface groups and the policy a program slot follows.
#pragma once

#include <cstdint>

namespace UC {

class CDialog;
class CProgramPreset;
class UIParameter;
struct WidgetImage;

// The template id of a program (ProgramInfo bytes 32..35).
using SynthType = uint32_t;

enum : SynthType {
    SYNTH_TYPE_KALVEX = 0,
    SYNTH_TYPE_WEXA = 1,
    SYNTH_TYPE_ZR46 = 2,
    SYNTH_TYPE_DRAVIK = 3,
    SYNTH_TYPE_KQW = 4,
    SYNTH_TYPE_NADREL = 5,
    SYNTH_TYPE_TV3 = 7,
};

constexpr int32_t NUM_SYNTH_TYPE = 8;
constexpr int32_t MAX_SYNTH_TYPES = NUM_SYNTH_TYPE;

// The four sections of the hardware surface.
using TemplateGroup = int32_t;
enum : TemplateGroup {
    kTemplateGroupOsc = 0,
    kTemplateGroupFilter = 1,
    kTemplateGroupLfo = 2,
    kTemplateGroupEnv = 3,
};
constexpr int32_t kTemplateGroupCount = 4;
// The fake module that holds the macro of a group (94 + group).
using MacroModuleId = int32_t;

constexpr int32_t MAX_MODULES_FOR_GROUP = 15;
constexpr int32_t MACRO_OSC_NB_PARAMS = 2;
constexpr int32_t MACRO_FILTER_NB_PARAMS = 2;
constexpr int32_t MACRO_LFO_NB_PARAMS = 1;
constexpr int32_t MACRO_ENV_NB_PARAMS = 6;
constexpr int32_t MAX_NAME_LENGTH = 50;
constexpr int32_t kMacroTargetNameSize = 64;

// One instance per template for the whole run, never deleted (so no virtual destructor). The queries
// read constant tables, the slot's program and the current slot; they change nothing.
class Template
{
public:
    Template();
    Template(const Template&) = delete;
    Template& operator=(const Template&) = delete;

    // Copies the name (cut to 49 characters after the assertion) and places the rack panel once.
    void SetName(const char* inName, CDialog* inRackDialog);
    const char* GetName() const { return mName; }
    bool IsRackDialogPlaced() const { return mRackDialogPlaced; }
    // The amount parameter (tag 0) of the connection, its range set; null when the slot has none.
    UIParameter* SetConnectionAmountRange(int32_t inTarget, int32_t inSrcModule, int32_t inSrcOutput,
                                          int32_t inDstModule, int32_t inDstInput, int16_t inMin, int16_t inMax);

    virtual CDialog* GetRackDialog();
    virtual void InitProgram(CProgramPreset& ioProgram) = 0;
    // After a load, once every parameter's range is set: the template hangs its own parameters,
    // ranges and links on the slot (OnConfigureUIParameters); from then until the slot's next release
    // the slot's parameters are complete.
    void ConfigureUIParameters(int32_t inTarget);
    // Whether the slot's template has configured the slot's program since the slot was last released:
    // before that, between a load's release and its configuration, the parameters a template adds do
    // not exist yet, and the panels bind nothing.
    static bool IsSlotConfigured(int32_t inTarget);
    // How many times the slot's program was configured: it changes with every load onto the slot.
    static uint32_t GetSlotConfigurationCount(int32_t inTarget);
    // Before the slot's program is replaced: undoes what ConfigureUIParameters hung on the slot.
    virtual void OnProgramLoaded(CProgramPreset& ioProgram);
    virtual void OnModuleButton(int32_t inModuleId, int16_t inModuleType) = 0;
    virtual bool HasPatchPage();
    virtual bool IsModuleAllowed(int32_t inModuleId);
    virtual bool IsModuleSelectable(int32_t inModuleId);
    virtual bool IsInputAllowed(int32_t inTarget, int32_t inModuleId, int32_t inParameterIndex, int16_t inModuleType);
    virtual bool IsConnectionAllowed(int32_t inSrcModule, int32_t inSrcOutput, int32_t inDstModule, int32_t inDstInput);
    virtual bool IsConnectionListed(int32_t inSrcModule, int32_t inSrcOutput, int32_t inDstModule, int32_t inDstInput);
    virtual bool IsFxAllowed(int32_t inFxUnit);
    virtual bool IsFxRoutingEditable();
    virtual const char* GetModuleName(int32_t inModuleId);
    virtual const char* GetModuleShortName(int32_t inModuleId);
    virtual const char* GetParameterName(int32_t inModuleId, int32_t inParameterIndex);
    virtual int32_t GetNextGroupModule(TemplateGroup inGroup, int32_t inIndex, int32_t inSlot);
    virtual int32_t GetPreviousGroupModule(TemplateGroup inGroup, int32_t inIndex, int32_t inSlot);
    // -1 for an index outside the group.
    virtual int32_t GetGroupModuleId(TemplateGroup inGroup, int32_t inIndex);
    virtual int32_t GetGroupModuleCount(TemplateGroup inGroup);
    virtual MacroModuleId GetMacroModuleId(TemplateGroup inGroup);
    virtual int32_t GetMacroTargetModuleId(TemplateGroup inGroup, int32_t inIndex);
    virtual int32_t GetMacroParamCount(TemplateGroup inGroup);
    // -1 after an index assertion (and for indexes the group does not use).
    virtual int32_t GetMacroParamId(TemplateGroup inGroup, int32_t inModuleIndex, int32_t inParamIndex);
    virtual int32_t GetGroupMainParam(TemplateGroup inGroup, int32_t inModuleIndex);
    virtual int32_t GetOscMacroParamId(int32_t inModuleIndex, int32_t inParamIndex);
    virtual int32_t GetFilterMacroParamId(int32_t inModuleIndex, int32_t inParamIndex);
    virtual int32_t GetLfoMacroParamId(int32_t inModuleIndex, int32_t inParamIndex);
    virtual int32_t GetEnvMacroParamId(int32_t inModuleIndex, int32_t inParamIndex);
    virtual bool IsMacroModuleSelectable(TemplateGroup inGroup);
    virtual void GetMacroTargetName(TemplateGroup inGroup, bool inIsMacro, int32_t inModuleIndex, char* outText,
                                    int32_t inMaxTextSize);
    virtual const WidgetImage* GetPicture();
    // On true the parameter takes min..max and the table (UI step i stores entry i).
    virtual bool GetParameterValueNames(int32_t inModuleId, int32_t inParameterIndex, uint16_t& outMin,
                                        uint16_t& outMax, const int16_t*& outTable, int16_t& outCount);
    // After the slot's connection parameters were rebuilt: the ranges and links hung on them again.
    virtual void OnConnectionParametersRebuilt(int32_t inTarget);

    // The names of the template operations as other pieces call them.
    void ReleaseUIParameters(CProgramPreset& ioProgram);
    bool IsParameterAllowed(int32_t inTarget, int32_t inModuleId, int32_t inParameterIndex, int16_t inModuleType)
    {
        return IsInputAllowed(inTarget, inModuleId, inParameterIndex, inModuleType);
    }
    bool GetParameterTranscoding(int32_t inModuleId, int32_t inParameterIndex, uint16_t& outMin, uint16_t& outMax,
                                 const int16_t*& outTable, int16_t& outCount)
    {
        return GetParameterValueNames(inModuleId, inParameterIndex, outMin, outMax, outTable, outCount);
    }

protected:
    virtual void OnConfigureUIParameters(int32_t inTarget);
    // The synth type into ProgramInfo bytes 32..35.
    static void StampSynthType(CProgramPreset& ioProgram, SynthType inType);
    // Words 0..count-1 of a module's record, as far as the record has room.
    static void WriteModuleWords(CProgramPreset& ioProgram, int32_t inModuleId, const int16_t* inWords,
                                 int32_t inCount);
    // The slot's parameter at the address, or null.
    static UIParameter* Parameter(int32_t inTarget, int32_t inModuleId, int32_t inParameterIndex);
    // The main action of inLender joins the extra actions of inHolder, borrowed (it stays the lender's).
    static void LinkMainAction(UIParameter* inLender, UIParameter* inHolder);
    // The parameter gets a fresh main action on its own word, as the catalogue builds it, in place of
    // what a template hung on it.
    static void RestoreCatalogueAction(int32_t inTarget, int32_t inModuleId, int32_t inParameterIndex);
    // Whether the module is allowed and present (its type word is not -1) in the slot's program.
    bool IsUsableGroupModule(int32_t inModuleId, int32_t inSlot);

private:
    char mName[MAX_NAME_LENGTH];
    bool mRackDialogPlaced;
};

// The rule shared by the product's own template and ZR46: an envelope of the ZR46 kind (type 2) has
// no sustain level, pre-decay level or pre-decay time.
bool IsZR46EnvelopeInputRefused(int32_t inTarget, int32_t inModuleId, int32_t inParameterIndex, int16_t inModuleType);

}  // namespace UC

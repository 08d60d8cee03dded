// The macro manager: the shared store of the macros' fake parameter values, their names, and the two
// edits the macro pages make to a program (a target module in or out, absolute or relative control).
#pragma once

#include <cstdint>

#include "HighLevel/Template/Template.h"

namespace UC {

class MacroUIParameter;
class UIParameter;

// LFO 1, envelope 6, filter 2 and oscillator 2 fake parameters, one table for the whole system.
constexpr int32_t kMacroValueCount = MACRO_LFO_NB_PARAMS + MACRO_ENV_NB_PARAMS + MACRO_FILTER_NB_PARAMS +
                                     MACRO_OSC_NB_PARAMS;

// The stored word of a fake parameter of macro 94..97, shared by the four slots. An index past the
// macro's count reports and answers a scratch word outside the table; another id reports and gives null.
int16_t* GetMacroParameterValue(int32_t inMacroModuleId, int32_t inFakeParamId);
// Every macro parameter may be enabled and assigned to a hardware control.
bool MacroParameterAttribute1(int32_t inMacroModuleId);
bool MacroParameterAttribute2(int32_t inMacroModuleId, int32_t inFakeParamId = 0);
// "Osc Macro" ... "Env Macro" and their short forms; another id reports and gives null.
const char* GetMacroName(int32_t inMacroModuleId);
const char* GetMacroShortName(int32_t inMacroModuleId);

// Candidate inCandidate of the group in or out of the macro of slot index 0..3: its mask bit and the
// live targets of every fake parameter the slot's template lets it drive.
void ToggleMacroTarget(int32_t inSlot, TemplateGroup inGroup, int32_t inCandidate, bool inSelected);
// The control type moved by the step and held to 0 (absolute) .. 1 (relative); every fake parameter of
// the macro takes it and recomputes.
void StepMacroControlType(int32_t inSlot, TemplateGroup inGroup, int32_t inStep);

// The live macro parameter p of the group's macro in slot index 0..3, null when the slot has none.
MacroUIParameter* FindSlotMacro(int32_t inSlot, TemplateGroup inGroup, int32_t inFakeParamId);
// The parameter that fake parameter p of the group's macro drives in candidate i of slot index 0..3,
// or null when the template refuses it or the slot has no such parameter.
UIParameter* FindMacroTarget(Template& inTemplate, int32_t inSlot, TemplateGroup inGroup, int32_t inCandidate,
                             int32_t inFakeParamId);

}  // namespace UC

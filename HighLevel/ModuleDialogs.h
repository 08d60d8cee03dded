// The module-dialog registry: every module editor page, built once at start-up into one fixed table,
// and the lookup that finds the page of a module by its synth type and module id.
#pragma once

#include <cstdint>

namespace UC {

class CConnectionDialog;
class CKalvexConnectionDialog;
class SynthModuleDialog;

constexpr int32_t kModuleDialogCount = 82;

extern SynthModuleDialog* sModuleDialogs[kModuleDialogCount];
extern CKalvexConnectionDialog* sKalvexConnectionDialog;

// Builds the page of a table index with its paired connection page (null for the full-screen pages).
using ModuleDialogMaker = SynthModuleDialog* (*)(int32_t inIndex, CConnectionDialog* inConnectionDialog);

// The page classes of the table, by index; null for an index that holds no page.
SynthModuleDialog* MakeModuleDialog(int32_t inIndex, CConnectionDialog* inConnectionDialog);

// Builds the connection page, then every page of the table in the construction order, through the
// maker, into outTable. Run once by CreateModuleDialogs.
void BuildModuleDialogs(SynthModuleDialog** outTable, CConnectionDialog* inConnectionDialog, ModuleDialogMaker inMaker);

// Builds sKalvexConnectionDialog and every page of sModuleDialogs; later calls change nothing.
void CreateModuleDialogs();

// The editor of a module of the given synth type (a signed 8-bit value), with the 1-based instance it
// is to show written into outInstance; null (instance 1 unless the table says otherwise) for a module
// without editor. The full-screen template pages are never handed out. The flag selects nothing yet:
// every caller gets the one table.
SynthModuleDialog* GetModuleDialog(int32_t inModuleId, int32_t inSynthType, int32_t* outInstance, int32_t inFlag = 0);

}  // namespace UC

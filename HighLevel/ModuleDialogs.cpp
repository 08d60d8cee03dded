// The module-dialog registry.
#include "HighLevel/ModuleDialogs.h"

#include "HighLevel/CKalvexConnectionDialog.h"
#include "HighLevel/CDravFilterSingle.h"
#include "HighLevel/CDravOscSingle.h"
#include "HighLevel/CKQWDiruriShifter.h"
#include "HighLevel/CKalvexCVModulator.h"
#include "HighLevel/CKalvexEnv.h"
#include "HighLevel/CKalvexFilter.h"
#include "HighLevel/CKalvexJoyMixer.h"
#include "HighLevel/CKalvexKF.h"
#include "HighLevel/CKalvexLFO.h"
#include "HighLevel/CKalvexMinimixer.h"
#include "HighLevel/CKalvexOscillator.h"
#include "HighLevel/CKalvexToneWheels.h"
#include "HighLevel/CKalvexVCA.h"
#include "HighLevel/CKalvexWaveTableOsc.h"
#include "HighLevel/CTovrinFilterSingle.h"
#include "HighLevel/CTovrinOscSingle.h"
#include "HighLevel/CWexaRingMod_SINGLE.h"
#include "HighLevel/CWexaVcf.h"
#include "HighLevel/CWexaVco.h"
#include "HighLevel/CZR46Env_SINGLE.h"
#include "HighLevel/CZR46Vcf_SINGLE.h"
#include "HighLevel/CZR46Vco_SINGLE.h"
#include "HighLevel/Template/Dravik/CDravMod.h"
#include "HighLevel/Template/Dravik/CDravikModules.h"
#include "HighLevel/Template/TV3/CTV3ZoomARPEGGIO.h"
#include "HighLevel/Template/TV3/CTV3ZoomCTRL.h"
#include "HighLevel/Template/TV3/CTV3ZoomENV1.h"
#include "HighLevel/Template/TV3/CTV3ZoomENV2.h"
#include "HighLevel/Template/TV3/CTV3ZoomHPF.h"
#include "HighLevel/Template/TV3/CTV3ZoomLFO.h"
#include "HighLevel/Template/TV3/CTV3ZoomMIXER.h"
#include "HighLevel/Template/TV3/CTV3ZoomPERFCTRL.h"
#include "HighLevel/Template/TV3/CTV3ZoomVCA.h"
#include "HighLevel/Template/TV3/CTV3ZoomVCF.h"
#include "HighLevel/Template/TV3/CTV3ZoomVCO1.h"
#include "HighLevel/Template/TV3/CTV3ZoomVCO2.h"
#include "HighLevel/Template/TV3/CTV3ZoomVCOMOD.h"
#include "HighLevel/Template/ZR46/CZR46Feet.h"
#include "HighLevel/Template/ZR46/CZR46KbdCtrl.h"
#include "HighLevel/Template/ZR46/CZR46Mix.h"
#include "HighLevel/Template/ZR46/CZR46Porta.h"
#include "HighLevel/Template/ZR46/CZR46Preset.h"
#include "HighLevel/Template/ZR46/CZR46RingMod_FULL.h"
#include "HighLevel/Template/ZR46/CZR46SubOsc_FULL.h"
#include "HighLevel/Template/ZR46/CZR46Touch1.h"
#include "HighLevel/Template/ZR46/CZR46Touch2.h"
#include "HighLevel/Template/ZR46/CZR46Vca_FULL.h"
#include "HighLevel/Template/ZR46/CZR46Vcf_FULL.h"
#include "HighLevel/Template/ZR46/CZR46Vco_FULL.h"
#include "HighLevel/Template/ZR46/ZR46MatrixMod.h"

namespace UC {

// Creates the module dialog pages once and finds the page for a module of a given synth type.
// CreateModuleDialogs makes the shared connection page, then walks the build order and stores each
// page at its fixed index. GetModuleDialog searches the route rows for the synth type and module
// id, and reads the page from that same table. The table indices therefore tie the build order,
// the maker's switch and the routes together, and a change to one has to be carried through the
// others. Before creation, lookups still work out instances but give null pages.
SynthModuleDialog* sModuleDialogs[kModuleDialogCount] = {};
// Doubles as the mark that the pages have been built: CreateModuleDialogs does nothing once it is
// set.
CKalvexConnectionDialog* sKalvexConnectionDialog = nullptr;

namespace {

// One page of the table in the construction order; paired pages get the connection page.
struct ModuleDialogBuild
{
    // Position in the page table and also the case number in MakeModuleDialog. The highest one
    // used is 81, so the table needs at least 82 entries.
    int8_t mIndex;
    // When false the maker is handed null in place of the connection page.
    bool mPaired;
};

// Rows run in construction order, not index order: 46 and 50 are built before 35, for example. An
// index without a row here, such as 10 or 12, keeps its null entry. The pages that the routes
// reach are all paired ones; the unpaired pages are not found through GetModuleDialog.
constexpr ModuleDialogBuild kBuildOrder[] = {
    {0, false},
    {1, false},
    {2, false},
    {3, false},
    {4, false},
    {5, false},
    {6, false},
    {7, false},
    {8, true},
    {9, true},
    {13, true},
    {33, false},
    {34, false},
    {46, true},
    {50, true},
    {35, false},
    {47, true},
    {36, false},
    {37, false},
    {38, false},
    {39, false},
    {40, false},
    {41, false},
    {42, false},
    {43, false},
    {44, false},
    {45, false},
    {19, true},
    {21, true},
    {16, true},
    {55, true},
    {56, true},
    {57, true},
    {58, true},
    {59, true},
    {60, true},
    {61, true},
    {62, true},
    {63, true},
    {65, true},
    {66, true},
    {67, true},
    {68, true},
    {69, false},
    {70, false},
    {71, false},
    {72, false},
    {73, false},
    {74, false},
    {75, false},
    {76, false},
    {77, false},
    {78, false},
    {79, false},
    {80, false},
    {81, false},
};

// A (synth type, module id range) row of the lookup: the table entry and the offset that turns the
// module id into its instance number (instance = id - offset).
struct ModuleDialogRoute
{
    // Compared with the requested type after that has been narrowed to eight bits.
    int8_t mSynthType;
    // Both ends of the id range are inclusive.
    uint8_t mFirstId;
    uint8_t mLastId;
    // Index into sModuleDialogs; several module ids share one page and are told apart by the
    // instance number.
    int8_t mEntry;
    // In these rows it is one less than the first id, so instances count from 1: ids 10 to 13 with
    // offset 9 give 1 to 4. For id 0 that makes it -1, which is why the field is signed.
    int8_t mInstanceOffset;
};

// The Dravik envelope and VCA rows lead to entries that hold no page: null, with their instance.
constexpr ModuleDialogRoute kRoutes[] = {
    {0, 0, 0, 55, -1},   {0, 1, 9, 58, 0},     {0, 10, 13, 59, 9},   {0, 14, 21, 60, 13},
    {0, 22, 25, 62, 21}, {0, 26, 29, 61, 25},  {0, 30, 33, 57, 29},  {0, 36, 36, 56, 35},
    {0, 38, 41, 63, 37}, {0, 42, 43, 65, 41},  {0, 44, 51, 66, 43},
    {1, 1, 9, 19, 0},    {1, 10, 13, 21, 9},   {1, 34, 34, 16, 33},
    {2, 1, 9, 46, 0},    {2, 10, 13, 47, 9},   {2, 14, 21, 50, 13},
    {3, 1, 9, 8, 0},     {3, 10, 13, 9, 9},    {3, 14, 21, 10, 13},  {3, 22, 25, 12, 21},
    {4, 35, 35, 13, 34},
    {7, 1, 9, 67, 0},    {7, 10, 13, 68, 9},
};

}  // namespace

// Each call constructs a new page that the caller takes over; nothing is looked up or stored here.
// Its signature fits ModuleDialogMaker, so BuildModuleDialogs can take it or another maker.
SynthModuleDialog* MakeModuleDialog(int32_t inIndex, CConnectionDialog* inConnectionDialog)
{
    switch (inIndex) {
    // Pages 0 to 7 take no connection page, so the argument has no effect on them.
    case 0: return new CDravMod();
    case 1: return new CDravLfo();
    case 2: return new CDravControllers();
    case 3: return new CDravOsc();
    case 4: return new CDravMixer();
    case 5: return new CDravModifiers();
    case 6: return new CDravOutput();
    case 7: return new CDravKeyb();
    case 8: return new CDravOscSingle(inConnectionDialog);
    case 9: return new CDravFilterSingle(inConnectionDialog);
    case 13: return new CKQWDiruriShifter(inConnectionDialog);
    case 16: return new CWexaRingMod_SINGLE(inConnectionDialog);
    case 19: return new CWexaVco(inConnectionDialog);
    case 21: return new CWexaVcf(inConnectionDialog);
    // Pages 33 to 45 accept the argument, but the build order marks them unpaired, so they receive
    // null when built through it. The same holds for 69 to 81.
    case 33: return new ZR46MatrixMod(inConnectionDialog);
    case 34: return new CZR46Vco_FULL(inConnectionDialog);
    case 35: return new CZR46Vcf_FULL(inConnectionDialog);
    case 36: return new CZR46Vca_FULL(inConnectionDialog);
    case 37: return new CZR46Touch1(inConnectionDialog);
    case 38: return new CZR46Touch2(inConnectionDialog);
    case 39: return new CZR46RingMod_FULL(inConnectionDialog);
    case 40: return new CZR46SubOsc_FULL(inConnectionDialog);
    case 41: return new CZR46Feet(inConnectionDialog);
    case 42: return new CZR46Mix(inConnectionDialog);
    case 43: return new CZR46KbdCtrl(inConnectionDialog);
    case 44: return new CZR46Porta(inConnectionDialog);
    case 45: return new CZR46Preset(inConnectionDialog);
    case 46: return new CZR46Vco_SINGLE(inConnectionDialog);
    case 47: return new CZR46Vcf_SINGLE(inConnectionDialog);
    case 50: return new CZR46Env_SINGLE(inConnectionDialog);
    case 55: return new CKalvexKF(inConnectionDialog);
    case 56: return new CKalvexJoyMixer(inConnectionDialog);
    case 57: return new CKalvexMinimixer(inConnectionDialog);
    case 58: return new CKalvexOscillator(inConnectionDialog);
    case 59: return new CKalvexFilter(inConnectionDialog);
    case 60: return new CKalvexEnv(inConnectionDialog);
    case 61: return new CKalvexLFO(inConnectionDialog);
    case 62: return new CKalvexVCA(inConnectionDialog);
    case 63: return new CKalvexWaveTableOsc(inConnectionDialog);
    case 65: return new CKalvexToneWheels(inConnectionDialog);
    case 66: return new CKalvexCVModulator(inConnectionDialog);
    case 67: return new CTovrinOscSingle(inConnectionDialog);
    case 68: return new CTovrinFilterSingle(inConnectionDialog);
    case 69: return new CTV3ZoomCTRL(inConnectionDialog);
    case 70: return new CTV3ZoomLFO(inConnectionDialog);
    case 71: return new CTV3ZoomVCOMOD(inConnectionDialog);
    case 72: return new CTV3ZoomVCO1(inConnectionDialog);
    case 73: return new CTV3ZoomVCO2(inConnectionDialog);
    case 74: return new CTV3ZoomMIXER(inConnectionDialog);
    case 75: return new CTV3ZoomHPF(inConnectionDialog);
    case 76: return new CTV3ZoomVCF(inConnectionDialog);
    case 77: return new CTV3ZoomVCA(inConnectionDialog);
    case 78: return new CTV3ZoomENV1(inConnectionDialog);
    case 79: return new CTV3ZoomENV2(inConnectionDialog);
    case 80: return new CTV3ZoomARPEGGIO(inConnectionDialog);
    case 81: return new CTV3ZoomPERFCTRL(inConnectionDialog);
    // Reached for numbers without a page, such as 10, 11 or 12. Each index in the build order has
    // a case above, so a new row there needs a new case here, or its entry ends up null.
    default: return nullptr;
    }
}

// Writes only the indices named in the build order and leaves the rest of the table alone, so the
// caller passes one that is already null elsewhere. Old pointers at the named indices are
// overwritten, not deleted.
void BuildModuleDialogs(SynthModuleDialog** outTable, CConnectionDialog* inConnectionDialog, ModuleDialogMaker inMaker)
{
    for (const ModuleDialogBuild& build : kBuildOrder)
        outTable[build.mIndex] = inMaker(build.mIndex, build.mPaired ? inConnectionDialog : nullptr);
}

void CreateModuleDialogs()
{
    // A second call returns here; running on would replace every page and leave pointers handed
    // out earlier leading to the old ones.
    if (sKalvexConnectionDialog != nullptr)
        return;
    // Has to exist before the pages are built, since the paired ones are given this pointer in
    // their constructors.
    sKalvexConnectionDialog = new CKalvexConnectionDialog();
    BuildModuleDialogs(sModuleDialogs, sKalvexConnectionDialog, &MakeModuleDialog);
}

SynthModuleDialog* GetModuleDialog(int32_t inModuleId, int32_t inSynthType, int32_t* outInstance, int32_t inFlag)
{
    (void)inFlag;
    // Only the low eight bits of the type count, so 257 is looked up as type 1.
    const auto type = static_cast<int8_t>(inSynthType);
    // Unsigned, so a negative id becomes a very large number and falls outside every range.
    const auto id = static_cast<uint32_t>(inModuleId);
    // These two values stand when no row matches, as for type 0 with id 37: instance 1 and no
    // page.
    int32_t instance = 1;
    SynthModuleDialog* page = nullptr;
    for (const ModuleDialogRoute& route : kRoutes) {
        // Ranges of one synth type do not overlap, so the first match is the only one and row
        // order does not affect the result.
        if (route.mSynthType == type && id >= route.mFirstId && id <= route.mLastId) {
            // Type 0 with id 12 matches the row for 10 to 13: the instance is 12 - 9 = 3 and the
            // page is entry 59, the CKalvexFilter.
            instance = inModuleId - route.mInstanceOffset;
            page = sModuleDialogs[route.mEntry];
            break;
        }
    }
    // The instance is reported even when the page is null, so a caller has to test the returned
    // pointer and not rely on the instance; it may pass null if it does not want the number.
    if (outInstance != nullptr)
        *outInstance = instance;
    return page;
}

}  // namespace UC

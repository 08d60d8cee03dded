// The module adder popup of the layer pages.
#include "HighLevel/CModuleAdder.h"

#include "Generated/KALVEX/ModulesConf.h"
#include "HighLevel/CPresetManager.h"
#include "HighLevel/CProgramPreset.h"
#include "HighLevel/PresetDisplayNames.h"
#include "LowLevel/ReportAssert.h"
#include "LowLevel/SkinColours.h"

namespace UC {
namespace {

// Builds a two-level menu for adding a voice module: first the kind, then, where a kind exists in
// several models, the model. Fill walks kOfferOrder and records for each row the module id that
// stands for it and, for a plain row, its synth type. FillTypeSubmenu uses the id of the selected
// row to list the models, so the main menu must be filled and have a selection first.
// GetChosenType turns a chosen row of either menu back into a synth type through these tables.
constexpr Colour kWhite = 0x7FFF;
constexpr int32_t kMainCapacity = 7;
constexpr int32_t kSubmenuCapacity = 18;
constexpr int32_t kMaxRows = 18;
constexpr int32_t kMainWidth = 68;
constexpr int32_t kSubmenuWidth = 80;
constexpr Point kAreaPosition = {0, 18};
constexpr Point kAreaSize = {320, 186};
// Kinds from this one on are not voice modules the adder offers.
constexpr ModuleKind kFirstUnofferedKind = 86;
constexpr ModuleKind kFakeDestinationKind = 62;

// The voice modules in the order the adder offers their kinds.
constexpr int8_t kOfferOrder[CModuleAdder::kOfferCount] = {
    22, 23, 24, 25, 0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  38, 39, 40, 41, 42, 43, 10, 11, 12, 13, 14, 15,
    16, 17, 18, 19, 20, 21, 44, 45, 46, 47, 48, 49, 50, 51, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37,
};

// The models (synth types 0 to 7) in which a module exists.
struct AllowedTypes
{
    int8_t mFirstId;
    int8_t mLastId;
    uint8_t mTypes[CModuleAdder::kSynthTypeCount];
};

// Each row covers its first to last id inclusive, with one flag per synth type. Envelope 14, for
// example, exists in types 0 and 2. Offered modules outside these ranges fall back on kKalvexOnly
// in AllowedTypesOf.
constexpr AllowedTypes kAllowedTypes[] = {
    {1, 13, {1, 1, 1, 1, 0, 0, 0, 1}},   // oscillators and filters
    {14, 21, {1, 0, 1, 0, 0, 0, 0, 0}},  // envelopes
    {34, 34, {0, 1, 0, 0, 0, 0, 0, 0}},  // ring modulator
    {35, 35, {0, 0, 0, 0, 1, 0, 0, 0}},  // frequency shifter
};
constexpr uint8_t kKalvexOnly[CModuleAdder::kSynthTypeCount] = {1, 0, 0, 0, 0, 0, 0, 0};
constexpr uint8_t kNoType[CModuleAdder::kSynthTypeCount] = {};

const char* const kModelNames[CModuleAdder::kSynthTypeCount] = {
    "Kalvex", "Wexa1700", "ZR-46", "Dravik", "Pelk Modular", "Nadrel 4", "Nadrel QX", "Tovrin 3",
};
// Names stand only at types 0 and 2, matching the flags of the envelope row; FillTypeSubmenu skips
// null names, so a further envelope model needs both a flag and a name.
const char* const kEnvelopeModelNames[CModuleAdder::kSynthTypeCount] = {
    "Kalvex ADSR", nullptr, "ZR-46 ILAL", nullptr, nullptr, nullptr, nullptr, nullptr,
};

bool IsOffered(int32_t inModuleId)
{
    for (int8_t id : kOfferOrder)
        if (id == inModuleId)
            return true;
    return false;
}

// The result is never null: it points to a constant table of eight flags. Id 22 is in no range but
// is offered, so it gets Kalvex alone; id 52 is in neither and gets no type.
const uint8_t* AllowedTypesOf(int32_t inModuleId)
{
    for (const AllowedTypes& row : kAllowedTypes)
        if (inModuleId >= row.mFirstId && inModuleId <= row.mLastId)
            return row.mTypes;
    return IsOffered(inModuleId) ? kKalvexOnly : kNoType;
}

}  // namespace

CModuleAdder::CModuleAdder(int32_t inMenuId)
    : CPopupMenu(inMenuId, kMainCapacity, gDefaultTextColour, kWhite, gLayerColor, 1, kMaxRows, kAreaPosition,
                 kAreaSize, kMainWidth),
      mTypeSubmenu(new CPopupMenu(inMenuId + 1, kSubmenuCapacity, gDefaultTextColour, kWhite, gLayerColor, 1, kMaxRows,
                                  kAreaPosition, kAreaSize, kSubmenuWidth))
{
    // Choices in the submenu are reported to this object, not to the listener passed to Open,
    // which is set on the main menu only.
    mTypeSubmenu->SetListener(this);
    for (int8_t& module : mEntryModule)
        module = -1;
    for (uint8_t& type : mEntryType)
        type = 0;
    for (int8_t& type : mSubmenuType)
        type = -1;
}

CModuleAdder::~CModuleAdder()
{
    // Entries of the main menu can refer to the submenu, so they are removed before it is deleted.
    RemoveAllItems();
    delete mTypeSubmenu;
}

void CModuleAdder::Open(CNaviguableMenuListener* inListener)
{
    SetListener(inListener);
    // Filling at each opening keeps the greyed entries in step with the current slot and the
    // instances its program still has free.
    Fill();
    OpenPopupWithMargin();
}

// The flags are 0 or 1, so their sum is the number of models: 5 for id 1, 2 for id 14, 1 for id
// 34.
int32_t CModuleAdder::CountAllowedTypes(int32_t inModuleId)
{
    const uint8_t* types = AllowedTypesOf(inModuleId);
    int32_t count = 0;
    for (int32_t t = 0; t < kSynthTypeCount; ++t)
        count += types[t];
    return count;
}

void CModuleAdder::Fill()
{
    for (int8_t& module : mEntryModule)
        module = -1;
    for (uint8_t& type : mEntryType)
        type = 0;
    RemoveAllItems();
    const CProgramPreset* program = CPresetManager::GetProgram(CPresetManager::GetCurrentSlot());
    // The first suitable module of a kind stands for the whole kind; later ones of the same kind
    // are skipped.
    bool kindSeen[MAX_MODULE_KIND] = {};
    for (int8_t id : kOfferOrder) {
        const ModuleKind kind = ModulesConf::GetModuleKind(id);
        // The range tests come before kindSeen[kind] so that a negative or too large kind is never
        // used as an index. A module rejected for its level doesn't mark its kind as seen, so a
        // later one can still represent it.
        if (kind < 0 || kind >= kFirstUnofferedKind || kind == kFakeDestinationKind || kindSeen[kind] ||
            ModulesConf::GetModuleLevel(id) != 0) {
            continue;
        }
        kindSeen[kind] = true;
        const int32_t count = CountAllowedTypes(id);
        if (count == 0)
            continue;
        const char* name = PresetDisplayNames::GetModuleKindName(kind);
        int32_t entry;
        // With a single model there is nothing to ask, so the row is plain and its type is kept at
        // once. For id 34 the search stops at type 1. Rows with a submenu keep type 0 here, and
        // their type comes from the submenu.
        if (count == 1) {
            entry = AddItemCopy(name);
            const uint8_t* types = AllowedTypesOf(id);
            uint8_t lowest = 0;
            while (lowest < kSynthTypeCount && types[lowest] == 0)
                ++lowest;
            if (entry < MAX_MODULE_KIND)
                mEntryType[entry] = lowest;
        } else {
            entry = AddSubMenuCopy(name, mTypeSubmenu);
        }
        // The row stays in the list, greyed, when the slot has no program or no instance is free,
        // and its module id is still recorded.
        if (program == nullptr || program->FindFreeInstance(id) == -1)
            DisableItem(entry);
        if (entry < MAX_MODULE_ID)
            mEntryModule[entry] = id;
    }
}

void CModuleAdder::FillTypeSubmenu()
{
    // Without a valid selected row the id is -1, and the submenu is left empty with its type table
    // cleared.
    const int8_t id = GetEntryModule(GetSelectedIndex());
    mTypeSubmenu->RemoveAllItems();
    for (int8_t& type : mSubmenuType)
        type = -1;
    if (id < 0)
        return;
    const char* const* names = ModulesConf::GetModuleKind(id) == KIND_ENVELOPE ? kEnvelopeModelNames : kModelNames;
    const uint8_t* types = AllowedTypesOf(id);
    for (int32_t t = 0; t < kSynthTypeCount; ++t) {
        if (types[t] != 1 || names[t] == nullptr)
            continue;
        const int32_t item = mTypeSubmenu->AddItemCopy(names[t]);
        // Submenu rows are packed while types have gaps, so the type is stored per row. For id 1,
        // rows 0 to 4 stand for types 0, 1, 2, 3 and 7.
        if (item >= 0 && item < kSynthTypeCount)
            mSubmenuType[item] = static_cast<int8_t>(t);
    }
}

// An index outside the tables, or a submenu row that stands for no model, gives type 0, so the
// caller can't tell that case from a real choice of Kalvex.
uint8_t CModuleAdder::GetChosenType(bool inFromMainMenu, int32_t inIndex)
{
    if (inFromMainMenu)
        return UC_ASSERT(inIndex >= 0 && inIndex < MAX_MODULE_KIND) ? mEntryType[inIndex] : 0;
    if (!UC_ASSERT(inIndex >= 0 && inIndex < kSynthTypeCount) || mSubmenuType[inIndex] < 0)
        return 0;
    return static_cast<uint8_t>(mSubmenuType[inIndex]);
}

int8_t CModuleAdder::GetEntryModule(int32_t inIndex) const
{
    return (inIndex >= 0 && inIndex < MAX_MODULE_ID) ? mEntryModule[inIndex] : -1;
}

}  // namespace UC

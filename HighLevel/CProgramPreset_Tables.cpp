// The fixed tables of a program.
#include "HighLevel/CProgramPreset_Tables.h"

#include <array>
#include <iterator>

namespace UC {
namespace {

// Compact tables are expanded into default module records, costs, group sizes and default
// connections. A caller finds a record's default by module id with FindRecordDefault, then hands
// its fill list to ApplyWordFills, which writes just the listed words. Costs, the id index and the
// connections are built from run-length rows by constexpr functions, so lookups read ready arrays.
// Module ids and module kinds are separate number spaces: records, groups and connections go by
// id, costs and the managed flag by kind.
#define FILLS(name) FillList{name, static_cast<int32_t>(std::size(name))}

// The last two numbers are repeat count and stride: {9, 9, 127, 4, 7} sets words 9, 16, 23 and 30.
// The highest word reached is 13 + 3 * 7 = 34, which must stay below the record size of 36 given
// in kRecordDefaults.
constexpr WordFill kKeyboard[] = {{3, 3, -1, 1, 0},     {5, 5, -1, 1, 0},     {9, 9, 127, 4, 7},
                                  {10, 10, 60, 4, 7},   {11, 11, 16256, 4, 7}, {12, 12, 1, 4, 7},
                                  {13, 13, 60, 4, 7}};
constexpr WordFill kOscillator[] = {{3, 3, -1, 1, 0},   {8, 8, 8000, 1, 0},  {9, 10, 8128, 1, 0},
                                    {13, 15, 11, 1, 0}, {16, 16, 1, 1, 0},   {21, 22, 8128, 1, 0}};
constexpr WordFill kFilter[] = {{3, 3, -1, 1, 0}, {7, 7, 16256, 1, 0}, {9, 9, 8128, 1, 0}, {10, 10, 8000, 1, 0}};
constexpr WordFill kEnvelope[] = {{3, 3, -1, 1, 0},      {9, 10, 2000, 1, 0},  {11, 11, 8000, 1, 0},
                                  {12, 12, 8128, 1, 0},  {13, 13, 16256, 1, 0}, {16, 16, 8128, 1, 0},
                                  {19, 19, 8128, 1, 0}};
constexpr WordFill kVca[] = {{3, 3, -1, 1, 0}, {7, 7, 8128, 1, 0}};
// Used by two record rows, ids 26 to 29 and ids 53 to 54, so an edit here changes both.
constexpr WordFill kLfo[] = {{3, 3, -1, 1, 0}, {8, 8, 8128, 1, 0}, {9, 9, 2, 1, 0}, {10, 10, 8128, 1, 0}};
constexpr WordFill kMiniMixer[] = {{3, 3, -1, 1, 0}, {7, 11, 16256, 1, 0}};
constexpr WordFill kRingMod[] = {{3, 3, -1, 1, 0}, {7, 8, 8128, 1, 0}};
constexpr WordFill kVarShift[] = {{3, 3, -1, 1, 0}, {7, 7, 8128, 1, 0}, {8, 8, 16256, 1, 0}};
constexpr WordFill kJoyMixer[] = {{3, 3, -1, 1, 0}, {9, 24, 8128, 1, 0}};
// Shared by the rows for ids 37, 64, 68, 70 and 74, whose sizes run from 7 to 100 words; only word
// 3 differs from zero in them.
constexpr WordFill kTypeAbsent[] = {{3, 3, -1, 1, 0}};
constexpr WordFill kWaveTable[] = {{3, 3, -1, 1, 0}, {9, 10, 8128, 1, 0}};
constexpr WordFill kToneWheels[] = {{3, 3, -1, 1, 0},     {7, 7, 2, 1, 0},     {9, 10, 8128, 1, 0},
                                    {11, 11, 16256, 1, 0}, {13, 13, 8128, 1, 0}, {15, 17, 8, 1, 0},
                                    {25, 25, 12000, 1, 0}};
constexpr WordFill kCVModulator[] = {{3, 3, -1, 1, 0}, {7, 9, 8128, 1, 0}};
constexpr WordFill kKeyTrigger[] = {{3, 3, -1, 1, 0}, {5, 5, -1, 1, 0}};
constexpr WordFill kSequencer[] = {{3, 3, -1, 1, 0},  {5, 5, 1, 1, 0},   {9, 9, 7, 1, 0},  {10, 10, 120, 1, 0},
                                   {11, 11, 9, 1, 0}, {13, 13, 16, 1, 0}, {16, 16, 1, 1, 0}, {18, 18, 1, 1, 0}};
constexpr WordFill kVortan[] = {{3, 3, -1, 1, 0},      {7, 9, 2, 1, 0},      {10, 10, 4064, 1, 0},
                                {11, 11, 12192, 1, 0}, {12, 12, 8128, 1, 0}, {19, 21, 8128, 1, 0},
                                {24, 24, 1, 1, 0}};
constexpr WordFill kProgramHeader[] = {{4, 4, 1, 1, 0},  {6, 6, 1, 1, 0},   {7, 7, 2, 1, 0},    {8, 8, 1, 1, 0},
                                       {10, 10, 1, 1, 0}, {14, 14, 1, 1, 0}, {16, 16, 1, 1, 0}, {17, 17, 6000, 1, 0},
                                       {18, 18, 8, 1, 0}};
constexpr WordFill kProgInputs[] = {{3, 3, -1, 1, 0}, {6, 6, 64, 1, 0}, {7, 7, 60, 1, 0}, {8, 8, 24, 1, 0}};
// The single-word fill with stride 4 lands on words 7, 11, 15 and 19, exactly the gaps between the
// three-word runs that follow it.
constexpr WordFill kFxMixer[] = {{3, 3, 1, 1, 0},      {7, 7, 12192, 4, 4}, {8, 10, 16256, 1, 0},
                                 {12, 14, 16256, 1, 0}, {16, 18, 16256, 1, 0}, {20, 22, 16256, 1, 0},
                                 {23, 24, 1, 1, 0},     {25, 27, 8192, 1, 0},  {28, 28, 12192, 1, 0}};
constexpr WordFill kEffectSlot[] = {{3, 3, 1, 1, 0}, {8, 8, -1, 1, 0}};
constexpr WordFill kMacro[] = {{3, 3, -1, 1, 0},    {4, 4, 1, 1, 0},     {5, 5, 256, 1, 0},  {6, 6, -1, 1, 0},
                               {16, 16, 1, 1, 0},   {17, 17, 256, 1, 0}, {18, 18, -1, 1, 0}, {19, 22, 10, 1, 0},
                               {23, 23, 1, 1, 0},   {24, 24, 256, 1, 0}, {25, 25, -1, 1, 0}, {26, 33, 10, 1, 0},
                               {34, 34, 1, 1, 0},   {35, 35, 256, 1, 0}, {36, 36, -1, 1, 0}, {37, 44, 10, 1, 0}};
constexpr WordFill kAdvJoystick[] = {{3, 3, -1, 1, 0}, {8, 13, 8128, 1, 0}};
constexpr WordFill kCoords[] = {{3, 63, -1, 1, 0}};
constexpr WordFill kArpeggio[] = {{3, 3, -1, 1, 0}, {12, 12, 9, 1, 0}};
constexpr WordFill kEnv2D[] = {{3, 3, -1, 1, 0}, {9, 24, 8128, 1, 0}};
// Three sequences of 45 words from words 8, 53 and 98.
constexpr WordFill kSequence[] = {{3, 3, -1, 1, 0},      {7, 7, 1, 1, 0},       {8, 8, 24, 3, 45},
                                  {9, 9, 1, 3, 45},      {10, 10, 8128, 3, 45}, {12, 12, 8128, 3, 45},
                                  {13, 13, 7000, 3, 45}, {18, 19, -1, 3, 45},   {20, 20, 8128, 3, 45},
                                  {21, 52, 8192, 3, 45}};
constexpr WordFill kTovrin3[] = {{3, 3, -1, 1, 0}, {7, 7, 1, 1, 0}, {10, 10, 1, 1, 0}, {21, 26, 1, 1, 0}};

// Columns are first id, last id, kind, level, size in words and fills. Ids in a gap, such as 63 or
// 73, have no default. A kind may appear at both levels, as 8 does, so a kind alone does not
// identify a row.
constexpr RecordDefault kRecordDefaults[] = {
    {0, 0, 2, 0, 36, FILLS(kKeyboard)},           {1, 9, 3, 0, 23, FILLS(kOscillator)},
    {10, 13, 4, 0, 18, FILLS(kFilter)},           {14, 21, 6, 0, 20, FILLS(kEnvelope)},
    {22, 25, 7, 0, 8, FILLS(kVca)},               {26, 29, 8, 0, 19, FILLS(kLfo)},
    {30, 33, 9, 0, 12, FILLS(kMiniMixer)},        {34, 34, 13, 0, 9, FILLS(kRingMod)},
    {35, 35, 14, 0, 12, FILLS(kVarShift)},        {36, 36, 16, 0, 27, FILLS(kJoyMixer)},
    {37, 37, 62, 0, 7, FILLS(kTypeAbsent)},       {38, 41, 67, 0, 13, FILLS(kWaveTable)},
    {42, 43, 72, 0, 26, FILLS(kToneWheels)},      {44, 51, 73, 0, 10, FILLS(kCVModulator)},
    {52, 52, 1, 1, 6, FILLS(kKeyTrigger)},        {53, 54, 8, 1, 19, FILLS(kLfo)},
    {55, 55, 41, 1, 22, FILLS(kSequencer)},       {56, 56, 42, 1, 25, FILLS(kVortan)},
    {57, 57, 45, 1, 24, FILLS(kProgramHeader)},   {58, 58, 47, 1, 12, FILLS(kProgInputs)},
    {59, 59, 48, 1, 29, FILLS(kFxMixer)},         {60, 62, 49, 1, 40, FILLS(kEffectSlot)},
    {64, 64, 51, 1, 100, FILLS(kTypeAbsent)},     {65, 65, 52, 1, 45, FILLS(kMacro)},
    {66, 66, 53, 1, 14, FILLS(kAdvJoystick)},     {67, 67, 56, 1, 64, FILLS(kCoords)},
    {68, 68, 57, 1, 11, FILLS(kTypeAbsent)},      {69, 69, 61, 1, 13, FILLS(kArpeggio)},
    {70, 70, 62, 1, 7, FILLS(kTypeAbsent)},       {71, 71, 66, 1, 25, FILLS(kEnv2D)},
    {72, 72, 68, 1, 143, FILLS(kSequence)},       {74, 74, 71, 1, 8, FILLS(kTypeAbsent)},
    {79, 79, 81, 1, 30, FILLS(kTovrin3)},
};

#undef FILLS

// Rows written {v} have v for type 0 only.
struct CostRow
{
    ModuleKind mKind;
    // Indexed by type, 0 to 7; entries left out of an initialiser are zero.
    uint8_t mCosts[8];
};

// A kind without a row costs 0 for types 0 to 7. A leading zero matters: {13, {0, 2}} charges 2
// for type 1 and nothing for type 0.
constexpr CostRow kModuleCostRows[] = {
    {0, {2}},  {3, {8, 11, 12, 13, 0, 0, 0, 13}}, {4, {8, 14, 15, 14, 0, 0, 0, 14}}, {6, {1, 0, 1}}, {7, {2}},
    {8, {2}},  {9, {3}},  {11, {4}}, {13, {0, 2}}, {16, {2}}, {22, {2}}, {24, {2}}, {28, {2}}, {29, {2}},
    {32, {2}}, {34, {2}}, {40, {2}}, {41, {2}}, {42, {2}}, {46, {2}}, {47, {2}}, {48, {2}}, {49, {2}},
    {53, {2}}, {57, {2}}, {62, {2}}, {66, {2}}, {67, {15}}, {72, {8}}, {73, {1}}, {76, {8}},
};

// Flattens the sparse rows into eight bytes per kind, so the cost of kind 4, type 2 sits at 4 * 8
// + 2 = 34 and is 15. Because the result initialises a constexpr array, a row whose kind is
// outside the table stops the build.
constexpr std::array<uint8_t, MAX_MODULE_KIND * 8> BuildCostTable()
{
    std::array<uint8_t, MAX_MODULE_KIND * 8> table{};
    for (const CostRow& row : kModuleCostRows)
        for (int32_t type = 0; type < 8; ++type)
            table[static_cast<size_t>(row.mKind * 8 + type)] = row.mCosts[type];
    return table;
}

constexpr std::array<uint8_t, MAX_MODULE_KIND * 8> kModuleCostTable = BuildCostTable();

struct GroupRun
{
    int32_t mFirstId;
    int32_t mLastId;
};

// Both ends are inclusive and the runs must not overlap, as the first match decides the size. Ids
// that stand alone are left out and count as a group of one.
constexpr GroupRun kGroupRuns[] = {{1, 9},   {10, 13}, {14, 21}, {22, 25}, {26, 29}, {30, 33}, {38, 41},
                                   {42, 43}, {44, 51}, {53, 54}, {60, 62}, {72, 73}, {83, 86}, {87, 90}};

// Kept separately from the cost rows, and the two do not match: kinds 2 and 14 are managed but
// have no cost row, while 11 has a cost and is not managed.
constexpr ModuleKind kManagedKinds[] = {2,  3,  4,  6,  7,  8,  9,  13, 14, 16, 24, 28, 29,
                                        32, 40, 41, 42, 47, 48, 49, 53, 66, 67, 72, 73};

struct ConnectionRun
{
    int32_t mSource;
    int32_t mSourceOutput;
    int32_t mFirstDestination;
    int32_t mLastDestination;
    int32_t mDestinationInput;
};

// Each row links one source output to the same input of every destination id in an inclusive
// range. The range lengths must add up to kDefaultConnectionCount: 8 + 4 + 1 + 9 + 4 + 2 + 4 + 9 +
// 4 + 2 + 4 + 1 + 4 = 56. Fewer would leave all-zero connections at the end, more would run past
// the array.
constexpr ConnectionRun kDefaultConnectionRuns[] = {
    {0, 0, 14, 21, 0}, {0, 0, 26, 29, 0}, {0, 0, 36, 36, 6},  {0, 1, 1, 9, 0},    {0, 1, 38, 41, 0},
    {0, 1, 42, 43, 1}, {0, 1, 10, 13, 1}, {55, 0, 1, 9, 0},   {55, 0, 38, 41, 0}, {55, 0, 42, 43, 1},
    {55, 1, 10, 13, 1}, {14, 0, 22, 22, 1}, {58, 1, 10, 13, 1},
};

// Expands the runs in table order, ids ascending within each, so {0, 0, 14, 21, 0} fills entries 0
// to 7 and the next run starts at entry 8.
constexpr std::array<DefaultConnection, kDefaultConnectionCount> BuildDefaultConnections()
{
    std::array<DefaultConnection, kDefaultConnectionCount> connections{};
    size_t next = 0;
    for (const ConnectionRun& run : kDefaultConnectionRuns)
        for (int32_t id = run.mFirstDestination; id <= run.mLastDestination; ++id)
            connections[next++] = {run.mSource, run.mSourceOutput, id, run.mDestinationInput};
    return connections;
}

}  // namespace

// Constant initialisation makes the array ready before dynamic initialisers in other sources can
// read it.
const std::array<DefaultConnection, kDefaultConnectionCount> kDefaultConnections = BuildDefaultConnections();

// Words no fill names keep their old contents, so the record must be zeroed beforehand to become a
// true default. Where fills overlap, the later one wins.
void ApplyWordFills(int16_t* ioRecord, int32_t inRoom, const FillList& inFills)
{
    for (int32_t f = 0; f < inFills.mCount; ++f) {
        const WordFill& fill = inFills.mFills[f];
        // Each repeat shifts the whole run by the stride. The room test is made per word, so a
        // short record gets the part that fits: {8, 8, 24, 3, 45} with room for 60 words writes 8
        // and 53 and drops 98.
        for (int32_t r = 0; r < fill.mRepeat; ++r)
            for (int32_t word = fill.mFirst + r * fill.mStride; word <= fill.mLast + r * fill.mStride; ++word)
                if (word >= 0 && word < inRoom)
                    ioRecord[word] = fill.mValue;
    }
}

namespace {

// The row of each module id below kIndexedIds (-1 where none), found at compile time: a load
// looks them up for every module of every slot.
constexpr int32_t kIndexedIds = 128;
constexpr int32_t kRecordDefaultCount = static_cast<int32_t>(sizeof kRecordDefaults / sizeof *kRecordDefaults);
// The index stores rows as int8_t and needs -1 for absent ids, so row numbers cannot use the upper
// half of a byte.
static_assert(kRecordDefaultCount <= 127, "a row index fits a byte");

// The array is first filled with -1 because 0 is a real row, the one for module id 0.
constexpr std::array<int8_t, kIndexedIds> MakeRecordDefaultRows()
{
    std::array<int8_t, kIndexedIds> rows{};
    for (int8_t& row : rows)
        row = -1;
    // From the last row to the first: the first row holding an id is the one found.
    for (int32_t row = kRecordDefaultCount - 1; row >= 0; --row)
        for (int32_t id = kRecordDefaults[row].mFirstId; id <= kRecordDefaults[row].mLastId; ++id)
            if (id >= 0 && id < kIndexedIds)
                rows[static_cast<size_t>(id)] = static_cast<int8_t>(row);
    return rows;
}

constexpr std::array<int8_t, kIndexedIds> kRecordDefaultRows = MakeRecordDefaultRows();

}  // namespace

// The pointer leads into the static table and must not be freed. Id 5 maps to row 1, the row for
// ids 1 to 9; id 63 maps to -1 and gives null.
const RecordDefault* FindRecordDefault(int32_t inModuleId)
{
    if (inModuleId >= 0 && inModuleId < kIndexedIds) {
        const int32_t row = kRecordDefaultRows[static_cast<size_t>(inModuleId)];
        return row >= 0 ? &kRecordDefaults[row] : nullptr;
    }
    // Ids outside the index are searched directly, so a row added for an id of 128 or more would
    // still be found.
    for (const RecordDefault& row : kRecordDefaults)
        if (inModuleId >= row.mFirstId && inModuleId <= row.mLastId)
            return &row;
    return nullptr;
}

// Type -1 steps back one byte into the preceding kind: kind 4 gives 4 * 8 - 1 = 31, which is kind
// 3, type 7, and costs 13. Kind 0 has nothing before it, so its index of -1 is caught by the sign
// test and returns 0.
uint8_t GetModuleCost(ModuleKind inKind, int32_t inType)
{
    const int32_t index = inKind * 8 + inType;
    if (!IsModuleKind(inKind) || inType < -1 || inType > 7 || index < 0)
        return 0;
    return kModuleCostTable[static_cast<size_t>(index)];
}

// Counts both ends of the run: id 5 lies in 1 to 9 and gives 9 - 1 + 1 = 9, while id 34 is in no
// run and gives 1.
uint8_t GetModuleGroupSize(int32_t inModuleId)
{
    for (const GroupRun& run : kGroupRuns)
        if (inModuleId >= run.mFirstId && inModuleId <= run.mLastId)
            return static_cast<uint8_t>(run.mLastId - run.mFirstId + 1);
    return 1;
}

// The 76 to 85 range is tested before the list, so 255 would take precedence if one of those kinds
// were also listed.
uint8_t GetGestionModulePreset(ModuleKind inKind)
{
    if (inKind >= 76 && inKind <= 85)
        return 255;
    for (ModuleKind kind : kManagedKinds)
        if (kind == inKind)
            return 1;
    return 0;
}

}  // namespace UC

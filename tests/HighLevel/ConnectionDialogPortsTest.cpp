// The connection page's port lookups: counts without flagged entries, ports by entry, reported
// arguments, and the stored lists against the printed port tables.
#include <gtest/gtest.h>

#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include "Generated/KALVEX/ModuleConnectionLists.h"
#include "HighLevel/ConnectionDialog.h"
#include "HighLevel/PresetDisplayNames.h"

using namespace UC;

namespace {

// The port lookups are checked twice: with hand-picked cases, and by comparing each stored list
// with a printed table kept here as text. A list is found by module kind, level, synth type and
// signal type, and a port in it by entry number. Flagged entries stay in the stored list, but the
// page's lookups count them as absent and answer -1 for their port. Parse turns a table row's text
// into ports, and the large test expands the row over its levels and types and compares every
// entry. A final count of the stored lists shows that the tables are complete.
TEST(ConnectionDialogPortsTest, OutputListsCountOnlyUnflaggedEntries)
{
    // The two oscillator rows differ in the synth type only: type 1 has no list 5 and counts 0,
    // while type 7 has the sync output and counts 1.
    const struct
    {
        ModuleKind kind;
        int32_t level;
        int32_t synthType;
        int32_t list;
        uint8_t count;
    } cases[] = {
        {KIND_KEYBOARD, 0, 0, 4, 5},   {KIND_KEYBOARD, 0, 0, 3, 5},    {KIND_SEQUENCER, 1, 0, 0, 3},
        {KIND_FXMIXER, 1, 0, 1, 0},    {KIND_ADVANCEDPAN, 1, 0, 3, 0}, {KIND_OSCILLATOR, 0, 1, 5, 0},
        {KIND_OSCILLATOR, 0, 7, 5, 1}, {KIND_VCA, 0, 0, 1, 0},         {KIND_LFO, 1, 0, 3, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CConnectionDialog::CountModuleOutputs(c.kind, c.level, c.synthType, c.list), c.count)
            << c.kind << " " << c.level << " " << c.synthType << " " << c.list;
}

TEST(ConnectionDialogPortsTest, PortsByEntryAndMinusOneForFlaggedOrMissingEntries)
{
    // The last argument is an entry number, not a port. The keyboard's list 4 holds ports 0, 6, 7,
    // 8 and 9, so entry 4 gives 9 and entry 5 is past the end.
    EXPECT_EQ(CConnectionDialog::GetModuleOutputPort(KIND_KEYBOARD, 0, 0, 4, 0), 0);
    EXPECT_EQ(CConnectionDialog::GetModuleOutputPort(KIND_KEYBOARD, 0, 0, 4, 4), 9);
    EXPECT_EQ(CConnectionDialog::GetModuleOutputPort(KIND_KEYBOARD, 0, 0, 4, 5), -1);
    // A list need not start at its lowest port: this one runs 2, 0, 1, so entry 0 gives port 2.
    EXPECT_EQ(CConnectionDialog::GetModuleOutputPort(KIND_VARSHIFT, 0, 4, 1, 0), 2);
    EXPECT_EQ(CConnectionDialog::GetModuleOutputPort(KIND_EFFECT, 1, 0, 1, 1), -1);
    EXPECT_EQ(CConnectionDialog::GetModuleOutputPort(KIND_VCA, 0, 0, 1, 0), -1);
}

TEST(ConnectionDialogPortsTest, ArgumentsOutOfRangeAreReportedAndGiveNoList)
{
    // Each row breaks one argument and keeps the other three in range, so the expected report can
    // only come from that argument's own check.
    const struct
    {
        ModuleKind kind;
        int32_t level;
        int32_t synthType;
        int32_t list;
        const char* report;
    } cases[] = {
        {86, 0, 0, 1, "ASSERT: (inModuleKind>=0)&&(inModuleKind<MAX_MODULE_KIND)"},
        {3, 3, 0, 1, "ASSERT: (inModuleLevel>=0)&&(inModuleLevel<LEVEL_FXMIX)"},
        {3, 0, 8, 1, "ASSERT: (inSynthType>=0)&&(inSynthType<MAX_SYNTH_TYPES)"},
        {3, 0, 0, 6, "ASSERT: (inConnectionType>=0)&&(inConnectionType<kModuleOutputType_NUMBER_OF_TYPES)"},
    };
    for (const auto& c : cases) {
        // The assertion prints and lets the call return, so the fallback values can be checked
        // inside the same capture as the text.
        testing::internal::CaptureStdout();
        EXPECT_EQ(CConnectionDialog::CountModuleOutputs(c.kind, c.level, c.synthType, c.list), 0);
        EXPECT_EQ(CConnectionDialog::GetModuleOutputPort(c.kind, c.level, c.synthType, c.list, 0), -1);
        const std::string console = testing::internal::GetCapturedStdout();
        EXPECT_NE(console.find(c.report), std::string::npos) << console;
    }
}

// The port tables as the connection page's documentation prints them: per kind, levels, synth
// types and signal type, the ports in order with their names and (inputs) modulation categories.
// A list is written `port "name"/category, ...`; `a "first" .. b "last"` is a run of ports whose
// inner names are not printed; hidden lists carry hidden = true.
namespace PrintedTables {

// One row stands for every combination of its levels and synth types: a row with kOscTypes covers
// five lists, and one with levels {0, 1} and one type covers two.
struct PrintedList
{
    ModuleKind kind;
    std::vector<int32_t> levels;
    std::vector<int32_t> synthTypes;
    // Outputs and inputs number their signal types separately: the oscillator's sync port is in
    // list 5 as an output and in list 6 as an input.
    int32_t signal;
    // This becomes a std::string, so it must not be null. The ports have to stand in stored order,
    // because they are compared entry by entry.
    const char* ports;
    // Applies to the whole list: every stored entry must then carry the flag, and with false none
    // may.
    bool hidden;
};

const std::vector<int32_t> kVoice = {0};
const std::vector<int32_t> kProgram = {1};
const std::vector<int32_t> kTop = {2};
const std::vector<int32_t> kType0 = {0};
// Types 4, 5 and 6 are left out on purpose: a list stored for an oscillator under one of them
// would raise the stored total and fail the test.
const std::vector<int32_t> kOscTypes = {0, 1, 2, 3, 7};

// The order of the rows is free, but a combination of kind, level, type and signal may appear only
// once. A repeated one would be counted twice here and once among the stored lists.
const PrintedList kOutputs[] = {
    {0, kTop, kType0, 1, R"(0 "Audio L", 1 "Audio R")", false},
    {1, kProgram, kType0, 4, R"(0 "TRIG")", false},
    {2, kVoice, kType0, 3, R"(1 "KF 1", 2 "KF 2", 3 "KF 3", 4 "KF 4", 5 "VELOCITY")", false},
    {2, kVoice, kType0, 4, R"(0 "TRIG", 6 "Trig 1", 7 "Trig 2", 8 "Trig 3", 9 "Trig 4")", false},
    {3, kVoice, kOscTypes, 1, R"(0 "AUDIO")", false},
    {3, kVoice, {0, 7}, 5, R"(1 "SYNC")", false},
    {4, kVoice, kOscTypes, 1, R"(0 "AUDIO")", false},
    {6, kVoice, {0, 2}, 0, R"(0 "OUTPUT")", false},
    {8, {0, 1}, kType0, 3, R"(0 "OUTPUT")", false},
    {9, kVoice, kType0, 1, R"(0 "AUDIO")", false},
    {13, kVoice, {1}, 1, R"(0 "AUDIO")", false},
    {14, kVoice, {4}, 1, R"(2 "MIX", 0 "Audio A", 1 "Audio B")", false},
    {16, kVoice, kType0, 1, R"(0 "AUDIO")", false},
    {41, kProgram, kType0, 0, R"(1 "ACCENT 1", 4 "ACCENT 2", 7 "ACCENT 3")", false},
    {41, kProgram, kType0, 3, R"(0 "Out 1", 3 "Out 2", 6 "Out 3")", false},
    {41, kProgram, kType0, 4, R"(2 "Trig 1", 5 "Trig 2", 8 "Trig 3")", false},
    {42, kProgram, kType0, 3, R"(2 "Out X", 3 "Out Y")", false},
    {46, kTop, kType0, 1, R"(0 "Audio L", 1 "Audio R")", true},
    {47, kProgram, kType0, 3, R"(0 "Pitch Bend", 1 "Pressure", 2 "Mod Wheel", 3 "Expr. Pedal")", false},
    {48, kProgram, kType0, 1, R"(0 "Audio L", 1 "Audio R")", true},
    {49, kProgram, kType0, 1, R"(0 "Audio L", 1 "Audio R")", true},
    {53, kProgram, kType0, 3, R"(0 "Out X1", 1 "Out Y1", 2 "Out X2", 3 "Out Y2", 4 "Out X3", 5 "Out Y3")", false},
    {57, kProgram, kType0, 3, R"(0 "Out 1" .. 3 "Out 4")", true},
    {66, kProgram, kType0, 3, R"(0 "Out A", 1 "Out B", 2 "Out C", 3 "Out D")", false},
    {67, kVoice, kType0, 1, R"(0 "AUDIO")", false},
    {72, kVoice, kType0, 1, R"(0 "AUDIO")", false},
    {73, kVoice, kType0, 3, R"(0 "CV OUT")", false},
};

// A missing category is checked as 0. That is why kind 8 has two rows for signal 5: its "PWM" has
// no category at level 0 and category 3 at level 1.
const PrintedList kInputs[] = {
    {3, kVoice, kOscTypes, 3, R"(0 "FM"/2)", false},
    {3, kVoice, kOscTypes, 5, R"(1 "AM"/1, 2 "PWM"/3)", false},
    {3, kVoice, {0, 7}, 6, R"(3 "SYNC")", false},
    {4, kVoice, kOscTypes, 2, R"(0 "AUDIO")", false},
    {4, kVoice, kOscTypes, 4, R"(1 "FM"/2)", false},
    {4, kVoice, kOscTypes, 5, R"(2 "RM"/4, 3 "AM"/1)", false},
    {6, kVoice, {0, 2}, 1, R"(0 "TRIG")", false},
    {6, kVoice, {0, 2}, 5, R"(1 "ATT"/7, 2 "DEC"/7, 3 "REL"/7, 5 "AM"/1)", false},
    {7, kVoice, kType0, 0, R"(1 "ENV")", false},
    {7, kVoice, kType0, 2, R"(0 "AUDIO")", false},
    {7, kVoice, kType0, 5, R"(2 "AM"/1, 3 "PAN"/5)", false},
    {8, {0, 1}, kType0, 1, R"(0 "TRIG")", false},
    {8, kVoice, kType0, 5, R"(1 "AM"/1, 2 "FM"/2, 3 "PWM")", false},
    {8, kProgram, kType0, 5, R"(1 "AM"/1, 2 "FM"/2, 3 "PWM"/3)", false},
    {9, kVoice, kType0, 2, R"(0 "Audio 1" .. 4 "Audio 5")", false},
    {9, kVoice, kType0, 5, R"(5 "AM"/1)", false},
    {13, kVoice, {1}, 2, R"(1 "AUDIO", 2 "MULT")", false},
    {14, kVoice, {4}, 2, R"(0 "AUDIO")", false},
    {14, kVoice, {4}, 5, R"(1 "FM"/2)", false},
    {16, kVoice, kType0, 1, R"(6 "TRIG")", false},
    {16, kVoice, kType0, 2, R"(0 "Audio D", 1 "Audio C", 2 "Audio B", 3 "Audio A")", false},
    {16, kVoice, kType0, 5, R"(4 "Mod X", 5 "Mod Y")", false},
    {41, kProgram, kType0, 1, R"(0 "TRIG")", true},
    {42, kProgram, kType0, 1, R"(0 "TRIG")", false},
    {46, kTop, kType0, 2, R"(0 "1_L" .. 7 "4_R")", true},
    {48, kProgram, kType0, 2, R"(0 "1_L" .. 7 "4_R")", true},
    {49, kProgram, kType0, 2, R"(0 "Audio L", 1 "Audio R")", true},
    {49, kProgram, kType0, 5, R"(2 "Mod 1" .. 9 "Mod 8")", true},
    {62, {0, 1, 2}, kType0, 2, R"(0 "AUDIO")", true},
    {66, kProgram, kType0, 1, R"(0 "TRIG")", false},
    {67, kVoice, kType0, 5, R"(0 "FM"/2, 1 "AM"/1)", false},
    {72, kVoice, kType0, 5, R"(1 "FM"/2, 2 "AM"/1)", false},
    {73, kVoice, kType0, 5, R"(0 "CV IN", 1 "AM"/1)", false},
};

struct PrintedPort
{
    int32_t port;
    std::string name;  // empty: not printed
    // Zero when the text gives none, and for the ports inside a run.
    int32_t category;
};

// Reads one entry per pass and lets the separator behind it decide whether a run follows. The text
// `0 "FM"/2, 1 "AM"/1` gives {0, FM, 2} and {1, AM, 1}, while `0 "Out 1" .. 3 "Out 4"` gives ports
// 0 to 3, with 1 and 2 nameless.
std::vector<PrintedPort> Parse(const std::string& inText)
{
    std::vector<PrintedPort> ports;
    std::istringstream text(inText);
    while (text) {
        PrintedPort entry{-1, "", 0};
        text >> entry.port;
        // Reached with an empty text or after a trailing comma. Without this exit an entry that
        // was never read would be added.
        if (!text)
            break;
        // Reading a quoted string keeps the blanks in names such as "Audio L" and stops right
        // behind the closing quote, where the slash is looked for.
        text >> std::quoted(entry.name);
        // peek does not skip blanks, so the slash must touch the quote. At the end of the text it
        // sets the end state, which makes the separator read below fail.
        if (text.peek() == '/') {
            text.get();
            text >> entry.category;
        }
        std::string separator;
        // Reads up to the next blank, so a comma needs a blank after it. After the last entry
        // nothing is read and the separator stays empty: the entry is still added, and the failed
        // stream ends the loop.
        text >> separator;
        if (separator == "..") {
            // Only the first port of a run can have a category, because none is read for the last
            // one.
            PrintedPort last{-1, "", 0};
            text >> last.port >> std::quoted(last.name);
            ports.push_back(entry);
            // For 0 .. 3 this adds ports 1 and 2. The ends are added outside the loop, each with
            // its printed name.
            for (int32_t port = entry.port + 1; port < last.port; ++port)
                ports.push_back({port, "", 0});
            ports.push_back(last);
            // Takes the comma behind the run, so that the next pass starts at a port number.
            text >> separator;
        } else {
            ports.push_back(entry);
        }
    }
    return ports;
}

}  // namespace PrintedTables

// Goes from the tables to the stored lists and compares each list in full, then counts the stored
// lists to catch those that no row names.
TEST(ConnectionDialogPortsTest, ThePrintedPortTablesNamesIncludedEqualTheStoredLists)
{
    using namespace PrintedTables;
    int32_t printedLists = 0;
    for (const bool outputs : {true, false}) {
        // The two arrays differ in length and therefore in type, so they are copied into vectors
        // to let one conditional expression choose between them.
        for (const PrintedList& printed : outputs ? std::vector<PrintedList>(std::begin(kOutputs), std::end(kOutputs))
                                                  : std::vector<PrintedList>(std::begin(kInputs), std::end(kInputs))) {
            const std::vector<PrintedPort> ports = Parse(printed.ports);
            for (int32_t level : printed.levels) {
                for (int32_t type : printed.synthTypes) {
                    ++printedLists;
                    const std::string where = std::string(outputs ? "output" : "input") + " kind " +
                                              std::to_string(printed.kind) + " level " + std::to_string(level) +
                                              " type " + std::to_string(type) + " list " + std::to_string(printed.signal);
                    const ModulePortList list = outputs ? GetModuleOutputList(printed.kind, level, type, printed.signal)
                                                        : GetModuleInputList(printed.kind, level, type, printed.signal);
                    // This has to stop the test, because the loop below indexes the stored entries
                    // by the printed count and would run past a shorter list.
                    ASSERT_EQ(ports.size(), list.mCount) << where;
                    const uint8_t shown = outputs
                                              ? CConnectionDialog::CountModuleOutputs(printed.kind, level, type, printed.signal)
                                              : CConnectionDialog::CountModuleInputs(printed.kind, level, type, printed.signal);
                    // The stored count includes flagged entries and the page's count does not: the
                    // hidden input list of kind 46 stores eight ports and shows none.
                    EXPECT_EQ(printed.hidden ? 0u : ports.size(), shown) << where;
                    for (size_t n = 0; n < ports.size(); ++n) {
                        EXPECT_EQ(ports[n].port, list.mEntries[n].mPort) << where << " entry " << n;
                        EXPECT_EQ(printed.hidden ? 1 : 0, list.mEntries[n].mFlag) << where << " entry " << n;
                        if (!outputs) {
                            EXPECT_EQ(ports[n].category, list.mEntries[n].mModulation) << where << " entry " << n;
                        }
                        // Asks by entry number n and expects the printed port at that place, or -1
                        // when the list is hidden.
                        const int8_t port =
                            outputs ? CConnectionDialog::GetModuleOutputPort(printed.kind, level, type, printed.signal,
                                                                             static_cast<int32_t>(n))
                                    : CConnectionDialog::GetModuleInputPort(printed.kind, level, type, printed.signal,
                                                                            static_cast<int32_t>(n));
                        EXPECT_EQ(printed.hidden ? -1 : ports[n].port, port) << where << " entry " << n;
                        // Inner ports of a run have no printed name to compare. Their number, flag
                        // and category have been checked by now.
                        if (ports[n].name.empty())
                            continue;
                        const char* name = outputs ? PresetDisplayNames::GetOutputName(printed.kind, ports[n].port)
                                                   : PresetDisplayNames::GetInputName(printed.kind, ports[n].port);
                        // A null name cannot be compared with a std::string, so it is replaced by
                        // a text that also reads well in the failure message.
                        EXPECT_EQ(ports[n].name, name != nullptr ? name : "(none)") << where << " entry " << n;
                    }
                }
            }
        }
    }
    // No list is stored that the tables do not print.
    int32_t storedLists = 0;
    // Visits every valid key and counts the lists that have entries, flagged ones included.
    for (ModuleKind kind = 0; kind < MAX_MODULE_KIND; ++kind)
        for (int32_t level = 0; level < LEVEL_FXMIX; ++level)
            for (int32_t type = 0; type < 8; ++type) {
                for (int32_t signal = 0; signal < kModuleOutputType_NUMBER_OF_TYPES; ++signal)
                    storedLists += GetModuleOutputList(kind, level, type, signal).mCount > 0 ? 1 : 0;
                // Inputs have their own bound: type 6 is valid for them but already out of range
                // for outputs.
                for (int32_t signal = 0; signal < kModuleInputType_NUMBER_OF_TYPES; ++signal)
                    storedLists += GetModuleInputList(kind, level, type, signal).mCount > 0 ? 1 : 0;
            }
    // Each printed list was found above with at least one entry, so with distinct rows equal
    // totals mean that no stored list is left over.
    EXPECT_EQ(printedLists, storedLists);
}

// Type 7 is the first one past the input range. The report must name the input bound, not the
// output one.
TEST(ConnectionDialogPortsTest, InputLookupsReportTheirOwnTypeRange)
{
    testing::internal::CaptureStdout();
    EXPECT_EQ(0, CConnectionDialog::CountModuleInputs(KIND_FILTER, 0, 0, 7));
    EXPECT_EQ(-1, CConnectionDialog::GetModuleInputPort(KIND_FILTER, 0, 0, 7, 0));
    const std::string console = testing::internal::GetCapturedStdout();
    EXPECT_NE(std::string::npos,
              console.find("ASSERT: (inConnectionType>=0)&&(inConnectionType<kModuleInputType_NUMBER_OF_TYPES)"))
        << console;
    // The same number 6 that the output lookups refuse is a normal input list, present for synth
    // type 0 and absent for type 1.
    EXPECT_EQ(1, CConnectionDialog::CountModuleInputs(KIND_OSCILLATOR, 0, 0, 6)) << "the sync input";
    EXPECT_EQ(0, CConnectionDialog::CountModuleInputs(KIND_OSCILLATOR, 0, 1, 6));
}

}  // namespace

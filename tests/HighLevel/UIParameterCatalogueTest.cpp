// The parameter managers and the catalogue: routing of addresses, the parameters a program, the top
// level and the system get, the machine-type switch, assignability and a system parameter's sends.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "Generated/KALVEX/ModulesConf.h"
#include "HighLevel/Action/ActionSetConnectionAmount.h"
#include "HighLevel/CPresetManager.h"
#include "HighLevel/CProgramPreset.h"
#include "HighLevel/GUIConnectionManager.h"
#include "HighLevel/UIParameter/JoystickAxisUIParameter.h"
#include "HighLevel/UIParameter/MacroUIParameter.h"
#include "HighLevel/UIParameter/UIParameterLayerVolume.h"
#include "ParameterModelFixture.h"
#include "ZantrelLibAudioV2/Common/ParametersHelpers/ParametersHelpers.h"

using namespace UC;

namespace {

using Ids = std::vector<int32_t>;

// Routing is tested on the keyboard model with program slot 3 set up by the fixture. The tables
// below rely on both: some addresses exist on that model only, and slot 2 has to stay without
// program parameters.
class ParameterRoutingTest : public ParameterModelFixture
{
protected:
    void SetUp() override
    {
        ParameterModelFixture::SetUp();
        // The model is chosen before Build, so the parameters are made for the keyboard model from
        // the start.
        SetMachine(true);
        Build();
        Manager()->InitSlotParameters(3);
    }
};

TEST_F(ParameterRoutingTest, AddressesReachTheirManagerOrAnswerNull)
{
    // The report tells how far a look-up got: a target beyond the table, a program module asked
    // for with a target that is no program, a target and module without a manager, or an index the
    // manager has no room for. An address that is merely unoccupied, such as 17/3/0, gives null
    // silently.
    const struct
    {
        int32_t target, module, index;
        bool found;
        const char* report;  // null: nothing reported
    } cases[] = {
        {17, 1, 2, true, nullptr},
        {17, 1, 1, true, nullptr},  // the keyboard mode, keyboard model only
        {17, 3, 0, false, nullptr},
        {0, 81, 14, true, nullptr},
        {2, 81, 14, true, nullptr},  // the top level whatever the target
        {3, 94, 0, true, nullptr},
        {3, 97, 5, true, nullptr},
        {3, 99, 2, true, nullptr},
        {3, 10, 7, true, nullptr},
        {2, 10, 7, false, nullptr},  // slot 2 holds no program parameters
        {0, 5, 7, false, "(inTarget >= SYSEX_TARGET_PROGRAM1) && (inTarget <= SYSEX_TARGET_PROGRAM4)"},
        {5, 10, 7, false, "(inTarget >= SYSEX_TARGET_PROGRAM1) && (inTarget <= SYSEX_TARGET_PROGRAM4)"},
        {20, 10, 7, false, "inTarget < SYSEX_TARGET_NUMBER"},
        {1, 100, 0, false, "manager"},
        {17, 4, 0, false, "(index >= 0) && (index < mMaxUIParameterNumber)"},
    };
    for (const auto& c : cases) {
        UIParameter* parameter = nullptr;
        // The look-up runs inside Console, which hands back what was printed, so the answer and
        // the report can be checked together.
        const std::string console = Console([&] { parameter = Parameter(c.target, c.module, c.index); });
        EXPECT_EQ(parameter != nullptr, c.found) << c.target << "/" << c.module << "/" << c.index;
        if (parameter != nullptr) {
            // Modules 80 to 93 belong to the top level, and their parameters carry target 0 even
            // when asked for through target 2. The target of a found parameter is thus not
            // necessarily the one in the request.
            EXPECT_EQ(parameter->GetTarget(), c.module >= 80 && c.module <= 93 ? 0 : c.target);
            EXPECT_EQ(parameter->GetModuleId(), c.module);
            EXPECT_EQ(parameter->GetParameterId(), c.index);
        }
        if (c.report != nullptr)
            EXPECT_TRUE(Reported(console, c.report)) << console;
        else
            EXPECT_EQ(console.find("ASSERT"), std::string::npos) << console;
    }
    EXPECT_TRUE(Parameter(3, 94, 1)->IsMacroParameter());
    EXPECT_FALSE(Parameter(3, 10, 7)->IsMacroParameter());
}

TEST_F(ParameterRoutingTest, CreatingAnExistingAddressOnlyUpdatesItsRange)
{
    UIParameter* cutoff = Parameter(3, 10, 7);
    // The same pointer comes back, so whoever already holds the parameter keeps a valid one; just
    // the limits change.
    EXPECT_EQ(Manager()->CreateKalvexUIParameter(3, 10, 7, true, 5, 9), cutoff);
    EXPECT_TRUE(cutoff->HasCustomRange());
    EXPECT_EQ(cutoff->GetMin(), 5);
    EXPECT_EQ(cutoff->GetMax(), 9);
    // With the flag false the 5 and 9 are ignored and the maximum returns to 16256.
    EXPECT_EQ(Manager()->CreateKalvexUIParameter(3, 10, 7, false, 5, 9), cutoff);
    EXPECT_EQ(cutoff->GetMax(), 16256);
    EXPECT_EQ(Manager()->CreateKalvexUIParameter(3, 10, 256 + 7, false, 0, 0), cutoff);  // index modulo 256
}

TEST_F(ParameterRoutingTest, AddingAnAddressTwiceIsReportedAndTheFirstStays)
{
    UIParameter* first = Parameter(3, 10, 7);
    UIParameter* second = new UIParameter(3, 10, 7);
    // The duplicate is reported but still queued behind the first: look-ups go on finding the
    // first, and the second appears once the first is removed.
    const std::string console = Console([&] { Manager()->AddUIParameter(3, 10, 7, second); });
    EXPECT_TRUE(Reported(console, "ui_parameter == NULL"));
    EXPECT_EQ(Parameter(3, 10, 7), first);
    Manager()->RemoveUIParameter(3, 10, 7);
    EXPECT_EQ(Parameter(3, 10, 7), second);
    Manager()->RemoveUIParameter(3, 10, 7);
    EXPECT_EQ(Parameter(3, 10, 7), nullptr);
    // Removing a parameter takes it off the list without destroying it, so the test has to delete
    // both.
    delete first;
    delete second;
}

TEST_F(ParameterRoutingTest, ARunOfIndexesGivesWhatEachLookUpGives)
{
    // Module 10 holds indexes 7 to 11; the run reaches past both ends, and a second parameter at
    // index 8 stays behind the first, as for a single look-up.
    UIParameter* first = Parameter(3, 10, 8);
    UIParameter* second = new UIParameter(3, 10, 8);
    Console([&] { Manager()->AddUIParameter(3, 10, 8, second); });
    UIParameter* run[9];
    // Nine indexes from 5 on, so run[i] stands for index 5 + i: run[0] is index 5 and empty,
    // run[3] is index 8, run[6] is index 11, and run[7] is index 12, empty again.
    Manager()->GetUIParameterRun(3, 10, 5, 9, run);
    for (int32_t i = 0; i < 9; ++i)
        EXPECT_EQ(run[i], Parameter(3, 10, 5 + i)) << 5 + i;
    EXPECT_EQ(run[0], nullptr);
    EXPECT_EQ(run[3], first);
    EXPECT_NE(run[6], nullptr);
    EXPECT_EQ(run[7], nullptr);
    // The two calls take off the first and then the second parameter of index 8. The first is put
    // back for the fixture, and the second, now in no list, can be deleted.
    Manager()->RemoveUIParameter(3, 10, 8);
    Manager()->RemoveUIParameter(3, 10, 8);
    Manager()->AddUIParameter(3, 10, 8, first);
    delete second;
    // An address without a manager gives a run of nulls, reported as a single look-up reports it.
    std::fill(std::begin(run), std::end(run), first);
    const std::string console = Console([&] { Manager()->GetUIParameterRun(1, 100, 0, 9, run); });
    EXPECT_TRUE(Reported(console, "manager")) << console;
    // The array was filled with a non-null pointer before the call, so nine nulls prove that the
    // failing path writes the whole run instead of leaving old pointers in it.
    EXPECT_EQ(std::count(std::begin(run), std::end(run), nullptr), 9);
}

using CatalogueTest = ParameterModelFixture;

// Module ids and their parameters in creation order, as the catalogue lists them.
const struct
{
    int32_t module;
    // The order counts: rows are compared as sequences, so the same indexes created in another
    // order fail. An empty list means that the module has no parameters on this model or in this
    // program.
    Ids indexes;
} kCatalogue[] = {
    {0, {11, 13, 10, 8, 9, 12, 14, 18, 20, 17, 15, 16, 19, 21, 25, 27, 24, 22, 23, 26, 28, 32, 34, 31, 29, 30, 33, 35}},
    {1, {10, 9, 8, 22, 21, 7, 12, 20, 16}},
    {9, {10, 9, 8, 22, 21, 7, 12, 20, 16}},
    {10, {7, 8, 11, 10, 9}},
    {14, {18, 17, 8, 9, 11, 10, 14, 13, 12, 19, 16}},
    {22, {7}},
    {26, {8, 10, 13, 14, 11, 9}},
    {53, {8, 10, 13, 14, 11, 9}},
    {30, {7, 8, 9, 10, 11}},
    {34, {7, 8}},
    {35, {9, 10, 11}},
    {36, {26, 25, 10, 11, 20, 12, 13, 21, 14, 15, 22, 16, 17, 23, 18, 19, 24, 7, 8, 9}},
    {38, {7, 12, 10, 9}},
    {42, {7, 10, 9, 15, 16, 17, 18, 19, 20, 21, 22, 23, 11, 12, 13, 14, 24, 25}},
    {44, {7, 8, 9}},
    {55, {13, 12, 21, 16, 15, 11, 10, 14, 7, 18, 19, 20}},
    {56, {23, 7, 10, 8, 11, 9, 12, 19, 20, 21, 22}},
    {57, {4, 18, 9, 6, 7, 12, 15, 11, 17, 16, 19, 20}},
    {59, {24, 28, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 25, 26, 27}},
    {60, {7, 19, 21}},  // a reverb
    {61, {7}},          // nothing placed
    {62, {7, 20, 21}},  // a distortion
    {66, {7, 8, 9, 10, 11, 12, 13}},
    {69, {12, 7, 9, 10}},
    {71, {7, 9, 10, 11, 20, 12, 13, 21, 14, 15, 22, 16, 17, 23, 18, 19, 24}},
    {94, {0, 1}},
    {95, {0, 1}},
    {96, {0}},
    {97, {0, 1, 2, 3, 4, 5}},
    {99, {1, 0, 2}},
    {58, {}},  // desktop model
    {37, {}},
    {79, {12, 13, 14, 15, 16, 18, 19, 20, 17, 21, 22, 23, 24, 25}},  // the TV3 switches, built last
    {63, {}},
};

TEST_F(CatalogueTest, AProgramGetsThePartsListInCreationOrder)
{
    // Effects have to be in place before the slot is set up, because the kind found there decides
    // which parameters are made. Places 0 and 2 become modules 60 and 62, while module 61 between
    // them gets index 7 alone.
    PlaceEffect(1, 0, KIND_REVERB);
    PlaceEffect(1, 2, KIND_DISTORTION);
    // A -1 in word 3 makes the module absent: it gets no parameters and is not marked as created,
    // as checked after the loop.
    Program(1).SetModuleWord(4, 3, -1);  // no oscillator 4
    const std::string console = Console([] { Manager()->InitSlotParameters(1); });
    EXPECT_EQ(console.find("ASSERT"), std::string::npos) << console;
    for (const auto& row : kCatalogue)
        EXPECT_EQ(Indexes(1, row.module), row.indexes) << "module " << row.module;
    EXPECT_TRUE(Indexes(1, 4).empty());
    EXPECT_FALSE(Manager()->IsModuleCreated(1, 4));

    std::vector<int32_t> sequence = Indexes(1, 72);
    // Module 72 holds three blocks of 43 parameters whose indexes are 45 apart. The first block
    // begins at 14, the second, at position 43, begins at 14 + 45 = 59, and the last ends at 10 +
    // 90 + 42 = 142.
    ASSERT_EQ(sequence.size(), 3u * 43u);
    EXPECT_EQ(Ids(sequence.begin(), sequence.begin() + 12), (Ids{14, 15, 16, 17, 18, 19, 11, 13, 12, 10, 20, 21}));
    EXPECT_EQ(sequence[43], 59);
    EXPECT_EQ(sequence.back(), 10 + 90 + 42);

    // The oscillators' fine tune counts from the centre; the joystick axes pair up.
    EXPECT_TRUE(Parameter(1, 1, 9)->IsBipolar());
    EXPECT_FALSE(Parameter(1, 1, 10)->IsBipolar());
    // The one listener is there without the test adding any.
    EXPECT_EQ(Parameter(1, 66, 8)->GetListenerCount(), 1u);
    EXPECT_NE(dynamic_cast<UIParameterLayerVolume*>(Parameter(1, 59, 11)), nullptr);
    EXPECT_EQ(dynamic_cast<MacroUIParameter*>(Parameter(1, 97, 0))->GetMacroExtra(), 8);
}

TEST_F(CatalogueTest, ModulesBuiltOnceAndRebuiltOnRequest)
{
    // Module 36 starts out absent, so that putting its word back to 0 and rebuilding can be seen
    // to create all 20 parameters.
    Program(2).SetModuleWord(36, 3, -1);
    Manager()->InitSlotParameters(2);
    EXPECT_TRUE(Indexes(2, 36).empty());
    EXPECT_FALSE(Manager()->IsModuleCreated(2, 36));
    Program(2).SetModuleWord(36, 3, 0);
    // This call counts program slots from 0, so 1 means the program that the calls around it
    // address as target 2. Mixing up the two numberings would rebuild another program's module.
    Manager()->ReinitModuleAndMacros(1, 36);
    EXPECT_EQ(Indexes(2, 36).size(), 20u);

    // An effect placed later needs the recreation; the old parameters tell their listeners first.
    struct Watcher : UIParameterListener
    {
        void ParameterChanged(UIParameter*, int16_t) override {}
        void ParameterDestroyed(UIParameter* inParameter) override
        {
            // Forgets the pointer only when the parameter that goes is the one held; a null
            // afterwards shows that the notice came for that very parameter.
            if (inParameter == mHeld)
                mHeld = nullptr;
        }
        UIParameter* mHeld = nullptr;
    } watcher;
    watcher.mHeld = Parameter(2, 60, 7);
    watcher.mHeld->AddListener(&watcher);
    PlaceEffect(2, 0, KIND_REVERB);
    // With false, a module that is already created is left as it is, so the reverb just placed
    // does not show. With true the old parameters are destroyed and the list is built for the
    // effect now in place.
    Manager()->ReinitModule(2, 60, false);
    EXPECT_EQ(Indexes(2, 60), (Ids{7}));
    Manager()->ReinitModule(2, 60, true);
    EXPECT_EQ(watcher.mHeld, nullptr);
    EXPECT_EQ(Indexes(2, 60), (Ids{7, 19, 21}));

    // Clearing also takes away the mark that module 60 was created, and that is what lets the next
    // InitSlotParameters build it again. Module 36 is not touched and keeps its 20 parameters.
    Manager()->ClearEffectAndConnectionParameters(2);
    EXPECT_TRUE(Indexes(2, 60).empty());
    EXPECT_FALSE(Manager()->IsModuleCreated(2, 60));
    Manager()->InitSlotParameters(2);
    EXPECT_EQ(Indexes(2, 60), (Ids{7, 19, 21}));
    EXPECT_EQ(Indexes(2, 36).size(), 20u);  // kept across the load
}

TEST_F(CatalogueTest, TheTopLevelAndTheSystemOnBothModels)
{
    const Ids desktopSystem0 = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    EXPECT_EQ(Indexes(17, 0), desktopSystem0);
    EXPECT_EQ(Indexes(17, 1), (Ids{2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(Indexes(17, 2), (Ids{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}));
    EXPECT_TRUE(Indexes(17, 3).empty());
    EXPECT_EQ(Indexes(0, 91), (Ids{4, 5, 6}));
    EXPECT_EQ(Indexes(0, 93), (Ids{4}));
    // Four groups of three, 9 apart: 9, 12, 8, then 18, 21, 17 and so on.
    EXPECT_EQ(Indexes(0, 82), (Ids{9, 12, 8, 18, 21, 17, 27, 30, 26, 36, 39, 35}));
    Ids zones = {51, 52, 53, 54};
    // Each of the four zones takes a block of 12 indexes and lists 3 to 11, then 13 before 12. The
    // last zone, with c at 36, gives 39 to 47, 49 and 48. Together with the leading four that
    // makes 48 entries; 14 + c is left out here because the desktop model lacks it.
    for (int32_t c = 0; c < 48; c += 12) {
        for (int32_t index = 3; index <= 11; ++index)
            zones.push_back(index + c);
        zones.push_back(13 + c);
        zones.push_back(12 + c);
    }
    EXPECT_EQ(Indexes(0, 81), zones);
    Manager()->InitAllRanges();
    // Limits are looked at after InitAllRanges, the call that goes over the parameters already
    // made. Index 3 gets a range of its own; its neighbour 4 keeps the default.
    EXPECT_EQ(Parameter(17, 0, 3)->GetMax(), 48);
    EXPECT_FALSE(Parameter(17, 0, 4)->HasCustomRange());
    EXPECT_STREQ(Parameter(0, 81, 5)->GetValueText(false), "C-2");
    EXPECT_EQ(Parameter(0, 82, 9)->GetMax(), 48);

    // The keyboard model adds the Local words, the keyboard mode and the program inputs.
    Manager()->InitSlotParameters(1);
    struct Watcher : UIParameterListener
    {
        void ParameterChanged(UIParameter*, int16_t) override {}
        // Counts every notice, whichever parameter it comes from, since one watcher is put on
        // parameters of three different managers.
        void ParameterDestroyed(UIParameter*) override { ++mDestroyed; }
        int mDestroyed = 0;
    } watcher;
    // Setting the model alone is not enough: UpdateForMachineType adds or drops the parameters of
    // managers that are already built.
    SetMachine(true);
    Manager()->UpdateForMachineType();
    const Ids keyboardZones = Indexes(0, 81);
    ASSERT_EQ(keyboardZones.size(), zones.size() + 4);
    // The additions are appended after the existing list instead of being sorted into their zones:
    // 14, 26, 38 and 50, one for each block of 12.
    EXPECT_EQ(Ids(keyboardZones.end() - 4, keyboardZones.end()), (Ids{14, 26, 38, 50}));
    EXPECT_EQ(Indexes(17, 1), (Ids{2, 3, 4, 5, 6, 7, 8, 1}));
    EXPECT_EQ(Indexes(1, 58), (Ids{5, 11, 10, 9, 8, 7, 6}));
    EXPECT_EQ(Indexes(4, 58), (Ids{5, 11, 10, 9, 8, 7, 6}));
    EXPECT_EQ(Parameter(0, 81, 14)->GetMax(), 1);
    // The three watched parameters, one each from the top level, the system and a program, exist
    // on the keyboard model only. Going back to the desktop model must destroy each of them and
    // tell its listener, hence the count of 3 below.
    Parameter(0, 81, 14)->AddListener(&watcher);
    Parameter(17, 1, 1)->AddListener(&watcher);
    Parameter(1, 58, 5)->AddListener(&watcher);

    SetMachine(false);
    Manager()->UpdateForMachineType();
    EXPECT_EQ(Indexes(0, 81), zones);
    EXPECT_EQ(Indexes(17, 1), (Ids{2, 3, 4, 5, 6, 7, 8}));
    EXPECT_TRUE(Indexes(1, 58).empty());
    EXPECT_EQ(watcher.mDestroyed, 3);
}

TEST_F(CatalogueTest, EveryKindWithAOneParameterConversionHasAnAssignableParameter)
{
    for (ModuleKind kind = 0; kind < ParametersHelpers::kConvertedKindCount; ++kind) {
        // Kinds without a conversion may lack assignable parameters, so they are passed over.
        if (!ParametersHelpers::HasConversion(kind))
            continue;
        bool any = false;
        // The search covers words 3 to 202 and stops at the first flag that is not 0.
        for (int32_t word = 3; word < 203 && !any; ++word)
            any = ModulesConf::GetParameterFlag(kind, word) != 0;
        EXPECT_TRUE(any) << "kind " << kind;
    }
    // Words 2 and 203 lie just outside the range searched above. They and kind 86 have to answer
    // 0.
    EXPECT_EQ(ModulesConf::GetParameterFlag(KIND_FILTER, 2), 0);
    EXPECT_EQ(ModulesConf::GetParameterFlag(KIND_FILTER, 203), 0);
    EXPECT_EQ(ModulesConf::GetParameterFlag(86, 7), 0);
}

TEST_F(CatalogueTest, NextAssignableWalksTheModuleInCreationOrder)
{
    Manager()->InitSlotParameters(1);
    for (int32_t module : {0, 1, 10, 14, 26, 57, 59}) {
        std::vector<UIParameter*> expected;
        // The expected list comes from the module's full parameter list, filtered here, so it does
        // not depend on the walk it is compared with.
        for (UIParameter* parameter : Manager()->GetManager(1, module)->GetModuleParameters(module))
            if (parameter->IsAssignable())
                expected.push_back(parameter);
        std::vector<UIParameter*> walked;
        // Null starts the walk, each answer is handed back to get the next one, and null ends it.
        // A look-up that returned its own argument would never finish.
        for (UIParameter* p = Manager()->GetNextAssignableUIParameter(1, module, nullptr); p != nullptr;
             p = Manager()->GetNextAssignableUIParameter(1, module, p))
            walked.push_back(p);
        EXPECT_EQ(walked, expected) << "module " << module;
        // Without this, two empty lists would count as a match.
        EXPECT_FALSE(walked.empty()) << "module " << module;
    }
    // The cutoff and the resonance convert; the filter's first assignable parameter is the cutoff.
    EXPECT_EQ(Manager()->GetNextAssignableUIParameter(1, 10, nullptr), Parameter(1, 10, 7));
    EXPECT_EQ(Manager()->GetNextAssignableUIParameter(1, 10, Parameter(1, 10, 7)), Parameter(1, 10, 8));
    EXPECT_TRUE(Parameter(1, 94, 0)->IsAssignable());
    EXPECT_FALSE(Parameter(1, 99, 0)->IsAssignable());
}

TEST_F(CatalogueTest, ASystemParameterSendsItsDspMessageAndTheGlobalBlock)
{
    UIParameter* transpose = Parameter(17, 0, 3);
    transpose->SetValue(30, 0, 0, false);
    EXPECT_EQ(CGlobalSettings::GetSystemParameter(0, 3), 30);
    std::vector<ParameterDspLog::Sent> sent = mDsp.Take();
    ASSERT_GE(sent.size(), 2u);
    // The parameter is addressed as 17/0/3, but its DSP message goes out for target 0, module 93.
    // It comes first; the pieces of the global settings block follow, all with the same four-byte
    // header.
    EXPECT_EQ(std::vector<uint8_t>(sent[0].bytes.begin(), sent[0].bytes.begin() + 3),
              (std::vector<uint8_t>{0xD4, 0, 93}));
    EXPECT_FALSE(sent[0].fromIO);
    const std::vector<uint8_t> expectedHeader = {0xC7, 0, 2, KIND_GLOBALKERNELSETTINGS};
    for (size_t i = 1; i < sent.size(); ++i)
        EXPECT_EQ(std::vector<uint8_t>(sent[i].bytes.begin(), sent[i].bytes.begin() + 4), expectedHeader);
    EXPECT_EQ(sent.back().bytes[6], 1);  // the last piece

    // Global setting 5 has no DSP address and no side effect.
    Parameter(17, 0, 5)->SetValue(1, 0, 0, false);
    EXPECT_EQ(CGlobalSettings::GetSystemParameter(0, 5), 1);
    // The value is stored, yet neither a parameter message nor the global block goes out for it.
    EXPECT_TRUE(mDsp.Take().empty());

    // The global MIDI channel reaches the DSPs as zone 1's channel in program mode only; in both modes
    // the zones of the mode follow as scheduled messages.
    const auto unscheduledParameters = [](const std::vector<ParameterDspLog::Sent>& inSent) {
        // Counts the parameter messages sent directly. The scheduled ones belong to the zones, and
        // messages with another first byte, such as the global block's 0xC7, are left out.
        return std::count_if(inSent.begin(), inSent.end(), [](const ParameterDspLog::Sent& inOne) {
            return inOne.bytes[0] == 0xD4 && !inOne.scheduled;
        });
    };
    Parameter(17, 1, 2)->SetValue(5, 0, 0, false);
    sent = mDsp.Take();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(std::vector<uint8_t>(sent[0].bytes.begin(), sent[0].bytes.begin() + 3),
              (std::vector<uint8_t>{0xD4, 0, 81}));
    EXPECT_EQ(unscheduledParameters(sent), 1);
    // In mode 1 the same change gives no direct parameter message, just scheduled ones. The
    // setting is stored all the same, as the 6 at the end shows.
    CPresetManager::sCurrentMode = 1;
    Parameter(17, 1, 2)->SetValue(6, 0, 0, false);
    sent = mDsp.Take();
    EXPECT_EQ(unscheduledParameters(sent), 0);
    EXPECT_TRUE(std::any_of(sent.begin(), sent.end(), [](const ParameterDspLog::Sent& inOne) {
        return inOne.bytes[0] == 0xD4 && inOne.scheduled;
    }));
    EXPECT_EQ(CGlobalSettings::GetSystemParameter(1, 2), 6);
}

TEST_F(CatalogueTest, StorageOfTheSystemAndTheFakeModules)
{
    // Target 17 leads straight into the global settings storage. An address outside it gives null
    // without a report: block 4, index 17 or block -1.
    EXPECT_EQ(CPresetManager::GetParameterAddress(12, 17, 0, 3),
              reinterpret_cast<int16_t*>(CGlobalSettings::GetSystemParameterAddress(0, 3)));
    EXPECT_EQ(CPresetManager::GetParameterAddress(12, 17, 4, 0), nullptr);
    EXPECT_EQ(CPresetManager::GetParameterAddress(12, 17, 0, 17), nullptr);
    EXPECT_EQ(CPresetManager::GetParameterAddress(12, 17, -1, 0), nullptr);
    int16_t* dravik = CPresetManager::GetParameterAddress(12, 1, 98, 5);
    ASSERT_NE(dravik, nullptr);
    // Programs 1 and 2 share the storage of module 98: index 5 seen from program 1 is the same
    // word as five places past program 2's index 0.
    EXPECT_EQ(CPresetManager::GetParameterAddress(12, 2, 98, 0) + 5, dravik);
    // Index 5 was still valid, so 6 is the first one beyond the end; unlike the system addresses
    // above, it is reported. Module 99 has no address here at all.
    std::string console = Console([] { EXPECT_EQ(CPresetManager::GetParameterAddress(12, 1, 98, 6), nullptr); });
    EXPECT_TRUE(Reported(console, "inParameterId < DRAVIK_FAKE_NB_PARAMETERS"));
    console = Console([] { EXPECT_EQ(CPresetManager::GetParameterAddress(12, 1, 99, 0), nullptr); });
    EXPECT_TRUE(Reported(console, "0"));
}

}  // namespace

namespace {

TEST_F(CatalogueTest, ConnectionsGetTheParametersOfTheirInputType)
{
    GUIConnectionManager& connections = Program(1).GetConnections();
    // Four connections leave the same source, and the input they arrive at decides what they get:
    // an amount for 22/1, amount and polarity for 10/2, nothing for 14/0 and 1/3. That makes three
    // parameters in all.
    const struct
    {
        int32_t destination, input;
        Ids kinds;  // the parameters the connection gets: 0 amount, 1 polarity
    } cases[] = {{22, 1, {0}}, {10, 2, {0, 1}}, {14, 0, {}}, {1, 3, {}}};
    // The connections have to exist before the slot is set up, because the parameters are made
    // from the connection list.
    for (const auto& c : cases)
        ASSERT_GE(connections.CreateConnection(26, 0, 0, c.destination, c.input, 0, 0, 0), 0) << c.destination;
    Manager()->InitSlotParameters(1);
    mDsp.Take();
    size_t count = 0;
    for (const auto& c : cases) {
        for (int32_t kind : {0, 1}) {
            UIParameter* parameter = Manager()->GetConnectionUIParameter(1, 26, 0, 0, c.destination, c.input, kind);
            const bool expected = std::find(c.kinds.begin(), c.kinds.end(), kind) != c.kinds.end();
            EXPECT_EQ(parameter != nullptr, expected) << c.destination << "/" << c.input << " kind " << kind;
            count += expected ? 1 : 0;
        }
    }
    // All connection parameters of the program are kept under module 63, whatever their source and
    // destination, so its length must match the three expected.
    EXPECT_EQ(Indexes(1, 63).size(), count);
    // Each action holds the index of its own connection; building again finds every parameter in
    // place and adds none.
    for (const auto& c : cases) {
        // Connections without an amount parameter have no action to look at and are skipped.
        if (UIParameter* parameter = Manager()->GetConnectionUIParameter(1, 26, 0, 0, c.destination, c.input, 0)) {
            EXPECT_EQ(static_cast<ConnectionAction*>(parameter->GetMainKernelAction())->GetConnectionIndex(),
                      connections.GetConnectionIndex(26, 0, 0, c.destination, c.input))
                << c.destination;
        }
    }
    UIParameter* first = Manager()->GetConnectionUIParameter(1, 26, 0, 0, 22, 1, 0);
    // Creating again must not replace anything: the count stays, and the pointer taken just before
    // is still the one found.
    Manager()->CreateConnectionParameters(1);
    EXPECT_EQ(Indexes(1, 63).size(), count);
    EXPECT_EQ(Manager()->GetConnectionUIParameter(1, 26, 0, 0, 22, 1, 0), first);

    // The amount is bipolar around 0; the polarity reads U and B.
    UIParameter* amount = Manager()->GetConnectionUIParameter(1, 26, 0, 0, 10, 2, 0);
    UIParameter* polarity = Manager()->GetConnectionUIParameter(1, 26, 0, 0, 10, 2, 1);
    const int32_t index = connections.GetConnectionIndex(26, 0, 0, 10, 2);
    // The parameter runs from 0 to 16256 and the stored amount is 2 * (value - 8128): 8128 gives
    // 0, 16256 gives 16256 and 0 gives -16256.
    amount->SetValue(8128, 0, 0, false);
    EXPECT_EQ(static_cast<int16_t>(connections.GetConnection(index).GetAmount()), 0);
    amount->SetValue(16256, 0, 0, false);
    EXPECT_EQ(static_cast<int16_t>(connections.GetConnection(index).GetAmount()), 16256);
    EXPECT_EQ(amount->GetValue(), 16256);
    amount->SetValue(0, 0, 0, false);
    EXPECT_EQ(static_cast<int16_t>(connections.GetConnection(index).GetAmount()), -16256);
    EXPECT_TRUE(amount->IsBipolar());
    // One message for each of the three amounts set above.
    EXPECT_EQ(mDsp.Take().size(), 3u);
    polarity->SetValue(1, 0, 0, false);
    EXPECT_EQ(connections.GetConnection(index).GetPolarity(), 1);
    EXPECT_STREQ(polarity->GetValueText(false), "B");
    polarity->SetValue(0, 0, 0, false);
    EXPECT_STREQ(polarity->GetValueText(false), "U");
    // Here the last argument is the connection's index in the list, not a parameter number. First
    // argument 13 leads to the amount and 44 to the polarity; index 99, or a target that is no
    // program, gives null.
    EXPECT_EQ(CPresetManager::GetParameterAddress(13, 1, 0, index),
              reinterpret_cast<int16_t*>(connections.GetAmountAddress(index)));
    EXPECT_EQ(CPresetManager::GetParameterAddress(44, 1, 0, index),
              reinterpret_cast<int16_t*>(connections.GetPolarityAddress(index)));
    EXPECT_EQ(CPresetManager::GetParameterAddress(14, 1, 0, 99), nullptr);
    EXPECT_EQ(CPresetManager::GetParameterAddress(13, 0, 0, index), nullptr);

    // After a connection goes, the rebuild drops its parameters and keeps the others.
    connections.RemoveConnection(26, 0, 0, 10, 2);
    // The slot is counted from 0 here, so this is the program addressed as target 1 in the
    // look-ups below.
    Manager()->RebuildConnectionParameters(0);
    EXPECT_EQ(Manager()->GetConnectionUIParameter(1, 26, 0, 0, 10, 2, 0), nullptr);
    EXPECT_EQ(Manager()->GetConnectionUIParameter(1, 26, 0, 0, 10, 2, 1), nullptr);
    EXPECT_NE(Manager()->GetConnectionUIParameter(1, 26, 0, 0, 22, 1, 0), nullptr);
    // Of the three parameters, the amount of 22/1 is the one left.
    EXPECT_EQ(Indexes(1, 63).size(), 1u);
    const std::string console = Console([] { Manager()->GetConnectionUIParameter(0, 26, 0, 0, 22, 1, 0); });
    EXPECT_TRUE(Reported(console, "(inTarget >= SYSEX_TARGET_PROGRAM1) && (inTarget <= SYSEX_TARGET_PROGRAM4)"));

    // An action bound to a connection the list does not hold stores and sends nothing.
    mDsp.Take();
    // The connection to 10/2 was removed above, so Init finds no entry and the index stays -1.
    // Setting a value then sends nothing, and reading gives 8128, the parameter value that stands
    // for an amount of 0.
    ActionSetConnectionAmount missing;
    missing.Init(&connections, 26, 0, 0, 10, 2);
    EXPECT_EQ(missing.GetConnectionIndex(), -1);
    missing.SetValue(false, 16256, false);
    ActionSetConnectionPolarity missingPolarity;
    missingPolarity.Init(&connections, 26, 0, 0, 10, 2);
    missingPolarity.SetValue(false, 1, false);
    EXPECT_TRUE(mDsp.Take().empty());
    EXPECT_EQ(missing.GetValue(), 8128);
}

}  // namespace

#include "HighLevel/StartUpUtils.h"

namespace {

TEST_F(CatalogueTest, StartUpSendsTheGlobalLevelsAgainFromTheIOThread)
{
    int16_t* level = CPresetManager::GetParameterAddress(12, 0, 91, 5);
    ASSERT_NE(level, nullptr);
    *level = 12000;
    mDsp.Take();
    // Puts the start-up sequence at this one step; the function's result names the step that
    // follows.
    sStateVar = kSuSendKernelSettingsToEveryone;
    // The flag is global, so it is saved and put back right after the call; other tests then see
    // it as before.
    const uint8_t debugLoaded = CGlobalSettings::mDebugLoadDone;
    CGlobalSettings::mDebugLoadDone = 1;
    EXPECT_EQ(StartUpUtils::SendKernelSettingsToEveryone(), kSuLoadDefaultPreset);
    CGlobalSettings::mDebugLoadDone = debugLoaded;
    std::vector<int32_t> counts;
    // The step sends other things too, so the log is narrowed to parameter messages for target 0,
    // module 91.
    for (const ParameterDspLog::Sent& sent : mDsp.Take())
        if (sent.bytes[0] == 0xD4 && sent.bytes[1] == 0 && sent.bytes[2] == 91) {
            EXPECT_TRUE(sent.fromIO);
            counts.push_back(sent.bytes[3]);
        }
    // Three messages, as many as module 91 has parameters (4, 5 and 6).
    EXPECT_EQ(counts.size(), 3u);
    EXPECT_EQ(*level, 12000);
    sStateVar = 0;
}

}  // namespace

#include <cstdlib>
#include <filesystem>

#include "Platform/Paths.h"

namespace {

TEST_F(CatalogueTest, TheSettingsMachineTypeSwitchRebuildsTheModelsParameters)
{
    // mkdtemp writes the generated name over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char root[] = "/tmp/rz-machine-XXXXXX";
    ASSERT_NE(mkdtemp(root), nullptr);
    const std::string previous = Platform::Root();
    // The platform's root is global. It points to the temporary directory while the machine type
    // is changed, and is put back before that directory is deleted.
    Platform::SetRoot(root);
    std::filesystem::create_directories(std::string(root) + "/mnt/Bin");
    const std::string console = Console([] {
        // No call of UpdateForMachineType is needed here, unlike with the fixture's SetMachine:
        // the setting's own switch has to add and drop the parameters.
        CGlobalSettings::SetMachineType(true);
        EXPECT_TRUE(CGlobalSettings::IsKeyboardModel());
        EXPECT_NE(Parameter(0, 81, 14), nullptr);
        EXPECT_NE(Parameter(17, 1, 1), nullptr);
        EXPECT_EQ(Indexes(3, 58).size(), 7u);
        CGlobalSettings::SetMachineType(false);
        EXPECT_FALSE(CGlobalSettings::IsKeyboardModel());
        EXPECT_EQ(Parameter(0, 81, 14), nullptr);
        EXPECT_EQ(Parameter(17, 1, 1), nullptr);
        EXPECT_TRUE(Indexes(3, 58).empty());
    });
    Platform::SetRoot(previous);
    std::error_code error;
    // The overload with an error code does not throw, so a failed clean-up cannot fail the test.
    std::filesystem::remove_all(root, error);
}

}  // namespace

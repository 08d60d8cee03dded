// The templates on the simulated board: programs of the Dravik, ZR46 and TV3 templates load from
// their files through the UI thread, and their linked parameters reach the DSP peer as the
// templates say, across reloads, loads onto other slots and connection changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Board/Peers/DspPeer.h"
#include "Board/Sim/SimBoard.h"
#include "HighLevel/CGlobalSettings.h"
#include "HighLevel/CPresetManager.h"
#include "HighLevel/CProgramPreset.h"
#include "HighLevel/ControlAssignmentMap.h"
#include "HighLevel/PresetFiles.h"
#include "HighLevel/PresetHeaderRecords.h"
#include "HighLevel/StartUpUtils.h"
#include "HighLevel/Template/TemplateManager.h"
#include "HighLevel/UIParameter/UIParameterManager.h"
#include "LowLevel/LowLevelIOMgr.h"
#include "Platform/Host/VirtualClock.h"
#include "RackZantrel_specific/RackZantrelIOManager.h"
#include "RackZantrel_specific/RackZantrelMidiManager.h"
#include "RackZantrel_specific/RackZantrelUIManager.h"
#include "SharedSources/ByteOrder.h"
#include "SharedSources/PresetManagerDef.h"
#include "tests/RackZantrel_specific/PresetBoardFixture.h"

using namespace UC;
using Bytes = std::vector<uint8_t>;

namespace {

// The codes without the long-message bit.
constexpr uint8_t kSetNativeParam = 0x54;
constexpr uint8_t kSetConnectionAmount = 13;

// All below 1000, so each loads as a single program. The number also names the file, P400 for the
// first, and picks the record in the header table.
enum : int32_t { kDravikProgram = 400, kZR46Program = 401, kTV3Program = 402, kType9Program = 403, kPlainProgram = 404 };

// One connection by module id and socket: {14, 0, 22, 2} runs from output 0 of module 14 to input
// 2 of module 22.
struct Link
{
    int8_t source, output, destination, input;
};

// The fixture programs: each template's module table, its connections, every data word 0.
struct FixtureProgram
{
    int32_t number;
    // Selects the template the slot follows after a load: type 3 gives template 3, while type 9
    // has none and falls back to template 0.
    uint32_t synthType;
    // Ids below 52, which WriteFixture places on the grid with AddModule; the programModules have
    // higher ids and are just given a type.
    std::vector<int8_t> voiceModules;
    std::vector<int8_t> programModules;
    std::vector<Link> connections;
};

const FixtureProgram kFixtures[] = {
    {kDravikProgram, 3, {0, 1, 2, 3, 4, 10, 14, 15, 22, 30, 31, 44}, {53, 57, 58, 59, 74}, {{14, 0, 22, 2}}},
    {kZR46Program,
     2,
     {0, 1, 2, 3, 4, 5, 6, 10, 11, 12, 13, 14, 15, 16, 17, 22, 23, 44, 45},
     {53, 54, 57, 58, 59, 78},
     {{1, 0, 22, 0}, {11, 0, 22, 0}, {4, 0, 23, 0}, {13, 0, 23, 0}, {0, 5, 10, 1}, {0, 5, 11, 1}, {0, 5, 12, 1},
      {0, 5, 13, 1}, {58, 1, 10, 1}, {58, 1, 11, 1}, {0, 5, 22, 2}, {58, 1, 22, 2}, {53, 0, 22, 2},
      {53, 0, 23, 2}}},
    {kTV3Program,
     7,
     {1, 2, 10, 11, 14, 15, 30},
     {53, 59, 69, 79},
     {{2, 0, 1, 0}, {53, 0, 1, 0}, {53, 0, 2, 0}, {53, 0, 11, 1}, {14, 0, 11, 1}}},
    {kType9Program, 9, {1, 10}, {}, {}},
    {kPlainProgram, 0, {1, 10, 14}, {}, {}},
};

// Unlike a stub, this runs the program's own file reader, so the fixture files written in
// PrepareRoot are parsed for real.
int32_t FileLoader(CProgramPreset& ioProgram, const char* inPath, int32_t inNumber, bool inSendToDsp, int32_t inKeepInfo)
{
    return ioProgram.LoadProgramFile(inPath, inNumber, inSendToDsp, inKeepInfo != 0);
}

// Program 400 gets 0x1190. The header table, the program file and the multi must all carry the
// same value, or the multi's slot would not match its program.
uint32_t UidOf(int32_t inNumber)
{
    return 0x1000u + static_cast<uint32_t>(inNumber);
}

// PrepareRoot builds the fixture files, SetUp starts the board and waits for multi 1000, and each
// test then changes UI parameters with Set inside After. After returns what the DSPs received
// because of that change, and OfKind and Amounts pick out the messages to compare.
class TemplatesOnTheBoardTest : public PresetBoardFixture
{
protected:
    CPresetManager::ProgramFileLoader Loader() override { return FileLoader; }

    void SetUp() override
    {
        PresetBoardFixture::SetUp();
        CProgramPreset* programs[TOTAL_SLICE_NUMBER];
        // The array counts slots from 0 and GetProgram from 1.
        for (int32_t slot = 0; slot < TOTAL_SLICE_NUMBER; ++slot)
            programs[slot] = CPresetManager::GetProgram(slot + 1);
        // The parameter manager is a singleton that outlives a test, so what an earlier run left
        // is dropped before Init. Both come before Start, which sets off the first load and with
        // it the use of the parameters.
        Parameters()->ClearForNewRun();
        Parameters()->Init(programs);
        ResetLayers();
        Start();
        // Each test begins with the multi fully loaded: Dravik in slot 1 and TV3 in slot 2.
        ASSERT_TRUE(RunUntil([&] { return Loaded(1000); }));
    }

    void TearDown() override
    {
        PresetBoardFixture::TearDown();
        Parameters()->ClearForNewRun();
        ResetLayers();
    }

    // Layers count from 0, so layer 0 is slot 1. Without this a test could find a template that an
    // earlier one had set.
    static void ResetLayers()
    {
        for (uint32_t layer = 0; layer < 4; ++layer)
            TemplateManager::GetInstance().SetLayerTemplate(layer, 0);
    }
    static UIParameterManager* Parameters() { return UIParameterManager::GetInstance(); }
    // Slot 1's object builds each fixture with the editing operations, before anything runs.
    void WriteFixture(const FixtureProgram& inFixture)
    {
        CProgramPreset& program = *CPresetManager::GetProgram(1);
        program.LoadProgramFile(nullptr, -1, false, false);
        // The same program object serves for each fixture in turn, so the voice modules it holds
        // are removed first. Module 0 stays, which is why the loop below skips it as well.
        for (int32_t id = 0; id < 52; ++id)
            if (id != 0 && program.IsModulePresent(id))
                program.RemoveModule(id);
        int32_t cell = 0;
        // The cell advances only for modules really added, so skipped ids leave no gap. With six
        // cells to a row, the seventh added module has cell 6 and goes to 1, 0.
        for (int8_t id : inFixture.voiceModules) {
            if (id == 0 || program.IsModulePresent(id))
                continue;
            program.AddModule(id, 0, cell / 6, cell % 6);
            ++cell;
        }
        // Type -1 marks a program module that is absent; one that already has a type keeps it.
        for (int8_t id : inFixture.programModules)
            if (program.GetModuleType(id) == -1)
                program.SetModuleType(id, 0);
        for (int8_t id : inFixture.voiceModules)
            ZeroDataWords(program, id);
        for (int8_t id : inFixture.programModules)
            ZeroDataWords(program, id);
        // Emptied after the module edits, so the list ends up with just the fixture's connections.
        program.GetConnections().Reset();
        for (const Link& link : inFixture.connections)
            program.GetConnections().CreateConnection(link.source, link.output, 0, link.destination, link.input, 0, 0,
                                                      1);
        program.GetProgramInfo().SetSynthType(inFixture.synthType);
        // The UID sits at the same offset as in a record of the header table, where PrepareRoot
        // stores the same value.
        SetLE32(program.GetProgramInfo().mBytes + kProgramInfoUID + 4, UidOf(inFixture.number));
        std::vector<uint8_t> image(MAX_PROGRAM_SIZE);
        const int32_t size = program.SerializeProgram(image.data(), static_cast<int32_t>(image.size()));
        // A failed assertion leaves only this function: the file is not written, and PrepareRoot
        // goes on with the next fixture.
        ASSERT_GT(size, 0);
        // The buffer was sized for the largest program; cutting it to the returned size keeps
        // unused bytes out of the file.
        image.resize(static_cast<size_t>(size));
        Write("/mnt/DataFiles/Programs/P" + std::to_string(inFixture.number), image);
    }
    static void ZeroDataWords(CProgramPreset& ioProgram, int32_t inModuleId)
    {
        int32_t size = 0;
        int16_t* record = ioProgram.GetModule(inModuleId, &size);
        // The first four words are left as they are, as the data starts at word 4. The loop stops
        // at the record's size or at the module's room, whichever is smaller, and does not run
        // when there is no record.
        for (int32_t word = 4; record != nullptr && word < size && word < CProgramPreset::GetModuleRoom(inModuleId); ++word)
            record[word] = 0;
    }

    // The fixture programs with their UIDs; multi 1000 plays the Dravik program in slot 1 and the
    // TV3 program in slot 2.
    void PrepareRoot() override
    {
        Bytes headers(64000, 0);
        // Marks each program as unused first; the fixtures then overwrite their own five records.
        for (int n = 0; n < 1000; ++n)
            SetLE32(&headers[n * 64 + kProgramInfoUID + 4], 0xFFFFFFFFu);
        for (const FixtureProgram& fixture : kFixtures) {
            SetLE32(&headers[fixture.number * 64 + kProgramInfoUID + 4], UidOf(fixture.number));
            WriteFixture(fixture);
        }
        Write("/mnt/DataFiles/ProgramsHeaders.kvx", headers);
        Write("/mnt/DataFiles/MultiHeaders.kvx", Bytes(26112, 0xFF));
        WriteMulti("/mnt/DataFiles/Multis/M0", {kDravikProgram, kTV3Program, -1, -1},
                   {UidOf(kDravikProgram), UidOf(kTV3Program), 0xFFFFFFFFu, 0xFFFFFFFFu});
    }

    static bool Loaded(int32_t inNumber)
    {
        // The number alone is not enough: a load may still be running, or another request may be
        // waiting to replace this one.
        return CPresetManager::sCurrentPresetNumber.load() == inNumber && CPresetManager::sLoadInProgress == 0 &&
               CPresetManager::GetPendingPresetNumber() == -1;
    }
    void LoadPreset(int32_t inNumber)
    {
        PostLoadEvent(inNumber);
        // When the preset asked for is already the current one, Loaded could be true before the
        // request has been taken up. This pause lets the reload begin first.
        Platform::Host::AdvanceBy(100 * Platform::kNsPerMs);
        ASSERT_TRUE(RunUntil([&] { return Loaded(inNumber); }));
        Settle();
    }
    // Lets the IO thread hand what the UI side posted to the DSP peer.
    void Settle() { Platform::Host::AdvanceBy(200 * Platform::kNsPerMs); }
    // What the DSPs received since the last call.
    std::vector<Bytes> Received()
    {
        std::vector<Bytes> received;
        const std::vector<Entry> log = mBoard->Dsp().Log();
        for (size_t i = mSeen; i < log.size(); ++i)
            if (!log[i].sent)
                received.push_back(log[i].bytes);
        // Moves past the sent entries too, so the next call starts at the first entry logged after
        // this one.
        mSeen = log.size();
        return received;
    }
    // The values the DSPs received, after the change made by inChange.
    template <typename Change>
    std::vector<Bytes> After(Change inChange)
    {
        // Called for its side effect: it moves mSeen past earlier traffic, so that the result
        // holds only what follows the change.
        Received();
        inChange();
        Settle();
        return Received();
    }
    static std::vector<Bytes> OfKind(const std::vector<Bytes>& inMessages, uint8_t inCode, int32_t inTarget,
                                     int32_t inModule = -1)
    {
        std::vector<Bytes> kept;
        // Byte 1 is the slot and byte 2 the module; a negative inModule accepts any module. The
        // size test comes first because those bytes are read right after it.
        for (const Bytes& m : inMessages)
            if (m.size() >= 4 && (m[0] & 0x7F) == inCode && m[1] == inTarget && (inModule < 0 || m[2] == inModule))
                kept.push_back(m);
        return kept;
    }
    // (connection index, amount) of the amount messages of a slot.
    static std::vector<std::pair<int, int16_t>> Amounts(const std::vector<Bytes>& inMessages, int32_t inTarget)
    {
        // The pairs keep the order of arrival, and the tests compare whole lists, so an extra
        // message or a swapped pair fails as well. The amount is signed and little-endian: bytes
        // 20 F0 are 0xF020, which is -4064.
        std::vector<std::pair<int, int16_t>> amounts;
        for (const Bytes& m : OfKind(inMessages, kSetConnectionAmount, inTarget))
            if (m.size() >= 6)
                amounts.emplace_back(m[3], static_cast<int16_t>(GetLE16(&m[4])));
        return amounts;
    }
    // Looked up anew on each call, because adding a connection can move the others in the list and
    // an index kept from before would point to the wrong one.
    static int Index(int32_t inTarget, const Link& inLink)
    {
        return CPresetManager::GetProgram(inTarget)->GetConnections().GetConnectionIndex(
            inLink.source, inLink.output, 0, inLink.destination, inLink.input);
    }
    static UIParameter* Parameter(int32_t inTarget, int32_t inModule, int32_t inIndex)
    {
        return Parameters()->GetUIParameter(inTarget, inModule, inIndex);
    }
    static UIParameter* AmountOf(int32_t inTarget, const Link& inLink)
    {
        return Parameters()->GetConnectionUIParameter(inTarget, inLink.source, inLink.output, 0, inLink.destination,
                                                      inLink.input, 0);
    }
    // SetValue changes the parameter itself; the listeners run only when inNotify is true. The
    // switches a template listens to are therefore set with true, while plain values are not.
    static void Set(UIParameter* inParameter, int16_t inValue, bool inNotify = false)
    {
        ASSERT_NE(inParameter, nullptr);
        inParameter->SetValue(inValue, 0, 0, false);
        if (inNotify)
            inParameter->NotifyListeners();
    }
    // Reads the program's data in memory, so a test can tell a changed word from a message that
    // was merely sent.
    static int16_t Word(int32_t inTarget, int32_t inModule, int32_t inWord)
    {
        return *CPresetManager::GetProgram(inTarget)->GetModuleWordPtr(inModule, inWord);
    }
    // Capturing has to be running on entry, and it is started again before returning, so later
    // output is still caught. The caller gets everything printed since the last call, including
    // text already gathered in mConsole.
    std::string TakeConsole()
    {
        mConsole += testing::internal::GetCapturedStdout();
        testing::internal::CaptureStdout();
        const std::string console = mConsole;
        mConsole.clear();
        return console;
    }

    // Index of the first entry in the peer's log that Received has not looked at yet.
    size_t mSeen = 0;
};

TEST_F(TemplatesOnTheBoardTest, DravikMixSendsBothChannelsAndTheDecaySwitchLinksTheReleases)
{
    ASSERT_EQ(TemplateManager::GetInstance().GetLayerTemplateId(0), 3u);
    // Each call sets the mix again, the second time to the value it already has, and must still
    // produce both messages.
    const auto mix = [&] { return OfKind(After([] { Set(Parameter(1, 31, 8), 5000); }), kSetNativeParam, 1, 31); };
    std::vector<Bytes> sent = mix();
    EXPECT_EQ(sent.size(), 2u);
    // The other channel holds the complement: 16256 - 5000 = 11256.
    EXPECT_EQ(Word(1, 31, 7), 16256 - 5000);
    EXPECT_EQ(Word(1, 31, 8), 5000);
    // Another program onto slot 2 of the multi: slot 1 is configured again, not released.
    After([] { CPresetManager::LoadProgramOnMultiSlot(kPlainProgram, 1, false); });
    ASSERT_TRUE(RunUntil([] { return CPresetManager::sLoadInProgress == 0; }));
    sent = mix();
    EXPECT_EQ(sent.size(), 2u);
    // The size is tested before each element is read. With any other count both sides are empty
    // and the comparison fails, while with two messages they must differ, so the same one sent
    // twice is caught.
    EXPECT_NE(sent.size() == 2 ? sent[0] : Bytes{}, sent.size() == 2 ? sent[1] : Bytes{});

    // Gives the two decays different values, so that the copies checked below show which decay
    // each release came from.
    After([] {
        Set(Parameter(1, 14, 9), 3000);
        Set(Parameter(1, 15, 9), 6000);
    });
    // Turning the switch on copies each decay, word 9, to its module's release, word 10: 3000 for
    // module 14 and 6000 for module 15, with one message each.
    sent = OfKind(After([] { Set(Parameter(1, 74, 7), 1, true); }), kSetNativeParam, 1);
    EXPECT_EQ(Word(1, 14, 10), 3000);
    EXPECT_EQ(Word(1, 15, 10), 6000);
    EXPECT_EQ(OfKind(sent, kSetNativeParam, 1, 14).size(), 1u);
    EXPECT_EQ(OfKind(sent, kSetNativeParam, 1, 15).size(), 1u);
    sent = After([] { Set(Parameter(1, 14, 9), 4000); });
    EXPECT_EQ(OfKind(sent, kSetNativeParam, 1, 14).size(), 2u) << "the decay and its release";
    EXPECT_EQ(Word(1, 14, 10), 4000);
    // Turning the switch off sets both releases to 0 and ends the link, so the next decay change
    // sends a single message and leaves the release alone.
    After([] { Set(Parameter(1, 74, 7), 0, true); });
    EXPECT_EQ(Word(1, 14, 10), 0);
    EXPECT_EQ(Word(1, 15, 10), 0);
    sent = After([] { Set(Parameter(1, 14, 9), 5000); });
    EXPECT_EQ(OfKind(sent, kSetNativeParam, 1, 14).size(), 1u);
    EXPECT_EQ(Word(1, 14, 10), 0);
}

TEST_F(TemplatesOnTheBoardTest, ZR46TouchLinksSubOscillatorSignsAndConnectionChanges)
{
    LoadPreset(kZR46Program);
    ASSERT_EQ(TemplateManager::GetInstance().GetLayerTemplateId(0), 2u);
    const Link hpf{0, 5, 10, 1};
    const Link lpf{0, 5, 11, 1};
    const Link depth1{53, 0, 22, 2};
    const Link depth2{53, 0, 23, 2};
    std::vector<std::pair<int, int16_t>> amounts = Amounts(After([&] { Set(AmountOf(1, hpf), 16256); }), 1);
    // Moving one touch connection also sends its partner. Both get about 35 percent of the value
    // set: 16256 gives 5690, and 8128 further down gives 2845.
    EXPECT_EQ(amounts, (std::vector<std::pair<int, int16_t>>{{Index(1, hpf), 5690}, {Index(1, lpf), 5690}}));

    // Parameter 9 decides the sign of the depth and parameter 10 its size. The amounts are a
    // quarter of the value: 16256 / 4 = 4064, negative at setting 0 and positive at setting 2.
    Set(Parameter(1, 78, 9), 0, true);
    amounts = Amounts(After([] { Set(Parameter(1, 78, 10), 16256); }), 1);
    EXPECT_EQ(amounts, (std::vector<std::pair<int, int16_t>>{{Index(1, depth1), -4064}, {Index(1, depth2), -4064}}));
    Set(Parameter(1, 78, 9), 2, true);
    amounts = Amounts(After([] { Set(Parameter(1, 78, 10), 16256); }), 1);
    EXPECT_EQ(amounts, (std::vector<std::pair<int, int16_t>>{{Index(1, depth1), 4064}, {Index(1, depth2), 4064}}));

    // A reload, then a connection that moves the others in the list.
    std::string console = TakeConsole();
    LoadPreset(kZR46Program);
    console = TakeConsole();
    EXPECT_EQ(console.find("ui_parameter == NULL"), std::string::npos) << console;
    // The template's parameters and its listener must be there once after the second load, not
    // once for each load.
    EXPECT_EQ(Parameters()->GetManager(1, 78)->GetModuleParameters(78).size(), 2u);
    EXPECT_EQ(Parameter(1, 78, 9)->GetListenerCount(), 1u);
    After([] { CPresetManager::GetProgram(1)->GetConnections().CreateConnection(0, 5, 0, 1, 0, 0, 0, 1); });
    // After the list has changed, the amounts must still go to the same connections at their new
    // indices; 8128 / 4 = 2032.
    amounts = Amounts(After([] { Set(Parameter(1, 78, 10), 8128); }), 1);
    EXPECT_EQ(amounts, (std::vector<std::pair<int, int16_t>>{{Index(1, depth1), 2032}, {Index(1, depth2), 2032}}));
    amounts = Amounts(After([&] { Set(AmountOf(1, hpf), 8128); }), 1);
    EXPECT_EQ(amounts, (std::vector<std::pair<int, int16_t>>{{Index(1, hpf), 2845}, {Index(1, lpf), 2845}}));
    // A connection outside the touch pair goes out alone and unscaled.
    amounts = Amounts(After([&] { Set(AmountOf(1, Link{0, 5, 22, 2}), 16256); }), 1);
    EXPECT_EQ(amounts, (std::vector<std::pair<int, int16_t>>{{Index(1, Link{0, 5, 22, 2}), 16256}}));
}

TEST_F(TemplatesOnTheBoardTest, TV3RoutesTheDepthInASlotThatIsNotCurrentAndInProgramMode)
{
    ASSERT_EQ(TemplateManager::GetInstance().GetLayerTemplateId(1), 7u);
    // Slot 2 comes first, while the multi from SetUp is still loaded; the pass for slot 1 then
    // loads TV3 as a single program.
    for (int32_t target : {2, 1}) {
        SCOPED_TRACE(target);
        if (target == 1)
            LoadPreset(kTV3Program);
        // The current slot stays 1 in both passes, so with target 2 the template works on a slot
        // that is not shown.
        ASSERT_EQ(CPresetManager::GetCurrentSlot(), 1);
        const Link toVco1{53, 0, 1, 0};
        const Link toVco2{53, 0, 2, 0};
        const int vco1 = Index(target, toVco1);
        const int vco2 = Index(target, toVco2);
        // Sets the depth before the switch is touched, so that the switch alone has to send the
        // 8128 expected below.
        After([&] { Set(Parameter(target, 79, 8), 8128); });
        std::vector<std::pair<int, int16_t>> amounts =
            Amounts(After([&] { Set(Parameter(target, 79, 7), 1, true); }), target);
        EXPECT_EQ(amounts, (std::vector<std::pair<int, int16_t>>{{vco1, 8128}, {vco2, 8128}}));
        // Switch value 0 takes the second connection out of the route: it gets 0 first, and then
        // the first one gets the depth again.
        amounts = Amounts(After([&] { Set(Parameter(target, 79, 7), 0, true); }), target);
        EXPECT_EQ(amounts, (std::vector<std::pair<int, int16_t>>{{vco2, 0}, {vco1, 8128}}));
        std::vector<Bytes> sent = After([&] { Set(Parameter(target, 79, 8), 16256); });
        EXPECT_EQ(Amounts(sent, target), (std::vector<std::pair<int, int16_t>>{{vco1, 16256}}));
        // The depth's own word reaches no word of module 79's block: no empty message goes for it.
        EXPECT_TRUE(OfKind(sent, kSetNativeParam, target, 79).empty());
        // 3 - target is the other of slots 1 and 2, which must not receive the amounts.
        EXPECT_TRUE(Amounts(sent, 3 - target).empty());
    }
    // A second TV3 load adds no parameter and no listener.
    TakeConsole();
    LoadPreset(kTV3Program);
    const std::string console = TakeConsole();
    EXPECT_EQ(console.find("ui_parameter == NULL"), std::string::npos) << console;
    // The catalogue's fourteen switches and the template's eight, each once.
    EXPECT_EQ(Parameters()->GetManager(1, 79)->GetModuleParameters(79).size(), 22u);
    EXPECT_EQ(Parameter(1, 79, 7)->GetListenerCount(), 1u);
    // After a connection added, the depth moves just its routed connection.
    After([] { CPresetManager::GetProgram(1)->GetConnections().CreateConnection(0, 5, 0, 1, 0, 0, 0, 1); });
    // Only the first connection is expected, at the index it has after the addition; the second
    // must stay silent.
    const std::vector<std::pair<int, int16_t>> amounts =
        Amounts(After([&] { Set(Parameter(1, 79, 8), 4000); }), 1);
    EXPECT_EQ(amounts, (std::vector<std::pair<int, int16_t>>{{Index(1, Link{53, 0, 1, 0}), 4000}}));
}

TEST_F(TemplatesOnTheBoardTest, AProgramOfSynthType9LoadsOnTemplateZero)
{
    TakeConsole();
    LoadPreset(kType9Program);
    const std::string console = TakeConsole();
    // The fallback reports the type it could not match, and names the slot counted from 1.
    EXPECT_NE(console.find("synth type 9 has no template, slot 1 follows template 0"), std::string::npos) << console;
    EXPECT_EQ(console.find("mTemplates[inTemplateId] != NULL"), std::string::npos) << console;
    EXPECT_EQ(TemplateManager::GetInstance().GetLayerTemplateId(0), 0u);
    // Only the layer falls back to template 0; the program keeps the synth type it was stored
    // with.
    EXPECT_EQ(CPresetManager::GetProgram(1)->GetProgramInfo().GetSynthType(), 9u);
}

}  // namespace

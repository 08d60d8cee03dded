// Adding and removing modules: defaults, costs, automatic connections and the DSP messages.
#include <gtest/gtest.h>

#include <vector>

#include "HighLevel/CProgramPreset.h"
#include "HighLevel/DspLoadEstimate.h"
#include "HighLevel/DspParameterMessages.h"
#include "ProgramModelFixture.h"

using namespace UC;

namespace {

using Bytes = std::vector<uint8_t>;

// Builds the expected messages byte for byte, so that a test can compare the whole recorded list
// at once, order included.
class ProgramModulesTest : public ProgramModelFixture
{
protected:
    // The messages an AddModule of a voice module sends before its connections.
    static std::vector<Bytes> AddModuleMessages(int32_t inSlot, int32_t inModuleId)
    {
        std::vector<Bytes> messages = {{20, static_cast<uint8_t>(inSlot), 0, 0}};
        uint8_t piece[kNativeChunkPieceMaxBytes];
        for (int32_t n = 0;; ++n) {
            // The pieces come from the product's own builder, so the tests check their place
            // between messages 20 and 21 and not their contents. A length of 0 ends the series.
            const int32_t length = BuildNativeChunkPiece(inSlot, inModuleId, true, n, piece);
            if (length == 0)
                break;
            messages.push_back(Bytes(piece, piece + length));
        }
        messages.push_back({21, static_cast<uint8_t>(inSlot), 0, 0});
        return messages;
    }
    // ADD_CONNECTION: the entry's eight words and the two figures shifted right by 8.
    static Bytes AddConnection(uint8_t inIndex, std::vector<uint16_t> inWords, uint16_t inFigure)
    {
        // The second byte is fixed at 1, so this helper fits connections of slot 1. Words go out
        // low byte first: 0x0301 becomes 01 03. The whole message has 4 + 16 + 4 = 24 bytes.
        Bytes message = {0x8F, 1, 0, inIndex};
        for (uint16_t word : inWords) {
            message.push_back(static_cast<uint8_t>(word));
            message.push_back(static_cast<uint8_t>(word >> 8));
        }
        // One argument serves both figures because the loads for note 96 and note 127 are equal in
        // the program built here.
        for (int i = 0; i < 2; ++i) {
            message.push_back(static_cast<uint8_t>(inFigure));
            message.push_back(static_cast<uint8_t>(inFigure >> 8));
        }
        return message;
    }
    std::vector<Bytes> Sent() const
    {
        std::vector<Bytes> sent;
        for (const DspMessageRecorder::Sent& message : mLink.mSent)
            sent.push_back(message.bytes);
        return sent;
    }
    static void Append(std::vector<Bytes>& ioList, const std::vector<Bytes>& inMore)
    {
        ioList.insert(ioList.end(), inMore.begin(), inMore.end());
    }
};

TEST_F(ProgramModulesTest, AVoiceWithAutomaticConnectionSendsItsModulesConnectionsAndLoadFigures)
{
    CProgramPreset& program = Program(1);
    std::vector<Bytes> expected;

    ASSERT_EQ(program.AddModule(0, 0, 0, 0), 0);  // keyboard follow: nothing to connect yet
    Append(expected, AddModuleMessages(1, 0));

    // 3700 for the oscillator and 506 for the keyboard make 4206, sent as 4206 >> 8 = 16. Both
    // connection messages carry the same figure, so the module is already counted when its first
    // connection goes out.
    ASSERT_EQ(program.AddModule(1, 0, 0, 1), 0);  // oscillator: 250 + 3450, keyboard 256 + 250
    Append(expected, AddModuleMessages(1, 1));
    expected.push_back(AddConnection(0, {0, 2, 0x0301, 1, 3, 0, 16256, 0}, 4206 >> 8));
    expected.push_back(AddConnection(1, {0x100, 41, 0x0300, 1, 3, 0, 16256, 0}, 4206 >> 8));

    // The filter adds 4638, so the load rises from 4206 to 8844. Its three connections take
    // indexes 2 to 4, after the two of the oscillator.
    ASSERT_EQ(program.AddModule(10, 0, 0, 2), 0);  // filter of synth type 0: 5888 - 1500 + 250
    Append(expected, AddModuleMessages(1, 10));
    expected.push_back(AddConnection(2, {0, 2, 0x0301, 1, 4, 1, 4064, 0}, 8844 >> 8));
    expected.push_back(AddConnection(3, {0x100, 41, 0x0001, 1, 4, 1, 4064, 0}, 8844 >> 8));
    expected.push_back(AddConnection(4, {0x100, 47, 0x0301, 0, 4, 1, 4064, 0}, 8844 >> 8));

    // 8844 + 1530 = 10374. Only the connection from the keyboard is made, because automatic
    // connection needs both ends to exist.
    ASSERT_EQ(program.AddModule(14, 0, 1, 0), 0);  // envelope: 1280 + 250; the output is not there yet
    Append(expected, AddModuleMessages(1, 14));
    expected.push_back(AddConnection(5, {0, 2, 0x0400, 1, 6, 0, 16256, 0}, 10374 >> 8));

    // 10374 + 1530 = 11904. The envelope was added earlier, so the amplifier can now be connected
    // to it at index 6.
    ASSERT_EQ(program.AddModule(22, 0, 1, 1), 0);  // amplifier: 1280 + 250, fed by the envelope
    Append(expected, AddModuleMessages(1, 22));
    expected.push_back(AddConnection(6, {0, 6, 0x0000, 1, 7, 1, 16256, 0}, 11904 >> 8));

    EXPECT_EQ(Sent(), expected);
    EXPECT_EQ(GetDspLoadForNote96(0), 11904);
    EXPECT_EQ(GetDspLoadForNote127(0), 11904);
    EXPECT_EQ(program.GetVoiceModuleCount(), 5);
    EXPECT_EQ(program.GetGridCellModuleId(0, 2), 10);
    // Cost byte: oscillator 8, filter 8, envelope 1, amplifier 2.
    EXPECT_EQ(program.GetProgramInfo().GetCost(), 19);
    for (const DspMessageRecorder::Sent& message : mLink.mSent)
        EXPECT_FALSE(message.scheduled);

    // Removing the filter: its three connections go, the last one first, then the module.
    mLink.mSent.clear();
    // Going from index 4 down to 2 keeps the lower indexes valid while entries disappear. The
    // first message still carries the full 11904; the next two carry 11904 - 4638 = 7266. The
    // closing message holds 4, the number found in the fifth word of the filter's connection
    // entries, and not module id 10.
    ASSERT_EQ(program.RemoveModule(10), 0);
    const std::vector<Bytes> removal = {
        {16, 1, 0, 4, 11904 >> 8, 0, 11904 >> 8, 0},
        {16, 1, 0, 3, 7266 >> 8, 0, 7266 >> 8, 0},
        {16, 1, 0, 2, 7266 >> 8, 0, 7266 >> 8, 0},
        {34, 1, 0, 4, 0},
    };
    EXPECT_EQ(Sent(), removal);
    EXPECT_EQ(GetDspLoadForNote96(0), 7266);
    // 19 less the filter's 8. Likewise 7 connections less 3 leave 4, and the emptied grid cell
    // reads -1.
    EXPECT_EQ(program.GetProgramInfo().GetCost(), 11);
    EXPECT_EQ(program.GetConnections().GetConnectionsNumber(), 4);
    EXPECT_EQ(program.GetGridCellModuleId(0, 2), -1);
    EXPECT_EQ(program.GetVoiceModuleCount(), 4);
}

TEST_F(ProgramModulesTest, TheTwentyFirstVoiceModuleIsRefusedAndSendsNothing)
{
    CProgramPreset& program = Program(2);
    for (int32_t id = 1; id <= 20; ++id)
        ASSERT_EQ(program.AddModule(id, 0, -1, -1), 0) << id;
    mLink.mSent.clear();
    const uint8_t cost = program.GetProgramInfo().GetCost();
    // The refusal must come before anything is written: the checks below find no message, no type
    // for module 21 and an unchanged cost.
    EXPECT_EQ(program.AddModule(21, 0, -1, -1), -1);
    EXPECT_TRUE(mLink.mSent.empty());
    EXPECT_EQ(program.GetModuleType(21), -1);
    EXPECT_EQ(program.GetProgramInfo().GetCost(), cost);
    EXPECT_EQ(Program(3).RemoveModule(1), -1);  // nothing to remove
}

// A cleared slot or a new multi resets the program: its twenty places are free again.
TEST_F(ProgramModulesTest, AResetProgramTakesTwentyVoiceModulesAgain)
{
    CProgramPreset& program = Program(2);
    for (int32_t id = 1; id <= 20; ++id)
        ASSERT_EQ(program.AddModule(id, 0, -1, -1), 0) << id;
    // The reset must also bring the voice module count back to 0. If the count stayed at 20, the
    // first AddModule of the second round would be refused.
    program.ResetProgram(false);
    EXPECT_EQ(program.GetVoiceModuleCount(), 0);
    for (int32_t id = 1; id <= 20; ++id)
        EXPECT_EQ(program.AddModule(id, 0, -1, -1), 0) << id;
}

TEST_F(ProgramModulesTest, OscillatorTypeSetsTheFirstTuneWord)
{
    // Types 1, 2, 3 and 7 each have a value of their own, while 0, 4, 5 and 6 share 8128.
    const std::vector<std::pair<int16_t, int16_t>> cases = {{1, 650}, {2, 0}, {3, 2275}, {7, 2438},
                                                            {0, 8128}, {4, 8128}, {5, 8128}, {6, 8128}};
    for (const auto& [type, word8] : cases) {
        CProgramPreset& program = Program(1);
        // Each case starts from an emptied program, so that module 2 is newly added and its words
        // come from the defaults of the type under test.
        program.ResetProgram(false);
        program.RecountVoiceModules();
        ASSERT_EQ(program.AddModule(2, type, -1, -1), 0);
        EXPECT_EQ(*program.GetModuleWordPtr(2, 8), word8) << type;
        EXPECT_EQ(*program.GetModuleWordPtr(2, 5), type) << "oscillators mirror their type in word 5";
    }
}

TEST_F(ProgramModulesTest, EnvelopeTypeRuleAppliesToConnectionsFromTheNewEnvelope)
{
    CGlobalSettings::SetSystemParameter(0, 8, 0);
    CProgramPreset& program = Program(1);
    ASSERT_EQ(program.AddModule(0, 0, -1, -1), 0);
    ASSERT_EQ(program.AddModule(22, 0, -1, -1), 0);
    EXPECT_EQ(program.GetConnections().GetConnectionsNumber(), 0) << "Auto Connect off";

    CGlobalSettings::SetSystemParameter(0, 8, 1);
    // With type 1 the envelope gets its input from module 0 but does not feed the amplifier,
    // although module 22 is there. Hence one connection and not two.
    ASSERT_EQ(program.AddModule(14, 1, -1, -1), 0);
    ASSERT_EQ(program.GetConnections().GetConnectionsNumber(), 1);
    EXPECT_EQ(program.GetConnections().GetConnection(0).GetOutputModuleId(), 0);

    ASSERT_EQ(program.AddModule(15, 0, -1, -1), 0);
    ASSERT_EQ(program.GetConnections().GetConnectionsNumber(), 2);
    // Removing module 14 takes its connection along, so the lookup below can only find one made by
    // the second AddModule. The lookup names both ends because a count would not tell which
    // modules are joined.
    ASSERT_EQ(program.RemoveModule(14), 0);
    ASSERT_EQ(program.AddModule(14, 0, -1, -1), 0);  // added again with type 0 it feeds the amplifier
    EXPECT_NE(program.GetConnections().GetConnectionIndex(14, 0, 0, 22, 1), -1);
}

TEST_F(ProgramModulesTest, AddingAndRemovingAModuleRestoresTheCostByte)
{
    for (int16_t type : {0, 1, 2, 3, 7}) {
        CProgramPreset& program = Program(4);
        // The cost is read again for each type, so a type that fails to give back its full cost is
        // reported by itself.
        const uint8_t before = program.GetProgramInfo().GetCost();
        ASSERT_EQ(program.AddModule(11, type, -1, -1), 0);
        ASSERT_EQ(program.RemoveModule(11), 0);
        EXPECT_EQ(program.GetProgramInfo().GetCost(), before) << type;
    }
}

TEST_F(ProgramModulesTest, TemplateModulesShareOneRecordAndGroupsFindFreeInstances)
{
    CProgramPreset& program = Program(1);
    // Ids 74 to 78 return the same pointer, so a write through one of them changes what the other
    // four read.
    for (int32_t id = 75; id <= 78; ++id)
        EXPECT_EQ(program.GetModule(id), program.GetModule(74)) << id;
    EXPECT_NE(program.GetModule(79), program.GetModule(74));
    // Module 63 has no record and no type, yet counts as present. Code that needs the record must
    // test the pointer and not rely on IsModulePresent.
    EXPECT_EQ(program.GetModule(63), nullptr);
    EXPECT_EQ(program.GetModuleType(63), -1);
    EXPECT_EQ(program.GetModule(94), nullptr);
    EXPECT_TRUE(program.IsModulePresent(63));

    EXPECT_EQ(program.FindFreeInstance(14), 14);
    ASSERT_EQ(program.AddModule(14, 0, -1, -1), 0);
    EXPECT_EQ(program.FindFreeInstance(14), 15);
    // Ids 42 and 43 are the whole group, so with both taken the search gives -1 and does not run
    // on into the next ids.
    for (int32_t id = 42; id <= 43; ++id)
        ASSERT_EQ(program.AddModule(id, 0, -1, -1), 0);
    EXPECT_EQ(program.FindFreeInstance(42), -1);
}

TEST_F(ProgramModulesTest, GridRemovalClearsTheFirstMatchingCellOfEachRow)
{
    CProgramPreset& program = Program(1);
    program.PlaceModuleInGrid(3, 2, 1);
    program.PlaceModuleInGrid(3, 2, 4);
    program.PlaceModuleInGrid(3, 4, 0);
    EXPECT_EQ(program.GetModuleType(67), 1);
    // The result is the number of cells cleared. Row 2 holds module 3 in columns 1 and 4 and loses
    // column 1 only; row 4 loses column 0. That makes 2, and cell (2, 4) survives.
    EXPECT_EQ(program.RemoveModuleFromGrid(3), 2);
    EXPECT_EQ(program.GetGridCellModuleId(2, 1), -1);
    EXPECT_EQ(program.GetGridCellModuleId(2, 4), 3);
    EXPECT_EQ(program.GetGridCellModuleId(4, 0), -1);
    // The move takes the module out of its remaining cell (2, 4) before it appears in (0, 5). Cell
    // (5, 0), the same pair swapped, must read -1.
    program.MoveModuleInGrid(3, 0, 5);
    EXPECT_EQ(program.GetGridCellModuleId(0, 5), 3);
    EXPECT_EQ(program.GetGridCellModuleId(2, 4), -1);
    EXPECT_EQ(program.GetGridCellModuleId(5, 0), -1);
}

TEST_F(ProgramModulesTest, ConnectionsChunkPieces)
{
    CProgramPreset& program = Program(3);
    const auto piecesOf = [&](int32_t inConnections) {
        // A chunk is three header words and eight words per connection. Each word after the header
        // holds its own index, so a byte in a message shows which word it came from.
        std::vector<uint16_t> chunk(3 + 8 * static_cast<size_t>(inConnections));
        chunk[0] = 1 | 3 << 8;
        chunk[1] = 50 << 8;
        chunk[2] = static_cast<uint16_t>(chunk.size());
        for (size_t w = 3; w < chunk.size(); ++w)
            chunk[w] = static_cast<uint16_t>(w);
        mLink.mSent.clear();
        program.SendConnectionsToDSP(chunk.data(), static_cast<int32_t>(chunk.size()));
        // Returned by value, so the recorded pieces outlive the clear in the next call.
        return mLink.mSent;
    };
    const std::vector<DspMessageRecorder::Sent> thirteen = piecesOf(13);
    ASSERT_EQ(thirteen.size(), 2u);
    // The first piece has 8 bytes of piece header, 6 of chunk header and six entries of 16: 110
    // bytes. Its length field holds 55, the size in 16-bit words, high byte first. The seventh
    // byte marks the last piece and the eighth numbers the pieces from 0.
    EXPECT_EQ(thirteen[0].bytes.size(), 110u);
    EXPECT_EQ(Bytes(thirteen[0].bytes.begin(), thirteen[0].bytes.begin() + 8), Bytes({0xC7, 3, 1, 50, 0, 55, 0, 0}));
    EXPECT_EQ(thirteen[0].bytes[8], 1);  // the chunk header follows the piece header
    // The other seven entries follow without a second chunk header: 8 + 7 * 16 = 120 bytes, or 60
    // words.
    EXPECT_EQ(thirteen[1].bytes.size(), 120u);
    EXPECT_EQ(Bytes(thirteen[1].bytes.begin(), thirteen[1].bytes.begin() + 8), Bytes({0xC7, 3, 1, 50, 0, 60, 1, 1}));
    EXPECT_EQ(thirteen[1].bytes[8], 3 + 6 * 8);  // the seventh entry's first word
    EXPECT_TRUE(thirteen[0].scheduled && thirteen[1].scheduled);

    const std::vector<DspMessageRecorder::Sent> six = piecesOf(6);
    ASSERT_EQ(six.size(), 1u);
    EXPECT_EQ(six[0].bytes[6], 1);
    // Without connections the chunk header is still sent, as a single last piece of 14 bytes, or 7
    // words.
    const std::vector<DspMessageRecorder::Sent> none = piecesOf(0);
    ASSERT_EQ(none.size(), 1u);
    EXPECT_EQ(none[0].bytes, Bytes({0xC7, 3, 1, 50, 0, 7, 1, 0, 1, 3, 0, 50, 3, 0}));
}

}  // namespace

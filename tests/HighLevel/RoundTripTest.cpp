// Round trips through save and reload, as a user makes them: a program of each synth type loaded,
// edited as the pages edit (two parameters of every module, a new connection, a ZR46 matrix row, a
// macro choice, a sequencer step with its pattern saved, an effect kind), saved, another program
// loaded, and the saved one loaded back into another slot. Every module record, connection, header
// byte and DSP block of the slot comes back, except what the list below names.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Board/Sim/DataPartition.h"
#include "Generated/KALVEX/ModuleKind.h"
#include "Generated/KALVEX/ModulesConf.h"
#include "HighLevel/CProgramPreset.h"
#include "HighLevel/MacroManager.h"
#include "HighLevel/SeqPatternRecord.h"
#include "HighLevel/SequenceManager.h"
#include "HighLevel/SequencerMgr.h"
#include "HighLevel/Template/Template.h"
#include "HighLevel/UIParameter/UIParameterManager.h"
#include "LowLevel/ThreadOwnership.h"
#include "LowLevel/UIParameter/UIParameter.h"
#include "tests/HighLevel/DiagramPrograms.h"
#include "tests/HighLevel/PresetStoreFixture.h"
#include "tests/HighLevel/TV3Programs.h"
#include "tests/HighLevel/ZR46Programs.h"

using namespace UC;

namespace {

constexpr int32_t kModuleIds = 80;
constexpr int32_t kSaved = 400;
constexpr int32_t kOther = 401;
constexpr int32_t kMulti = 1101;
constexpr int32_t kMatrixRowTag = 2;  // row 0 of the ZR46 matrix
constexpr int32_t kEnvelopeGroup = 3;

// What a slot holds, as the comparison reads it.
struct SlotState
{
    std::map<int32_t, std::vector<int16_t>> records;
    std::vector<std::vector<int32_t>> connections;
    std::vector<uint8_t> header;
    std::map<int32_t, std::vector<uint8_t>> blocks;
};

struct Case
{
    const char* name;
    std::function<void(CProgramPreset&)> build;
    bool matrixRow;
};

// What the comparison leaves out, and why:
// - byte 7 of every DSP block's descriptor: it names the slot the block is sent for;
// - the DSP blocks of the effect slots (modules 60 to 62): an effect-kind change reaches them through
//   the effect-kind send, which the effect-slot records here stand for.
// - words 9 and 25 of a filter's block (its resonance scale and model constant): the resonance and
//   frequency edits compute them for their value texts in the block itself and send neither; a load
//   computes only what it sends (noted for the parameter model).
constexpr int32_t kFilterDisplayWords[] = {9, 25};
constexpr int32_t kFirstEffectSlot = 60;
constexpr int32_t kLastEffectSlot = 62;
bool IsEffectSlot(int32_t inModuleId)
{
    return inModuleId >= kFirstEffectSlot && inModuleId <= kLastEffectSlot;
}

// The places where two records differ, as "index: before/after" items.
template <typename T>
std::string Differences(const std::vector<T>& inBefore, const std::vector<T>& inAfter)
{
    std::string text;
    for (size_t i = 0; i < inBefore.size() && i < inAfter.size(); ++i)
        if (inBefore[i] != inAfter[i])
            text += std::to_string(i) + ": " + std::to_string(inBefore[i]) + "/" + std::to_string(inAfter[i]) + " ";
    if (inBefore.size() != inAfter.size())
        text += "sizes " + std::to_string(inBefore.size()) + "/" + std::to_string(inAfter.size());
    return text;
}

class RoundTripTest : public PresetStoreFixture
{
protected:
    void SetUp() override
    {
        PresetStoreFixture::SetUp();
        SetThreadAssertionsEnabled(false);
        std::filesystem::create_directories(Host("/mnt/DataFiles/MidiMappings"));
        Board::DataPartition::WriteMissingBankFiles();
        SequenceManager::DeleteInstance();
        CPresetManager::Init();
        CPresetManager::SaveProgramsHeaders();
        CPresetManager::SaveMultiHeaders();
        CGlobalSettings::mStartupLoadDone = 1;
        CProgramPreset* programs[TOTAL_SLICE_NUMBER];
        for (int32_t slot = 0; slot < TOTAL_SLICE_NUMBER; ++slot)
            programs[slot] = CPresetManager::GetProgram(slot + 1);
        Parameters()->ClearForNewRun();
        Parameters()->Init(programs);
        for (int slot = 0; slot < SequencerMgr::kSlotCount; ++slot)
            SequencerMgr::GetSlotInstance(slot)->AttachProgramData();
    }
    void TearDown() override
    {
        Parameters()->ClearForNewRun();
        for (int32_t slot = 1; slot <= TOTAL_SLICE_NUMBER; ++slot)
            CPresetManager::GetProgram(slot)->ResetProgram(false);
        SequenceManager::DeleteInstance();
        CProgramPreset::SetProgramHeaderSaver(nullptr);
        SetThreadAssertionsEnabled(false);
        TakeDspPosts();
        PresetStoreFixture::TearDown();
    }

    static UIParameterManager* Parameters() { return UIParameterManager::GetInstance(); }
    static CProgramPreset& Slot(int32_t inSlot) { return *CPresetManager::GetProgram(inSlot); }

    // A program file loaded into a slot as a preset load reads it, its parameters built.
    void LoadInto(int32_t inNumber, int32_t inSlot)
    {
        RunOnClock([&] { CPresetManager::LoadFileOnSlot(ProgramFilePath(inNumber).c_str(), inNumber, inSlot - 1, 0, false); });
        Parameters()->InitSlotParameters(inSlot);
        TakeDspPosts();
    }

    // Two parameters of every module move one detent, as the pages' encoders move them.
    static int32_t EditTwoParametersOfEveryModule(int32_t inSlot)
    {
        int32_t edited = 0;
        for (int32_t id = 0; id < kModuleIds; ++id) {
            if (Slot(inSlot).GetModuleType(id) == -1 || id == SequencerMgr::kPatternModuleId)
                continue;
            int32_t moved = 0;
            for (int32_t index = 0; index < 64 && moved < 2; ++index) {
                UIParameter* parameter = Parameters()->GetUIParameter(inSlot, id, index);
                if (parameter == nullptr || parameter->IsMacroParameter())
                    continue;
                const int16_t before = parameter->GetValue();
                parameter->SetValue(before < parameter->GetMax() ? 1 : -1, 1, 64, false);
                moved += parameter->GetValue() != before ? 1 : 0;
            }
            edited += moved;
        }
        return edited;
    }

    void EditAsThePagesDo(int32_t inSlot, bool inMatrixRow);
    static void ExpectSame(const SlotState& inSaved, const SlotState& inBack);

    static SlotState Snapshot(int32_t inSlot)
    {
        SlotState state;
        CProgramPreset& program = Slot(inSlot);
        for (int32_t id = 0; id < kModuleIds; ++id) {
            int32_t size = 0;
            const int16_t* record = program.GetModule(id, &size);
            if (record != nullptr)
                state.records[id] = std::vector<int16_t>(record, record + CProgramPreset::GetModuleRoom(id));
            const uint8_t* block = program.GetModuleDspBlocks().GetBlock(id);
            const int32_t bytes = ModuleDspBlocks::GetBlockSize(id);
            if (block != nullptr && bytes > 0) {
                std::vector<uint8_t> copy(block, block + bytes);
                // Byte 7 of the descriptor names the slot the block is sent for.
                if (copy.size() > 7)
                    copy[7] = 0;
                if (ModulesConf::GetModuleKind(id) == KIND_FILTER)
                    for (int32_t word : kFilterDisplayWords)
                        if (copy.size() >= static_cast<size_t>(4 * word + 4))
                            std::memset(copy.data() + 4 * word, 0, 4);
                state.blocks[id] = copy;
            }
        }
        GUIConnectionManager& connections = program.GetConnections();
        for (int32_t i = 0; i < connections.GetConnectionsNumber(); ++i) {
            const ConnectionDescriptor& c = connections.GetConnection(i);
            state.connections.push_back({c.GetOutputModuleId(), c.GetOutputPort(), c.GetTag(), c.GetInputModuleId(),
                                         c.GetInputPort(), c.GetAmount(), c.GetMapping(), c.GetPolarity()});
        }
        const uint8_t* header = program.GetProgramInfo().mBytes;
        state.header.assign(header, header + kProgramInfoSize);
        return state;
    }
};

// One program of each synth type, built in a slot.
std::vector<Case> Programs()
{
    return {
        {"the product's default program", [](CProgramPreset& ioProgram) { ioProgram.LoadProgramFile(nullptr, -1, false, false); },
         false},
        {"Dravik", [](CProgramPreset& ioProgram) { DiagramPrograms::Build(ioProgram, DiagramPrograms::StartingPrograms()[3].mVoice); },
         false},
        {"Wexa",
         [](CProgramPreset& ioProgram) {
             DiagramPrograms::Build(ioProgram, DiagramPrograms::Voice{{{22, 0}, {1, 0}, {10, 0}, {14, 0}},
                                                                      {{1, 0, 10, 0}, {10, 0, 22, 0}, {14, 0, 22, 1}},
                                                                      SYNTH_TYPE_WEXA});
         },
         false},
        {"ZR46", [](CProgramPreset& ioProgram) { ZR46Programs::Build(ioProgram.GetSlot()); }, true},
        {"TV3", [](CProgramPreset& ioProgram) { TV3Programs::Build(ioProgram); }, false},
    };
}

// The edits of one slot as the pages make them; the pattern saved as SAVE's sequence question does.
void RoundTripTest::EditAsThePagesDo(int32_t inSlot, bool inMatrixRow)
{
    ASSERT_GT(EditTwoParametersOfEveryModule(inSlot), 4);
    GUIConnectionManager& connections = Slot(inSlot).GetConnections();
    ASSERT_GE(connections.CreateConnection(15, 0, 0, 11, 2, 9000, 1, 1), 0) << "a new connection";
    if (inMatrixRow) {
        ASSERT_GE(connections.CreateConnection(0, 5, kMatrixRowTag, 10, 1, 16256, 0, 1), 0);
    }
    ToggleMacroTarget(inSlot - 1, kEnvelopeGroup, 0, true);
    UIParameter* step = Parameters()->GetUIParameter(inSlot, SequencerMgr::kPatternModuleId,
                                                      SeqPattern::SequenceWordIndex(0, SeqPattern::kFirstStep));
    ASSERT_NE(step, nullptr);
    step->SetValue(1, 1, 64, false);
    int16_t* effect = Slot(inSlot).GetEffectRecord(1);
    effect[11] = static_cast<int16_t>((effect[11] & 0xFF) | 3 << 8);
    SequencerMgr& sequencer = *SequencerMgr::GetSlotInstance(inSlot - 1);
    ASSERT_TRUE(sequencer.StorePattern(sequencer.GetCurrentBank(), sequencer.GetCurrentPattern(), false));
}

void RoundTripTest::ExpectSame(const SlotState& inSaved, const SlotState& inBack)
{
    for (const auto& record : inSaved.records)
        EXPECT_EQ("", Differences(record.second, inBack.records.at(record.first))) << "module record " << record.first;
    EXPECT_EQ(inSaved.connections, inBack.connections);
    EXPECT_EQ("", Differences(inSaved.header, inBack.header)) << "header";
    for (const auto& block : inSaved.blocks) {
        if (!IsEffectSlot(block.first)) {
            EXPECT_EQ("", Differences(block.second, inBack.blocks.at(block.first))) << "DSP block of module " << block.first;
        }
    }
}

TEST_F(RoundTripTest, AProgramOfEachSynthTypeComesBackAsItWasSaved)
{
    for (const Case& c : Programs()) {
        SCOPED_TRACE(c.name);
        // The program as the instrument stores it: built, saved and loaded once, so that the records
        // a load makes present (the default image's, a Dravik's forced types) are in its file.
        c.build(Slot(1));
        ASSERT_EQ(0, CPresetManager::SaveProgramAs(0, kSaved, "Round", 3, "Trip"));
        LoadInto(kSaved, 1);
        ASSERT_EQ(0, CPresetManager::SaveProgram(0));
        LoadInto(kSaved, 1);

        EditAsThePagesDo(1, c.matrixRow);
        ASSERT_EQ(0, CPresetManager::SaveProgram(0));
        const SlotState saved = Snapshot(1);

        // Another program in slot 1, the saved one back into slot 2.
        DiagramPrograms::Build(Slot(1), DiagramPrograms::FilterVoice());
        ASSERT_EQ(0, CPresetManager::SaveProgramAs(0, kOther, "Other", 1, ""));
        LoadInto(kOther, 1);
        LoadInto(kSaved, 2);
        ExpectSame(saved, Snapshot(2));
        for (int32_t slot = 1; slot <= 2; ++slot)
            Slot(slot).ResetProgram(false);
    }
}

// A multi of four of those programs: each slot edited and saved, the multi saved, another multi
// loaded and the saved one loaded back: every slot as it was saved, the multi's record too.
TEST_F(RoundTripTest, AMultiOfFourComesBackAsItWasSaved)
{
    const std::vector<Case> programs = Programs();
    uint8_t* info = CPresetManager::GetCurrentMulti().mMultiInfo;
    CPresetManager::InitMultiChunks(CPresetManager::GetCurrentMulti().mMultiChunk,
                                    CPresetManager::GetCurrentMulti().mZonesChunk);
    for (int32_t slot = 1; slot <= 4; ++slot) {
        programs[static_cast<size_t>(slot)].build(Slot(slot));
        ASSERT_EQ(0, CPresetManager::SaveProgramAs(slot - 1, kSaved + slot, "Part", 3, ""));
        CPresetManager::SetMultiSlotProgram(info, slot - 1, kSaved + slot);
        std::memcpy(info + kMultiInfoSlotUIDs + kPresetUIDBytes * (slot - 1),
                    CPresetManager::GetProgramInfo(kSaved + slot) + kProgramInfoUID, kPresetUIDBytes);
    }
    ASSERT_EQ(0, CPresetManager::SaveMultiAs(kMulti, "Four", ""));
    // Loaded, saved and loaded once, as the programs of the other test.
    RunOnClock([] { CPresetManager::LoadPreset(kMulti); });
    for (int32_t slot = 1; slot <= 4; ++slot)
        ASSERT_EQ(0, CPresetManager::SaveProgram(slot - 1));
    RunOnClock([] { CPresetManager::LoadPreset(kMulti); });
    TakeDspPosts();
    for (int32_t slot = 1; slot <= 4; ++slot)
        Parameters()->InitSlotParameters(slot);

    for (int32_t slot = 1; slot <= 4; ++slot) {
        EditAsThePagesDo(slot, programs[static_cast<size_t>(slot)].matrixRow);
        ASSERT_EQ(0, CPresetManager::SaveProgram(slot - 1));
    }
    ASSERT_EQ(0, CPresetManager::SaveCurrentMulti());
    std::vector<SlotState> saved;
    for (int32_t slot = 1; slot <= 4; ++slot)
        saved.push_back(Snapshot(slot));
    const std::vector<uint8_t> multi(info, info + kMultiInfoSize);

    ASSERT_EQ(0, CPresetManager::SaveMultiAs(kMulti + 1, "Other", ""));
    RunOnClock([] { CPresetManager::LoadPreset(kMulti + 1); });
    RunOnClock([] { CPresetManager::LoadPreset(kMulti); });
    TakeDspPosts();
    for (int32_t slot = 1; slot <= 4; ++slot) {
        SCOPED_TRACE(programs[static_cast<size_t>(slot)].name);
        ExpectSame(saved[static_cast<size_t>(slot - 1)], Snapshot(slot));
    }
    EXPECT_EQ("", Differences(multi, std::vector<uint8_t>(info, info + kMultiInfoSize))) << "the multi's record";
}

}  // namespace

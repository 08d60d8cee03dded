// Converting a program's effect slots whatever kinds their records hold: nothing outside the slots' blocks changes.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "HighLevel/CPresetManager.h"
#include "HighLevel/CProgramPreset.h"
#include "ProgramFixture.h"
#include "ZantrelLibAudioV2/Common/ParametersHelpers/EffectSlotConversions.h"
#include "ZantrelLibAudioV2/Common/ParametersHelpers/ParametersHelpers.h"

using namespace UC;

namespace {

using ProgramEffectConversionTest = ProgramFixture;

// A byte that still holds this value after a conversion counts as not written, so a write of 0xA5
// itself would go unnoticed.
constexpr uint8_t kUntouched = 0xA5;

// Fills the descriptor and converts effect slot n as a program load does.
void ConvertEffectSlot(CProgramPreset& ioProgram, int32_t inEffectSlot)
{
    const int32_t id = 60 + inEffectSlot;
    uint8_t* block = ioProgram.GetModuleDspBlocks().GetBlock(id);
    // The descriptor goes into the same block that ModuleToDsp is then given, so a refused
    // conversion can still leave the front of a slot's block changed.
    CPresetManager::FillModuleDescriptor(id, ioProgram.GetSlot(), block);
    const ConversionRecord record(ioProgram.GetModule(id), CProgramPreset::GetModuleRoom(id));
    ParametersHelpers::ModuleToDsp(KIND_EFFECT, record, ModuleDspBlock(block, ModuleDspBlocks::GetBlockSize(id)));
}

TEST_F(ProgramEffectConversionTest, HostileEffectKindsWriteNothingOutsideTheSlotBlocks)
{
    const int32_t hostileKinds[] = {KIND_EFFECT, 82, 85, 127, 200, 255, KIND_SEQUENCE, KIND_VORTAN, KIND_FILTER};
    for (int32_t kind : hostileKinds) {
        CProgramPreset& program = Program(2);
        uint8_t* first = program.GetModuleDspBlocks().GetBlock(0);
        // Block 0 is taken as the start of one run of kTotalSize bytes that holds the blocks. The
        // fill is renewed for each kind, so a stray write is reported under the kind that caused
        // it.
        std::memset(first, kUntouched, ModuleDspLayout::kTotalSize);
        for (int32_t slot = 0; slot < CProgramPreset::kEffectSlotCount; ++slot) {
            int16_t* record = program.GetEffectRecord(slot);
            // Words 0 to 2 are skipped and the rest get a varied pattern of both signs: word 3
            // becomes 0x7F7F ^ 2931 = 0x740C, word 39 becomes 0x7F7F ^ 38103 = 0xEBA8, which is
            // negative as int16_t.
            for (int32_t w = 3; w < 40; ++w)
                record[w] = static_cast<int16_t>(0x7F7F ^ (w * 977));
            PlaceEffect(2, slot, kind);
            testing::internal::CaptureStdout();
            ConvertEffectSlot(program, slot);
            EXPECT_NE(testing::internal::GetCapturedStdout().find("does not fit the effect slot"), std::string::npos)
                << "kind " << kind;
        }
        const uint8_t* slotsBegin = program.GetModuleDspBlocks().GetBlock(60);
        // The last slot is module 62, so the start of block 63 serves as the exclusive end of the
        // range that may change.
        const uint8_t* slotsEnd = program.GetModuleDspBlocks().GetBlock(63);
        for (const uint8_t* byte = first; byte < first + ModuleDspLayout::kTotalSize; ++byte) {
            if (byte < slotsBegin || byte >= slotsEnd) {
                ASSERT_EQ(*byte, kUntouched) << "kind " << kind << " offset " << (byte - first);
            }
        }
        // None of them is an effect that fits a slot: its tail is left as it was, not half converted.
        for (int32_t slot = 0; slot < 3; ++slot) {
            const uint8_t* block = program.GetModuleDspBlocks().GetBlock(60 + slot);
            for (int32_t i = 28; i < 124; ++i)
                ASSERT_EQ(block[i], kUntouched) << "kind " << kind << " slot " << slot << " byte " << i;
        }
    }
}

}  // namespace

// A fixture that empties the four program slots and the current multi before and after each test; the
// slots follow the product's own template, in program mode on slot 1.
#pragma once

#include <gtest/gtest.h>

#include <cstring>

#include "HighLevel/CPresetManager.h"
#include "HighLevel/CProgramPreset.h"
#include "HighLevel/DspLoadEstimate.h"
#include "HighLevel/Template/TemplateManager.h"

class ProgramFixture : public ::testing::Test
{
protected:
    void SetUp() override { Empty(); }
    void TearDown() override { Empty(); }

    static UC::CProgramPreset& Program(int32_t inSlot) { return *UC::CPresetManager::GetProgram(inSlot); }

    // Places an effect kind in effect slot n (0..2) of a program: byte 23 of the slot's record.
    static void PlaceEffect(int32_t inSlot, int32_t inEffectSlot, int32_t inKind)
    {
        int16_t* record = Program(inSlot).GetEffectRecord(inEffectSlot);
        record[11] = static_cast<int16_t>((record[11] & 0xFF) | inKind << 8);
    }

private:
    static void Empty()
    {
        for (int32_t slot = 1; slot <= 4; ++slot) {
            UC::CProgramPreset& program = Program(slot);
            for (int32_t id = 0; id < UC::MAX_MODULE_ID; ++id)
                if (int16_t* record = program.GetModule(id))
                    std::memset(record, 0, 2 * static_cast<size_t>(UC::CProgramPreset::GetModuleRoom(id)));
            program.GetModuleDspBlocks().Clear();
            program.GetConnections().Reset();
            UC::SetDspLoadFigures(slot - 1, -1, -1);
            UC::TemplateManager::GetInstance().SetLayerTemplate(static_cast<uint32_t>(slot - 1), UC::SYNTH_TYPE_KALVEX);
        }
        std::memset(&UC::CPresetManager::GetCurrentMulti(), 0, sizeof(UC::CurrentMultiRecord));
        UC::CPresetManager::sCurrentMode = 0;
        UC::CPresetManager::sCurrentSlot = 1;
    }
};

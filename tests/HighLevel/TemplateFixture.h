// A fixture over the parameter model in which slots are loaded as a preset load does it: released,
// their synth type stamped, and brought up by the preset manager's post-load steps.
#pragma once

#include <cstdint>

#include "HighLevel/CPresetManager.h"
#include "HighLevel/Template/Template.h"
#include "HighLevel/Template/TemplateManager.h"
#include "LowLevel/Plan/PlanManager.h"
#include "ParameterModelFixture.h"
#include "tests/Support/RuntimeReset.h"

class TemplateFixture : public ParameterModelFixture
{
protected:
    void SetUp() override
    {
        ParameterModelFixture::SetUp();
        ResetLayers();
    }
    void TearDown() override
    {
        ResetLayers();
        ParameterModelFixture::TearDown();
    }

    static UC::TemplateManager& Templates() { return UC::TemplateManager::GetInstance(); }
    static UC::Template* TemplateOf(uint32_t inId) { return Templates().GetTemplate(inId); }

    // Every slot lets go of its template, takes its synth type, and the post-load steps run.
    static void Load(const uint32_t (&inTypes)[4])
    {
        for (int32_t slot = 0; slot < 4; ++slot) {
            UC::CPresetManager::PrepareSlotTemplate(slot);
            Program(slot + 1).GetProgramInfo().SetSynthType(inTypes[slot]);
            UC::CPresetManager::SetSlotTemplateFromProgram(slot);
        }
        UC::CPresetManager::PostLoad(false);
    }
    // One slot reloaded, as a load onto one slot of a multi: only it is released, every slot configured.
    static void LoadOneSlot(int32_t inSlot, uint32_t inType)
    {
        UC::CPresetManager::PrepareSlotTemplate(inSlot);
        Program(inSlot + 1).GetProgramInfo().SetSynthType(inType);
        UC::CPresetManager::SetSlotTemplateFromProgram(inSlot);
        UC::CPresetManager::PostLoad(false);
    }
    static int16_t Word(int32_t inTarget, int32_t inModule, int32_t inWord)
    {
        return *Program(inTarget).GetModuleWordPtr(inModule, inWord);
    }
    static void SetWord(int32_t inTarget, int32_t inModule, int32_t inWord, int16_t inValue)
    {
        Program(inTarget).SetModuleWord(inModule, inWord, inValue);
    }
    static void Set(int32_t inTarget, int32_t inModule, int32_t inIndex, int16_t inValue)
    {
        UC::UIParameter* parameter = Parameter(inTarget, inModule, inIndex);
        ASSERT_NE(parameter, nullptr) << inModule << ":" << inIndex;
        parameter->SetValue(inValue, 0, 0, false);
    }
    // A value changed and announced, as a control's UI side does.
    static void SetAndNotify(int32_t inTarget, int32_t inModule, int32_t inIndex, int16_t inValue)
    {
        Set(inTarget, inModule, inIndex, inValue);
        Parameter(inTarget, inModule, inIndex)->NotifyListeners();
    }
    static int32_t Connect(int32_t inTarget, int32_t inSource, int32_t inOutput, int32_t inDestination,
                           int32_t inInput, int16_t inAmount = 0)
    {
        return Program(inTarget).GetConnections().CreateConnection(inSource, inOutput, 0, inDestination, inInput,
                                                                   static_cast<uint16_t>(inAmount), 0, 1);
    }
    static int16_t Amount(int32_t inTarget, int32_t inSource, int32_t inOutput, int32_t inDestination,
                          int32_t inInput)
    {
        UC::GUIConnectionManager& connections = Program(inTarget).GetConnections();
        const int32_t index = connections.GetConnectionIndex(inSource, inOutput, 0, inDestination, inInput);
        return index >= 0 ? static_cast<int16_t>(connections.GetConnection(index).GetAmount()) : INT16_MIN;
    }
    static UC::UIParameter* AmountParameter(int32_t inTarget, int32_t inSource, int32_t inOutput,
                                            int32_t inDestination, int32_t inInput)
    {
        return Manager()->GetConnectionUIParameter(inTarget, inSource, inOutput, 0, inDestination, inInput, 0);
    }

private:
    // The tests show pages: none keeps a page shown, a popup, a focus, a group's page or the patch
    // page from an earlier test (a rack still shown would bind at every load).
    static void ResetLayers()
    {
        UC::PlanManager::GetInstance()->PopAllPlans(false);
        UC::TestSupport::ReleaseLeftoverPages();
        UC::TestSupport::ResetGroupPages();
        for (int32_t slot = 1; slot <= 4; ++slot)
            Program(slot).GetConnections().Reset();
        for (uint32_t layer = 0; layer < 4; ++layer)
            Templates().SetLayerTemplate(layer, UC::SYNTH_TYPE_KALVEX);
    }
};

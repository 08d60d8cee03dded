// The Dravik pages under test: the screen frame with its pages and the module-dialog registry, the
// DSP link recorded, and the slots holding the modules that the template's pages edit.
#pragma once

#include <string>
#include <vector>

#include "HighLevel/GUIConnectionManager.h"
#include "HighLevel/ModuleDialogs.h"
#include "HighLevel/Template/TemplateManager.h"
#include "LowLevel/Plan/PlanManager.h"
#include "tests/HighLevel/DiagramFixture.h"

namespace UC {
namespace FrameTest {

class DravikFixture : public DiagramFixture
{
protected:
    // Oscillators 1 to 4, the filter, both envelopes, the two mini mixers, the CV modulator, the
    // mono LFO and the amplifier.
    static constexpr int32_t kModules[] = {1, 2, 3, 4, 10, 14, 15, 30, 31, 44, 53, 22};

    void SetUp() override
    {
        DiagramFixture::SetUp();
        CreateModuleDialogs();
        for (int32_t slot = 1; slot <= 4; ++slot) {
            for (int32_t module : kModules)
                Program(slot).AddModule(module, 0, -1, -1);
            UIParameterManager::GetInstance()->InitSlotParameters(slot);
        }
        mLink.mSent.clear();
    }
    void TearDown() override
    {
        PlanManager::GetInstance()->PopAllPlans(false);
        DiagramFixture::TearDown();
    }

    static GUIConnectionManager& Connections(int32_t inSlot = 1) { return Program(inSlot).GetConnections(); }
    static bool Has(int32_t inSource, int32_t inOutput, int32_t inTag, int32_t inDestination, int32_t inInput,
                    int32_t inSlot = 1)
    {
        return Connections(inSlot).GetConnectionIndex(inSource, inOutput, inTag, inDestination, inInput) >= 0;
    }
    // Every connection of the slot as "source:output -> destination:input tag T amount A polarity P".
    static std::vector<std::string> List(int32_t inSlot = 1)
    {
        std::vector<std::string> list;
        GUIConnectionManager& connections = Connections(inSlot);
        for (int32_t i = 0; i < connections.GetConnectionsNumber(); ++i) {
            const ConnectionDescriptor& c = connections.GetConnection(i);
            list.push_back(std::to_string(c.GetOutputModuleId()) + ":" + std::to_string(c.GetOutputPort()) + " -> " +
                           std::to_string(c.GetInputModuleId()) + ":" + std::to_string(c.GetInputPort()) + " tag " +
                           std::to_string(c.GetTag()) + " amount " + std::to_string(c.GetAmount()) + " polarity " +
                           std::to_string(c.GetPolarity()));
        }
        return list;
    }
    // Connections from the keyboard's outputs into oscillator 4's inputs, every tag, until the slot
    // holds the count.
    static void Fill(int32_t inCount, int32_t inSlot = 1)
    {
        GUIConnectionManager& connections = Connections(inSlot);
        for (int32_t tag = 0; tag < 6; ++tag)
            for (int32_t input = 0; input < 4; ++input)
                for (int32_t port = 1; port <= 5 && connections.GetConnectionsNumber() < inCount; ++port)
                    connections.CreateConnection(0, port, tag, 4, input, 8128, 0, 1);
        ASSERT_EQ(inCount, connections.GetConnectionsNumber());
    }
    // The DSP messages of one command byte sent since the last clear.
    int32_t SentOf(uint8_t inCommand) const
    {
        int32_t count = 0;
        for (const DspMessageRecorder::Sent& message : mLink.mSent)
            count += !message.bytes.empty() && message.bytes[0] == inCommand ? 1 : 0;
        return count;
    }
    static NaviguableGraphic* Top()
    {
        PlanManager* plans = PlanManager::GetInstance();
        return plans->GetPlanDialog(plans->GetPlanCount() - 1);
    }
};

}  // namespace FrameTest
}  // namespace UC

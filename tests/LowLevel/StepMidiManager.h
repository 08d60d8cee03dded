// A MIDI manager that records the preset steps asked of it and installs itself while it lives.
#pragma once

#include <tuple>
#include <vector>

#include "HighLevel/MidiManager.h"

namespace UC {
namespace WidgetTest {

class StepMidiManager : public MidiManager
{
public:
    using Step = std::tuple<int32_t, bool, bool, bool>;

    StepMidiManager() : MidiManager(nullptr, nullptr), mSaved(MidiManager::ResetInstanceForTest(this)) {}
    ~StepMidiManager() override { MidiManager::ResetInstanceForTest(mSaved); }
    void ProcessDspUpdateCommand(const uint8_t*, int) override {}
    void ProcessFileTransferCommand(const uint8_t*, int, uint8_t) override {}
    void SelectNextPreset(int32_t inStep, bool inMultis, bool inSkipEmpty, bool inWrap) override
    {
        mSteps.push_back(Step{inStep, inMultis, inSkipEmpty, inWrap});
    }

    std::vector<Step> mSteps;

private:
    MidiManager* mSaved;
};

}  // namespace WidgetTest
}  // namespace UC

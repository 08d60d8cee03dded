// A low-level I/O manager and the main program's IO manager over the scripted driver, with the
// start-up finished and the DSPs ready unless a test says otherwise.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "HighLevel/ControlAssignmentMap.h"
#include "HighLevel/StartUpUtils.h"
#include "LowLevel/LowLevelIOMgr.h"
#include "RackZantrel_specific/RackZantrelIOManager.h"
#include "LowLevel/MidiListener.h"
#include "RackZantrel_specific/RackZantrelMidiManager.h"
#include "tests/Support/RuntimeReset.h"
#include "tests/Support/ScriptedIODriver.h"

namespace UC {

class IOCycleFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntimeGlobals();
        mDriver.reset(new TestSupport::ScriptedIODriver());
        mLowLevel.reset(new LowLevelIOMgr());
        testing::internal::CaptureStdout();
        mLowLevel->Init();
        gLowLevelIOMgr = mLowLevel.get();
        mMidi.reset(new RackZantrelMidiManager(mLowLevel.get(), nullptr));
        MidiManager::ResetInstanceForTest(mMidi.get());
        testing::internal::GetCapturedStdout();
        mIO.reset(new RackZantrelIOManager(mLowLevel.get(), &mMap, mMidi.get(), kSchedPolicyFifo, 2));
        gStartUpStep = kSuStartUpDone;
        sStateVar = kSuStartUpDone;
        mLowLevel->SetDspReady(true);
    }

    void TearDown() override
    {
        mIO.reset();
        testing::internal::CaptureStdout();
        MidiManager::ResetInstanceForTest();
        testing::internal::GetCapturedStdout();
        mMidi.reset();
        gLowLevelIOMgr = nullptr;
        mLowLevel.reset();
        mDriver.reset();
    }

    void Post(int inLink, const std::vector<uint8_t>& inData, int inScheduled = 0)
    {
        ASSERT_EQ(0, mLowLevel->UI_PostMessageToIO(inLink, inScheduled, inData.data(), static_cast<int>(inData.size())));
    }

    std::vector<IOToUIEvent> TakeEvents()
    {
        std::vector<IOToUIEvent> events;
        IOToUIEvent batch[IOEventMailbox::kMaxEventsPerTick];
        for (int count; (count = mLowLevel->GetMailbox().Read(batch)) > 0;)
            events.insert(events.end(), batch, batch + count);
        return events;
    }

    // The area of a link as the driver saw it in write n.
    std::vector<uint8_t> Written(size_t inWrite, int inLink)
    {
        const std::vector<IODriverOutputBuffer> writes = mDriver->Writes();
        if (inWrite >= writes.size())
            return {};
        const IODriverOutputBuffer& record = writes[inWrite];
        return std::vector<uint8_t>(record.Data(inLink), record.Data(inLink) + record.Size(inLink));
    }

    std::unique_ptr<TestSupport::ScriptedIODriver> mDriver;
    std::unique_ptr<LowLevelIOMgr> mLowLevel;
    std::unique_ptr<RackZantrelMidiManager> mMidi;
    // A listener that hears every MIDI message of the UI thread, so that the IO thread posts them all.
    struct : MidiListener
    {
        void OnMidiEvent(uint32_t) override {}
    } mListener;
    ControlAssignmentMap mMap;
    std::unique_ptr<RackZantrelIOManager> mIO;
};

inline std::vector<uint8_t> Filled(int inLength, uint8_t inFirst)
{
    std::vector<uint8_t> bytes(static_cast<size_t>(inLength));
    for (int i = 0; i < inLength; ++i)
        bytes[static_cast<size_t>(i)] = static_cast<uint8_t>(inFirst + i);
    return bytes;
}

}  // namespace UC

// A simulated board for the DSP updater and the hardware test: the low-level I/O manager over
// MainIODriver with the register pages mapped, the FPGA images in /mnt/Bin, the IO thread on
// request, and the messages the worker threads hand to the IO thread.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Board/Sim/SimBoard.h"
#include "HighLevel/CGlobalSettings.h"
#include "HighLevel/ControlAssignmentMap.h"
#include "HighLevel/DspMessageHandler.h"
#include "HighLevel/StartUpUtils.h"
#include "LowLevel/LowLevelIOMgr.h"
#include "Platform/Host/VirtualClock.h"
#include "Platform/Thread.h"
#include "RackZantrel_specific/RackZantrelIOManager.h"
#include "RackZantrel_specific/RackZantrelMidiManager.h"
#include "SharedSources/SysexReader.h"
#include "tests/Support/RuntimeReset.h"

namespace UC {

using Bytes = std::vector<uint8_t>;

class UpdaterBoard : public ::testing::Test
{
protected:
    static constexpr Platform::Nanoseconds kTick = 10 * Platform::kNsPerMs;

    void SetUp() override
    {
        TestSupport::ResetRuntimeGlobals();
        mBoard.reset(new Board::CSimBoard());
        for (const char* module : {"MainIODriver", "Eeprom", "PanelLight"})
            ASSERT_EQ(0, mBoard->Insmod(module)) << module;
        for (const char* image : {"/mnt/Bin/FpgaUi.bin", "/mnt/Bin/AudioGate.bin"})
            std::ofstream(mBoard->Root() + image) << std::string(64, '\x5A');
        testing::internal::CaptureStdout();
        mLowLevel.reset(new LowLevelIOMgr());
        mLowLevel->Init();
        gLowLevelIOMgr = mLowLevel.get();
        CGlobalSettings::SetLowLevelIOMgr(mLowLevel.get());
        testing::internal::GetCapturedStdout();
        mBoard->AudioFpga().SetConfigured(true);
        mLowLevel->SetFpgaAuLoaded(true);
        mLowLevel->SetDspReady(true);
        gStartUpStep = kSuStartUpDone;
        sStateVar = kSuStartUpDone;
    }

    void TearDown() override
    {
        testing::internal::CaptureStdout();
        if (mIO) {
            mIO->RequestStop();
            Platform::Host::AdvanceBy(kTick);
            mIO->Join();
        }
        mIO.reset();
        MidiManager::ResetInstanceForTest();
        mMidi.reset();
        // Nothing keeps the manager that goes with the board.
        gLowLevelIOMgr = nullptr;
        CGlobalSettings::SetLowLevelIOMgr(nullptr);
        mLowLevel.reset();
        mBoard.reset();
        testing::internal::GetCapturedStdout();
    }

    // The IO thread drains the worker rings to the peers.
    void StartIOThread()
    {
        mMidi.reset(new RackZantrelMidiManager(mLowLevel.get(), nullptr));
        MidiManager::ResetInstanceForTest(mMidi.get());
        mIO.reset(new RackZantrelIOManager(mLowLevel.get(), &mMap, mMidi.get()));
        if (mDspHandler)
            mIO->SetDspMessageHandler(&DspMessageHandler::ChannelCallback, mDspHandler);
        ASSERT_EQ(0, mIO->Start());
    }

    void Advance(Platform::Nanoseconds inDuration)
    {
        Platform::Host::AdvanceBy(inDuration);
        EXPECT_TRUE(Platform::Host::WaitQuiescent());
    }

    // inCall on a program thread, whose waits the clock knows of (the FPGA configuration waits
    // 100 us); the clock moves inDuration meanwhile.
    void OnProgramThread(std::function<void()> inCall, Platform::Nanoseconds inDuration = kTick)
    {
        pthread_t thread;
        ASSERT_EQ(0, Platform::StartThread(&thread, [](void* inFunction) -> void* {
            (*static_cast<std::function<void()>*>(inFunction))();
            return nullptr;
        }, &inCall, Platform::ThreadAttributes()));
        Advance(inDuration);
        Platform::JoinThread(thread, nullptr);
    }

    // What waits in a worker ring, unframed (the DSP link's {0x80, length} taken off).
    std::vector<Bytes> TakeWorker(int inLink)
    {
        std::vector<Bytes> messages;
        IOMessageRing& ring = mLowLevel->GetWorkerRing(inLink);
        int link;
        const uint8_t* data;
        int length;
        bool scheduled;
        while (ring.PeekData(&link, &data, &length, &scheduled) == 0) {
            const int skip = inLink == IODRIVER_DSP_LINK ? 2 : 0;
            messages.emplace_back(data + skip, data + length);
            ring.Pop();
        }
        return messages;
    }

    // The payload of a system-exclusive message the unit sends to the host, with its command first.
    static Bytes Decode(const Bytes& inMessage)
    {
        SysexReader reader;
        reader.mData.length = static_cast<uint32_t>(inMessage.size());
        std::copy(inMessage.begin(), inMessage.end(), reader.mData.bytes);
        uint8_t payload[98] = {};
        uint8_t length = 0;
        if (!reader.DecodeData(payload, &length))
            return {};
        Bytes decoded = {reader.GetCommand()};
        decoded.insert(decoded.end(), payload, payload + length);
        return decoded;
    }

    std::unique_ptr<Board::CSimBoard> mBoard;
    std::unique_ptr<LowLevelIOMgr> mLowLevel;
    std::unique_ptr<RackZantrelMidiManager> mMidi;
    ControlAssignmentMap mMap;
    std::unique_ptr<RackZantrelIOManager> mIO;
    // Where the IO thread's DSP dispatch hands the test and update replies.
    DspMessageHandler* mDspHandler = nullptr;
};

}  // namespace UC

// A fixture for preset loads on the simulated board: the DSP peer behind the audio FPGA, the
// low-level I/O manager over MainIODriver, the preset manager with a chosen program reader, the IO
// and UI threads, a prepared root, and the helpers that post loads and read the DSP peer's log.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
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
#include "LowLevel/LowLevelIOMgr.h"
#include "Platform/Host/VirtualClock.h"
#include "RackZantrel_specific/RackZantrelIOManager.h"
#include "RackZantrel_specific/RackZantrelMidiManager.h"
#include "RackZantrel_specific/RackZantrelUIManager.h"
#include "SharedSources/ByteOrder.h"
#include "SharedSources/PresetManagerDef.h"
#include "tests/Support/RuntimeReset.h"

namespace UC {

// This base class builds the board, the low-level manager, the preset manager and the two thread
// managers, and takes them down in reverse order of use. A derived class supplies the root's files
// and the program reader, both of which SetUp asks for. A test then calls Start, posts a load
// number to the mailbox, and lets RunUntil move the virtual clock until its condition holds.
// Stdout is captured from SetUp to TearDown and printed, along with the DSP peer's log, only when
// the test failed.
class PresetBoardFixture : public ::testing::Test
{
protected:
    using Bytes = std::vector<uint8_t>;
    using Entry = Board::CDspPeer::LogEntry;
    static constexpr Platform::Nanoseconds kTick = 10 * Platform::kNsPerMs;

    // The root's files, written before anything runs.
    virtual void PrepareRoot() = 0;
    // SetUp calls this once and installs the result after CPresetManager::Init. TearDown removes
    // it again.
    virtual CPresetManager::ProgramFileLoader Loader() = 0;

    void SetUp() override
    {
        TestSupport::ResetRuntimeGlobals();
        mBoard.reset(new Board::CSimBoard());
        mBoard->AudioFpga().SetConfigured(true);
        for (const char* module : {"MainIODriver", "Eeprom", "PanelLight"})
            ASSERT_EQ(0, mBoard->Insmod(module)) << module;
        // This capture stays open while the test runs. A test that wants the console text has to
        // end it and start a new one, since TearDown closes a capture itself.
        testing::internal::CaptureStdout();
        // The folders come before PrepareRoot because opening an output file does not create its
        // directory.
        for (const char* folder : {"/mnt/DataFiles/Programs", "/mnt/DataFiles/Multis"})
            std::filesystem::create_directories(Host(folder));
        PrepareRoot();
        mLowLevel.reset(new LowLevelIOMgr());
        mLowLevel->Init();
        gLowLevelIOMgr = mLowLevel.get();
        CGlobalSettings::ClearForNewRun();
        CGlobalSettings::SetLowLevelIOMgr(mLowLevel.get());
        CGlobalSettings::ReadDebugConf();
        CGlobalSettings::Load(true, false);
        CPresetManager::sLowLevelIOMgr = mLowLevel.get();
        CPresetManager::Init();
        CPresetManager::SetProgramFileLoader(Loader());
        mMidi.reset(new RackZantrelMidiManager(mLowLevel.get(), nullptr));
        MidiManager::ResetInstanceForTest(mMidi.get());
        mIO.reset(new RackZantrelIOManager(mLowLevel.get(), &mMap, mMidi.get()));
        mUI.reset(new RackZantrelUIManager(mLowLevel.get(), kSchedPolicyOther, 0));
        mLowLevel->SetFpgaAuLoaded(true);
        // Both start-up variables name the same step, so the sequence enters there and skips what
        // comes before.
        gStartUpStep = kSuSendStartAudioGate;
        sStateVar = kSuSendStartAudioGate;
    }

    void TearDown() override
    {
        // Both threads are asked to stop before the clock moves, so that one advance wakes them
        // both. Joining first would block, as nothing else moves the time.
        if (mIO)
            mIO->RequestStop();
        if (mUI)
            mUI->RequestStop();
        Platform::Host::AdvanceBy(100 * Platform::kNsPerMs);
        if (mIO)
            mIO->Join();
        if (mUI)
            mUI->Join();
        // Appended, so that text a test took from an earlier capture and kept in mConsole is
        // printed too.
        mConsole += testing::internal::GetCapturedStdout();
        if (HasFailure()) {
            std::printf("%s", mConsole.c_str());
            // The log is read from the board, so this has to happen before the board is destroyed
            // below.
            for (const Entry& entry : Log())
                std::printf("dsp %s\n", Board::CDspPeer::FormatLogEntry(entry).c_str());
        }
        mUI.reset();
        mIO.reset();
        MidiManager::ResetInstanceForTest();
        mMidi.reset();
        CPresetManager::SetProgramFileLoader(nullptr);
        // SetUp installs no saver. Clearing it here covers a test that did, because the pointer is
        // static and would outlive the fixture.
        CProgramPreset::SetProgramHeaderSaver(nullptr);
        CPresetManager::sLowLevelIOMgr = nullptr;
        gLowLevelIOMgr = nullptr;
        CGlobalSettings::ClearForNewRun();
        mLowLevel.reset();
        mBoard.reset();
        TestSupport::ResetRuntimeGlobals();
    }

    // Inside the class the plain name Host means this method, which is why the clock calls are
    // written with Platform::Host in full.
    std::string Host(const std::string& inPath) const { return mBoard->Root() + inPath; }
    void Write(const std::string& inPath, const Bytes& inBytes) const
    {
        std::ofstream file(Host(inPath), std::ios::binary);
        file.write(reinterpret_cast<const char*>(inBytes.data()), static_cast<std::streamsize>(inBytes.size()));
    }
    // A multi file: the four slots' programs (-1 none) and the low words of their stored UIDs.
    void WriteMulti(const std::string& inPath, const int16_t (&inPrograms)[4], const uint32_t (&inUids)[4]) const
    {
        // The 329 bytes hold the magic at 0, the info block at 13, the multi words at 115 and the
        // zone words at 195. That leaves room for (195 - 115) / 2 = 40 multi words and (329 - 195)
        // / 2 = 67 zone words.
        Bytes multi(329, 0);
        std::memcpy(multi.data(), kMultiMagic, 13);
        uint8_t* info = &multi[13];
        // The fill runs before the loop, which then overwrites the fields it knows. The other way
        // round, any of them lying in this range would be lost.
        std::memset(info + kMultiInfoBanks, 0xFF, kMultiInfoSize - kMultiInfoBanks);
        for (int s = 0; s < 4; ++s) {
            // An empty slot's -1 is stored as 0xFFFF.
            SetLE16(info + kMultiInfoPrograms + 2 * s, static_cast<uint16_t>(inPrograms[s]));
            // A UID takes eight bytes, high word first, with each word in little-endian order. For
            // slot 2 the zero high word is at offset 16 and the low word at 20.
            SetLE32(info + kMultiInfoSlotUIDs + 8 * s, 0);
            SetLE32(info + kMultiInfoSlotUIDs + 8 * s + 4, inUids[s]);
        }
        int16_t multiChunk[kMultiChunkWords];
        int16_t zonesChunk[kZonesChunkWords];
        CPresetManager::InitMultiChunks(multiChunk, zonesChunk);
        for (int w = 0; w < kMultiChunkWords; ++w)
            SetLE16(&multi[115 + 2 * w], static_cast<uint16_t>(multiChunk[w]));
        for (int w = 0; w < kZonesChunkWords; ++w)
            SetLE16(&multi[195 + 2 * w], static_cast<uint16_t>(zonesChunk[w]));
        Write(inPath, multi);
    }

    void Start()
    {
        // A failed ASSERT leaves only this method. The calling test carries on unless it checks
        // for a fatal failure.
        ASSERT_EQ(0, mIO->Start());
        ASSERT_EQ(0, mUI->Start());
    }
    // Ticks until inDone holds; false when it did not within inTicks.
    template <typename Condition>
    bool RunUntil(Condition inDone, int inTicks = 500)
    {
        // The condition is tested before each tick, so one that already holds costs no time. The
        // default of 500 ticks is five seconds of virtual time.
        for (int tick = 0; tick < inTicks; ++tick) {
            if (inDone())
                return true;
            Platform::Host::AdvanceBy(kTick);
        }
        // One more look, so that a condition met by the last tick still counts.
        return inDone();
    }
    void PostLoadEvent(int inNumber)
    {
        IOToUIEvent event{};
        event.type = kUiEventLoadPreset;
        event.length = 2;
        // The number travels as two little-endian bytes: 300 = 0x012C is stored as 0x2C, 0x01.
        SetLE16(event.data, static_cast<uint16_t>(inNumber));
        mLowLevel->GetMailbox().Post(event);
    }
    std::vector<Entry> Log() const { return mBoard->Dsp().Log(); }

    std::unique_ptr<Board::CSimBoard> mBoard;
    std::unique_ptr<LowLevelIOMgr> mLowLevel;
    std::unique_ptr<RackZantrelMidiManager> mMidi;
    // The IO manager is given this map's address, so the map has to outlive it.
    ControlAssignmentMap mMap;
    std::unique_ptr<RackZantrelIOManager> mIO;
    std::unique_ptr<RackZantrelUIManager> mUI;
    std::string mConsole;
};

}  // namespace UC

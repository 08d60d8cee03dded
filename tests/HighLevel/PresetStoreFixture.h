// A temporary root with the preset folders, the settings board's EEPROM and I/O manager, empty
// header tables, and a way to run a UI-thread operation that sleeps on the virtual clock.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "HighLevel/CGlobalSettings.h"
#include "HighLevel/CPresetManager.h"
#include "HighLevel/Controllers/HardController.h"
#include "HighLevel/PresetFiles.h"
#include "HighLevel/PresetHeaderRecords.h"
#include "Platform/Host/VirtualClock.h"
#include "tests/HighLevel/HeaderTables.h"
#include "tests/HighLevel/SettingsBoard.h"

class PresetStoreFixture : public ::testing::Test
{
protected:
    using Bytes = std::vector<uint8_t>;

    void SetUp() override
    {
        mBoard.reset(new UC::TestSupport::SettingsBoard(false));
        UC::CGlobalSettings::mLoadDone = 1;
        for (const char* folder : {"/mnt/DataFiles/Programs", "/mnt/DataFiles/Multis"})
            std::filesystem::create_directories(mBoard->HostFile(folder));
        EmptyTables();
        std::memset(&UC::CPresetManager::GetCurrentMulti(), 0, sizeof(UC::CurrentMultiRecord));
    }

    void TearDown() override
    {
        EmptyTables();
        // A load a test left unfinished keeps the panel off the program it was building.
        UC::HardController::HoldProgramBindings(false);
        mBoard.reset();
    }

    static void EmptyTables() { UC::TestSupport::EmptyHeaderTables(); }

    // A used program or multi header: its name and a UID with counter inCounter.
    static void UseProgram(int32_t inNumber, const char* inName, uint32_t inCounter)
    {
        uint8_t* record = UC::CPresetManager::GetProgramInfo(inNumber);
        std::memset(record + UC::kProgramInfoName, 0, UC::kProgramInfoNameSize - 1);
        std::memcpy(record + UC::kProgramInfoName, inName, strnlen(inName, UC::kProgramInfoNameSize - 1));
        UC::SetLE32(record + UC::kProgramInfoUID, 0x185BAFFEu);
        UC::SetLE32(record + UC::kProgramInfoUID + 4, inCounter);
    }
    static void UseMulti(int32_t inNumber, const char* inName, uint32_t inCounter)
    {
        uint8_t* record = UC::CPresetManager::GetMultiInfo(inNumber);
        std::memset(record + UC::kMultiInfoName, 0, UC::kMultiInfoNameSize - 1);
        std::memcpy(record + UC::kMultiInfoName, inName, strnlen(inName, UC::kMultiInfoNameSize - 1));
        UC::SetLE32(record + UC::kMultiInfoUID, 0x185BAFFEu);
        UC::SetLE32(record + UC::kMultiInfoUID + 4, inCounter);
    }

    std::string Host(const std::string& inPath) const { return mBoard->HostFile(inPath); }
    // The magic of a multi or program file as the first bytes of a file image.
    static Bytes Magic(const char* inMagic, size_t inSize)
    {
        Bytes bytes(inSize);
        std::memcpy(bytes.data(), inMagic, inSize);
        return bytes;
    }
    Bytes FileBytes(const std::string& inPath) const
    {
        std::ifstream file(Host(inPath), std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    void WriteBytes(const std::string& inPath, const Bytes& inBytes) const
    {
        std::ofstream file(Host(inPath), std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(inBytes.data()), static_cast<std::streamsize>(inBytes.size()));
    }

    // Runs inOperation on a thread of its own while the clock moves in 10 ms steps, so that its
    // sleeps (a cleared slot's pause) end.
    static void RunOnClock(const std::function<void()>& inOperation)
    {
        std::atomic<bool> done{false};
        std::atomic<bool> registered{false};
        std::thread worker([&] {
            UC::Platform::Host::RegisterCurrentThread();
            registered = true;
            inOperation();
            UC::Platform::Host::UnregisterCurrentThread();
            done = true;
        });
        while (!registered)
            std::this_thread::yield();
        for (int step = 0; step < 100000 && !done; ++step)
            UC::Platform::Host::AdvanceBy(10 * UC::Platform::kNsPerMs);
        worker.join();
    }

    // The DSP messages the UI thread posted, each with its scheduled flag, frames removed.
    struct Posted
    {
        bool scheduled;
        Bytes bytes;
        bool operator==(const Posted& inOther) const { return scheduled == inOther.scheduled && bytes == inOther.bytes; }
    };
    std::vector<Posted> TakeDspPosts()
    {
        std::vector<Posted> posts;
        UC::IOMessageRing& ring = mBoard->Manager().GetRing(UC::IODRIVER_DSP_LINK);
        int link = 0;
        const uint8_t* data = nullptr;
        int length = 0;
        bool scheduled = false;
        while (ring.PeekData(&link, &data, &length, &scheduled) == 0) {
            posts.push_back({scheduled, Bytes(data + 2, data + length)});
            ring.Pop();
        }
        return posts;
    }

    std::unique_ptr<UC::TestSupport::SettingsBoard> mBoard;
};

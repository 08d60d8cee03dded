// A program-model fixture: the four slots emptied, a temporary root with the program and mapping
// folders, the DSP link recorded, the thread checks off and "Auto Connect" on.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "HighLevel/CGlobalSettings.h"
#include "LowLevel/ThreadOwnership.h"
#include "Platform/Paths.h"
#include "ProgramFixture.h"
#include "DspMessageRecorder.h"

// Layers a throwaway file tree and a recording DSP link on the emptied slots, so that a test can
// edit programs and files and then inspect the messages left in mLink. SetUp keeps the old values
// of the two global settings before it overwrites them, and TearDown puts them back. TearDown
// resets the slots while the recorder is still installed, then detaches it, deletes the tree and
// lets the base class empty the slots last.
class ProgramModelFixture : public ProgramFixture
{
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        char root[] = "/tmp/rz-program-XXXXXX";
        // mkdtemp writes the generated name over the X characters, so the template must be a
        // writable array and is copied to mRoot afterwards.
        ASSERT_NE(mkdtemp(root), nullptr);
        mRoot = root;
        UC::Platform::SetRoot(mRoot);
        std::filesystem::create_directories(mRoot + "/mnt/DataFiles/Programs");
        std::filesystem::create_directories(mRoot + "/mnt/DataFiles/MidiMappings");
        UC::SetThreadAssertionsEnabled(false);
        UC::SetDspLinkSender(&mLink);
        mLoadDone = UC::CGlobalSettings::mLoadDone;
        UC::CGlobalSettings::mLoadDone = 1;
        mAutoConnect = UC::CGlobalSettings::GetSystemParameter(0, 8);
        UC::CGlobalSettings::SetSystemParameter(0, 8, 1);
        for (int32_t slot = 1; slot <= 4; ++slot) {
            Program(slot).ResetProgram(false);
            Program(slot).RecountVoiceModules();
        }
    }
    void TearDown() override
    {
        for (int32_t slot = 1; slot <= 4; ++slot)
            Program(slot).ResetProgram(false);
        UC::CGlobalSettings::SetSystemParameter(0, 8, mAutoConnect);
        UC::CGlobalSettings::mLoadDone = mLoadDone;
        // The recorder is a member of the fixture, so the global sender must stop pointing at it
        // before the fixture is destroyed.
        UC::SetDspLinkSender(nullptr);
        std::error_code error;
        // The error_code overload reports a failed deletion without throwing out of TearDown.
        std::filesystem::remove_all(mRoot, error);
        ProgramFixture::TearDown();
    }

    std::string HostPath(const std::string& inPath) const { return mRoot + inPath; }
    std::vector<uint8_t> ReadHostFile(const std::string& inPath) const
    {
        std::ifstream file(HostPath(inPath), std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    void WriteHostFile(const std::string& inPath, const std::vector<uint8_t>& inBytes) const
    {
        std::ofstream file(HostPath(inPath), std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(inBytes.data()), static_cast<std::streamsize>(inBytes.size()));
    }

    std::string mRoot;
    DspMessageRecorder mLink;
    int16_t mAutoConnect = 0;
    uint8_t mLoadDone = 0;
};

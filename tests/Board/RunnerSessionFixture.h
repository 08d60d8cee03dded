// The instrument through the runner program itself: a fresh root with the script in it, and the
// runner's output.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/Board/RunnerProcess.h"

#ifdef RZ_RZBOARD

// A fresh root with the script in it; the runner's output.
class RunnerSessionFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/rzboot-XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(pattern));
        mRoot = pattern;
        std::filesystem::create_directories(mRoot + "/mnt/Bin");
    }

    void TearDown() override { std::filesystem::remove_all(mRoot); }

    std::string Run(const std::string& inScript) { return RunnerProcess::Run(mRoot, inScript); }

    static std::string Modules()
    {
        return "at 0 insmod MainIODriver\nat 0 insmod Eeprom\nat 0 insmod UsbLinkWatch\nat 0 insmod PanelLight\n";
    }

    static std::vector<std::string> Lines(const std::string& inText, const std::string& inPart)
    {
        return RunnerProcess::Lines(inText, inPart);
    }

    std::string mRoot;
};

#endif

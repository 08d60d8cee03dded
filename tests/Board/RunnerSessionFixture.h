// The instrument through the runner program itself: a fresh root with the script in it, and the
// runner's output.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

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

    std::string Run(const std::string& inScript)
    {
        std::ofstream(mRoot + "/session.rzb") << inScript;
        const std::string command =
            std::string(RZ_RZBOARD) + " --quiet-kernel --root " + mRoot + " " + mRoot + "/session.rzb 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        std::string out;
        char buffer[4096];
        for (size_t got; pipe && (got = std::fread(buffer, 1, sizeof(buffer), pipe)) > 0;)
            out.append(buffer, got);
        if (pipe)
            pclose(pipe);
        return out;
    }

    static std::string Modules()
    {
        return "at 0 insmod MainIODriver\nat 0 insmod Eeprom\nat 0 insmod UsbLinkWatch\nat 0 insmod PanelLight\n";
    }

    // Lines of inText that contain inPart, in order.
    static std::vector<std::string> Lines(const std::string& inText, const std::string& inPart)
    {
        std::vector<std::string> lines;
        size_t at = 0;
        for (size_t end; (end = inText.find('\n', at)) != std::string::npos; at = end + 1) {
            const std::string line = inText.substr(at, end - at);
            if (line.find(inPart) != std::string::npos)
                lines.push_back(line.substr(line.find(inPart)));
        }
        return lines;
    }

    std::string mRoot;
};

#endif

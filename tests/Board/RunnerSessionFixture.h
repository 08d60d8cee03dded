// The instrument through the runner program itself: a fresh root with the script in it, and the
// runner's output.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/Board/RunnerProcess.h"

#ifdef RZ_HAVE_PNG
#include <png.h>
#endif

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

    // EEPROM addresses of the global and the MIDI settings records.
    static constexpr int kGlobalSettings = 0;
    static constexpr int kMidiSettings = 512;
    // Boots the instrument once when the root has no EEPROM image yet, so that it leaves its settings
    // there, then sets word inIndex of the settings record at inRecord (little-endian) in the image.
    // False when the image holds no settings of version 10.
    bool SetSettingInEeprom(int inRecord, int inIndex, int16_t inValue)
    {
        const std::string image = mRoot + "/eeprom.bin";
        if (!std::filesystem::exists(image))
            Run("at 0 library\n" + Modules() + "at 0 start rackzantrel\nat 1300 end\n");
        std::fstream eeprom(image, std::ios::in | std::ios::out | std::ios::binary);
        char version[2] = {};
        if (!eeprom.read(version, 2) || (version[0] | version[1] << 8) != 10)
            return false;
        const char word[2] = {static_cast<char>(inValue & 0xFF), static_cast<char>((inValue >> 8) & 0xFF)};
        eeprom.seekp(inRecord + 2 * inIndex);
        return static_cast<bool>(eeprom.write(word, 2));
    }

    static std::vector<std::string> Lines(const std::string& inText, const std::string& inPart)
    {
        return RunnerProcess::Lines(inText, inPart);
    }

    // One look of "leds log": the banks line, and the values the bank messages since the previous
    // look carried for the page-group bank 0.
    struct LedLook
    {
        std::string banks;
        std::vector<std::string> groupBank;
    };
    static std::vector<LedLook> LedLooks(const std::string& inText)
    {
        std::vector<LedLook> looks(1);
        for (const std::string& line : Lines(inText, "led ")) {
            if (line.compare(0, 20, "led message bank 0: ") == 0) {
                looks.back().groupBank.push_back(line.substr(20, 2));
            } else if (line.compare(0, 15, "led banks 0..7:") == 0) {
                looks.back().banks = line;
                looks.emplace_back();
            }
        }
        looks.pop_back();
        return looks;
    }

    std::string mRoot;
};

#ifdef RZ_HAVE_PNG
// A screenshot as RGB bytes, with its size when asked; empty when it cannot be read.
inline std::vector<uint8_t> ReadRgb(const std::string& inPath, unsigned* outWidth = nullptr,
                                    unsigned* outHeight = nullptr)
{
    png_image image = {};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, inPath.c_str()))
        return {};
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr))
        return {};
    if (outWidth)
        *outWidth = image.width;
    if (outHeight)
        *outHeight = image.height;
    return rgb;
}
#endif

#endif

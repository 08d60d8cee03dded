// The instrument through the runner program itself: a fresh root with the script in it, and the
// runner's output.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "HighLevel/CPresetManager.h"
#include "HighLevel/CProgramPreset.h"
#include "HighLevel/PresetHeaderRecords.h"
#include "SharedSources/ByteOrder.h"
#include "tests/Board/RunnerProcess.h"
#include "tests/LowLevel/DisplayGolden.h"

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

    // RZ_KEEP=1 keeps the board root (screenshots, files) for a look after the run.
    void TearDown() override
    {
        if (std::getenv("RZ_KEEP") == nullptr)
            std::filesystem::remove_all(mRoot);
    }

    std::string Run(const std::string& inScript) { return RunnerProcess::Run(mRoot, inScript); }

    static constexpr int kMainEncoder = 64;

    static std::string Modules()
    {
        return "at 0 insmod MainIODriver\nat 0 insmod Eeprom\nat 0 insmod UsbLinkWatch\nat 0 insmod PanelLight\n";
    }

    // Script lines: a command at inMs, a panel press and its release inHoldMs later, a screenshot
    // into the root.
    static std::string At(int inMs, const std::string& inCommand)
    {
        return "at " + std::to_string(inMs) + " " + inCommand + "\n";
    }
    static std::string Press(int inMs, int inId, int inHoldMs = 50)
    {
        return At(inMs, "panel " + std::to_string(inId) + " 1 0") + At(inMs + inHoldMs, "panel " + std::to_string(inId) + " 0 0");
    }
    // A turn of encoder inEncoder by inDelta steps (-8..7: the panel word carries a signed nibble).
    static std::string Turn(int inMs, int inEncoder, int inDelta)
    {
        return At(inMs, "panel " + std::to_string(inEncoder) + " " + std::to_string(inDelta & 0x0F) + " 0");
    }
    // The same on the main encoder.
    static std::string Turn(int inMs, int inDelta) { return Turn(inMs, kMainEncoder, inDelta); }
    // inCount turns of the main encoder by inDelta, inGapMs apart from inMs.
    static std::string Turns(int inMs, int inDelta, int inCount, int inGapMs = 30)
    {
        std::string script;
        for (int i = 0; i < inCount; ++i)
            script += Turn(inMs + inGapMs * i, inDelta);
        return script;
    }
    // Presses one after the other, 100 ms apart from inMs.
    static std::string Presses(int inMs, const std::vector<int>& inIds)
    {
        std::string script;
        for (size_t i = 0; i < inIds.size(); ++i)
            script += Press(inMs + 100 * static_cast<int>(i), inIds[i]);
        return script;
    }
    std::string Shot(int inMs, const std::string& inName) const
    {
        return At(inMs, "screenshot " + mRoot + "/" + inName + ".png");
    }
    // The start of a session: the library, the modules, the program, and the owner-name dialog left.
    static std::string BootScript() { return "at 0 library\n" + Modules() + "at 0 start rackzantrel\n" + Press(1400, 167); }

    // The four digits of a preset number on the numeric keys: the fourth ends the entry.
    static std::string Load(int inMs, int inNumber)
    {
        char digits[8];
        std::snprintf(digits, sizeof digits, "%04d", inNumber);
        std::string script;
        for (int i = 0; i < 4; ++i)
            script += Press(inMs + 100 * i, 176 + (digits[i] - '0'));
        return script;
    }
    // A file of inSize bytes at inPath under the root.
    void Write(const std::string& inPath, const uint8_t* inBytes, int32_t inSize)
    {
        const std::filesystem::path path = mRoot + inPath;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(inBytes), inSize);
    }
    // Program file inNumber in the root: the default program as inEdit leaves it.
    void WriteProgram(int inNumber, const std::function<void(UC::CProgramPreset&)>& inEdit)
    {
        UC::CProgramPreset& program = *UC::CPresetManager::GetProgram(1);
        program.ResetProgram(false);
        inEdit(program);
        // A stored program has a UID of its own, so its header record is not the free one.
        uint8_t* uid = program.GetProgramInfo().mBytes + UC::kProgramInfoUID;
        if (UC::IsEmptyUID(uid)) {
            UC::SetLE32(uid, 0x52A00000u);
            UC::SetLE32(uid + UC::kPresetUIDCounterOffset, static_cast<uint32_t>(inNumber));
        }
        std::vector<uint8_t> bytes(64 * 1024);
        const int32_t size = program.SerializeProgram(bytes.data(), static_cast<int32_t>(bytes.size()));
        program.ResetProgram(false);
        Write("/mnt/DataFiles/Programs/P" + std::to_string(inNumber), bytes.data(), size);
    }

    // Multi inNumber (1000 and up) as the default multi with inPrograms on its first slots (-1: none),
    // each slot holding the UID its program file has, as a multi saved over those programs does.
    void WriteMulti(int inNumber, const std::vector<int>& inPrograms)
    {
        std::vector<uint8_t> image(UC::CPresetManager::kMultiFileSize + 1);
        uint8_t header[UC::kMultiInfoSize];
        UC::CPresetManager::MakeDefaultMultiImage(image.data(), static_cast<int32_t>(image.size()), header);
        uint8_t* info = image.data() + UC::CPresetManager::kMultiMagicSize;
        for (size_t slot = 0; slot < inPrograms.size() && slot < 4; ++slot) {
            UC::CPresetManager::SetMultiSlotProgram(info, static_cast<int32_t>(slot), inPrograms[slot]);
            uint8_t* uid = info + UC::kMultiInfoSlotUIDs + slot * UC::kPresetUIDBytes;
            std::memset(uid, 0, UC::kPresetUIDBytes);
            std::ifstream program(mRoot + "/mnt/DataFiles/Programs/P" + std::to_string(inPrograms[slot]), std::ios::binary);
            program.seekg(UC::kProgramMagicSize + UC::kProgramInfoUID);
            program.read(reinterpret_cast<char*>(uid), UC::kPresetUIDBytes);
        }
        Write("/mnt/DataFiles/Multis/M" + std::to_string(inNumber - 1000), image.data(), UC::CPresetManager::kMultiFileSize);
    }

    // A screenshot taken with Shot; empty when it cannot be read.
    std::vector<UC::Colour> ReadShot(const std::string& inName) const
    {
        std::string error;
        return UC::DisplayTest::ReadPng(mRoot + "/" + inName + ".png", error);
    }
    // The screenshot against its golden image (written instead while the goldens are updated).
    void ExpectGolden(const std::string& inShot, const std::string& inGolden, const std::string& inWhat = "") const
    {
        const std::vector<UC::Colour> screen = ReadShot(inShot);
        ASSERT_FALSE(screen.empty()) << inShot;
        const std::string path = UC::DisplayTest::GoldenPath(inGolden + ".png");
        if (UC::DisplayTest::Updating()) {
            UC::DisplayTest::WritePng(path, screen);
            return;
        }
        std::string error;
        EXPECT_TRUE(screen == UC::DisplayTest::ReadPng(path, error)) << inGolden << ": " << inWhat << " " << error;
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

    // Lines 18 to 199 of a screen: the page without the menu bar, the preset bar and the value popup.
    using Screen = std::vector<UC::Colour>;
    static Screen PageArea(const Screen& inScreen)
    {
        return inScreen.size() < 200 * 320 ? Screen() : Screen(inScreen.begin() + 18 * 320, inScreen.begin() + 200 * 320);
    }
    // How many DSP messages at or after inFromMs begin with the bytes.
    static int Sent(const std::string& inOut, const std::string& inBytes, int inFromMs)
    {
        int count = 0;
        for (const std::string& line : Lines(inOut, "dsp received at ")) {
            const size_t at = line.find("dsp received at ") + 16;
            if (std::stoi(line.substr(at)) >= inFromMs && line.find(": " + inBytes) != std::string::npos)
                ++count;
        }
        return count;
    }

    static std::vector<std::string> Lines(const std::string& inText, const std::string& inPart)
    {
        return RunnerProcess::Lines(inText, inPart);
    }

    // One message the DSP peer logged as received ("dsp log"), with its virtual time.
    struct DspMessage
    {
        double ms;
        std::vector<uint8_t> bytes;
    };
    static std::vector<DspMessage> DspReceived(const std::string& inOut)
    {
        std::vector<DspMessage> messages;
        for (const std::string& line : Lines(inOut, "dsp received at ")) {
            std::istringstream text(line.substr(line.find("dsp received at ") + 16));
            DspMessage message{0, {}};
            std::string word;
            text >> message.ms >> word;  // "ms:"
            while (text >> word && word[0] != '(')
                message.bytes.push_back(static_cast<uint8_t>(std::strtoul(word.c_str(), nullptr, 16)));
            messages.push_back(message);
        }
        return messages;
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

// The instrument on the simulated board, through the runner itself: rackzantrel boots the desktop
// model to its first multi, draws on the LCD, ends on the exit combination, and refuses FPGA
// images that are missing or do not configure.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#ifdef RZ_HAVE_PNG
#include <png.h>
#endif

namespace {

#ifdef RZ_RZBOARD

// A fresh root with the script in it; the runner's output.
class InstrumentBootTest : public ::testing::Test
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

#ifdef RZ_HAVE_PNG
// The screenshot as RGB bytes; empty when it cannot be read.
std::vector<uint8_t> ReadRgb(const std::string& inPath, unsigned* outWidth, unsigned* outHeight)
{
    png_image image = {};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, inPath.c_str()))
        return {};
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr))
        return {};
    *outWidth = image.width;
    *outHeight = image.height;
    return rgb;
}
#endif

TEST_F(InstrumentBootTest, TheDesktopModelBootsToItsFirstMultiAndTheScreenShowsWhatTheProgramDrew)
{
    // Switch 140 has no controller yet: once the panel is ready its press draws the assertion report.
    const std::string out = Run("at 0 library\n" + Modules() +
                                "at 0 start rackzantrel\n"
                                "at 100 panel 140 1 0\n"
                                "at 900 panel 140 1 0\n"
                                "at 1000 screenshot " + mRoot + "/boot.png\n"
                                "at 1000 end\n");
    const std::vector<std::string> states = Lines(out, "start-up state ");
    const std::vector<std::string> expected = {
        "start-up state 0 kSuUploadAndRunAudioFpga (fpga start commands 0, dsp messages 0)",
        "start-up state 1 kSuSendStartAudioGate (fpga start commands 0, dsp messages 0)",
        "start-up state 10 kSuSetDspReady (fpga start commands 1, dsp messages 0)",
        "start-up state 12 kSuLoadDefaultPreset (fpga start commands 1, dsp messages 1)",
        "start-up state 13 kSuStartUpDone (fpga start commands 1, dsp messages 1)",
    };
    EXPECT_EQ(expected, states) << out;
    EXPECT_NE(std::string::npos, out.find("CFPGAManager RUN FPGA UI")) << "the UI FPGA gets its DONE check";
    EXPECT_NE(std::string::npos, out.find("audio fpga start commands 1, keyboard card messages 0")) << out;
    // The first multi: NEW_PRESET of every slot with preset 1000, the top level's PRESET_END last, and
    // the DSPs' PRESET_LOADED ended the load.
    EXPECT_NE(std::string::npos, out.find("preset manager: current preset 1000, no load in progress")) << out;
    EXPECT_NE(std::string::npos, out.find("rackzantrel still ran at the end of the script")) << out;
    const std::vector<std::string> dsp = Lines(out, "dsp received ");
    ASSERT_FALSE(dsp.empty()) << out;
    EXPECT_EQ(1u, Lines(out, "dsp received 21 00 03 e8 (4 bytes)").size()) << out;
    EXPECT_EQ("dsp received a3 00 03 e8 00 00 00 00 (8 bytes)", dsp.back());
    EXPECT_EQ(1u, Lines(out, "host receives f0 00 3a 7e 01 00 00 01 0a 01 f7").size()) << "SET_DEVICE_ID once";
    EXPECT_EQ(1u, Lines(out, "ASSERT: hard_controller != NULL").size()) << "the first press came before the panel was ready";
#ifdef RZ_HAVE_PNG
    unsigned width = 0, height = 0;
    const std::vector<uint8_t> rgb = ReadRgb(mRoot + "/boot.png", &width, &height);
    ASSERT_EQ(320u * 234u * 3u, rgb.size());
    // The report: white screen, dark text on the lines at y 10, 30 and 50.
    auto pixel = [&rgb](unsigned x, unsigned y) { return rgb[(y * 320 + x) * 3]; };
    EXPECT_EQ(0xF8, pixel(300, 220) & 0xF8) << "white background";
    int dark = 0;
    for (unsigned y = 10; y < 60; ++y)
        for (unsigned x = 10; x < 200; ++x)
            dark += pixel(x, y) < 0x80;
    EXPECT_GT(dark, 50) << "text drawn";
#endif
}

TEST_F(InstrumentBootTest, TheExitCombinationEndsTheProgramWithStatusZero)
{
    const std::string out = Run("at 0 library\n" + Modules() +
                                "at 0 start rackzantrel\n"
                                "at 100 panel 1 0 0\n"  // the first word: the panel manager starts counting beats
                                "at 900 panel 150 1 0\nat 910 panel 133 1 0\nat 920 panel 177 1 0\n"
                                "at 930 panel 161 1 0\n"
                                "at 1000 print \"not reached\"\n");
    EXPECT_NE(std::string::npos, out.find("rackzantrel exited with status 0")) << out;
    EXPECT_EQ(std::string::npos, out.find("not reached"));
}

TEST_F(InstrumentBootTest, FpgaImagesThatAreMissingOrDoNotConfigureEndTheProgramWithAFailure)
{
    const std::string missing = Run(Modules() + "at 0 start rackzantrel fpgaui=rev9\nat 100 end\n");
    EXPECT_NE(std::string::npos, missing.find("CFPGAManager: CAN'T OPEN FILE \"/mnt/Bin/FpgaUi_rev9.bin\"")) << missing;
    EXPECT_NE(std::string::npos, missing.find("rackzantrel exited with status 1")) << missing;
    // Two bytes do not configure the audio FPGA: DONE stays low.
    std::ofstream(mRoot + "/mnt/Bin/FpgaUi.bin") << std::string(64, 'u');
    std::ofstream(mRoot + "/mnt/Bin/AudioGate.bin") << "ab";
    const std::string short_ = Run(Modules() + "at 0 start rackzantrel\nat 100 end\n");
    EXPECT_NE(std::string::npos, short_.find("CFPGAManager RUN FPGA AUDIO")) << short_;
    EXPECT_NE(std::string::npos, short_.find("EXIT FROM PROGRAM")) << short_;
    EXPECT_NE(std::string::npos, short_.find("rackzantrel exited with status 1")) << short_;
}

#endif

}  // namespace

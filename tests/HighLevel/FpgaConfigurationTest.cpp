// FPGA configuration over port H against the FPGA models: the bit stream, the select line, the
// DONE check of both FPGAs, the reset pulse of the DSPs, and an FPGA that never answers.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>

#include "Board/Soc/Timer.h"
#include "LowLevel/CFPGAManager.h"
#include "LowLevel/CSynthException.h"
#include "LowLevel/LH79520_UserLandTimerDriver.h"
#include "Platform/Paths.h"
#include "tests/HighLevel/UpdaterBoard.h"

namespace UC {
namespace {

// Runs CFPGAManager and the user-land timer driver against the board's models and checks what
// reaches the hardware side. Image puts a bit stream under the board's root directory, where the
// program finds it by its /mnt/Bin path. Configure then runs the upload and run steps on the
// program thread, hands back the exception's text and leaves the console output in mConsole. The
// tests compare those two with the state of the FPGA models. The death test uses no board, and the
// timer tests write through the driver and read back through it or through the timer model.
class FpgaConfigurationTest : public UpdaterBoard
{
protected:
    void SetUp() override
    {
        UpdaterBoard::SetUp();
        // The audio FPGA starts unconfigured, so a DONE line seen high later in a test comes from
        // that test's own steps.
        mBoard->AudioFpga().SetConfigured(false);
    }

    void Image(const char* inName, const Bytes& inBytes)
    {
        // The stream is a temporary that is destroyed at the end of this statement, so the file is
        // flushed and closed before the program opens it. Opening truncates, so a test can replace
        // an image by a shorter one under the same name.
        std::ofstream(mBoard->Root() + "/mnt/Bin/" + inName, std::ios::binary)
            .write(reinterpret_cast<const char*>(inBytes.data()), static_cast<std::streamsize>(inBytes.size()));
    }

    // The steps' exception text, or "".
    std::string Configure(const std::function<void()>& inSteps)
    {
        std::string error;
        // Google Test allows one stdout capture at a time, so the steps must not start a capture
        // of their own, and each call here has to reach GetCapturedStdout.
        testing::internal::CaptureStdout();
        // The exception is caught inside the call that runs the steps, and its text leaves through
        // the captured reference. error is read right afterwards, so the steps must have ended
        // when OnProgramThread returns.
        OnProgramThread([&] {
            try {
                inSteps();
            } catch (const CSynthException& exception) {
                error = exception.GetMessage();
            }
        });
        // Each call replaces mConsole, so a test has to check the text of one Configure before it
        // makes the next.
        mConsole = testing::internal::GetCapturedStdout();
        return error;
    }

    std::string mConsole;
};

// Calls UploadFpga directly with a three-byte image, a length that LoadAndRunAudioFpga refuses in
// the next test. The run step therefore ends in 'NOT DONE', but the bits that were clocked can
// still be compared one by one.
TEST_F(FpgaConfigurationTest, TheImageIsClockedMostSignificantBitFirstIntoTheSelectedFpga)
{
    // 0xA5 reads the same in both bit orders, but 0x01 and 0x80 are each other's mirror image:
    // clocked least significant bit first, the model would hold A5 80 01.
    Image("AudioGate.bin", {0xA5, 0x01, 0x80});
    EXPECT_EQ("CFPGAManager::RunUiFpga 'NOT DONE'", Configure([] {
                  CFPGAManager::UploadFpga(1, Platform::OpenFile("/mnt/Bin/AudioGate.bin", "rb"));
                  CFPGAManager::RunAudioFpga();
              })) << "24 bits and 4 run clocks do not configure the model";
    EXPECT_EQ((Bytes{0xA5, 0x01, 0x80}), mBoard->AudioFpga().Config().Image());
    // Three bytes make 24 clocks and the run step adds kRunClocks. Those extra clocks are too few
    // for another byte, so the image above still has three.
    EXPECT_EQ(24u + CFPGAManager::kRunClocks, mBoard->AudioFpga().ConfigBits());
    EXPECT_TRUE(mBoard->UiFpga().Config().Image().empty()) << "the UI FPGA was not selected";
}

// A named image too short to configure its FPGA fails as a missing one, before the FPGA is touched:
// the configured FPGA keeps running.
TEST_F(FpgaConfigurationTest, ANamedImageTooShortToConfigureIsRefusedAndTheFpgaKeepsRunning)
{
    // Both FPGAs start configured, so a DONE line that is still high after a refused load shows
    // that the refusal came before the FPGA was reset.
    mBoard->AudioFpga().SetConfigured(true);
    mBoard->UiFpga().Config().SetConfigured(true);
    for (const Bytes& image : {Bytes{}, Bytes{0xA5}, Bytes{0xA5, 0x01, 0x80}}) {
        SCOPED_TRACE(image.size());
        Image("AudioGate.bin", image);
        Image("FpgaUi.bin", image);
        EXPECT_EQ("CFPGAManager: CAN'T LOAD FPGAAU", Configure([] { CFPGAManager::LoadAndRunAudioFpga(); }));
        EXPECT_NE(std::string::npos, mConsole.find("CFPGAManager: UPLOAD AUDIO FPGA \"/mnt/Bin/AudioGate.bin\""));
        EXPECT_NE(std::string::npos, mConsole.find("CFPGAManager LOADING RETURNED WITH STATUS: -1")) << mConsole;
        // From here mConsole holds the output of the UI upload, so the status found next belongs
        // to this call and not to the audio load.
        EXPECT_EQ("CFPGAManager: CAN'T LOAD FPGAUI", Configure([] { CFPGAManager::UploadUiFpga(); }));
        EXPECT_NE(std::string::npos, mConsole.find("CFPGAManager LOADING RETURNED WITH STATUS: -1")) << mConsole;
        EXPECT_TRUE(mBoard->AudioFpga().DoneLine());
        EXPECT_TRUE(mBoard->UiFpga().DoneLine());
        EXPECT_EQ(0u, mBoard->AudioFpga().ConfigBits()) << "no bit clocked";
    }
    // Exactly kMinImageBytes is accepted, so the refusal applies to shorter images only.
    Image("AudioGate.bin", Bytes(CFPGAManager::kMinImageBytes, 0xC3));
    EXPECT_EQ("", Configure([] { CFPGAManager::LoadAndRunAudioFpga(); })) << "the shortest image loads";
    EXPECT_TRUE(mBoard->AudioFpga().DoneLine());
}

// The UI FPGA is uploaded and run in two steps, the audio FPGA in one call that does both. All
// three steps share one Configure, so mConsole holds the output of both FPGAs.
TEST_F(FpgaConfigurationTest, BothFpgasReportDoneAndTheDspsGetAResetPulse)
{
    Image("FpgaUi.bin", Bytes(8, 0x3C));
    Image("AudioGate.bin", Bytes(8, 0xC3));
    EXPECT_EQ("", Configure([] {
                  CFPGAManager::UploadUiFpga();
                  CFPGAManager::RunUiFpga();
                  CFPGAManager::LoadAndRunAudioFpga();
              }));
    EXPECT_TRUE(mBoard->UiFpga().DoneLine());
    EXPECT_TRUE(mBoard->AudioFpga().DoneLine());
    EXPECT_EQ(Bytes(8, 0x3C), mBoard->UiFpga().Config().Image());
    // Bit 6, mask 0x40, is read after all the steps, so this is the level on which the reset pulse
    // ends.
    EXPECT_TRUE(gGpioABRegisters.Read32(0) & (1u << 6)) << "the DSPs are out of reset";
    EXPECT_NE(std::string::npos, mConsole.find("CFPGAManager RUN FPGA UI"));
    EXPECT_NE(std::string::npos, mConsole.find("CFPGAManager LOADING RETURNED WITH STATUS: 0"));
}

TEST_F(FpgaConfigurationTest, AMissingImageThrowsItsText)
{
    // The image name is a global buffer that the whole process shares. It is put back right after
    // the call, and the checks are EXPECTs, so a failure still reaches the line that restores it.
    // The console text was captured before that, so it names the missing file.
    std::strcpy(gUiFpgaImageName, "FpgaUi_none.bin");
    EXPECT_EQ("CFPGAManager: CAN'T LOAD FPGAUI", Configure([] { CFPGAManager::UploadUiFpga(); }));
    std::strcpy(gUiFpgaImageName, "FpgaUi.bin");
    EXPECT_NE(std::string::npos, mConsole.find("CFPGAManager: CAN'T OPEN FILE \"/mnt/Bin/FpgaUi_none.bin\""));
}

// EXPECT_EXIT runs its block in a child process and matches the pattern against stderr, so stdout
// is first redirected there to make the program's message visible. The image is a temporary file
// because there is no board directory to open one from. The parentheses are escaped because the
// expected text is a regular expression.
TEST(FpgaConfigurationDeathTest, AnFpgaThatNeverAnswersInitEndsTheProgramWithAFailure)
{
    // No board: the port reads 0, so INIT never rises after PROGRAM.
    EXPECT_EXIT(
        {
            dup2(STDERR_FILENO, STDOUT_FILENO);
            FILE* image = std::tmpfile();
            std::fputs("image", image);
            CFPGAManager::UploadFpga(0, image);
        },
        testing::ExitedWithCode(CFPGAManager::kInitFailureStatus), "CFPGAManager: FPGA DOES NOT ANSWER \\(INIT STAYS LOW\\)");
}

}  // namespace
}  // namespace UC

namespace UC {
namespace {

// Init hands out the same record each time for a timer, so two callers with number 2 share its
// state.
TEST_F(FpgaConfigurationTest, TheUserLandTimerDriverOpensTimersTwoAndThreeOnly)
{
    EXPECT_EQ(nullptr, LH79520_UserLandTimerDriver::Init(1));
    LH79520_UserLandTimer* timer = LH79520_UserLandTimerDriver::Init(2);
    ASSERT_NE(nullptr, timer);
    EXPECT_EQ(timer, LH79520_UserLandTimerDriver::Init(2)) << "the same record";
    EXPECT_EQ(0, LH79520_UserLandTimerDriver::Control(timer, LH79520_UserLandTimerDriver::kClockSelect, 2));
    EXPECT_EQ(-1, LH79520_UserLandTimerDriver::Control(timer, LH79520_UserLandTimerDriver::kClockSelect, 3));
    EXPECT_EQ(0, LH79520_UserLandTimerDriver::Control(timer, LH79520_UserLandTimerDriver::kLoad, 1234));
    // The argument of kRead picks what is read: 3 gives the loaded value, 0 gives 1 once the timer
    // is enabled, 4 gives the count, and 2 is refused with -1.
    EXPECT_EQ(1234, LH79520_UserLandTimerDriver::Control(timer, LH79520_UserLandTimerDriver::kRead, 3));
    // Enabling prints a line, which is captured so that it can be compared whole, including the
    // address and the line end.
    testing::internal::CaptureStdout();
    EXPECT_EQ(0, LH79520_UserLandTimerDriver::Control(timer, LH79520_UserLandTimerDriver::kEnable, 0));
    EXPECT_EQ("ENABLING TIMER2 (@0xfffc5000)\n", testing::internal::GetCapturedStdout());
    EXPECT_EQ(1, LH79520_UserLandTimerDriver::Control(timer, LH79520_UserLandTimerDriver::kRead, 0));
    EXPECT_EQ(-1, LH79520_UserLandTimerDriver::Control(timer, 4, 0));
    EXPECT_EQ(-1, LH79520_UserLandTimerDriver::Control(timer, LH79520_UserLandTimerDriver::kRead, 2));
    // The host's clock is moved on by hand, one millisecond here, so that the enabled timer has
    // time to count before it is read.
    Platform::Host::AdvanceBy(Platform::kNsPerMs);
    EXPECT_NE(0, LH79520_UserLandTimerDriver::Control(timer, LH79520_UserLandTimerDriver::kRead, 4)) << "it counts";
}

// Operation 6 sets or clears control bit 4 and nothing else of the word, on either timer.
TEST_F(FpgaConfigurationTest, TimerOperationSixTouchesControlBitFourOnly)
{
    using Driver = LH79520_UserLandTimerDriver;
    // The model's name for control bit 4.
    constexpr uint32_t kControlBit4 = Board::CTimer::kCascade;
    for (int number : {2, 3}) {
        SCOPED_TRACE("timer " + std::to_string(number));
        LH79520_UserLandTimer* timer = Driver::Init(number);
        ASSERT_NE(nullptr, timer);
        // The model is the other side of the same timer, so the test sees the control word without
        // relying on the driver's own reads.
        Board::CTimer& model = mBoard->Soc().Timer(static_cast<unsigned>(number));
        // Starting from 0 shows the bit alone. The second word has the periodic bit and a prescale
        // field of 2, which a driver that wrote the whole word instead of one bit would lose.
        for (uint32_t others : {0u, Board::CTimer::kPeriodic | 2u << Board::CTimer::kPrescaleShift}) {
            model.Write(Board::CTimer::kControl, others);
            EXPECT_EQ(0, Driver::Control(timer, Driver::kBit4, 1));
            EXPECT_EQ(others | kControlBit4, model.Read(Board::CTimer::kControl));
            // Sent while bit 4 is set, so a driver that took 2 for 0 would show in the next read.
            EXPECT_EQ(-1, Driver::Control(timer, Driver::kBit4, 2));
            EXPECT_EQ(others | kControlBit4, model.Read(Board::CTimer::kControl)) << "an argument not listed changes nothing";
            EXPECT_EQ(0, Driver::Control(timer, Driver::kBit4, 0));
            EXPECT_EQ(others, model.Read(Board::CTimer::kControl));
        }
    }
}

}  // namespace
}  // namespace UC

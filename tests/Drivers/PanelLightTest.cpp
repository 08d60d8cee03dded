// PanelLight through /proc/PanelLight: the backlight at load, duty, frequency, polarity and the
// statuses, on the PWM model.
#include "Drivers/PanelLight/PanelLightIoctl.h"
#include "tests/Drivers/SmallModuleFixture.h"

using namespace UC;
using namespace SmallModuleTesting;

namespace {

// Drives the panel light module through its requests and checks both what the module reports and
// what the PWM model then shows. Each test begins with a freshly loaded module, so 60 percent at
// 20 kHz is the starting state. Status reads a value back through the driver while Pwm() looks at
// the model directly, so a wrong report cannot hide a wrong output. Refused requests come back as
// negative errno values, and brightness counts in thousandths of full light.
constexpr uint32_t kPwmClockDivider = 0xFFFE203C;
// Bus clock 51609600 Hz, PWM clock 25804800 Hz at divider 1.
constexpr long kPeriodAt20kHz = 1290;

class PanelLightTest : public SmallModuleFixture
{
protected:
    void SetUp() override { Load("PanelLight", "/proc/PanelLight"); }
    long Status(unsigned long inItem) { return Ioctl(PANELLIGHT_IOCTL_STATUS, inItem); }
    Board::CPwmBlock& Pwm() { return mBoard.Pwm(); }
};

}  // namespace

TEST_F(PanelLightTest, LoadSwitchesTheBacklightOnAt20kHzAnd60Percent)
{
    // 25804800 / 20000 is 1290.24, cut to a period of 1290; dividing back, 25804800 / 1290 gives
    // 20003, so the status is the frequency reached, not the one asked for.
    EXPECT_EQ(20003, Status(2));
    EXPECT_EQ(60, Status(3));
    EXPECT_EQ(1, Status(0));
    EXPECT_EQ(0, Status(1));
    EXPECT_EQ(0, Status(4));
    EXPECT_EQ(static_cast<uint32_t>(kPeriodAt20kHz), Pwm().Period());
    EXPECT_EQ(774U, Pwm().Duty());
    EXPECT_EQ(600U, Pwm().Brightness());
    EXPECT_EQ(20003U, Pwm().FrequencyHz());
}

TEST_F(PanelLightTest, DutyIsLimitedTo60Percent)
{
    struct Case
    {
        long percent;
        long result;
        uint32_t duty;
    };
    // The refused values come first, while the duty still has its load value, so 774 there means
    // unchanged. 45 percent of 1290 is 580.5 and lands on 581, so the duty is not simply
    // truncated.
    const Case kCases[] = {{61, -EPERM, 774}, {-1, -EPERM, 774}, {60, 0, 774}, {45, 0, 581}, {0, 0, 0}};
    for (const Case& c : kCases) {
        Board::Kernel::ClearLog();
        EXPECT_EQ(c.result, Ioctl(PANELLIGHT_IOCTL_SET_DUTY, static_cast<unsigned long>(c.percent))) << c.percent;
        EXPECT_EQ(c.duty, Pwm().Duty()) << c.percent;
        EXPECT_EQ(c.result ? "<6>PWM duty cycle is restricted to 60 percent" : "", Board::Kernel::LogText()) << c.percent;
    }
    EXPECT_EQ(0U, Pwm().Brightness());  // running, but dark
    EXPECT_EQ(1, Status(0));
}

TEST_F(PanelLightTest, DutyStatusAtAPeriodOf1000)
{
    ASSERT_EQ(0, Ioctl(PANELLIGHT_IOCTL_SET_FREQUENCY, 25804));
    ASSERT_EQ(1000U, Pwm().Period());
    ASSERT_EQ(0, Ioctl(PANELLIGHT_IOCTL_SET_DUTY, 45));
    EXPECT_EQ(45, Status(3));
    EXPECT_EQ(450U, Pwm().Brightness());
}

TEST_F(PanelLightTest, LowFrequencyGrowsTheClockDividerUntilThePeriodFits)
{
    ASSERT_EQ(0, Ioctl(PANELLIGHT_IOCTL_SET_FREQUENCY, 100));
    EXPECT_LE(Pwm().Period(), 32768U);
    // A divider of 7 would leave a period of 36864, still above 32768, so 8 is the smallest that
    // fits.
    EXPECT_EQ(8U, Register(kPwmClockDivider));  // 25804800 / 8 / 100 = 32256
    EXPECT_EQ(32256U, Pwm().Period());
    EXPECT_EQ(100, Status(2));
    // The divider only grows: back at 20 kHz it stays.
    ASSERT_EQ(0, Ioctl(PANELLIGHT_IOCTL_SET_FREQUENCY, 20000));
    EXPECT_EQ(8U, Register(kPwmClockDivider));
    // 25804800 / 8 / 20000 = 161.28, cut to 161.
    EXPECT_EQ(161U, Pwm().Period());
}

TEST_F(PanelLightTest, NoDivisionByAZeroFrequencyOrPeriod)
{
    EXPECT_EQ(-EPERM, Ioctl(PANELLIGHT_IOCTL_SET_FREQUENCY, 0));
    EXPECT_EQ(static_cast<uint32_t>(kPeriodAt20kHz), Pwm().Period());
    // A frequency above the PWM clock leaves a period of 0.
    ASSERT_EQ(0, Ioctl(PANELLIGHT_IOCTL_SET_FREQUENCY, 30000000));
    EXPECT_EQ(0U, Pwm().Period());
    // A period of 0 gives no frequency to compute, so this item is refused, while the duty item
    // answers 100.
    EXPECT_EQ(-EPERM, Status(2));
    EXPECT_EQ(100, Status(3));
    EXPECT_EQ(0, Ioctl(PANELLIGHT_IOCTL_SET_DUTY, 30));
}

TEST_F(PanelLightTest, ClockOutputStartStopAndPolarity)
{
    ASSERT_EQ(0, Ioctl(PANELLIGHT_IOCTL_POLARITY, 1));
    EXPECT_EQ(1, Status(4));
    // Inverted polarity swaps the light and dark parts: 1000 - 600 = 400.
    EXPECT_EQ(400U, Pwm().Brightness());
    ASSERT_EQ(0, Ioctl(PANELLIGHT_IOCTL_POLARITY, 0));
    EXPECT_EQ(0, Status(4));
    ASSERT_EQ(0, Ioctl(PANELLIGHT_IOCTL_OUTPUT, 1));
    EXPECT_EQ(1, Status(1));
    ASSERT_EQ(0, Ioctl(PANELLIGHT_IOCTL_STOP));
    EXPECT_EQ(0, Status(0));
    EXPECT_EQ(0U, Pwm().Brightness());
    ASSERT_EQ(0, Ioctl(PANELLIGHT_IOCTL_START));
    EXPECT_EQ(600U, Pwm().Brightness());
    ASSERT_EQ(0, Ioctl(PANELLIGHT_IOCTL_CLOCK, 0));
    EXPECT_EQ(0U, Pwm().Brightness());
    for (unsigned long request : {PANELLIGHT_IOCTL_CLOCK, PANELLIGHT_IOCTL_OUTPUT, PANELLIGHT_IOCTL_POLARITY})
        EXPECT_EQ(-EPERM, Ioctl(request, 2)) << std::hex << request;
    EXPECT_EQ(-EPERM, Status(5));
}

TEST_F(PanelLightTest, RequestsOutsideTheTableAreRefused)
{
    Board::Kernel::ClearLog();
    EXPECT_EQ(-EPERM, Ioctl(0xF100));  // number 0 without its size bits
    EXPECT_EQ(-ENOTTY, Ioctl(0xF109));
    EXPECT_EQ(-ENOTTY, Ioctl(0x4004F005));
    EXPECT_EQ("", Board::Kernel::LogText());
}

TEST_F(PanelLightTest, FileReadsAndWritesDoNothingButTheVersion)
{
    Board::Kernel::ClearLog();
    EXPECT_EQ(0, Read(16));
    EXPECT_EQ(0, Write({1, 2}));
    EXPECT_EQ((std::vector<std::string>{"<6>PanelLight: Read not implemented\n", "<6>PanelLight: Write not implemented\n"}),
              Log());
    // The literal needs its explicit length: nine characters and seven NULs make 16, and without
    // it the string would end at the first NUL.
    EXPECT_EQ(std::string("901.0.177\0\0\0\0\0\0\0", 16), ReadVersion(PANELLIGHT_IOCTL_GET_VERSION));
}

TEST_F(PanelLightTest, UnloadLeavesTheBacklightAsItWas)
{
    ASSERT_EQ(0, Ioctl(PANELLIGHT_IOCTL_SET_DUTY, 30));
    // TearDown closes once more, which does nothing because the descriptor is -1 by then.
    Close();
    ASSERT_EQ(0, mBoard.Rmmod("PanelLight"));
    EXPECT_EQ(300U, Pwm().Brightness());
}

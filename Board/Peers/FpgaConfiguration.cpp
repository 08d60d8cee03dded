// The FPGAs' serial configuration.
#include "Board/Peers/FpgaConfiguration.h"

#include "Board/Soc/Soc.h"

namespace UC {
namespace Board {

namespace {

// Follows the serial loading of an FPGA image from the levels written to port H and feeds the
// resulting INIT and DONE levels back as port inputs. A write listener hands over the data level
// first, then any PROGRAM or clock change. A selected fall of PROGRAM must come before its rise,
// which starts reception; rising clock edges then shift bits in.
constexpr uint32_t kPortH = 0xFFFDC004;
constexpr unsigned kSelectBit = 2;
constexpr unsigned kInitBit = 3;
constexpr unsigned kClockBit = 4;
constexpr unsigned kDoneBit = 5;
constexpr unsigned kDataBit = 6;
constexpr unsigned kProgramBit = 7;

}  // namespace

CFpgaConfiguration::Edge CFpgaConfiguration::SetProgram(bool inHigh, bool inSelected)
{
    const bool falling = inSelected && mProgram && !inHigh;
    const bool rising = inSelected && !mProgram && inHigh;
    // Stored even while deselected, so a level change made then is not mistaken for an edge at a
    // later selected write.
    mProgram = inHigh;
    if (falling) {
        mConfigured = false;
        mReceiving = false;
        mInit = false;
        return Edge::kCleared;
    }
    // A rise whose fall came while deselected leaves a configured FPGA alone, since only a
    // selected fall clears mConfigured.
    if (rising && !mConfigured) {
        mInit = true;
        mReceiving = true;
        mBits = 0;
        mByte = 0;
        mImage.clear();
        return Edge::kReceiving;
    }
    return Edge::kNone;
}

bool CFpgaConfiguration::SetConfigClock(bool inHigh, bool inSelected)
{
    const bool rising = inSelected && inHigh && !mClock;
    mClock = inHigh;
    if (!rising || !mReceiving)
        return false;
    // The byte needs no reset between groups: eight shifts push the old bits out.
    mByte = static_cast<uint8_t>(mByte << 1 | (mData ? 1 : 0));
    if (++mBits % 8 == 0)
        mImage.push_back(mByte);
    // Reports completion once; later bits still extend mImage because mReceiving stays set.
    if (mBits >= kMinImageBits && !mConfigured) {
        mConfigured = true;
        return true;
    }
    return false;
}

void CFpgaConfiguration::SetConfigured(bool inConfigured)
{
    mConfigured = inConfigured;
    mReceiving = false;
    mInit = true;
}

void CFpgaConfiguration::RouteStatusLines(CSoc& ioSoc, const CFpgaConfiguration& inAudio, const CFpgaConfiguration* inUi)
{
    CGpioPort& portH = ioSoc.Gpio(kPortH);
    // The source keeps references, so both configurations must outlive it.
    portH.SetInputSource([&portH, &inAudio, inUi] {
        const bool audio = portH.Output(kSelectBit);
        const bool init = audio ? inAudio.InitLine() : (inUi ? inUi->InitLine() : true);
        const bool done = audio ? inAudio.DoneLine() : (inUi && inUi->DoneLine());
        return (init ? 1U << kInitBit : 0U) | (done ? 1U << kDoneBit : 0U);
    });
}

void CUiFpga::Attach(CSoc& ioSoc, const CFpgaConfiguration& inAudio)
{
    CSocBus::Guard guard(ioSoc.Bus());
    CGpioPort& portH = ioSoc.Gpio(kPortH);
    portH.AddWriteListener([this](const CGpioPort& inPort, uint32_t inPrevious) {
        const uint32_t changed = inPort.Outputs() ^ inPrevious;
        const bool selected = !inPort.Output(kSelectBit);
        // Set before the clock is handled, so one write changing both shifts in the new data bit.
        mConfig.SetConfigData(inPort.Output(kDataBit));
        if (changed & 1U << kProgramBit)
            mConfig.SetProgram(inPort.Output(kProgramBit), selected);
        if (changed & 1U << kClockBit)
            mConfig.SetConfigClock(inPort.Output(kClockBit), selected);
    });
    CFpgaConfiguration::RouteStatusLines(ioSoc, inAudio, &mConfig);
}

}  // namespace Board
}  // namespace UC

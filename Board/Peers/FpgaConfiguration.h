// The serial configuration side shared by the two FPGA models: PROGRAM clears, INIT follows it,
// each clock edge takes one data bit (most significant first), DONE rises once enough bits came.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace UC {
namespace Board {

class CSoc;

class CFpgaConfiguration
{
public:
    // An image shorter than this leaves DONE low.
    static constexpr unsigned kMinImageBits = 32;

    enum class Edge
    {
        kNone,
        kCleared,    // PROGRAM fell: the configuration is gone, INIT low
        kReceiving,  // PROGRAM rose: INIT high, bits are taken
    };

    // The lines follow every write; only a selected FPGA acts on their edges.
    Edge SetProgram(bool inHigh, bool inSelected);
    // true when this edge completed the configuration (DONE rose).
    bool SetConfigClock(bool inHigh, bool inSelected);
    void SetConfigData(bool inHigh) { mData = inHigh; }
    // Power-up shortcut: as if an image had been loaded (or none).
    void SetConfigured(bool inConfigured);

    bool InitLine() const { return mInit; }
    bool DoneLine() const { return mConfigured; }
    unsigned ConfigBits() const { return mBits; }
    // The image as it was clocked in since PROGRAM rose, whole bytes only.
    const std::vector<uint8_t>& Image() const { return mImage; }

    // Port H's INIT (bit 3) and DONE (bit 5) read the FPGA that the select line (bit 2) names:
    // 1 inAudio, 0 inUi (absent: INIT high, DONE low).
    static void RouteStatusLines(CSoc& ioSoc, const CFpgaConfiguration& inAudio, const CFpgaConfiguration* inUi);

private:
    bool mProgram = true;
    bool mClock = false;
    bool mData = false;
    bool mInit = true;
    bool mConfigured = false;
    bool mReceiving = false;
    unsigned mBits = 0;
    uint8_t mByte = 0;
    std::vector<uint8_t> mImage;
};

// Model of the UI FPGA: only its configuration (select line low), as the main program loads it.
class CUiFpga
{
public:
    // Wires the configuration lines of port H (select low) and the status lines of both FPGAs.
    void Attach(CSoc& ioSoc, const CFpgaConfiguration& inAudio);
    CFpgaConfiguration& Config() { return mConfig; }
    const CFpgaConfiguration& Config() const { return mConfig; }
    bool DoneLine() const { return mConfig.DoneLine(); }

private:
    CFpgaConfiguration mConfig;
};

}  // namespace Board
}  // namespace UC

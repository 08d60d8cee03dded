// FPGA configuration: the image clocked out bit by bit, most significant first, then DONE read.
#include "LowLevel/CFPGAManager.h"

#include <cstdlib>
#include <cstring>
#include <memory>

#include "LowLevel/CSynthException.h"
#include "LowLevel/LowLevelIOMgr.h"
#include "Platform/Clock.h"
#include "Platform/Paths.h"
#include "Platform/Shell.h"

namespace UC {

// Configures one of two FPGAs by toggling GPIO lines from software. An upload reads the whole
// image into memory, selects the FPGA, pulses PROGRAM while following INIT, then shifts the bits
// out; a separate run step adds a few clocks and checks DONE. Both FPGAs share the lines other
// than the select, so upload and run each select their target before touching the rest. A missing
// or unusable image and a missing DONE are thrown to the caller, while an INIT that does not
// answer ends the program.
char gUiFpgaImageName[kFpgaImageNameSize] = "FpgaUi.bin";
char gAudioFpgaImageName[kFpgaImageNameSize] = "AudioGate.bin";

namespace {

// Port H data word of the G/H page, and its FPGA lines.
constexpr uint32_t kPortHData = 4;
constexpr uint32_t kSelectBit = 1u << 2;
constexpr uint32_t kInitBit = 1u << 3;
constexpr uint32_t kClockBit = 1u << 4;
constexpr uint32_t kDoneBit = 1u << 5;
constexpr uint32_t kDataBit = 1u << 6;
constexpr uint32_t kProgramBit = 1u << 7;
// Port A data word of the A/B page: the DSPs' reset line.
constexpr uint32_t kPortAData = 0;
constexpr uint32_t kDspResetBit = 1u << 6;
constexpr Platform::Nanoseconds kAfterInitWaitNs = 100 * Platform::kNsPerUs;

void SetLine(uint32_t inBit, bool inHigh)
{
    if (inHigh)
        gGpioGHRegisters.SetBits(kPortHData, inBit);
    else
        gGpioGHRegisters.ClearBits(kPortHData, inBit);
}

bool ReadLine(uint32_t inBit)
{
    return (gGpioGHRegisters.Read32(kPortHData) & inBit) != 0;
}

}  // namespace

void CFPGAManager::Select(int inIsAudio)
{
    SetLine(kSelectBit, inIsAudio != 0);
}

void CFPGAManager::ClockPulse()
{
    // The data line must be set before this edge; the pulse ends low, so the next bit changes
    // while the clock is low.
    SetLine(kClockBit, true);
    SetLine(kClockBit, false);
}

// Polls without sleeping, so the time before giving up depends on how fast the register can be
// read.
void CFPGAManager::WaitForInit(bool inLevel)
{
    for (int poll = 0; poll < kMaxInitPolls; ++poll)
        if (ReadLine(kInitBit) == inLevel)
            return;
    // An FPGA that does not answer cannot be configured: the program cannot run without it.
    std::printf("CFPGAManager: FPGA DOES NOT ANSWER (INIT STAYS %s)\n", inLevel ? "LOW" : "HIGH");
    std::fflush(stdout);
    Platform::ExitProgram(kInitFailureStatus);
}

// Callers see either 0 or a throw, never a negative status. The open file is handed to UploadFpga,
// which closes it on every path.
int CFPGAManager::Upload(int inIsAudio, const char* inName, const char* inLabel, const char* inFailure)
{
    char path[16 + kFpgaImageNameSize];
    std::snprintf(path, sizeof(path), "/mnt/Bin/%s", inName);
    std::printf("CFPGAManager: UPLOAD %s FPGA \"%s\"\n", inLabel, path);
    FILE* file = Platform::OpenFile(path, "rb");
    if (!file) {
        std::printf("CFPGAManager: CAN'T OPEN FILE \"%s\"", path);
        UC_THROW(inFailure);
    }
    const int result = UploadFpga(inIsAudio, file, kMinImageBytes);
    std::printf("CFPGAManager LOADING RETURNED WITH STATUS: %d\n", result);
    // An image that cannot configure the FPGA fails as a missing one does.
    if (result < 0)
        UC_THROW(inFailure);
    return result;
}

bool CFPGAManager::IsImagePath(const std::string& inPath)
{
    static const char* const kBases[] = {"/mnt/Bin/FpgaUi", "/mnt/Bin/AudioGate"};
    const std::string suffix = ".bin";
    if (inPath.size() < suffix.size() || inPath.compare(inPath.size() - suffix.size(), suffix.size(), suffix) != 0)
        return false;
    const std::string stem = inPath.substr(0, inPath.size() - suffix.size());
    // The underscore is part of the match: "/mnt/Bin/FpgaUi_2.bin" passes, while
    // "/mnt/Bin/FpgaUi2.bin" does not.
    for (const char* base : kBases)
        if (stem == base || stem.compare(0, std::strlen(base) + 1, std::string(base) + "_") == 0)
            return true;
    return false;
}

int CFPGAManager::UploadUiFpga()
{
    return Upload(0, gUiFpgaImageName, "UI", "CFPGAManager: CAN'T LOAD FPGAUI");
}

int CFPGAManager::UploadAudioFpga()
{
    return Upload(1, gAudioFpgaImageName, "AUDIO", "CFPGAManager: CAN'T LOAD FPGAAU");
}

int CFPGAManager::UploadFpga(int inIsAudio, FILE* inFile, long inSmallest)
{
    std::printf("CFPGAManager: UPLOAD FPGA\n");
    long size = -1;
    if (std::fseek(inFile, 0, SEEK_END) == 0)
        size = std::ftell(inFile);
    if (size < 0 || std::fseek(inFile, 0, SEEK_SET) != 0) {
        std::fclose(inFile);
        UC_THROW("CFPGAManager::UploadFpga 'FSEEK FAILURE'");
    }
    // The nothrow form turns a failed allocation into null, which lets the file be closed before
    // the throw below.
    std::unique_ptr<uint8_t[]> image(new (std::nothrow) uint8_t[static_cast<size_t>(size) + 1]);
    const size_t got = image ? std::fread(image.get(), 1, static_cast<size_t>(size), inFile) : 0;
    std::fclose(inFile);
    if (!image || got != static_cast<size_t>(size))
        UC_THROW("CFPGAManager::UploadFpga 'OUT OF MEMORY'");
    // Tested before any line is driven, so a refused image leaves the FPGA's present configuration
    // alone. With the default inSmallest of 0 no size is refused here.
    if (size < inSmallest) {
        std::printf("CFPGAManager: IMAGE OF %ld BYTES TOO SHORT TO CONFIGURE\n", size);
        return -1;
    }
    Select(inIsAudio);
    // PROGRAM low must be answered by INIT low, and PROGRAM high by INIT high, before any data
    // goes out; either wait can end the program.
    SetLine(kProgramBit, false);
    WaitForInit(false);
    SetLine(kProgramBit, true);
    WaitForInit(true);
    Platform::SleepForNs(kAfterInitWaitNs);
    for (long i = 0; i < size; ++i)
        for (int bit = 7; bit >= 0; --bit) {
            // A byte 0xA1 goes out as 1, 0, 1, 0, 0, 0, 0, 1.
            SetLine(kDataBit, (image[i] >> bit & 1) != 0);
            ClockPulse();
        }
    return 0;
}

int CFPGAManager::RunFpga(int inIsAudio)
{
    Select(inIsAudio);
    for (int i = 0; i < kRunClocks; ++i)
        ClockPulse();
    if (ReadLine(kDoneBit))
        return 0;
    UC_THROW("CFPGAManager::RunUiFpga 'NOT DONE'");
}

int CFPGAManager::RunUiFpga()
{
    std::printf("CFPGAManager RUN FPGA UI\n");
    return RunFpga(0);
}

int CFPGAManager::RunAudioFpga()
{
    std::printf("CFPGAManager RUN FPGA AUDIO\n");
    return RunFpga(1);
}

int CFPGAManager::LoadAndRunAudioFpga()
{
    const int result = UploadAudioFpga();
    if (result >= 0) {
        // Throws when DONE is missing, so the DSPs are reset only once the audio FPGA is
        // configured.
        RunAudioFpga();
        AssertDspReset();
        ReleaseDspReset();
    }
    return result;
}

// The reset line is active low: clearing the bit holds the DSPs in reset until ReleaseDspReset
// sets it.
void CFPGAManager::AssertDspReset()
{
    gGpioABRegisters.ClearBits(kPortAData, kDspResetBit);
}

void CFPGAManager::ReleaseDspReset()
{
    gGpioABRegisters.SetBits(kPortAData, kDspResetBit);
}

}  // namespace UC

// Configuration of the UI and audio FPGAs from their image files over the GPIO lines of port H
// (select, PROGRAM, INIT, clock, DONE, data), and the reset line of the DSPs on port A.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace UC {

// The image file names under /mnt/Bin/, built by the program entry before anything else runs.
constexpr int kFpgaImageNameSize = 64;
extern char gUiFpgaImageName[kFpgaImageNameSize];
extern char gAudioFpgaImageName[kFpgaImageNameSize];

class CFPGAManager
{
public:
    // Polls of INIT after a PROGRAM edge before the FPGA counts as not answering.
    static constexpr int kMaxInitPolls = 100000;
    // Clock pulses after the image before DONE is read.
    static constexpr int kRunClocks = 4;
    // Exit status of an FPGA that never answers INIT: the program's ordinary end, the console
    // telling what failed.
    static constexpr int kInitFailureStatus = 0;
    // The shortest image that can configure an FPGA (its synchronisation word alone is 4 bytes):
    // a named image shorter than this is refused before the FPGA is touched.
    static constexpr long kMinImageBytes = 4;

    // True for a path the programs load an image from: "/mnt/Bin/" and a base name, with or
    // without "_" and a suffix, then ".bin".
    static bool IsImagePath(const std::string& inPath);

    static int UploadUiFpga();
    static int UploadAudioFpga();
    // -1, with the FPGA untouched, for an image shorter than inSmallest bytes; else 0.
    static int UploadFpga(int inIsAudio, FILE* inFile, long inSmallest = 0);
    // 0 when DONE is set; throws otherwise.
    static int RunUiFpga();
    static int RunAudioFpga();
    static int RunFpga(int inIsAudio);
    static int LoadAndRunAudioFpga();
    static void AssertDspReset();
    static void ReleaseDspReset();

private:
    static int Upload(int inIsAudio, const char* inName, const char* inLabel, const char* inFailure);
    static void Select(int inIsAudio);
    static void ClockPulse();
    static void WaitForInit(bool inLevel);
};

}  // namespace UC

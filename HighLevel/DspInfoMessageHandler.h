// The DSP information exchange: short request words to the two DSPs, one at a time, and their
// replies collected into one memory image per DSP, printed when a transaction completes.
#pragma once

#include <atomic>
#include <cstdint>

#include "LowLevel/HeartBeatListener.h"

namespace UC {

constexpr int MAX_PENDING_INFO_COMMANDS = 64;
constexpr uint32_t kDspInfoImageSize = 43124;
constexpr uint8_t kDspInfoRequestCode = 0x35;
constexpr uint8_t kDsp1InfoReplyCode = 0x38;
constexpr uint8_t kDsp2InfoReplyCode = 0x39;

// Where a reply kind lands in a DSP's image.
struct DspInfoArea
{
    uint32_t offset;
    uint32_t size;
};

// Offsets of the image's areas (p = program 0..3, v = voice 0..7).
namespace DspInfoLayout {
constexpr uint32_t kCpuHeader = 0;
constexpr uint32_t kCpuProg = 224;
constexpr uint32_t kCpuProgSize = 740;
constexpr uint32_t kCommandHistory = 3184;
constexpr uint32_t kCommandHistorySize = 1996;
constexpr uint32_t kProgramStride = 5444;
constexpr uint32_t kNoteList = 5180;
constexpr uint32_t kConnectionList = 5704;
constexpr uint32_t kModuleInfoList = 7320;
constexpr uint32_t kInputCounters = 7944;
constexpr uint32_t kProgConnectionInfo = 9012;
constexpr uint32_t kVoiceConnectionInfo = 27028;
constexpr uint32_t kAnalogBuffers = 39924;
constexpr uint32_t kModulePointers = 42484;
}  // namespace DspInfoLayout

class DspInfoMessageHandler : public HeartBeatListener
{
public:
    // The heartbeat thread's beat: the time base of the reply time-out.
    void OnHeartBeat() override { sBeatCount.fetch_add(1, std::memory_order_relaxed); }

    static uint8_t* GetDspInfoImage(int inDsp);
    static int StartInfoRequest(uint32_t inRequest);
    static void StartDspStateUpload(int inParameter);
    static void StartModuleInfoRequest(int inDspIndex, uint32_t inVoiceMask);
    static int SendNextRequest(bool inLastPiece);
    // A DSP1_INFO or DSP2_INFO message: its bytes and the parser's payload length.
    static void ProcessInfoReply(const uint8_t* inMessage, int inPayloadLength);
    static int CheckTimeout();
    static void ResetTransaction();

    // The area of a reply kind, or false for a kind that stores nothing.
    static bool GetReplyArea(int inKind, DspInfoArea* outArea);
    // Back to the start: images cleared (with their command-history header), no transaction.
    static void ResetAll();

    static int GetPendingCount() { return sPendingInfoCommandNumber; }
    static uint32_t GetPendingRequest(int inIndex);
    static bool IsTransactionInProcess() { return sDspTransactionInProcess != 0; }
    static bool IsDone() { return sDone != 0; }
    static int GetResult() { return sResult; }
    static int32_t GetBeatCount() { return static_cast<int32_t>(sBeatCount.load(std::memory_order_relaxed)); }

    static int32_t sPendingInfoCommandNumber;
    static uint8_t sDspTransactionInProcess;
    static int32_t sTransactionStartingBeat;
    static std::atomic<uint32_t> sBeatCount;

private:
    static void Append(uint32_t inRequest);
    static void AppendBothDsps(uint8_t inKind, uint8_t inParameter);
    static void OpenTransaction();
    static void PrintCompletedTransaction();

    static uint8_t sWaiting;
    static uint8_t sDone;
    static int32_t sResult;
    static int32_t sNextIndex;
    static int32_t sWriteOffset;
};

// Print and bit helpers.
const char* GetLevelName(int inLevel);
// The 6-byte chunk header: level, version, instance, kind, size in words.
void PrintChunkInfo(const uint8_t* inChunkHeader, int inChunkNumber);
int CountBits32(uint32_t inWord);

}  // namespace UC

// The DSP information transaction: the pending request table, the reply areas and the time-out.
#include "HighLevel/DspInfoMessageHandler.h"

#include <cstdio>
#include <cstring>

#include "HighLevel/CDebug2Dialog.h"
#include "HighLevel/CGlobalSettings.h"
#include "HighLevel/DspInfoRecords.h"
#include "LowLevel/IODriverBuffers.h"
#include "LowLevel/LowLevelIOMgr.h"
#include "LowLevel/ReportAssert.h"
#include "SharedSources/ByteOrder.h"

namespace UC {

// Runs one DSP information transaction at a time: a start method fills the pending table,
// OpenTransaction sends its first entry, and each completed reply sends the next. ProcessInfoReply
// assembles the pieces into one memory image per DSP, using the reply table to find where each
// kind belongs. When the last reply is complete the transaction is reset, and some replies then
// start a follow-up transaction for single voices. CheckTimeout must be called regularly to
// abandon a transaction whose replies stop. All state is static, so there is one shared
// transaction for the whole program.
int32_t DspInfoMessageHandler::sPendingInfoCommandNumber = 0;
uint8_t DspInfoMessageHandler::sDspTransactionInProcess = 0;
int32_t DspInfoMessageHandler::sTransactionStartingBeat = 0;
std::atomic<uint32_t> DspInfoMessageHandler::sBeatCount{0};
uint8_t DspInfoMessageHandler::sWaiting = 0;
uint8_t DspInfoMessageHandler::sDone = 0;
int32_t DspInfoMessageHandler::sResult = 0;
int32_t DspInfoMessageHandler::sNextIndex = 0;
int32_t DspInfoMessageHandler::sWriteOffset = 0;

namespace {

// Counted from the latest request sent, not from the start of the whole transaction.
constexpr int kTimeOutBeats = 5;
constexpr int kVoiceCount = 8;
constexpr int kDspPieceMax = 124;
constexpr uint8_t kLastPieceBit = 0x80;

// The fourth connection block is 11, not 10, so the four blocks are listed by name wherever they
// are queued and can't be looped over as a range.
enum RequestKind : uint8_t
{
    kRequestCpuStats = 3,
    kRequestNoteStats = 4,
    kRequestCommandHistory = 5,
    kRequestEffectMemory = 6,
    kRequestConnectionBlock1 = 7,
    kRequestConnectionBlock2 = 8,
    kRequestConnectionBlock3 = 9,
    kRequestAnalogBuffers = 10,
    kRequestConnectionBlock4 = 11,
    kRequestVoiceConnections = 12,
    kRequestModulePointers = 13,
};

constexpr uint8_t kReplyDone = 1;
// Reply kinds 27 to 30 are the kProgConnectionInfo row of the table below; finishing on one of
// them triggers the per-voice follow-up.
constexpr uint8_t kFirstBlock4Reply = 27;
constexpr uint8_t kLastBlock4Reply = 30;

// A row of the reply table: kinds first..first + count - 1 land at offset + i * stride.
struct ReplyAreaRow
{
    int firstKind;
    int count;
    uint32_t offset;
    uint32_t stride;
    uint32_t size;
};

using namespace DspInfoLayout;
// Example: kind 12 falls in the row starting at 10, so it lands at kNoteList + 2 * kProgramStride
// with room for 524 bytes. The kind ranges must not overlap, because the first matching row wins.
constexpr ReplyAreaRow kReplyAreas[] = {
    {4, 1, kCpuHeader, 0, 224},
    {5, 4, kCpuProg, kCpuProgSize, kCpuProgSize},
    {2, 1, kCommandHistory, 0, kCommandHistorySize},
    {10, 4, kNoteList, kProgramStride, 524},
    {15, 4, kConnectionList, kProgramStride, 1616},
    {19, 4, kModuleInfoList, kProgramStride, 624},
    {23, 4, kInputCounters, kProgramStride, 1068},
    {27, 4, kProgConnectionInfo, kProgramStride, 1612},
    {31, kVoiceCount, kVoiceConnectionInfo, 1612, 1612},
    {63, kVoiceCount, kModulePointers, 80, 80},
    {95, kVoiceCount, kAnalogBuffers, 320, 320},
};

// Only the first sPendingInfoCommandNumber entries are valid; older ones stay behind and are
// ignored.
uint32_t sPending[MAX_PENDING_INFO_COMMANDS];
uint8_t sImages[2][kDspInfoImageSize];

// Packs code, kind, DSP and parameter into bytes 0 to 3, lowest first; RequestByte takes them
// apart by the same numbering. The DSP is 1 or 2 here, while the images are indexed 0 and 1.
uint32_t MakeRequest(uint8_t inKind, uint8_t inDsp, uint8_t inParameter)
{
    return kDspInfoRequestCode | static_cast<uint32_t>(inKind) << 8 | static_cast<uint32_t>(inDsp) << 16 |
           static_cast<uint32_t>(inParameter) << 24;
}

uint8_t RequestByte(uint32_t inRequest, int inByte)
{
    return static_cast<uint8_t>(inRequest >> (8 * inByte));
}

// The command-history area starts as an empty, disabled ring header: count 0, index -1, size 0.
void ResetImage(uint8_t* ioImage)
{
    std::memset(ioImage, 0, kDspInfoImageSize);
    SetLE32(ioImage + kCommandHistory + 16, 0xFFFFFFFFu);
}

struct ImageSetUp
{
    ImageSetUp()
    {
        ResetImage(sImages[0]);
        ResetImage(sImages[1]);
    }
};
// Constructed during static initialization, so both images have a valid empty ring header even if
// ResetAll is never called.
ImageSetUp sImageSetUp;

// Without an I/O manager nothing is sent, yet the transaction stays open until CheckTimeout closes
// it.
void SendRequest(uint32_t inRequest)
{
    uint8_t bytes[4];
    SetLE32(bytes, inRequest);
    if (gLowLevelIOMgr)
        gLowLevelIOMgr->IO_PrepareMessage(IODRIVER_DSP_LINK, bytes, sizeof bytes);
}

}  // namespace

uint8_t* DspInfoMessageHandler::GetDspInfoImage(int inDsp)
{
    if (!UC_ASSERT_TEXT((inDsp == 0) || (inDsp == 1), "(inDsp == 0) || (inDsp == 1)"))
        return sImages[0];
    return sImages[inDsp];
}

// On an unknown kind outArea is left untouched, so the caller sets it beforehand.
bool DspInfoMessageHandler::GetReplyArea(int inKind, DspInfoArea* outArea)
{
    for (const ReplyAreaRow& row : kReplyAreas) {
        if (inKind >= row.firstKind && inKind < row.firstKind + row.count) {
            outArea->offset = row.offset + static_cast<uint32_t>(inKind - row.firstKind) * row.stride;
            outArea->size = row.size;
            return true;
        }
    }
    return false;
}

uint32_t DspInfoMessageHandler::GetPendingRequest(int inIndex)
{
    return inIndex >= 0 && inIndex < sPendingInfoCommandNumber ? sPending[inIndex] : 0;
}

void DspInfoMessageHandler::ResetAll()
{
    ResetTransaction();
    sResult = 0;
    sDone = 0;
    ResetImage(sImages[0]);
    ResetImage(sImages[1]);
}

// A full table drops the request and keeps the count, so the entries already queued remain usable.
void DspInfoMessageHandler::Append(uint32_t inRequest)
{
    const int pending_index = sPendingInfoCommandNumber + 1;
    if (!UC_ASSERT_TEXT(pending_index <= MAX_PENDING_INFO_COMMANDS, "pending_index <= MAX_PENDING_INFO_COMMANDS"))
        return;
    sPending[sPendingInfoCommandNumber] = inRequest;
    sPendingInfoCommandNumber = pending_index;
}

// The second DSP first, then the first: with a parameter its general part and that part,
// without one the general part and the four programs.
void DspInfoMessageHandler::AppendBothDsps(uint8_t inKind, uint8_t inParameter)
{
    for (uint8_t dsp = 2; dsp >= 1; --dsp) {
        if (inParameter != 0) {
            Append(MakeRequest(inKind, dsp, 0));
            Append(MakeRequest(inKind, dsp, inParameter));
        } else {
            for (uint8_t parameter = 0; parameter <= 4; ++parameter)
                Append(MakeRequest(inKind, dsp, parameter));
        }
    }
}

// Needs at least one pending request, as entry 0 is sent unconditionally; sNextIndex therefore
// starts at 1. The state is set before sending so that a reply finds the transaction already open.
void DspInfoMessageHandler::OpenTransaction()
{
    sTransactionStartingBeat = GetBeatCount();
    sWaiting = 1;
    sDspTransactionInProcess = 1;
    sDone = 0;
    sNextIndex = 1;
    sWriteOffset = 0;
    SendRequest(sPending[0]);
}

// Returns 0 whether the request was queued or ignored. It is ignored while a transaction is
// waiting, so a running table is not overwritten, and for selectors other than 1 and 3 to 7.
int DspInfoMessageHandler::StartInfoRequest(uint32_t inRequest)
{
    const uint8_t selector = RequestByte(inRequest, 1);
    const uint8_t parameter = RequestByte(inRequest, 3);
    if (sWaiting || RequestByte(inRequest, 0) != kDspInfoRequestCode || selector == 2 || selector < 1 || selector > 7)
        return 0;
    sPendingInfoCommandNumber = 0;
    switch (selector) {
    // Selector 1 asks for everything except connections: 10 CPU, 10 note, 2 history and 2 effect
    // memory requests, 24 in total.
    case 1:
        AppendBothDsps(kRequestCpuStats, 0);
        AppendBothDsps(kRequestNoteStats, 0);
        for (uint8_t kind : {kRequestCommandHistory, kRequestEffectMemory}) {
            Append(MakeRequest(kind, 2, 0));
            Append(MakeRequest(kind, 1, 0));
        }
        break;
    case kRequestCpuStats:
    case kRequestNoteStats:
        AppendBothDsps(selector, parameter);
        break;
    case kRequestCommandHistory:
    case kRequestEffectMemory:
        Append(MakeRequest(selector, 2, 0));
        Append(MakeRequest(selector, 1, 0));
        break;
    // Only selector 7 gets here; it queues four connection blocks for each DSP, 8 requests.
    default:
        for (uint8_t dsp = 2; dsp >= 1; --dsp)
            for (uint8_t kind : {kRequestConnectionBlock1, kRequestConnectionBlock2, kRequestConnectionBlock3,
                                 kRequestConnectionBlock4})
                Append(MakeRequest(kind, dsp, parameter));
        break;
    }
    OpenTransaction();
    return 0;
}

void DspInfoMessageHandler::StartDspStateUpload(int inParameter)
{
    StartInfoRequest(MakeRequest(1, 0, static_cast<uint8_t>(inParameter)));
    std::printf("StartDspStateUpload\n");
    std::printf("- sDspTransactionInProcess  %d\n", sDspTransactionInProcess);
    std::printf("- sTransactionStartingBeat  %d\n", sTransactionStartingBeat);
    std::printf("- sPendingInfoCommandNumber %d\n", sPendingInfoCommandNumber);
}

// Bit n of the mask selects voice n, with three requests per voice: mask 0x05 queues 6, for voices
// 0 and 2. A mask with none of the low eight bits set sends nothing.
void DspInfoMessageHandler::StartModuleInfoRequest(int inDspIndex, uint32_t inVoiceMask)
{
    if (inDspIndex != 0 && inDspIndex != 1)
        return;
    const uint8_t dsp = static_cast<uint8_t>(inDspIndex + 1);
    sPendingInfoCommandNumber = 0;
    for (uint8_t voice = 0; voice < kVoiceCount; ++voice) {
        if ((inVoiceMask & (1u << voice)) == 0)
            continue;
        for (uint8_t kind : {kRequestModulePointers, kRequestAnalogBuffers, kRequestVoiceConnections})
            Append(MakeRequest(kind, dsp, voice));
    }
    if (sPendingInfoCommandNumber > 0)
        OpenTransaction();
}

// Returns 1 once no request is left to send, even if the current reply still has pieces to come;
// the caller must combine it with the last-piece flag. Before that, a middle piece sends nothing,
// and a last piece restarts the time-out and sends the next request.
int DspInfoMessageHandler::SendNextRequest(bool inLastPiece)
{
    if (sNextIndex >= sPendingInfoCommandNumber)
        return 1;
    if (inLastPiece) {
        sWaiting = 1;
        sTransactionStartingBeat = GetBeatCount();
        SendRequest(sPending[sNextIndex++]);
    }
    return 0;
}

void DspInfoMessageHandler::ProcessInfoReply(const uint8_t* inMessage, int inPayloadLength)
{
    if (!sDspTransactionInProcess || !inMessage)
        return;
    // The top bit only tells whether the length byte counts, so it is masked off; any code other
    // than the first DSP's selects the second image.
    uint8_t* image = sImages[(inMessage[0] & 0x7F) == kDsp1InfoReplyCode ? 0 : 1];
    const uint8_t kind = inMessage[1];
    const bool lastPiece = (inMessage[3] & kLastPieceBit) != 0;
    // The low seven bits number the piece, and piece 0 begins a new reply at the start of its
    // area.
    if ((inMessage[3] & 0x7F) == 0)
        sWriteOffset = 0;
    if (kind == kReplyDone) {
        sDone = 1;
        return;
    }
    // The piece's length, bounded by what the message carried (a short message carries none).
    int count = (inMessage[0] & 0x80) != 0 ? inMessage[2] : 0;
    if (count > inPayloadLength)
        count = inPayloadLength;
    if (count > kDspPieceMax || count < 0)
        count = count < 0 ? 0 : kDspPieceMax;
    DspInfoArea area = {0, 0};
    const bool known = GetReplyArea(kind, &area);
    if (known) {
        // Done needs both: nothing left to send and the final piece of the current reply.
        sDone = SendNextRequest(lastPiece) == 1 && lastPiece ? 1 : 0;
        sResult = 0;
    } else {
        sDone = 0;
        sResult = -1;
    }
    // The offset advances by the full piece even when data are dropped, so later pieces keep their
    // place. For a 224-byte area, a first piece of 124 fills bytes 0 to 123; a second of 124 has
    // room for 100 and is cut there.
    const int32_t offset = sWriteOffset;
    sWriteOffset += count;
    // Data beyond the area are dropped: nothing is written outside it.
    if (known && offset < static_cast<int32_t>(area.size)) {
        const int32_t room = static_cast<int32_t>(area.size) - offset;
        std::memcpy(image + area.offset + offset, inMessage + 4, static_cast<size_t>(count < room ? count : room));
    }
    if (!sDone)
        return;
    // Printing has to come before the reset, which clears the pending count that the printout
    // loops over.
    if (gDebugDumpEnabled.load(std::memory_order_relaxed) && gDspInfoDumpEnabled.load(std::memory_order_relaxed))
        PrintCompletedTransaction();
    // Reset before the follow-up: done afterwards, it would wipe the transaction that
    // StartModuleInfoRequest opens.
    ResetTransaction();
    if (kind >= kFirstBlock4Reply && kind <= kLastBlock4Reply) {
        // The first word of the matching program's connection list serves as the voice mask; kind
        // 28, for example, reads the list at one kProgramStride past kConnectionList.
        const uint8_t* list = image + kConnectionList + (kind - kFirstBlock4Reply) * kProgramStride;
        StartModuleInfoRequest(image == sImages[0] ? 0 : 1, GetLE32(list));
    }
}

// With a start at beat 100, beat 104 still returns 0 and beat 105 gives up with -1. The absolute
// difference is used, so a beat count below the starting beat is measured as well.
int DspInfoMessageHandler::CheckTimeout()
{
    if (!sDspTransactionInProcess)
        return 0;
    const int32_t beat = GetBeatCount();
    int32_t elapsed = beat - sTransactionStartingBeat;
    elapsed = elapsed < 0 ? -elapsed : elapsed;
    std::printf("IOMgrTimeOut: sBeatCount %d sTransactionStartingBeat %d elapsed %d\n", beat, sTransactionStartingBeat,
                elapsed);
    if (elapsed < kTimeOutBeats)
        return 0;
    ResetTransaction();
    // Set after the reset, which clears sDone; waiting code then sees a finished transaction with
    // a failed result.
    sDone = 1;
    sResult = -1;
    return -1;
}

// Leaves sResult and the images alone, so the outcome and the data received so far can still be
// read afterwards.
void DspInfoMessageHandler::ResetTransaction()
{
    sDspTransactionInProcess = 0;
    sWaiting = 0;
    sDone = 0;
    sPendingInfoCommandNumber = 0;
    sNextIndex = 0;
    sTransactionStartingBeat = 0;
    sWriteOffset = 0;
}

void DspInfoMessageHandler::PrintCompletedTransaction()
{
    for (int i = 0; i < sPendingInfoCommandNumber; ++i)
        PrintDspInfoRequestData(sPending[i], sImages[0], sImages[1]);
}

// Level 255 is a separate value for all levels, not a continuation of 0 to 2; other numbers get a
// placeholder text instead of null.
const char* GetLevelName(int inLevel)
{
    switch (inLevel) {
    case 0:
        return "VOICE-";
    case 1:
        return "PROG--";
    case 2:
        return "TOP---";
    case 255:
        return "ALL---";
    default:
        return "lev??";
    }
}

// Each pass clears the lowest set bit, so it loops once per set bit: 12 becomes 8, then 0, giving
// 2. Zero gives 0.
int CountBits32(uint32_t inWord)
{
    int count = 0;
    for (; inWord != 0; inWord &= inWord - 1)
        ++count;
    return count;
}

}  // namespace UC

// Building the DSP parameter message and the native-chunk pieces of a module's block.
#include "HighLevel/DspParameterMessages.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "Generated/KALVEX/ModulesConf.h"
#include "HighLevel/CDebug2Dialog.h"
#include "HighLevel/CPresetManager.h"
#include "HighLevel/DspLinkSender.h"
#include "HighLevel/DspLoadEstimate.h"
#include "LowLevel/ReportAssert.h"
#include "LowLevel/ThreadOwnership.h"
#include "LowLevel/TimeTrace.h"
#include "HighLevel/UIParameter/UIParameterAddress.h"
#include "ZantrelLibAudioV2/Common/ParametersHelpers/ParametersHelpers.h"

namespace UC {
namespace {

// Turns parameter changes and whole module blocks into byte messages for the DSPs and hands them
// to the link sender. A parameter goes through PrepareDspParameterMessage, which converts the
// value, and BuildDspParameterMessage, which packs the resulting words; a block goes out in
// numbered pieces cut by BuildNativeChunkPiece. Both paths end in IO_Send or UI_Post, which assert
// the calling thread. The functions share the preset manager's module blocks and one convention: a
// length of 0 means there is nothing to send.
constexpr int32_t kParameterHeaderBytes = 8;

// Time-trace sub-codes around an IO-thread parameter send.
constexpr uint8_t kTraceParameterSendStart = 0x0B;
constexpr uint8_t kTraceParameterPrepared = 0x0C;
constexpr uint8_t kTraceParameterValueBack = 0x0D;

// Stores byte by byte, so the order does not depend on the processor and outBytes needs no
// alignment: 0x1234 becomes 0x34, 0x12.
void PutLittleEndian16(uint8_t* outBytes, uint16_t inValue)
{
    outBytes[0] = static_cast<uint8_t>(inValue);
    outBytes[1] = static_cast<uint8_t>(inValue >> 8);
}

void PutLittleEndian32(uint8_t* outBytes, uint32_t inValue)
{
    PutLittleEndian16(outBytes, static_cast<uint16_t>(inValue));
    PutLittleEndian16(outBytes + 2, static_cast<uint16_t>(inValue >> 16));
}

// The slot's two DSP-load figures shifted right by 8; 0 and 0 for the top level.
void PutDspLoadFigures(int32_t inTarget, uint8_t* outBytes)
{
    // Program targets count from 1 but the figures are indexed from 0, so target 3 reads index 2.
    // The test comes first because the top level has no figures to read.
    const bool program = IsProgramTarget(inTarget);
    // The shift drops the low eight bits: a figure of 0x1234 goes out as 0x12.
    const int32_t figure96 = program ? GetDspLoadForNote96(inTarget - 1) >> 8 : 0;
    const int32_t figure127 = program ? GetDspLoadForNote127(inTarget - 1) >> 8 : 0;
    PutLittleEndian16(outBytes, static_cast<uint16_t>(figure96));
    PutLittleEndian16(outBytes + 2, static_cast<uint16_t>(figure127));
}

// Without a sender, or with a length of 0, the message is dropped and the caller is not told.
void IO_Send(const uint8_t* inMessage, int32_t inLength)
{
    UC_ASSERT_IO_THREAD();
    DspLinkSender* sender = GetDspLinkSender();
    if (sender != nullptr && inLength > 0)
        sender->IO_PrepareMessage(inMessage, inLength);
}

int32_t UI_Post(const uint8_t* inMessage, int32_t inLength, bool inScheduled)
{
    UC_ASSERT_UI_THREAD();
    DspLinkSender* sender = GetDspLinkSender();
    // The empty message is settled before the sender is looked at: nothing to send answers 0 even
    // without a sender, while a real message without one answers -1.
    if (inLength <= 0)
        return 0;
    return sender != nullptr ? sender->UI_PostMessageToIO(inMessage, inLength, inScheduled) : -1;
}

}  // namespace

// Packs code, target, module, count and four flag bytes, then one word per non-zero flag, so a
// word's place depends on the flags before it. Flags 3, 0, 5, 0 with load reporting on give count
// 2 and length 8 + 2 * 4 + 4 = 20. Four words plus the figures give 28, exactly
// kDspParameterMessageMaxBytes, so another field needs a larger buffer.
int32_t BuildDspParameterMessage(int32_t inTarget, int32_t inModuleId,
                                 const uint8_t (&inFlags)[kDspParameterValueCount],
                                 const uint32_t (&inValues)[kDspParameterValueCount],
                                 uint8_t (&outMessage)[kDspParameterMessageMaxBytes])
{
    outMessage[0] = kSetNativeParamCode | kLongMessageBit;
    outMessage[1] = static_cast<uint8_t>(inTarget);
    outMessage[2] = static_cast<uint8_t>(inModuleId);
    int32_t length = kParameterHeaderBytes;
    uint8_t count = 0;
    for (int32_t i = 0; i < kDspParameterValueCount; ++i) {
        outMessage[4 + i] = inFlags[i];
        if (inFlags[i] != 0) {
            PutLittleEndian32(outMessage + length, inValues[i]);
            length += 4;
            ++count;
        }
    }
    // The count is known only after the loop; CarriesWords reads it back from this byte.
    outMessage[3] = count;
    // The figures follow the last word and are not part of the count; their offset is 16 after two
    // words and 8 after none.
    if (DspLoadReportEnabled.load(std::memory_order_relaxed) != 0) {
        PutDspLoadFigures(inTarget, outMessage + length);
        length += 4;
    }
    return length;
}

// The conversion works on the module's own block through ModuleDspBlock, whether or not the
// message is sent afterwards. Without a block outMessage stays unwritten, so a caller must test
// the length before reading it.
int32_t PrepareDspParameterMessage(int32_t inTarget, int32_t inModuleId, int32_t inParameterIndex, int16_t inValue,
                                   uint8_t (&outMessage)[kDspParameterMessageMaxBytes], SoftSingle* ioDisplayValue,
                                   int32_t* ioUnit)
{
    uint8_t* params = CPresetManager::GetModuleDescriptor(inTarget, inModuleId);
    if (!UC_ASSERT(params != NULL))
        return 0;
    ParametersHelpers::ParameterToDspResult result;
    // The copy back below is unconditional. Seeding the result first keeps the caller's value when
    // the conversion sets none.
    if (ioDisplayValue != nullptr)
        result.mDisplayValue = *ioDisplayValue;
    if (ioUnit != nullptr)
        result.mUnit = *ioUnit;
    const ModuleKind kind = CPresetManager::GetModuleKind(inTarget, inModuleId, false);
    const ModuleDspBlock block(params, CPresetManager::GetModuleDescriptorSize(inTarget, inModuleId));
    ParametersHelpers::ParameterToDsp(kind, inValue, inParameterIndex, result, block);
    if (ioDisplayValue != nullptr)
        *ioDisplayValue = result.mDisplayValue;
    if (ioUnit != nullptr)
        *ioUnit = result.mUnit;
    return BuildDspParameterMessage(inTarget, inModuleId, result.mWordIndexes, result.mWords, outMessage);
}

int32_t GetNativeChunkBytes(int32_t inTarget, int32_t inModuleId)
{
    const int32_t params_byte_size =
        ModulesConf::GetModuleBlockSize(CPresetManager::GetModuleKind(inTarget, inModuleId, false));
    UC_ASSERT_TEXT((params_byte_size & 3) == 0, "(params_byte_size & 3) == 0");
    // Never more than the block the module has.
    return std::min(params_byte_size, CPresetManager::GetModuleDescriptorSize(inTarget, inModuleId));
}

// Rounds up to whole pieces: 200 bytes are 100 words and (100 + 57) / 58 = 2 pieces, while 116
// bytes are 58 words and 115 / 58 = 1. An empty block gives 57 / 58 = 0.
int32_t CountNativeChunkPieces(int32_t inBlockBytes)
{
    const int32_t words = inBlockBytes / 2;
    return (words + kNativeChunkPieceWords - 1) / kNativeChunkPieceWords;
}

int32_t BuildNativeChunkPiece(const NativeChunkHeader& inHeader, const uint8_t* inBlock, int32_t inBlockBytes,
                              int32_t inPiece, uint8_t (&outPiece)[kNativeChunkPieceMaxBytes])
{
    // A null block counts as having no pieces, so the range check returns before the memcpy could
    // read from it.
    const int32_t pieces = inBlock != nullptr ? CountNativeChunkPieces(inBlockBytes) : 0;
    if (inPiece < 0 || inPiece >= pieces)
        return 0;
    const int32_t firstWord = inPiece * kNativeChunkPieceWords;
    // The last piece takes what is left: in a block of 200 bytes, piece 1 starts at word 58 and
    // holds min(58, 100 - 58) = 42 words.
    const int32_t words = std::min(kNativeChunkPieceWords, inBlockBytes / 2 - firstWord);
    NativeChunkHeader header = inHeader;
    // The header counts as four words: 42 words of data give size 46 and a length of 8 + 84 = 92
    // bytes. A full piece gives 62, which fits the byte.
    header.mSizeWords = static_cast<uint8_t>(words + sizeof(NativeChunkHeader) / 2);
    header.mLast = static_cast<uint8_t>(inPiece == pieces - 1 ? 1 : 0);
    header.mPieceNumber = static_cast<uint8_t>(inPiece);
    std::memcpy(outPiece, &header, sizeof header);
    std::memcpy(outPiece + sizeof header, inBlock + 2 * firstWord, 2 * words);
    return static_cast<int32_t>(sizeof header) + 2 * words;
}

// Size, last flag and piece number stay 0 here, because they differ from piece to piece;
// BuildNativeChunkPiece sets them in its own copy.
NativeChunkHeader MakeNativeChunkHeader(int32_t inTarget, int32_t inModuleId, bool inIsAddModule)
{
    NativeChunkHeader header = {};
    header.mCode =
        static_cast<uint8_t>((inIsAddModule ? kNativeAddModuleCode : kNativePresetChunkCode) | kLongMessageBit);
    header.mTarget = static_cast<uint8_t>(inTarget);
    header.mLevel = static_cast<uint8_t>(CPresetManager::GetModuleLevel(inModuleId));
    header.mKind = static_cast<uint8_t>(CPresetManager::GetModuleKind(inTarget, inModuleId, false));
    header.mInstance = static_cast<uint8_t>(CPresetManager::GetModuleInstance(inModuleId));
    return header;
}

int32_t BuildNativeChunkPiece(int32_t inTarget, int32_t inModuleId, bool inIsAddModule, int32_t inPiece,
                              uint8_t (&outPiece)[kNativeChunkPieceMaxBytes])
{
    const uint8_t* block = CPresetManager::GetModuleDescriptor(inTarget, inModuleId);
    // The block is looked up again on each call, so no pointer is held between pieces. Without a
    // block the size is 0 and no piece is built.
    const int32_t bytes = block != nullptr ? GetNativeChunkBytes(inTarget, inModuleId) : 0;
    return BuildNativeChunkPiece(MakeNativeChunkHeader(inTarget, inModuleId, inIsAddModule), block, bytes, inPiece,
                                 outPiece);
}

namespace {

// A stamp of the time trace while it is on, else 0.
uint16_t TraceStamp()
{
    return gTimeTraceEnabled.load(std::memory_order_relaxed) != 0 ? TimeTrace::GetTimeStamp() : 0;
}

// A kernel action's parameter whose conversion changes no word of the block (a template module's
// value that only the UI keeps) has nothing to tell the DSPs.
bool CarriesWords(const uint8_t* inMessage, int32_t inLength)
{
    // The length is tested first because the message is unwritten when its length is 0. A message
    // that holds only the header and the load figures has count 0 and is held back as well.
    return inLength > 3 && inMessage[3] != 0;
}

// Common body of the two IO forms. With inGetValue a message without words is held back and a
// closing trace record is added; without it even a message of header and figures alone goes out.
void IO_SendParameter(int32_t inTarget, int32_t inModuleId, int32_t inParameterIndex, int16_t inValue,
                      SoftSingle* ioDisplayValue, int32_t* ioUnit, bool inGetValue)
{
    const uint16_t before = TraceStamp();
    // One trace word holds all three numbers: target 2, module 5, parameter 3 give 0x020503.
    TimeTrace::AddRecordIfEnabled(kTimeTraceUiEvent, kTraceParameterSendStart,
                                  static_cast<uint32_t>(inTarget) << 16 | static_cast<uint32_t>(inModuleId) << 8 |
                                      static_cast<uint32_t>(inParameterIndex));
    uint8_t message[kDspParameterMessageMaxBytes];
    const int32_t length =
        PrepareDspParameterMessage(inTarget, inModuleId, inParameterIndex, inValue, message, ioDisplayValue, ioUnit);
    // The difference of the two stamps is cut to 16 bits, so it stays right when the counter wraps
    // between them: before 5 and after 65520 give 21.
    const uint16_t after = TraceStamp();
    TimeTrace::AddRecordIfEnabled(kTimeTraceUiEvent, kTraceParameterPrepared, 0);
    // The timer counts down: the conversion took before - after.
    if (CDebug2Dialog::sParamTimingEnabled.load(std::memory_order_relaxed) != 0)
        CDebug2Dialog::UpdateParamStats(CDebug2Dialog::sParamStats, inModuleId, inParameterIndex, static_cast<uint16_t>(before - after));
    if (!inGetValue || CarriesWords(message, length))
        IO_Send(message, length);
    if (inGetValue)
        TimeTrace::AddRecordIfEnabled(kTimeTraceUiEvent, kTraceParameterValueBack, 0);
}

// The first piece of a chunk in detail, for the debug page's native-chunk trace.
void TraceFirstPiece(const uint8_t* inPiece)
{
    // Header bytes: code, target, level, kind, instance, size, last flag, piece number.
    std::printf("++UC NATIVE CHUNK: CMD%02d T%d L%d K%02d I%d SZ%02d NUM%d %s\n", inPiece[0], inPiece[1], inPiece[2],
                inPiece[3], inPiece[4], inPiece[5], inPiece[7], inPiece[6] ? "LAST" : "");
}

}  // namespace

void IO_SendParameterToDspAndGetValue(int32_t inTarget, int32_t inModuleId, int32_t inParameterIndex, int16_t inValue,
                                      SoftSingle* ioDisplayValue, int32_t* ioUnit)
{
    IO_SendParameter(inTarget, inModuleId, inParameterIndex, inValue, ioDisplayValue, ioUnit, true);
}

void IO_SendParameterToDsp(int32_t inTarget, int32_t inModuleId, int32_t inParameterIndex, int16_t inValue)
{
    IO_SendParameter(inTarget, inModuleId, inParameterIndex, inValue, nullptr, nullptr, false);
}

int32_t UI_SendParameterToDspAndGetValue(int32_t inTarget, int32_t inModuleId, int32_t inParameterIndex,
                                         int16_t inValue, bool inScheduled, SoftSingle* ioDisplayValue, int32_t* ioUnit)
{
    uint8_t message[kDspParameterMessageMaxBytes];
    const int32_t length =
        PrepareDspParameterMessage(inTarget, inModuleId, inParameterIndex, inValue, message, ioDisplayValue, ioUnit);
    // A message held back answers 0, so the caller cannot tell it from a post that answered 0.
    return CarriesWords(message, length) ? UI_Post(message, length, inScheduled) : 0;
}

int32_t UI_SendParameterToDsp(int32_t inTarget, int32_t inModuleId, int32_t inParameterIndex, int16_t inValue,
                              bool inScheduled)
{
    uint8_t message[kDspParameterMessageMaxBytes];
    const int32_t length =
        PrepareDspParameterMessage(inTarget, inModuleId, inParameterIndex, inValue, message, nullptr, nullptr);
    // Posted without the CarriesWords test, unlike the form above. Without a block the length is 0
    // and UI_Post answers 0.
    return UI_Post(message, length, inScheduled);
}

int32_t UI_SendRawParameterToDsp(int32_t inTarget, int32_t inModuleId, bool inScheduled,
                                 const uint8_t (&inFlags)[kDspParameterValueCount],
                                 const uint32_t (&inValues)[kDspParameterValueCount])
{
    uint8_t message[kDspParameterMessageMaxBytes];
    // The buffer is passed as a pointer and the build call finishes before UI_Post runs, so the
    // bytes are in place. No conversion takes part: the module's block is neither read nor
    // changed.
    return UI_Post(message, BuildDspParameterMessage(inTarget, inModuleId, inFlags, inValues, message), inScheduled);
}

// Sends pieces 0, 1, 2 and so on until BuildNativeChunkPiece answers 0, so an empty block sends
// nothing. On the UI path one lost post fixes the result at -1, though the remaining pieces are
// still posted. On the IO path the result stays 0, since IO_Send reports nothing.
int32_t SendNativeChunkToDsp(int32_t inTarget, int32_t inModuleId, bool inScheduled, bool inIsAddModule,
                             bool inFromIOThread)
{
    const uint8_t* params = CPresetManager::GetModuleDescriptor(inTarget, inModuleId);
    if (!UC_ASSERT(params != NULL))
        return 0;
    int32_t result = 0;
    uint8_t piece[kNativeChunkPieceMaxBytes];
    for (int32_t number = 0;; ++number) {
        const int32_t length = BuildNativeChunkPiece(inTarget, inModuleId, inIsAddModule, number, piece);
        if (length == 0)
            return result;
        // Shows the first four header bytes as one little-endian word: code 0xC7, target 1, level
        // 0, kind 5 print as 0x050001c7.
        if (gTracePresetLoad.load(std::memory_order_relaxed) != 0)
            std::printf("++UC NATIVE CHUNK: 0x%08x %d\n",
                        static_cast<unsigned>(piece[3]) << 24 | static_cast<unsigned>(piece[2]) << 16 |
                            static_cast<unsigned>(piece[1]) << 8 | piece[0],
                        length);
        if (number == 0 && CDebug2Dialog::IsNativeChunkTraceOn())
            TraceFirstPiece(piece);
        if (inFromIOThread)
            IO_Send(piece, length);
        else if (UI_Post(piece, length, inScheduled) != 0)
            result = -1;  // a piece lost anywhere loses the block
    }
}

void IO_SendNativeChunkToDsp(int32_t inTarget, int32_t inModuleId, bool inIsAddModule)
{
    // The false for inScheduled has no effect, as only the UI path reads it.
    SendNativeChunkToDsp(inTarget, inModuleId, false, inIsAddModule, true);
}

int32_t UI_SendNativeChunkToDsp(int32_t inTarget, int32_t inModuleId, bool inScheduled, bool inIsAddModule)
{
    return SendNativeChunkToDsp(inTarget, inModuleId, inScheduled, inIsAddModule, false);
}

}  // namespace UC

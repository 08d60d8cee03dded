// The DSP parameter message (SET_NATIVE_PARAM) and the native-chunk pieces of a module's DSP block.
#pragma once

#include <cstdint>

#include "ZantrelLibAudioV2/Common/ParametersHelpers/SoftSingle.h"

namespace UC {

constexpr uint8_t kSetNativeParamCode = 84;
constexpr uint8_t kNativePresetChunkCode = 71;
constexpr uint8_t kNativeAddModuleCode = 72;
constexpr uint8_t kLongMessageBit = 0x80;

constexpr int32_t kDspParameterValueCount = 4;
constexpr int32_t kDspParameterMessageMaxBytes = 28;

// Header of each piece of a module's DSP block; at most 58 words of the block follow it.
struct NativeChunkHeader
{
    uint8_t mCode;  // 0xC7 NATIVE_PRESET_CHUNK or 0xC8 NATIVE_ADD_MODULE
    uint8_t mTarget;
    uint8_t mLevel;
    uint8_t mKind;
    uint8_t mInstance;
    uint8_t mSizeWords;  // 16-bit words of the piece, these four included
    uint8_t mLast;       // 1 on the last piece
    uint8_t mPieceNumber;
};
static_assert(sizeof(NativeChunkHeader) == 8, "a native chunk header is 8 bytes");

constexpr int32_t kNativeChunkPieceWords = 58;
constexpr int32_t kNativeChunkPieceMaxBytes = sizeof(NativeChunkHeader) + 2 * kNativeChunkPieceWords;

// The message for values already converted: the flags are the conversion's word indexes, and the
// value of each non-zero flag follows in order. Answers the length.
int32_t BuildDspParameterMessage(int32_t inTarget, int32_t inModuleId,
                                 const uint8_t (&inFlags)[kDspParameterValueCount],
                                 const uint32_t (&inValues)[kDspParameterValueCount],
                                 uint8_t (&outMessage)[kDspParameterMessageMaxBytes]);

// Converts one stored value with the module kind's conversion into the module's block and builds the
// message. The display value and unit are kept where the conversion gives none. Answers the length,
// 0 when the module has no block.
int32_t PrepareDspParameterMessage(int32_t inTarget, int32_t inModuleId, int32_t inParameterIndex, int16_t inValue,
                                   uint8_t (&outMessage)[kDspParameterMessageMaxBytes],
                                   SoftSingle* ioDisplayValue = nullptr, int32_t* ioUnit = nullptr);

// Pieces of a module's native chunk: its block size (from its kind) in 16-bit words, 58 a piece.
int32_t GetNativeChunkBytes(int32_t inTarget, int32_t inModuleId);
int32_t CountNativeChunkPieces(int32_t inBlockBytes);
// Piece inPiece of a block under a header whose size, last flag and piece number it fills in;
// answers the piece's length, 0 when there is no such piece.
int32_t BuildNativeChunkPiece(const NativeChunkHeader& inHeader, const uint8_t* inBlock, int32_t inBlockBytes,
                              int32_t inPiece, uint8_t (&outPiece)[kNativeChunkPieceMaxBytes]);
// The header of a module's pieces: code, target, level, kind and instance.
NativeChunkHeader MakeNativeChunkHeader(int32_t inTarget, int32_t inModuleId, bool inIsAddModule);
// Piece inPiece of the module's block.
int32_t BuildNativeChunkPiece(int32_t inTarget, int32_t inModuleId, bool inIsAddModule, int32_t inPiece,
                              uint8_t (&outPiece)[kNativeChunkPieceMaxBytes]);

// Senders: the IO forms append to this cycle's DSP output, the UI forms post to the IO thread (and
// answer the post's result, -1 when the message is lost). The display value and unit of the
// ...AndGetValue forms come back from the conversion; those forms, which the kernel actions use,
// send nothing when the conversion changes no word.
void IO_SendParameterToDspAndGetValue(int32_t inTarget, int32_t inModuleId, int32_t inParameterIndex, int16_t inValue,
                                      SoftSingle* ioDisplayValue, int32_t* ioUnit);
void IO_SendParameterToDsp(int32_t inTarget, int32_t inModuleId, int32_t inParameterIndex, int16_t inValue);
int32_t UI_SendParameterToDspAndGetValue(int32_t inTarget, int32_t inModuleId, int32_t inParameterIndex,
                                         int16_t inValue, bool inScheduled, SoftSingle* ioDisplayValue,
                                         int32_t* ioUnit);
int32_t UI_SendParameterToDsp(int32_t inTarget, int32_t inModuleId, int32_t inParameterIndex, int16_t inValue,
                              bool inScheduled);
int32_t UI_SendRawParameterToDsp(int32_t inTarget, int32_t inModuleId, bool inScheduled,
                                 const uint8_t (&inFlags)[kDspParameterValueCount],
                                 const uint32_t (&inValues)[kDspParameterValueCount]);

// Sends every piece of the module's block; answers the result of the last post (0 when nothing was sent).
int32_t SendNativeChunkToDsp(int32_t inTarget, int32_t inModuleId, bool inScheduled, bool inIsAddModule,
                             bool inFromIOThread);
void IO_SendNativeChunkToDsp(int32_t inTarget, int32_t inModuleId, bool inIsAddModule);
int32_t UI_SendNativeChunkToDsp(int32_t inTarget, int32_t inModuleId, bool inScheduled, bool inIsAddModule);

}  // namespace UC

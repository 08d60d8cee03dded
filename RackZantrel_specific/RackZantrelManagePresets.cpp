// The host's preset management (MANAGE_PRESETS): erase, swap, header updates and saves, the
// user-preset reset, pattern copy and paste, the sequence headers, UID
// generation and external control, each answered with one result byte. The payload is
// {16-bit sub-command, flags, record}; a record shorter than its sub-command needs gets reply 0.
#include <cstdio>
#include <cstring>

#include "HighLevel/CPresetManager.h"
#include "HighLevel/HostReply.h"
#include "HighLevel/LinkSend.h"
#include "HighLevel/PageManager.h"
#include "HighLevel/PresetHeaderRecords.h"
#include "HighLevel/SequenceManager.h"
#include "HighLevel/SequencerMgr.h"
#include "LowLevel/CSynthException.h"
#include "LowLevel/IODriverBuffers.h"
#include "LowLevel/ReportAssert.h"
#include "LowLevel/ThreadOwnership.h"
#include "RackZantrel_specific/RackZantrelMidiManager.h"
#include "SharedSources/ByteOrder.h"
#include "SharedSources/CommandCode.h"
#include "SharedSources/PresetManagerDef.h"

namespace UC {

namespace {

// These values are the 16-bit codes the host sends, so they must not be renumbered. A code with no
// row in kSubCommands, such as 1, 3 or 4, runs nothing and gets no reply.
enum ManagePresetsCommand
{
    kErasePresetCommand = 0,
    kSwapPresetsCommand = 2,
    kSaveHeadersCommand = 5,
    kUpdatePresetHeaderCommand = 6,
    kInitUserPresetsCommand = 7,
    kCopyPatternCommand = 8,
    kPastePatternCommand = 9,
    kSaveSeqHeadersCommand = 10,
    kGenerateUIDsCommand = 11,
    kExternalControlCommand = 12,
};

enum PresetKind
{
    kKindProgram = 1,
    kKindMulti = 2,
    kKindPattern = 3,
};

constexpr int kHeaderBytes = 3;
// Kind at byte 0, number at 1 and 2, then the UID field from 3 up to 11. A swap record adds the
// second number at 11 and 12, which makes 13.
constexpr int kPresetRecordBytes = 11;
constexpr int kSwapRecordBytes = 13;
constexpr int kValueRecordBytes = 2;
constexpr int kPatternRecordBytes = 4;
constexpr int kRecordNumber = 1;
constexpr int kRecordUID = 3;
constexpr int kRecordSecondNumber = 11;
constexpr int kRecordBank = 3;
constexpr int kRecordPattern = 7;
constexpr int kRecordSecondBank = 13;
constexpr int kRecordSecondPattern = 17;
constexpr int kPatternSwapRecordBytes = 21;
constexpr uint8_t kPanicMessage[4] = {CommandCode_PANIC, 0, 0, 0};

// The record of one request and what the sub-command may read of it.
struct Request
{
    uint16_t command;
    uint8_t flags;
    // Points into the caller's payload, not a copy, so a request is good only while
    // ProcessManagePresets runs.
    const uint8_t* record;
    int length;

    // The accessors do not look at length. Callers compare it first: Kind needs 1 byte, Number 3
    // and SecondNumber 13.
    uint8_t Kind() const { return record[0]; }
    int32_t Number() const { return GetLE16(record + kRecordNumber); }
    int32_t SecondNumber() const { return GetLE16(record + kRecordSecondNumber); }
    const uint8_t* UID() const { return record + kRecordUID; }
};

// Both ends count as in range, and the span runs from the factory start to the user end. Any kind
// other than a program is measured against the multi limits, so IsPresetKind has to be asked
// first.
bool InRange(uint8_t inKind, int32_t inNumber)
{
    if (inKind == kKindProgram)
        return inNumber >= PresetManagerDef::GetFactoryProgramStart() && inNumber <= PresetManagerDef::GetUserProgramEnd();
    return inNumber >= PresetManagerDef::GetFactoryMultiStart() && inNumber <= PresetManagerDef::GetUserMultiEnd();
}

bool HasUID(uint8_t inKind, int32_t inNumber, const uint8_t* inUID)
{
    return inKind == kKindProgram ? CPresetManager::ProgramHasUID(inNumber, inUID)
                                  : CPresetManager::MultiHasUID(inNumber, inUID);
}

bool IsPresetKind(uint8_t inKind)
{
    return inKind == kKindProgram || inKind == kKindMulti;
}

// The UID check that guards an erase or a swap, reported when it fails.
bool CheckUID(const Request& inRequest)
{
    // Compares the UID with the preset at the first number. A swap record has no UID for its
    // second number, which is therefore checked for range alone.
    const bool uid_check = HasUID(inRequest.Kind(), inRequest.Number(), inRequest.UID());
    UC_ASSERT(uid_check);
    return uid_check;
}

// The pattern place of a kind-3 record: the low 16 bits of the bank and pattern at 3 and 7.
bool PatternInRange(int32_t inBank, int32_t inPattern)
{
    // Banks below the user start are refused, so factory patterns can be neither erased nor
    // swapped. The upper limits are counts and thus exclusive, unlike those of InRange.
    return inBank >= PresetManagerDef::GetUserSeqBankStart() && inBank < PresetManagerDef::GetSeqBankNumber() &&
           inPattern >= 0 && inPattern < PresetManagerDef::GetSeqPerBankNumber();
}

int ErasePattern(const Request& inRequest)
{
    const int32_t bank = GetLE16(inRequest.record + kRecordBank);
    const int32_t pattern = GetLE16(inRequest.record + kRecordPattern);
    const bool uid_check = PatternInRange(bank, pattern);
    if (!UC_ASSERT(uid_check))
        return 0;
    return SequenceManager::GetInstance()->ResetPattern(bank, pattern) ? 1 : 0;
}

int ErasePreset(const Request& inRequest)
{
    // Patterns branch off before the test below, because IsPresetKind refuses kind 3. A pattern
    // record under 11 bytes falls through and gets 0 there.
    if (inRequest.length >= kPresetRecordBytes && inRequest.Kind() == kKindPattern)
        return ErasePattern(inRequest);
    // The length comes first so that the later terms never read past a short record.
    if (inRequest.length < kPresetRecordBytes || !IsPresetKind(inRequest.Kind()) ||
        !InRange(inRequest.Kind(), inRequest.Number()))
        return 0;
    if (!CheckUID(inRequest))
        return 0;
    // The deletion reports no result here; a CSynthException from it turns the reply into 0 in
    // ProcessManagePresets.
    CPresetManager::DeletePreset(inRequest.Number());
    return 1;
}

// Kind 3: the low bytes of the two places; all four in range or nothing is swapped.
int SwapPatterns(const Request& inRequest)
{
    const int32_t bankA = inRequest.record[kRecordBank];
    const int32_t patternA = inRequest.record[kRecordPattern];
    const int32_t bankB = inRequest.record[kRecordSecondBank];
    const int32_t patternB = inRequest.record[kRecordSecondPattern];
    const bool uid_check = PatternInRange(bankA, patternA) && PatternInRange(bankB, patternB);
    if (!UC_ASSERT(uid_check))
        return 0;
    // Without a current sequencer nothing is swapped and the answer is 0.
    SequencerMgr* sequencer = SequencerMgr::GetCurrentInstance();
    return sequencer != nullptr && sequencer->SwapPatterns(bankA, patternA, bankB, patternB) ? 1 : 0;
}

int SwapPresets(const Request& inRequest)
{
    if (inRequest.length >= kPatternSwapRecordBytes && inRequest.Kind() == kKindPattern)
        return SwapPatterns(inRequest);
    if (inRequest.length < kSwapRecordBytes || !IsPresetKind(inRequest.Kind()) ||
        !InRange(inRequest.Kind(), inRequest.Number()) || !InRange(inRequest.Kind(), inRequest.SecondNumber()))
        return 0;
    // A preset whose UID is not the host's is not swapped.
    if (!CheckUID(inRequest))
        return 0;
    // A swap that could not complete (and so changed nothing) answers 0.
    if (inRequest.Kind() == kKindProgram)
        return CPresetManager::SwapUserPrograms(inRequest.Number(), inRequest.SecondNumber(), inRequest.flags != 0) ? 1 : 0;
    return CPresetManager::SwapUserMultis(inRequest.Number(), inRequest.SecondNumber(), inRequest.flags != 0) ? 1 : 0;
}

int SaveHeaders(const Request& inRequest)
{
    std::printf("RackZantrelMidiManager::ProcessManagePresets kSaveHeadersCommand received\n");
    // Bit 0 chooses between saving the headers as they stand and updating them first; bit 1 counts
    // only when bit 0 is set. Flags 0 or 2 just save, 1 passes true to the program update, and 3
    // passes false.
    if ((inRequest.flags & 1) == 0) {
        CPresetManager::SaveProgramsHeaders();
        CPresetManager::SaveMultiHeaders();
        return 1;
    }
    CPresetManager::UpdateAndSaveAllProgramsHeaders((inRequest.flags & 2) == 0);
    CPresetManager::UpdateAndSaveAllMultiHeaders(true);
    // The current preset is loaded again once both header sets have been updated.
    CPresetManager::LoadPreset(CPresetManager::sCurrentPresetNumber.load(), 1);
    return 1;
}

int UpdatePresetHeader(const Request& inRequest)
{
    if (inRequest.length < kPresetRecordBytes || !IsPresetKind(inRequest.Kind()) ||
        !InRange(inRequest.Kind(), inRequest.Number()))
        return 0;
    const int32_t number = inRequest.Number();
    if (inRequest.Kind() == kKindProgram) {
        CPresetManager::UpdateProgramHeaderFromProgramFile(number);
        CPresetManager::SaveProgramHeader(number);
    } else {
        CPresetManager::UpdateMultiInfoFromMultiFile(number);
        CPresetManager::SaveMultiHeader(number);
    }
    // The preset in use is reloaded, since its header may just have changed.
    if (number == CPresetManager::sCurrentPresetNumber.load())
        CPresetManager::LoadPreset(number, 1);
    // The UID is compared last, after the header has been updated and saved. A 0 from here
    // therefore does not mean that nothing changed, as it does for an erase or a swap refused by
    // CheckUID.
    return CheckUID(inRequest) ? 1 : 0;
}

int GenerateUIDs(const Request& inRequest)
{
    if (inRequest.length < kValueRecordBytes)
        return 0;
    return CPresetManager::SaveGeneratedUIDs(GetLE16(inRequest.record));
}

int ExternalControl(const Request& inRequest)
{
    if (inRequest.length < kValueRecordBytes)
        return 0;
    const int result = CPresetManager::SetExternalControl(GetLE16(inRequest.record));
    // The panic goes to the DSP whatever the result was, both when control is taken and when it is
    // given back.
    SendOnLink(IODRIVER_DSP_LINK, kPanicMessage, sizeof(kPanicMessage), false);
    return result;
}

// The bank and pattern of a pattern record.
struct PatternPlace
{
    int32_t bank;
    int32_t pattern;
};

PatternPlace GetPatternPlace(const Request& inRequest)
{
    // No kind byte leads this record, unlike those of erase and swap. Bytes 05 00 0A 00 give bank
    // 5, pattern 10.
    return {GetLE16(inRequest.record), GetLE16(inRequest.record + 2)};
}

int CopyPattern(const Request& inRequest)
{
    if (inRequest.length < kPatternRecordBytes)
        return 0;
    const PatternPlace place = GetPatternPlace(inRequest);
    return SequenceManager::GetInstance()->CopyPatternToTemp(place.bank, place.pattern);
}

// The record names the target. The source is what an earlier CopyPattern request put into the
// temporary pattern, so the host has to send the copy first.
int PastePattern(const Request& inRequest)
{
    if (inRequest.length < kPatternRecordBytes)
        return 0;
    const PatternPlace place = GetPatternPlace(inRequest);
    return SequenceManager::GetInstance()->PastePatternFromTemp(place.bank, place.pattern);
}

// The record is ignored, so a payload of just the three header bytes is enough.
int InitUserPresets(const Request&)
{
    CPresetManager::InitUserPresets(true);
    return 1;
}

int SaveSeqHeaders(const Request&)
{
    return CPresetManager::SaveSeqHeaders();
}

struct SubCommand
{
    uint16_t code;
    int (*run)(const Request& inRequest);
};

// A new sub-command needs its code in the enum and a row here. Its function must check the record
// length itself, because the dispatcher does not.
constexpr SubCommand kSubCommands[] = {
    {kErasePresetCommand, ErasePreset},
    {kSwapPresetsCommand, SwapPresets},
    {kSaveHeadersCommand, SaveHeaders},
    {kUpdatePresetHeaderCommand, UpdatePresetHeader},
    {kInitUserPresetsCommand, InitUserPresets},
    {kCopyPatternCommand, CopyPattern},
    {kPastePatternCommand, PastePattern},
    {kSaveSeqHeadersCommand, SaveSeqHeaders},
    {kGenerateUIDsCommand, GenerateUIDs},
    {kExternalControlCommand, ExternalControl},
};

void ReplyResult(int inResult)
{
    // Only the low byte of a result reaches the host: 256 would arrive as 0.
    const uint8_t result = static_cast<uint8_t>(inResult);
    PostHostReply(CommandCode_MANAGE_PRESETS, &result, 1);
}

}  // namespace

void RackZantrelMidiManager::ProcessManagePresets(const uint8_t* inPayload, int inLength)
{
    UC_ASSERT_UI_THREAD();
    const SubCommand* subCommand = nullptr;
    Request request{0, 0, nullptr, 0};
    if (inLength >= kHeaderBytes) {
        // A three-byte payload leaves a record of length 0, whose pointer must not be read.
        request = {GetLE16(inPayload), inPayload[2], inPayload + kHeaderBytes, inLength - kHeaderBytes};
        for (const SubCommand& entry : kSubCommands)
            if (entry.code == request.command)
                subCommand = &entry;
    } else {
        // A payload too short to name its sub-command still gets an answer.
        ReplyResult(0);
    }
    if (subCommand) {
        int result = 0;
        try {
            result = subCommand->run(request);
        } catch (const CSynthException&) {
            // The host gets its answer before the exception travels on to the caller. The rethrow
            // skips the reply below, so there is just one, and also the page redraw.
            ReplyResult(0);
            throw;
        }
        ReplyResult(result);
    }
    // The page is drawn again even after a refused or unknown request, as the presets it shows may
    // have changed. Under external control it is left alone, and ProcessUIHWInput ignores the
    // panel too; the request that ends that control redraws it here.
    PageManager* pages = PageManager::GetInstance();
    if (!CPresetManager::IsExternalControl() && pages)
        pages->ShowPage();
}

}  // namespace UC

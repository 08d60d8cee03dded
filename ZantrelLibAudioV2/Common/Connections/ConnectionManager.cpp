// The connection list of one program and its bookkeeping.
#include "ZantrelLibAudioV2/Common/Connections/ConnectionManager.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "Generated/KALVEX/ModulesConf.h"
#include "HighLevel/CDebug2Dialog.h"
#include "HighLevel/CGlobalSettings.h"
#include "LowLevel/ReportAssert.h"

namespace UC {
namespace {

// Keeps a program's connections as an array sorted by key, in storage the caller supplies, and
// derives from it module counts, token numbers, input counters and the first connection of each
// destination. Chunk entries are parsed into the storage, over several calls if need be; the last
// call settles repeated tags, sorts, drops repeated keys and rebuilds the derived data. Adding or
// removing a connection shifts the array and rebuilds too. Changes of amount, polarity or mapping
// need no rebuild, as nothing derived depends on them.
constexpr int32_t kFirstProgramId = 52;
// Module ids are ordered by level. The rebuild counts a source below 52 as a voice module, one
// from 52 to 79 as a program module and one from 80 on as a top module, by these bounds alone.
constexpr int32_t kFirstTopId = 80;
constexpr int32_t kFirstVcaId = 22;
constexpr int32_t kMaxOutputPorts = 10;
// Has to match the place of the tag in ConnectionDescriptor::Key().
constexpr uint32_t kKeyTagBits = 0xFu << 12;

// Source module and port, destination module and port: the key without its tag.
uint32_t EndsOf(const ConnectionDescriptor& inConnection)
{
    return inConnection.Key() & ~kKeyTagBits;
}

// Only the first mCount types are valid. The unused places hold 0, which is itself a type, so the
// count must be respected.
struct TypeList
{
    int32_t mCount;
    int32_t mTypes[4];
};

// The two tables are inverses of each other and have to be changed together. Input type 5 takes
// output types 0, 2 and 3, and those three rows of the second table each list 5.
constexpr TypeList kOutputTypesOfInput[kModuleInputType_NUMBER_OF_TYPES] = {
    {1, {0}}, {1, {4}}, {1, {1}}, {4, {0, 1, 2, 3}}, {4, {0, 1, 2, 3}}, {3, {0, 2, 3}}, {1, {5}},
};
constexpr TypeList kInputTypesOfOutput[kModuleOutputType_NUMBER_OF_TYPES] = {
    {4, {0, 3, 4, 5}}, {3, {2, 3, 4}}, {3, {3, 4, 5}}, {3, {3, 4, 5}}, {1, {1}}, {1, {6}},
};

// outTypes needs room for up to four types. A type outside the table gives 0 and leaves outTypes
// untouched.
int32_t CopyTypes(const TypeList* inLists, int32_t inListCount, int32_t inType, int32_t* outTypes)
{
    if (inType < 0 || inType >= inListCount)
        return 0;
    const TypeList& list = inLists[inType];
    std::copy(list.mTypes, list.mTypes + list.mCount, outTypes);
    return list.mCount;
}

uint16_t Pair(int32_t inLow, int32_t inHigh)
{
    return static_cast<uint16_t>((inLow & 0xFF) | (inHigh & 0xFF) << 8);
}

bool IsModuleId(int32_t inModuleId)
{
    return inModuleId >= 0 && inModuleId < MAX_MODULE_ID;
}

int32_t CountBits(uint32_t inMask)
{
    int32_t count = 0;
    // Each round clears the lowest set bit, so the loop runs once per set bit: 10 (binary 1010)
    // takes two rounds.
    for (; inMask != 0; inMask &= inMask - 1)
        ++count;
    return count;
}

}  // namespace

bool IsConnectionSideTraceOn(int32_t inSide)
{
    // The side is added to the category, so the categories of the sides must follow one another
    // from kTraceGuiConnMgr.
    return CDebug2Dialog::IsTraceCategoryOn(kTraceGuiConnMgr + inSide);
}

bool IsConnectionSideMaskOn(int32_t inSide, int32_t inBit)
{
    return CDebug2Dialog::IsTraceMaskBitOn(kTraceGuiConnMgr + inSide, inBit);
}

bool IsConnectionDescriptorTraceOn()
{
    return CDebug2Dialog::IsTraceCategoryOn(kTraceConnDescr);
}

bool IsPresetSaveTraceOn()
{
    return CDebug2Dialog::IsPresetTraceOn(CDebug2Dialog::kPresetSaveTraceBit);
}

int32_t GetOutputTypesForInputType(int32_t inInputType, int32_t* outTypes)
{
    return CopyTypes(kOutputTypesOfInput, kModuleInputType_NUMBER_OF_TYPES, inInputType, outTypes);
}

int32_t GetInputTypesForOutputType(int32_t inOutputType, int32_t* outTypes)
{
    return CopyTypes(kInputTypesOfOutput, kModuleOutputType_NUMBER_OF_TYPES, inOutputType, outTypes);
}

void ConnectionDescriptorToChunkWords(const ConnectionDescriptor& inDescriptor, uint16_t* outWords,
                                      int32_t inFirstWord)
{
    const int32_t source = inDescriptor.GetOutputModuleId();
    const int32_t destination = inDescriptor.GetInputModuleId();
    uint16_t* words = outWords + inFirstWord;
    // Module ids are not stored. Each end is written as level, kind and instance, from which the
    // reader looks the id up again. Every pair has its first value in the low byte: output port 2
    // of type 1 becomes 2 + 256 = 258.
    words[0] = Pair(inDescriptor.GetFlag(), ModulesConf::GetModuleLevel(source));
    words[1] = Pair(ModulesConf::GetModuleKind(source), ModulesConf::GetModuleInstance(source));
    words[2] = Pair(inDescriptor.GetOutputPort(), inDescriptor.GetOutputType());
    words[3] = Pair(inDescriptor.GetPolarity(), ModulesConf::GetModuleLevel(destination));
    words[4] = Pair(ModulesConf::GetModuleKind(destination), ModulesConf::GetModuleInstance(destination));
    words[5] = Pair(inDescriptor.GetInputPort(), inDescriptor.GetTag());
    words[6] = inDescriptor.GetAmount();
    words[7] = inDescriptor.GetMapping();
}

// The entries are packed one after another from word 0, so outWords needs room for
// kConnectionEntryWords words per descriptor. The trace shows the first six words of each entry
// and leaves out amount and mapping.
void WriteConnectionWords(const ConnectionDescriptor* inDescriptors, int32_t inCount, uint16_t* outWords)
{
    for (int32_t i = 0; i < inCount; ++i) {
        ConnectionDescriptorToChunkWords(inDescriptors[i], outWords, kConnectionEntryWords * i);
        if (IsPresetSaveTraceOn()) {
            const uint16_t* w = outWords + kConnectionEntryWords * i;
            std::printf("    [%2d] 0x%08x 0x%08x 0x%08x\n", i, static_cast<unsigned>(w[0] | w[1] << 16),
                        static_cast<unsigned>(w[2] | w[3] << 16), static_cast<unsigned>(w[4] | w[5] << 16));
        }
    }
}

bool ChunkWordsToConnectionDescriptor(ConnectionDescriptor& outDescriptor, const uint16_t* inWords,
                                      int32_t inFirstWord)
{
    const uint16_t* words = inWords + inFirstWord;
    const int32_t sourceKind = words[1] & 0xFF;
    const int32_t destinationKind = words[4] & 0xFF;
    const int32_t source = ModulesConf::GetModuleId(words[0] >> 8, sourceKind, words[1] >> 8);
    const int32_t destination = ModulesConf::GetModuleId(words[3] >> 8, destinationKind, words[4] >> 8);
    // A negative id means that the level, kind and instance name no module. On this and the next
    // refusal outDescriptor is left as it was.
    if (source < 0 || destination < 0)
        return false;
    // Ports beyond the modules' own are refused: they would index the input counters out of range.
    const int32_t sourcePort = words[2] & 0xF;
    const int32_t destinationPort = words[5] & 0xF;
    // The whole low byte is tested because the packed port has only four bits: a stored port of 18
    // would otherwise pass as port 2.
    if ((words[2] & 0xFF) >= GetModuleOutputCount(sourceKind) ||
        (words[5] & 0xFF) >= GetModuleInputCount(destinationKind))
        return false;
    // The output type comes from the module's own description; the one stored in the high byte of
    // word 2 is not used.
    const int32_t outputType = GetOutputSignalType(sourceKind, words[2] & 0xFF) & 7;
    outDescriptor = MakeConnectionDescriptor(outputType, source, sourcePort, words[5] >> 8, destination,
                                             destinationPort, words[6], words[7], words[3] & 3, words[0] & 1);
    return true;
}

int32_t ParseConnectionWords(const uint16_t* inWords, int32_t inCount, int32_t inFirstWord,
                             ConnectionDescriptor* outDescriptors, int32_t inCapacity)
{
    int32_t kept = 0;
    // A refused entry does not advance kept, so the next good one takes its place and the result
    // has no gaps. Parsing stops when the capacity is reached, and a capacity of 0 keeps nothing.
    for (int32_t i = 0; i < inCount && kept < inCapacity; ++i)
        if (ChunkWordsToConnectionDescriptor(outDescriptors[kept], inWords, inFirstWord + kConnectionEntryWords * i))
            ++kept;
    return kept;
}

ConnectionManager::ConnectionManager() : mConnections(nullptr)
{
    Reset();
}

// mConnections is left alone, so storage attached earlier stays attached with a count of 0. The
// constructor therefore has to set the pointer itself before it calls this.
void ConnectionManager::Reset()
{
    mAddVcaOutputs = 1;
    mNumTokens = mNumKeyboards = mNumEnvelopes = mNumVcas = 0;
    mNumVoiceModules = mNumProgModules = mNumTopModules = 0;
    mConnectionsToVoice = mConnectionsToVoiceOrProg = mVcaMask = 0;
    mConnectionsNumber = 0;
    // These tables hold bytes, so one memset can mark every place as having no entry.
    std::memset(mFirstIndexOfModule, kNoToken, sizeof mFirstIndexOfModule);
    std::memset(mModuleOfToken, kNoToken, sizeof mModuleOfToken);
    std::memset(mTokenOfModule, kNoToken, sizeof mTokenOfModule);
    mPendingCount = 0;
    std::memset(mInputCounters, 0, sizeof mInputCounters);
    mTokenMap = nullptr;
    mPreviousNumVoiceModules = 0;
    mVoiceCounts = LevelCounts{};
    mProgCounts = LevelCounts{};
}

void ConnectionManager::Refresh()
{
    ProcessDescriptors(nullptr);
}

// With inLast 0 the entries only collect behind those of earlier calls, while the live count and
// the derived data stay as they are. Calls of one series have to pass the same storage, since the
// last one takes it as the whole list. The result counts the entries kept by this call alone.
int32_t ConnectionManager::SetConnectionsFromChunk(const uint16_t* inWords, int32_t inCount, int32_t inLast,
                                                   int32_t inFirstWord, ConnectionDescriptor* inStorage)
{
    // The limit holds for the whole series: after 50 kept entries, a call with 40 more can keep at
    // most 30.
    const int32_t room = MAX_CONNECTIONS_PER_VOICE - mPendingCount;
    const int32_t kept = (inWords != nullptr && inStorage != nullptr && inCount > 0)
                             ? ParseConnectionWords(inWords, inCount, inFirstWord, inStorage + mPendingCount, room)
                             : 0;
    mPendingCount += kept;
    if (inLast == 0)
        return kept;
    mConnectionsNumber = mPendingCount;
    if (inStorage != nullptr)
        mConnections = inStorage;
    mPendingCount = 0;
    // The order matters. New tags change keys, so they come before the sort; repeated keys are
    // found only as neighbours, so dropping them comes after it; and the rebuild needs the final
    // list.
    ResetTags(mConnections, mConnectionsNumber);
    SortConnections(mConnections, mConnectionsNumber);
    mConnectionsNumber = DropDuplicateKeys(mConnections, mConnectionsNumber);
    if (gConnectionIntegrityCheck.load(std::memory_order_relaxed) != 0)
        CheckIntegrity();
    ProcessDescriptors(nullptr);
    return kept;
}

// Moves the tail up by one and does not rebuild. The caller makes sure that the list has a free
// place and that inIndex lies between 0 and the count; an index equal to the count appends.
void ConnectionManager::InsertAt(int32_t inIndex, const ConnectionDescriptor& inDescriptor)
{
    std::memmove(mConnections + inIndex + 1, mConnections + inIndex,
                 sizeof(ConnectionDescriptor) * static_cast<size_t>(mConnectionsNumber - inIndex));
    mConnections[inIndex] = inDescriptor;
    ++mConnectionsNumber;
}

// Moves the tail down by one and does not rebuild. inIndex must name an existing connection; for
// the last one there is nothing to move.
void ConnectionManager::DeleteAt(int32_t inIndex)
{
    std::memmove(mConnections + inIndex, mConnections + inIndex + 1,
                 sizeof(ConnectionDescriptor) * static_cast<size_t>(mConnectionsNumber - inIndex - 1));
    --mConnectionsNumber;
}

int32_t ConnectionManager::AddConnection(int32_t inOutputType, int32_t inSource, int32_t inSourcePort, int32_t inTag,
                                         int32_t inDestination, int32_t inDestinationPort, uint16_t inAmount,
                                         uint16_t inMapping, int32_t inPolarity)
{
    // -1 means that no storage is attached or the list is full.
    if (mConnections == nullptr || mConnectionsNumber >= MAX_CONNECTIONS_PER_VOICE)
        return -1;
    const ConnectionDescriptor descriptor = MakeConnectionDescriptor(
        inOutputType, inSource, inSourcePort, inTag, inDestination, inDestinationPort, inAmount, inMapping,
        inPolarity, 0);
    int32_t index = 0;
    // Stops at the first key that is not lower, which keeps the list sorted. An equal key is not
    // looked for, so the ends and tag must be new to the list, whose keys have to differ.
    while (index < mConnectionsNumber && mConnections[index].Key() < descriptor.Key())
        ++index;
    InsertAt(index, descriptor);
    ProcessDescriptors(nullptr);
    if (gConnectionIntegrityCheck.load(std::memory_order_relaxed) != 0)
        CheckIntegrity();
    return index;
}

int32_t ConnectionManager::GetConnectionIndex(int32_t inSource, int32_t inSourcePort, int32_t inTag,
                                              int32_t inDestination, int32_t inDestinationPort) const
{
    for (int32_t i = 0; i < mConnectionsNumber; ++i)
        if (mConnections[i].SameEnds(inSource, inSourcePort, inTag, inDestination, inDestinationPort))
            return i;
    return -1;
}

// Returns the index the connection had before it was removed. If none matches, the result is -1
// and nothing is rebuilt.
int32_t ConnectionManager::RemoveConnection(int32_t inSource, int32_t inSourcePort, int32_t inTag,
                                            int32_t inDestination, int32_t inDestinationPort)
{
    const int32_t index = GetConnectionIndex(inSource, inSourcePort, inTag, inDestination, inDestinationPort);
    if (index >= 0) {
        DeleteAt(index);
        ProcessDescriptors(nullptr);
    }
    if (gConnectionIntegrityCheck.load(std::memory_order_relaxed) != 0)
        CheckIntegrity();
    return index;
}

// The caller supplies the place, and it has to be the one that keeps the keys in order, since no
// search is made. If ioTokenMap is given, the rebuild fills it with the new token for each old
// one.
void ConnectionManager::AddConnectionKnowingDescIndex(int32_t inIndex, const ConnectionDescriptor& inDescriptor,
                                                      uint8_t* ioTokenMap)
{
    if (mConnections == nullptr || inIndex < 0 || inIndex > mConnectionsNumber ||
        mConnectionsNumber >= MAX_CONNECTIONS_PER_VOICE)
        return;
    InsertAt(inIndex, inDescriptor);
    ProcessDescriptors(ioTokenMap);
}

void ConnectionManager::RemoveConnectionKnowingDescIndex(int32_t inIndex, uint8_t* ioTokenMap)
{
    if (!IsIndex(inIndex))
        return;
    DeleteAt(inIndex);
    ProcessDescriptors(ioTokenMap);
}

void ConnectionManager::SetConnectionAmount(int32_t inIndex, uint16_t inAmount)
{
    if (IsIndex(inIndex))
        mConnections[inIndex].SetAmount(inAmount);
}

void ConnectionManager::SetConnectionPolarity(int32_t inIndex, int32_t inPolarity)
{
    if (IsIndex(inIndex))
        mConnections[inIndex].SetPolarity(inPolarity);
}

void ConnectionManager::SetConnectionMapping(int32_t inIndex, uint16_t inMapping)
{
    if (IsIndex(inIndex))
        mConnections[inIndex].SetMapping(inMapping);
}

int32_t ConnectionManager::SetConnectionValues(int32_t inSource, int32_t inSourcePort, int32_t inTag,
                                               int32_t inDestination, int32_t inDestinationPort, uint16_t inAmount,
                                               uint16_t inMapping, int32_t inPolarity)
{
    const int32_t index = GetConnectionIndex(inSource, inSourcePort, inTag, inDestination, inDestinationPort);
    // None of the three values is part of the key, so the connection stays at its index.
    if (index >= 0) {
        mConnections[index].SetAmount(inAmount);
        mConnections[index].SetMapping(inMapping);
        mConnections[index].SetPolarity(inPolarity);
    }
    return index;
}

bool ConnectionManager::ResetTags(ConnectionDescriptor* ioDescriptors, int32_t inCount)
{
    // Every connection keeps its tag (a matrix row finds its own connection by it). Of two with the
    // same key and a tag below 6, the later takes the lowest tag below 6 that no other connection
    // between those ends holds; a repeated key of a higher tag is dropped after the sort.
    constexpr int32_t kRenumberedTags = 6;
    // A tag has four bits. The used table covers all 16 values because tags of 6 and above are
    // recorded too, though they are never handed out.
    constexpr int32_t kTags = 16;
    if (!UC_ASSERT_TEXT(inCount <= MAX_CONNECTIONS_PER_VOICE, "inCount <= MAX_CONNECTIONS_PER_VOICE"))
        return false;
    // The ends of each connection, its key without the tag, taken once; most lists join no two
    // connections between the same ends, and then no tag changes.
    uint32_t ends[MAX_CONNECTIONS_PER_VOICE];
    uint32_t sortedEnds[MAX_CONNECTIONS_PER_VOICE];
    for (int32_t i = 0; i < inCount; ++i)
        sortedEnds[i] = ends[i] = EndsOf(ioDescriptors[i]);
    std::sort(sortedEnds, sortedEnds + inCount);
    // Equal ends become neighbours in the sorted copy, so if no two neighbours match, all ends
    // differ. The unsorted copy keeps the list's order for the loop below and stays valid
    // throughout, as a new tag does not change the ends.
    if (std::adjacent_find(sortedEnds, sortedEnds + inCount) == sortedEnds + inCount)
        return false;
    bool changed = false;
    for (int32_t i = 0; i < inCount; ++i) {
        ConnectionDescriptor& connection = ioDescriptors[i];
        if (connection.GetTag() >= kRenumberedTags)
            continue;
        bool used[kTags] = {};
        bool taken = false;
        for (int32_t j = 0; j < inCount; ++j) {
            if (j == i || ends[j] != ends[i])
                continue;
            // Tags are read from the list itself, so those changed in earlier rounds count. Only
            // an earlier connection can make this tag taken, which lets the first of a repeated
            // pair keep its own. Later ones still block a free tag: with tags 0, 0 and 1, the
            // second connection gets 2.
            const int32_t tag = ioDescriptors[j].GetTag();
            used[tag] = true;
            taken = taken || (j < i && tag == connection.GetTag());
        }
        int32_t free = 0;
        while (free < kRenumberedTags && used[free])
            ++free;
        // With all six tags in use, the repeated tag stays and the connection is left for
        // DropDuplicateKeys().
        if (taken && free < kRenumberedTags) {
            connection.SetTag(free);
            changed = true;
        }
    }
    return changed;
}

// Expects a sorted list, where equal keys are neighbours, and keeps the first of each run. It
// works in place, since kept never passes i. The caller has to take over the returned count.
int32_t ConnectionManager::DropDuplicateKeys(ConnectionDescriptor* ioDescriptors, int32_t inCount)
{
    int32_t kept = 0;
    for (int32_t i = 0; i < inCount; ++i)
        if (kept == 0 || ioDescriptors[kept - 1].Key() != ioDescriptors[i].Key())
            ioDescriptors[kept++] = ioDescriptors[i];
    return kept;
}

void ConnectionManager::SortConnections(ConnectionDescriptor* ioDescriptors, int32_t inCount)
{
    if (ioDescriptors == nullptr || inCount <= 1)
        return;
    const auto byKey = [](const ConnectionDescriptor& inA, const ConnectionDescriptor& inB) {
        return inA.Key() < inB.Key();
    };
    // Heap sort works in place but is not stable: connections with equal keys may end up in either
    // order, so which of them survives the later drop does not follow from their order in the
    // chunk.
    std::make_heap(ioDescriptors, ioDescriptors + inCount, byKey);
    std::sort_heap(ioDescriptors, ioDescriptors + inCount, byKey);
}

void ConnectionManager::CheckIntegrity() const
{
    if (!UC_ASSERT_TEXT(mConnectionsNumber <= MAX_CONNECTIONS_PER_VOICE,
                        "_M_.mConnectionsNumber <= MAX_CONNECTIONS_PER_VOICE"))
        return;
    for (int32_t i = 0; i + 1 < mConnectionsNumber; ++i)
        UC_ASSERT_TEXT(mConnections[i].Key() != mConnections[i + 1].Key(),
                       "_M_.mConnections[i].Key() != _M_.mConnections[i+1].Key()");
    // A sorted copy is compared with the list byte by byte. With distinct keys there is only one
    // sorted order, so any difference means that the list is out of order.
    ConnectionDescriptor temp_descriptors[MAX_CONNECTIONS_PER_VOICE];
    std::copy(mConnections, mConnections + mConnectionsNumber, temp_descriptors);
    SortConnections(temp_descriptors, mConnectionsNumber);
    UC_ASSERT_TEXT(std::memcmp(mConnections, temp_descriptors,
                               static_cast<size_t>(mConnectionsNumber) * sizeof(ConnectionDescriptor)) == 0,
                   "memcmp(_M_.mConnections, temp_descriptors, _M_.mConnectionsNumber*sizeof(ConnectionDescriptor)) == 0");
    for (int32_t i = 0; i < mConnectionsNumber; ++i) {
        const int32_t input = mConnections[i].GetInputModuleId();
        const int32_t output = mConnections[i].GetOutputModuleId();
        const bool inputOk =
            UC_ASSERT_TEXT(input < MAX_MODULE_ID, "_M_.mConnections[i].GetInputModuleId() < MAX_MODULE_ID");
        const bool outputOk =
            UC_ASSERT_TEXT(output < MAX_MODULE_ID, "_M_.mConnections[i].GetOutputModuleId() < MAX_MODULE_ID");
        // The level and kind lookups below need valid module ids, so a connection with a bad one
        // is reported and passed over.
        if (!inputOk || !outputOk)
            continue;
        // The destination's level number must not be greater than the source's.
        UC_ASSERT_TEXT(ModulesConf::GetModuleLevel(input) <= ModulesConf::GetModuleLevel(output),
                       "ModulesConf::GetModuleLevel(_M_.mConnections[i].GetInputModuleId()) <= "
                       "ModulesConf::GetModuleLevel(_M_.mConnections[i].GetOutputModuleId())");
        const int32_t input_nmr = mConnections[i].GetInputPort();
        const int32_t output_nmr = mConnections[i].GetOutputPort();
        UC_ASSERT_TEXT(input_nmr < GetModuleInputCount(ModulesConf::GetModuleKind(input)) && input_nmr >= 0,
                       "(input_nmr < input_num_for_module[input_module_version-1]) && (input_nmr >= 0)");
        UC_ASSERT_TEXT(output_nmr < GetModuleOutputCount(ModulesConf::GetModuleKind(output)) && output_nmr >= 0,
                       "(output_nmr < output_num_for_module[output_module_version-1]) && (output_nmr >= 0)");
    }
}

// Rebuilds everything derived from the list in one pass over the connections, followed by the
// handing out of tokens. Modules are gathered by group first because token numbers follow the
// order of the groups, which is known only once the whole list has been read.
void ConnectionManager::ProcessDescriptors(uint8_t* ioTokenMap)
{
    const bool trace = gDebugDumpEnabled.load(std::memory_order_relaxed) != 0 && IsConnectionSideTraceOn(mConnectionSide);
    if (trace)
        std::printf("####### %s ConnectionManager::ProcessDescriptors()\n", SideName());
    // The old count has to be saved before the next line clears it.
    mPreviousNumVoiceModules = mNumVoiceModules;
    mNumVoiceModules = mNumProgModules = mNumTopModules = 0;
    mNumKeyboards = mNumEnvelopes = mNumVcas = 0;
    mVcaMask = 0;
    mVoiceCounts = LevelCounts{};
    mProgCounts = LevelCounts{};
    mTokenMap = ioTokenMap;
    uint8_t connectionsToVoice = 0;
    uint8_t connectionsToVoiceOrProg = 0;

    bool met[MAX_MODULE_ID] = {};
    uint16_t audioOutputs[MAX_MODULE_ID] = {};
    uint16_t otherOutputs[MAX_MODULE_ID] = {};
    int32_t keyboard = -1;
    int32_t envelopes[MAX_MODULE_ID], vcas[MAX_MODULE_ID], voices[MAX_MODULE_ID];
    int32_t programs[MAX_MODULE_ID], tops[MAX_MODULE_ID];

    for (int32_t i = 0; i < mConnectionsNumber; ++i) {
        const ConnectionDescriptor& connection = mConnections[i];
        const int32_t destination = connection.GetInputModuleId();
        const int32_t source = connection.GetOutputModuleId();
        if (!IsModuleId(destination) || !IsModuleId(source))
            continue;
        const int32_t destinationLevel = ModulesConf::GetModuleLevel(destination);
        connectionsToVoice += destinationLevel == LEVEL_VOICE ? 1 : 0;
        connectionsToVoiceOrProg += destinationLevel <= LEVEL_PROGRAM ? 1 : 0;
        // A voice VCA is registered as soon as something is connected to it, even if none of its
        // outputs is used. Other modules enter the lists only as sources.
        if (ModulesConf::GetModuleKind(destination) == KIND_VCA && destinationLevel == LEVEL_VOICE &&
            !met[destination]) {
            met[destination] = true;
            ++mNumVoiceModules;
            vcas[mNumVcas++] = destination;
            // One bit per VCA, counted from id 22: id 24 gives 1 << 2 = 4. The limit of 8 allows
            // ids 22 to 25.
            const int32_t vca_mask = 1 << (destination - kFirstVcaId);
            UC_ASSERT_TEXT(vca_mask <= 8, "vca_mask <= 8");
            mVcaMask = static_cast<uint8_t>(mVcaMask | vca_mask);
        }
        const int32_t output_num = connection.GetOutputPort();
        if (!UC_ASSERT_TEXT(output_num < kMaxOutputPorts, "output_num < 10"))
            continue;
        const ModuleKind sourceKind = ModulesConf::GetModuleKind(source);
        const int32_t type = GetOutputSignalType(sourceKind, output_num);
        // One bit per output, so an output that feeds three inputs is counted once. Types 1 and 5
        // go to the audio masks and the rest to the other masks; top modules are not counted.
        if (source < kFirstTopId) {
            uint16_t* mask = (type == 1 || type == 5) ? audioOutputs : otherOutputs;
            mask[source] = static_cast<uint16_t>(mask[source] | 1u << output_num);
        }
        // Only the first connection from a source registers it, while the output masks above need
        // every one.
        if (met[source])
            continue;
        met[source] = true;
        if (source < kFirstProgramId) {
            ++mNumVoiceModules;
            UC_ASSERT_TEXT(mNumVoiceModules <= MAX_VOICE_MODULES, "_M_.mNumVoiceModules <= MAX_VOICE_MODULES");
            // Only the first keyboard met gets the keyboard place; a further one goes to the last
            // branch with the other voice modules.
            if (sourceKind == KIND_KEYBOARD && keyboard < 0) {
                keyboard = source;
                mNumKeyboards = 1;
            } else if (sourceKind == KIND_ENVELOPE) {
                envelopes[mNumEnvelopes++] = source;
            } else {
                // mNumVoiceModules already includes this module. With one keyboard, two envelopes
                // and one VCA before it, the count is 5 and the index 5 - 1 - 2 - 1 - 1 = 0. A VCA
                // found later raises both counts, so the index stays right.
                voices[mNumVoiceModules - mNumKeyboards - mNumEnvelopes - mNumVcas - 1] = source;
            }
        } else if (source < kFirstTopId) {
            programs[mNumProgModules++] = source;
            if (mNumProgModules > MAX_PROG_MODULES)
                UC_ASSERT_TEXT(false, "_M_.mNumProgModules <= MAX_PROG_MODULES");
        } else {
            tops[mNumTopModules++] = source;
            if (mNumTopModules > MAX_TOP_MODULES)
                UC_ASSERT_TEXT(false, "_M_.mNumTopModules <= MAX_TOP_MODULES");
        }
    }

    // The previous tokens are needed for the token map, so they are saved before the table is
    // cleared.
    uint8_t oldTokens[MAX_MODULE_ID];
    std::memcpy(oldTokens, mTokenOfModule, sizeof oldTokens);
    std::memset(mTokenOfModule, kNoToken, sizeof mTokenOfModule);
    std::memset(mModuleOfToken, kNoToken, sizeof mModuleOfToken);

    int32_t order[kMaxTokens];
    int32_t count = 0;
    // Modules beyond the token table (only a stored program can bring them) get no token.
    const auto give = [&](int32_t inModuleId, LevelCounts& ioCounts) {
        if (count >= kMaxTokens)
            return;
        // The two tables are kept as inverses: module to token and token to module. The pool count
        // of the module's kind is raised only for modules that get a token.
        mTokenOfModule[inModuleId] = static_cast<uint8_t>(count);
        mModuleOfToken[count] = static_cast<uint8_t>(inModuleId);
        order[count++] = inModuleId;
        ++ioCounts.mPools[GetModulePool(ModulesConf::GetModuleKind(inModuleId))];
    };
    const int32_t otherVoices = mNumVoiceModules - mNumKeyboards - mNumEnvelopes - mNumVcas;
    // Tokens run through keyboard, envelopes, VCAs, other voice modules, program modules and top
    // modules. With a keyboard, two envelopes and one VCA, the first other voice module gets token
    // 4. Top modules are counted in the pools of the program level.
    if (keyboard >= 0)
        give(keyboard, mVoiceCounts);
    for (int32_t i = 0; i < mNumEnvelopes; ++i)
        give(envelopes[i], mVoiceCounts);
    for (int32_t i = 0; i < mNumVcas; ++i)
        give(vcas[i], mVoiceCounts);
    for (int32_t i = 0; i < otherVoices; ++i)
        give(voices[i], mVoiceCounts);
    for (int32_t i = 0; i < mNumProgModules; ++i)
        give(programs[i], mProgCounts);
    for (int32_t i = 0; i < mNumTopModules; ++i)
        give(tops[i], mProgCounts);

    for (int32_t id = 0; id < kFirstTopId; ++id) {
        LevelCounts& counts = id < kFirstProgramId ? mVoiceCounts : mProgCounts;
        counts.mAudioOutputs = static_cast<uint16_t>(counts.mAudioOutputs + CountBits(audioOutputs[id]));
        counts.mOtherOutputs = static_cast<uint16_t>(counts.mOtherOutputs + CountBits(otherOutputs[id]));
    }
    // With the option on, each VCA adds two audio outputs to the program level.
    if (mAddVcaOutputs == 1)
        mProgCounts.mAudioOutputs = static_cast<uint16_t>(mProgCounts.mAudioOutputs + 2 * mNumVcas);

    // The map is indexed by old token and gives the new one: a module that moves from token 4 to 3
    // sets entry 4 to 3. Entries of modules that are gone keep kNoToken, and modules without an
    // old token have no entry. The caller's buffer must hold kTokenMapSize bytes.
    if (ioTokenMap != nullptr) {
        std::memset(ioTokenMap, kNoToken, kTokenMapSize);
        for (int32_t token = 0; token < count; ++token)
            if (oldTokens[order[token]] != kNoToken)
                ioTokenMap[oldTokens[order[token]]] = static_cast<uint8_t>(token);
    }
    mConnectionsToVoice = connectionsToVoice;
    mConnectionsToVoiceOrProg = connectionsToVoiceOrProg;
    mNumTokens = static_cast<uint8_t>(count);
    IndexConnectionsByModule();
    if (trace) {
        DumpConnections(false);
        DumpTokensStuff(ioTokenMap, false);
    }
}

void ConnectionManager::IndexConnectionsByModule()
{
    std::memset(mFirstIndexOfModule, kNoToken, sizeof mFirstIndexOfModule);
    std::memset(mInputCounters, 0, sizeof mInputCounters);
    for (int32_t i = 0; i < mConnectionsNumber; ++i) {
        const int32_t destination = mConnections[i].GetInputModuleId();
        if (!IsModuleId(destination))
            continue;
        // The list is sorted by destination first, so all connections into a module stand together
        // and this index marks where they begin.
        if (mFirstIndexOfModule[destination] == kNoToken)
            mFirstIndexOfModule[destination] = static_cast<uint8_t>(i);
        // Each module has its own stretch of counters from its base, with one per input port. A
        // counter tells how many connections feed that input.
        const int32_t counter = GetModuleInputBase(destination) + mConnections[i].GetInputPort();
        if (counter >= 0 && counter < kTotalModuleInputs)
            ++mInputCounters[counter];
    }
}

uint8_t ConnectionManager::GetTokenOfModule(int32_t inModuleId) const
{
    return IsModuleId(inModuleId) ? mTokenOfModule[inModuleId] : kNoToken;
}

uint8_t ConnectionManager::GetFirstIndexOfModule(int32_t inModuleId) const
{
    return IsModuleId(inModuleId) ? mFirstIndexOfModule[inModuleId] : kNoToken;
}

// Gives 0 for an invalid module id, a negative port or a place beyond the counter table, the same
// as for an input with nothing connected.
uint32_t ConnectionManager::GetInputCounter(int32_t inModuleId, int32_t inPort) const
{
    const int32_t counter = GetModuleInputBase(inModuleId) + inPort;
    return (IsModuleId(inModuleId) && inPort >= 0 && counter < kTotalModuleInputs) ? mInputCounters[counter] : 0;
}

}  // namespace UC

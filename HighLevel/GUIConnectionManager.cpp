// The program's connection list as the user interface edits it, and its DSP messages.
#include "HighLevel/GUIConnectionManager.h"

#include <cstdio>
#include <cstring>

#include "Generated/KALVEX/ModuleConnectionLists.h"
#include "Generated/KALVEX/ModulesConf.h"
#include "HighLevel/CGlobalSettings.h"
#include "HighLevel/CPresetManager.h"
#include "HighLevel/Controllers/EncoderAssignableManager.h"
#include "HighLevel/DspLoadEstimate.h"
#include "HighLevel/PresetDisplayNames.h"
#include "HighLevel/ProgramDspLink.h"
#include "HighLevel/Template/Template.h"
#include "HighLevel/UIParameter/UIParameterAddress.h"
#include "HighLevel/UIParameter/UIParameterManager.h"
#include "LowLevel/ReportAssert.h"
#include "LowLevel/ThreadOwnership.h"

namespace UC {
namespace {

// Edits one program's connection list and keeps the mirror arrays, the DSP messages and the
// connection parameters in step with it. An edit goes through the base class first, which gives
// back the index concerned; the mirrors are then shifted at that index, a message is posted where
// one is due, and the load and the parameters are renewed. Mirrors and messages go by index, so a
// shift must follow each insertion or removal before the next edit. The queries, tag search and
// connection rules only read the list and the module tables.
constexpr int32_t kTagCount = 6;       // tags 0..5 tell apart connections between one output and input
constexpr int32_t kSpecialTag = 6;     // tags from 6 on are kept by every reset of tags
constexpr int32_t kConnectionTextSize = 96;

// GetConnectionText writes here and returns this address, so a text lasts only until the next
// call; a caller that needs two texts at once must copy the first.
char sConnectionText[kConnectionTextSize];

// After a program's list changed its connection parameters are built anew, and the assignable
// encoders are bound again, since one may hold a connection parameter just replaced.
void RebuildConnectionParameters(int32_t inProgramIndex)
{
    // Until the parameter manager is initialised both steps are skipped, while the edit of the
    // list itself still stands.
    UIParameterManager* parameters = UIParameterManager::GetInstance();
    if (!parameters->IsInitialised())
        return;
    parameters->RebuildConnectionParameters(inProgramIndex);
    EncoderAssignableManager::GetInstance()->RefreshAssignments();
}

// Writes four bytes: the figure for note 96, then the one for note 127, each without its lowest 8
// bits and low byte first. A figure of 0x12345 becomes 0x0123 and is stored as 23 01.
void PutDspLoadFigures(int32_t inProgramIndex, uint8_t* outBytes)
{
    SetLE16(outBytes, static_cast<uint16_t>(GetDspLoadForNote96(inProgramIndex) >> 8));
    SetLE16(outBytes + 2, static_cast<uint16_t>(GetDspLoadForNote127(inProgramIndex) >> 8));
}

// Whether the entry of a port in the lists of a kind, level and synth type carries the restricted flag.
template <typename GetList>
bool IsFlaggedPort(GetList inGetList, int32_t inListCount, ModuleKind inKind, int32_t inLevel, int32_t inSynthType,
                   int32_t inPort)
{
    // A kind, level or synth type out of range counts as not flagged and never reaches inGetList.
    // LEVEL_FXMIX itself is already outside the range.
    if (!IsModuleKind(inKind) || inLevel < LEVEL_VOICE || inLevel >= LEVEL_FXMIX || inSynthType < 0 ||
        inSynthType >= MAX_SYNTH_TYPES)
        return false;
    // One flagged entry in any of the lists is enough. An entry of the same port without the flag
    // does not end the search, since a later list may still flag it.
    for (int32_t list = 0; list < inListCount; ++list) {
        const ModulePortList ports = inGetList(inKind, inLevel, inSynthType, list);
        for (int32_t i = 0; i < ports.mCount; ++i)
            if (ports.mEntries[i].mPort == inPort && ports.mEntries[i].mFlag != 0)
                return true;
    }
    return false;
}

// Passing a null pointer for %s is undefined, so a missing name is turned into an empty text
// before it is printed.
const char* OrEmpty(const char* inText)
{
    return inText != nullptr ? inText : "";
}

}  // namespace

// The slot is the program index plus one: program 0 has slot 1. Messages and preset look-ups use
// the slot, load figures and parameters the program index.
GUIConnectionManager::GUIConnectionManager(int32_t inProgramIndex)
    : mAmounts{},
      mMappings{},
      mPolarities{},
      mSlot(static_cast<uint8_t>(inProgramIndex + 1)),
      mProgramIndex(static_cast<uint8_t>(inProgramIndex)),
      mStorage{}
{
    // mStorage is a member and so is built after the base class; this body is the first place
    // where the base can be handed the finished array.
    BindStorage(mStorage);
}

// Builds the mirrors anew from the list. Single edits shift the mirrors instead; this is for a
// list that was replaced as a whole.
void GUIConnectionManager::RefreshGUIArrays()
{
    // The arrays are cleared over their full length, not just up to the count. The mirror getters
    // check an index against the capacity, so a shorter list would otherwise still show values of
    // the longer one before it.
    std::memset(mAmounts, 0, sizeof mAmounts);
    std::memset(mMappings, 0, sizeof mMappings);
    std::memset(mPolarities, 0, sizeof mPolarities);
    for (int32_t i = 0; i < mConnectionsNumber; ++i) {
        mAmounts[i] = mConnections[i].GetAmount();
        mMappings[i] = mConnections[i].GetMapping();
        mPolarities[i] = static_cast<uint16_t>(mConnections[i].GetPolarity());
        // Relaxed order is enough, because the flag only switches the dump on and guards no other
        // data.
        if (gDebugDumpEnabled.load(std::memory_order_relaxed) != 0)
            DumpConnectionDescriptor(mConnections[i]);
    }
}

// The mirrors and the load are renewed whatever the base class returns, and its result is passed
// on unchanged. No message is posted and no connection parameters are rebuilt here.
int32_t GUIConnectionManager::SetConnectionsFromChunk(const uint16_t* inWords, int32_t inCount, int32_t inLast,
                                                      int32_t inFirstWord, ConnectionDescriptor* inStorage)
{
    const int32_t result = ConnectionManager::SetConnectionsFromChunk(inWords, inCount, inLast, inFirstWord, inStorage);
    RefreshGUIArrays();
    ComputeDspLoad(mProgramIndex);
    return result;
}

// Opens a gap in the mirrors at inIndex. With 4 connections after an insertion at 1, j runs 2, 1:
// entry 2 goes to 3, then 1 to 2. Running upwards would overwrite entries before they were copied.
// An insertion at the end moves nothing.
void GUIConnectionManager::ShiftMirrorsUp(int32_t inIndex)
{
    // The list already holds the new connection: entries inIndex.. move one up.
    for (int32_t j = mConnectionsNumber - 2; j >= inIndex; --j) {
        // The highest target is the count minus one, so this holds as long as the list keeps
        // within its capacity; otherwise the entry is skipped and not written past the array.
        if (!UC_ASSERT_TEXT(j + 1 < MAX_CONNECTIONS_PER_VOICE, "j+1<MAX_CONNECTIONS_PER_VOICE"))
            continue;
        mAmounts[j + 1] = mAmounts[j];
        mMappings[j + 1] = mMappings[j];
        mPolarities[j + 1] = mPolarities[j];
    }
}

// Closes the gap at inIndex. With 3 connections left after a removal at 1, entry 2 goes to 1 and 3
// to 2, then entry 3 is cleared. The count must already be lowered when this is called.
void GUIConnectionManager::ShiftMirrorsDown(int32_t inIndex)
{
    // The list no longer holds the removed connection: entries inIndex + 1.. move one down.
    for (int32_t j = inIndex; j < mConnectionsNumber; ++j) {
        mAmounts[j] = mAmounts[j + 1];
        mMappings[j] = mMappings[j + 1];
        mPolarities[j] = mPolarities[j + 1];
    }
    // The entry just past the list still holds the former last connection; it is set to zero so
    // that the mirror getters find nothing there.
    mAmounts[mConnectionsNumber] = mMappings[mConnectionsNumber] = mPolarities[mConnectionsNumber] = 0;
}

// Fills the entry that ShiftMirrorsUp opened. Until then it still holds a copy of the connection
// that moved up, so the two calls belong together.
void GUIConnectionManager::SetMirrors(int32_t inIndex, uint16_t inAmount, uint16_t inPolarity)
{
    mAmounts[inIndex] = inAmount;
    mMappings[inIndex] = 0;
    mPolarities[inIndex] = inPolarity;
}

// The common end of the edits that have posted their messages already. CreateConnection does the
// same two steps itself, because its message has to go out between them.
void GUIConnectionManager::AfterListChange()
{
    ComputeDspLoad(mProgramIndex);
    RebuildConnectionParameters(mProgramIndex);
}

// Looks the kind up in this program's slot, whereas ModulesConf::GetModuleKind goes by the module
// id alone.
int32_t GUIConnectionManager::ModuleKindOf(int32_t inModuleId) const
{
    return CPresetManager::GetModuleKind(mSlot, inModuleId, true);
}

// Adds to the list and the mirrors but posts no message and renews neither load nor parameters;
// the callers do that in the order they need.
int32_t GUIConnectionManager::AddAndSend(int32_t inSource, int32_t inSourcePort, int32_t inTag, int32_t inDestination,
                                         int32_t inDestinationPort, uint16_t inAmount, uint16_t inMapping,
                                         int32_t inPolarity)
{
    // The caller does not pass the signal type: it follows from the kind of the source module and
    // its port.
    const int32_t outputType = GetOutputSignalType(ModulesConf::GetModuleKind(inSource), inSourcePort);
    const int32_t index = ConnectionManager::AddConnection(outputType, inSource, inSourcePort, inTag, inDestination,
                                                           inDestinationPort, inAmount, inMapping, inPolarity);
    // The base class refused the connection. The mirrors must not be shifted then, as no entry has
    // moved.
    if (index < 0)
        return -1;
    UC_ASSERT_TEXT(index < mConnectionsNumber, "index < _M_.mConnectionsNumber");
    ShiftMirrorsUp(index);
    SetMirrors(index, inAmount, static_cast<uint16_t>(inPolarity));
    return index;
}

// Returns the index of the new connection, or -1 with list, mirrors, DSP and parameters left as
// they were.
int32_t GUIConnectionManager::CreateConnection(int32_t inSource, int32_t inSourcePort, int32_t inTag,
                                               int32_t inDestination, int32_t inDestinationPort, uint16_t inAmount,
                                               uint16_t inMapping, int32_t inPolarity)
{
    const int32_t index =
        AddAndSend(inSource, inSourcePort, inTag, inDestination, inDestinationPort, inAmount, inMapping, inPolarity);
    if (index < 0)
        return -1;
    // The load is worked out with the new connection in the list before the message is built,
    // because the end of that message carries load figures.
    ComputeDspLoad(mProgramIndex);
    SendAddConnectionToDSP(index);
    RebuildConnectionParameters(mProgramIndex);
    return index;
}

// Returns the index the connection had before its removal. When none matches, nothing is shifted,
// posted or rebuilt.
int32_t GUIConnectionManager::RemoveConnection(int32_t inSource, int32_t inSourcePort, int32_t inTag,
                                               int32_t inDestination, int32_t inDestinationPort)
{
    const int32_t index =
        ConnectionManager::RemoveConnection(inSource, inSourcePort, inTag, inDestination, inDestinationPort);
    if (index >= 0) {
        ShiftMirrorsDown(index);
        SendRemoveConnectionToDSP(index);
        AfterListChange();
    }
    return index;
}

// Finds the connection by its two modules, two ports and tag; amount, mapping and polarity play no
// part. With inSend false the DSP is not told, so the caller has to bring it up to date in some
// other way.
int32_t GUIConnectionManager::RemoveMatchingConnection(const ConnectionDescriptor& inDescriptor, bool inSend)
{
    const int32_t index =
        GetConnectionIndex(inDescriptor.GetOutputModuleId(), inDescriptor.GetOutputPort(), inDescriptor.GetTag(),
                           inDescriptor.GetInputModuleId(), inDescriptor.GetInputPort());
    if (index >= 0) {
        DeleteAt(index);
        ShiftMirrorsDown(index);
        if (inSend)
            SendRemoveConnectionToDSP(index);
    }
    // Runs even when nothing matched, so load and parameters are renewed on each call.
    AfterListChange();
    return index;
}

// Removes each connection that starts or ends at the module; one from the module to itself goes
// once. Load and parameters are renewed for each removal. The result is 0 whether or not any was
// found.
int32_t GUIConnectionManager::RemoveModuleConnections(int32_t inModuleId, bool inSend)
{
    // Runs from the end, so that a removal moves only entries already looked at.
    for (int32_t i = mConnectionsNumber - 1; i >= 0; --i) {
        // Guards against a count that has dropped below i in the meantime.
        if (i >= mConnectionsNumber)
            continue;
        // A copy, not a reference: the removal moves later entries down, and a reference would
        // then show another connection while it is still in use.
        const ConnectionDescriptor connection = mConnections[i];
        if (connection.GetOutputModuleId() == inModuleId || connection.GetInputModuleId() == inModuleId)
            RemoveMatchingConnection(connection, inSend);
    }
    return 0;
}

// The order of the two halves depends on the source. A new source means remove, then add, and the
// new index is returned; the same source means add, then remove, and the former index of the old
// connection is returned. A caller must not take the result for the new index in both cases.
int32_t GUIConnectionManager::ReplaceConnection(int32_t inOldSource, int32_t inOldSourcePort, int32_t inNewSource,
                                                int32_t inNewSourcePort, int32_t inOldTag, int32_t inNewTag,
                                                int32_t inOldDestination, int32_t inOldDestinationPort,
                                                int32_t inNewDestination, int32_t inNewDestinationPort,
                                                uint16_t inAmount, uint16_t inMapping, int32_t inPolarity)
{
    int32_t result = -1;
    if (inOldSource != inNewSource) {
        // A change of source is accepted only when the destination module stays the same; its port
        // and the tags may differ.
        if (!UC_ASSERT_TEXT(inOldDestination == inNewDestination, "inOldDestination == inNewDestination"))
            return -1;
        const int32_t removed = ConnectionManager::RemoveConnection(inOldSource, inOldSourcePort, inOldTag,
                                                                    inOldDestination, inOldDestinationPort);
        if (removed < 0)
            return -1;
        ShiftMirrorsDown(removed);
        SendRemoveConnectionToDSP(removed);
        // If this add fails the old connection stays removed and the result is -1. The end of the
        // method is still reached, so load and parameters match the shortened list.
        result = AddAndSend(inNewSource, inNewSourcePort, inNewTag, inNewDestination, inNewDestinationPort, inAmount,
                            inMapping, inPolarity);
        if (result >= 0) {
            UC_ASSERT_TEXT(result < mConnectionsNumber, "index_add < _M_.mConnectionsNumber");
            SendAddConnectionToDSP(result);
        }
    } else {
        // The source keeps at least one connection throughout, but for a moment the list holds
        // both, so it needs room for one more. A failed add leaves the old connection in place.
        const int32_t added = AddAndSend(inNewSource, inNewSourcePort, inNewTag, inNewDestination,
                                         inNewDestinationPort, inAmount, inMapping, inPolarity);
        if (added < 0)
            return -1;
        SendAddConnectionToDSP(added);
        // The old connection is looked up again by its ends because the add may have moved it:
        // with the new one inserted at 2, an old one at 4 now stands at 5. The DSP gets both
        // messages in this order, so the index posted is the one after the add.
        result = ConnectionManager::RemoveConnection(inOldSource, inOldSourcePort, inOldTag, inOldDestination,
                                                     inOldDestinationPort);
        if (result >= 0) {
            ShiftMirrorsDown(result);
            SendRemoveConnectionToDSP(result);
        }
    }
    AfterListChange();
    return result;
}

// Changes the values of a connection found by its ends. Nothing is posted and no parameters are
// rebuilt, since no index moves. The load is worked out again even when no connection matched.
int32_t GUIConnectionManager::SetConnectionValues(int32_t inSource, int32_t inSourcePort, int32_t inTag,
                                                  int32_t inDestination, int32_t inDestinationPort, uint16_t inAmount,
                                                  uint16_t inMapping, int32_t inPolarity)
{
    const int32_t index = ConnectionManager::SetConnectionValues(inSource, inSourcePort, inTag, inDestination,
                                                                 inDestinationPort, inAmount, inMapping, inPolarity);
    if (index >= 0) {
        mAmounts[index] = inAmount;
        mPolarities[index] = static_cast<uint16_t>(inPolarity);
    }
    ComputeDspLoad(mProgramIndex);
    return index;
}

// Writes list entry and mirror together so that they cannot drift apart. The DSP learns of the new
// value only through SendConnectionAmountToDSP, and the load is not worked out again.
void GUIConnectionManager::SetConnectionAmount(int32_t inIndex, uint16_t inAmount)
{
    if (!UC_ASSERT_TEXT(IsIndex(inIndex), "(inIndex >= 0) && (inIndex < _M_.mConnectionsNumber)"))
        return;
    mConnections[inIndex].SetAmount(inAmount);
    mAmounts[inIndex] = inAmount;
}

// Keeps entry and mirror equal as for the amount; the class has no DSP message for a mapping
// alone.
void GUIConnectionManager::SetConnectionMapping(int32_t inIndex, uint16_t inMapping)
{
    if (!UC_ASSERT_TEXT(IsIndex(inIndex), "(inIndex >= 0) && (inIndex < _M_.mConnectionsNumber)"))
        return;
    mConnections[inIndex].SetMapping(inMapping);
    mMappings[inIndex] = inMapping;
}

// Entry and mirror again change together; SendConnectionPolarityToDSP is the separate step that
// tells the DSP.
void GUIConnectionManager::SetConnectionPolarity(int32_t inIndex, int32_t inPolarity)
{
    if (!UC_ASSERT_TEXT(IsIndex(inIndex), "(inIndex >= 0) && (inIndex < _M_.mConnectionsNumber)"))
        return;
    mConnections[inIndex].SetPolarity(inPolarity);
    mPolarities[inIndex] = static_cast<uint16_t>(inPolarity);
}

// Reads the connection from the list, so it must be called after the insertion and before another
// edit moves the index.
int32_t GUIConnectionManager::SendAddConnectionToDSP(int32_t inIndex)
{
    if (!IsIndex(inIndex))
        return -1;
    // Bytes 0 to 3 hold the code, the slot, a zero and the index. The code goes out with its top
    // bit set: 15 | 0x80 is 143. The connection's words start at byte 4 and the load figures at
    // byte 20, which leaves room for eight words.
    uint8_t message[kAddConnectionBytes] = {kDspAddConnection | 0x80, mSlot, 0, static_cast<uint8_t>(inIndex)};
    uint16_t words[kConnectionEntryWords];
    ConnectionDescriptorToChunkWords(mConnections[inIndex], words, 0);
    for (int32_t w = 0; w < kConnectionEntryWords; ++w)
        SetLE16(message + 4 + 2 * w, words[w]);
    PutDspLoadFigures(mProgramIndex, message + 20);
    return UI_PostProgramMessage(message, sizeof message, false);
}

// Called after the removal, with the index from before it. Taking the last of 4 connections gives
// index 3 with 3 left, which IsIndex would refuse, hence the wider check.
int32_t GUIConnectionManager::SendRemoveConnectionToDSP(int32_t inIndex)
{
    // The removed connection's former index may equal the count that remains.
    if (inIndex < 0 || inIndex > mConnectionsNumber)
        return -1;
    // Unlike the add message the code has no top bit set. The connection is named by its index
    // alone, and the load figures fill bytes 4 to 7.
    uint8_t message[kRemoveConnectionBytes] = {kDspRemoveConnection, mSlot, 0, static_cast<uint8_t>(inIndex)};
    PutDspLoadFigures(mProgramIndex, message + 4);
    return UI_PostProgramMessage(message, sizeof message, false);
}

namespace {

// The flag must name the calling thread correctly, as each thread has its own way of passing on a
// message. The callers have checked the index before it is cut to a byte.
int32_t SendConnectionValue(uint8_t inCode, uint8_t inSlot, bool inFromIOThread, int32_t inIndex, uint16_t inValue)
{
    uint8_t message[kSetConnectionValueBytes] = {inCode, inSlot, 0, static_cast<uint8_t>(inIndex)};
    SetLE16(message + 4, inValue);
    return inFromIOThread ? IO_PrepareProgramMessage(message, sizeof message)
                          : UI_PostProgramMessage(message, sizeof message, false);
}

}  // namespace

// Sends the value given, not the one in the list, so the caller must store the same amount itself.
// An index outside the list gives -1 and no message.
int32_t GUIConnectionManager::SendConnectionAmountToDSP(bool inFromIOThread, int32_t inIndex, uint16_t inAmount)
{
    if (!IsIndex(inIndex))
        return -1;
    return SendConnectionValue(kDspSetConnectionAmount, mSlot, inFromIOThread, inIndex, inAmount);
}

// Differs from the amount only in its message code; here too the value comes from the caller.
int32_t GUIConnectionManager::SendConnectionPolarityToDSP(bool inFromIOThread, int32_t inIndex, uint16_t inPolarity)
{
    if (!IsIndex(inIndex))
        return -1;
    return SendConnectionValue(kDspSetConnectionPolarity, mSlot, inFromIOThread, inIndex, inPolarity);
}

namespace {

// On entry ioCount is the capacity of outIndices, on return the number written. A capacity of zero
// or less gives none. The search stops when the array is full, with no sign that further matches
// exist.
template <typename Match>
void CollectIndices(int32_t inCount, bool inReverse, Match inMatch, int32_t* outIndices, int32_t& ioCount)
{
    const int32_t capacity = ioCount;
    ioCount = 0;
    for (int32_t n = 0; n < inCount && ioCount < capacity; ++n) {
        // In reverse the last entry comes first: of 5 matching connections with a capacity of 2,
        // the result is 4, 3.
        const int32_t i = inReverse ? inCount - 1 - n : n;
        if (inMatch(i))
            outIndices[ioCount++] = i;
    }
}

}  // namespace

void GUIConnectionManager::GetAllConnections(int32_t* outIndices, int32_t& ioCount) const
{
    CollectIndices(mConnectionsNumber, false, [](int32_t) { return true; }, outIndices, ioCount);
}

void GUIConnectionManager::GetConnectionsFromOutput(int32_t inSource, int32_t inSourcePort, int32_t* outIndices,
                                                    int32_t& ioCount) const
{
    CollectIndices(
        mConnectionsNumber, false,
        [&](int32_t i) {
            return mConnections[i].GetOutputModuleId() == inSource && mConnections[i].GetOutputPort() == inSourcePort;
        },
        outIndices, ioCount);
}

// With inSpecialOnly set, only connections with a tag of 6 or more are given.
void GUIConnectionManager::GetConnectionsFromModule(int32_t inSource, bool inSpecialOnly, int32_t* outIndices,
                                                    int32_t& ioCount) const
{
    CollectIndices(
        mConnectionsNumber, false,
        [&](int32_t i) {
            return mConnections[i].GetOutputModuleId() == inSource &&
                   (!inSpecialOnly || mConnections[i].GetTag() >= kSpecialTag);
        },
        outIndices, ioCount);
}

// Unlike the other queries this one gives the highest index first. A caller that removes
// connections in that order keeps the indices still to come valid, and a short array receives the
// last matches.
void GUIConnectionManager::GetConnectionsToModule(int32_t inDestination, bool inSpecialOnly, int32_t* outIndices,
                                                  int32_t& ioCount) const
{
    CollectIndices(
        mConnectionsNumber, true,
        [&](int32_t i) {
            return mConnections[i].GetInputModuleId() == inDestination &&
                   (!inSpecialOnly || mConnections[i].GetTag() >= kSpecialTag);
        },
        outIndices, ioCount);
}

// A connection from the module to itself meets both conditions but is listed once.
void GUIConnectionManager::GetConnectionsOfModule(int32_t inModuleId, bool inSpecialOnly, int32_t* outIndices,
                                                  int32_t& ioCount) const
{
    CollectIndices(
        mConnectionsNumber, false,
        [&](int32_t i) {
            return (mConnections[i].GetInputModuleId() == inModuleId ||
                    mConnections[i].GetOutputModuleId() == inModuleId) &&
                   (!inSpecialOnly || mConnections[i].GetTag() >= kSpecialTag);
        },
        outIndices, ioCount);
}

bool GUIConnectionManager::IntoFakeDestination(const ConnectionDescriptor& inConnection)
{
    return ModulesConf::GetModuleKind(inConnection.GetInputModuleId()) == KIND_FAKEDESTINATION;
}

// Gives the first match whatever its source, since the source is not compared.
int32_t GUIConnectionManager::FindConnectionToInput(int32_t inDestination, int32_t inDestinationPort,
                                                    int32_t inTag) const
{
    for (int32_t i = 0; i < mConnectionsNumber; ++i)
        if (mConnections[i].GetInputModuleId() == inDestination && mConnections[i].GetInputPort() == inDestinationPort &&
            mConnections[i].GetTag() == inTag)
            return i;
    return -1;
}

int32_t GUIConnectionManager::GetInputType(int32_t inModuleId, int32_t inInput) const
{
    return ModulesConf::GetInputType(ModuleKindOf(inModuleId), inInput);
}

// Gives the lowest tag not yet used between exactly this output and input: with 0, 1 and 3 taken
// it is 2. With all six taken it is -1, and no further ordinary connection fits between the two.
int32_t GUIConnectionManager::GetFreeTag(int32_t inSource, int32_t inSourcePort, int32_t inDestination,
                                         int32_t inDestinationPort) const
{
    bool used[kTagCount] = {};
    for (int32_t i = 0; i < mConnectionsNumber; ++i) {
        const ConnectionDescriptor& c = mConnections[i];
        // The bound on the tag keeps special tags from taking up an ordinary one and from indexing
        // past the array.
        if (c.GetOutputModuleId() == inSource && c.GetOutputPort() == inSourcePort &&
            c.GetInputModuleId() == inDestination && c.GetInputPort() == inDestinationPort && c.GetTag() < kTagCount)
            used[c.GetTag()] = true;
    }
    for (int32_t tag = 0; tag < kTagCount; ++tag)
        if (!used[tag])
            return tag;
    return -1;
}

// Depends on the destination alone. Measured against the usual 16256, the smaller values are a
// quarter (4064), a third rounded down (5418) and a half (8128).
uint16_t GUIConnectionManager::GetDefaultAmount(int32_t, int32_t, int32_t inDestination, int32_t inDestinationPort)
{
    const ModuleKind kind = ModulesConf::GetModuleKind(inDestination);
    if (kind == KIND_FILTER && inDestinationPort == 1)
        return 4064;
    if (kind == KIND_VCA && inDestinationPort == 3)
        return 5418;
    if (kind == KIND_VCA && inDestinationPort == 2)
        return 8128;
    if (kind == KIND_MINIMIXER && inDestinationPort == 5)
        return 8128;
    return 16256;
}

// The flag is looked up by the module's kind in this slot, its level and the synth type. The
// asserts only report; IsFlaggedPort does its own range check.
bool GUIConnectionManager::IsRestrictedOutput(int32_t inModuleId, int32_t inPort, int32_t inSynthType) const
{
    UC_ASSERT_TEXT(inModuleId < MAX_MODULE_KIND, "inModuleId < MAX_MODULE_KIND");
    UC_ASSERT_TEXT(inSynthType < NUM_SYNTH_TYPE, "inSynthType < NUM_SYNTH_TYPE");
    return IsFlaggedPort(GetModuleOutputList, kModuleOutputType_NUMBER_OF_TYPES, ModuleKindOf(inModuleId),
                         ModulesConf::GetModuleLevel(inModuleId), inSynthType, inPort);
}

bool GUIConnectionManager::IsRestrictedInput(int32_t inModuleId, int32_t inPort, int32_t inSynthType) const
{
    UC_ASSERT_TEXT(inModuleId < MAX_MODULE_KIND, "inModuleId < MAX_MODULE_KIND");
    UC_ASSERT_TEXT(inSynthType < NUM_SYNTH_TYPE, "inSynthType < NUM_SYNTH_TYPE");
    return IsFlaggedPort(GetModuleInputList, kModuleInputType_NUMBER_OF_TYPES, ModuleKindOf(inModuleId),
                         ModulesConf::GetModuleLevel(inModuleId), inSynthType, inPort);
}

// Checks the port rules only. It does not look at the list, so a free tag and room for the
// connection have to be checked elsewhere.
bool GUIConnectionManager::CanConnect(int32_t inSource, int32_t inSourcePort, int32_t inSourceSynthType,
                                      int32_t inDestination, int32_t inDestinationPort,
                                      int32_t inDestinationSynthType) const
{
    const ModuleKind sourceKind = ModuleKindOf(inSource);
    const ModuleKind destinationKind = ModuleKindOf(inDestination);
    // A restricted output may be used with one synth type only, and even then not for input 1 of a
    // VCA.
    if (IsRestrictedOutput(inSource, inSourcePort, inSourceSynthType)) {
        if (inSourceSynthType != static_cast<int32_t>(SYNTH_TYPE_ZR46))
            return false;
        if (destinationKind == KIND_VCA && inDestinationPort == 1)
            return false;
    }
    // A restricted input is open to a CV modulator as source; on a VCA or mini mixer the
    // restriction has no effect.
    if (IsRestrictedInput(inDestination, inDestinationPort, inDestinationSynthType) &&
        !(sourceKind == KIND_CVMODULATOR || destinationKind == KIND_VCA || destinationKind == KIND_MINIMIXER))
        return false;
    // These outputs are refused whatever the destination, as is output 5 of the keyboard below.
    if (sourceKind == KIND_PROGINPUTS && (inSourcePort == 1 || inSourcePort == 2))
        return false;
    return !(sourceKind == KIND_KEYBOARD && inSourcePort == 5);
}

// A coarser check for when no input has been chosen: a restricted output is refused for a VCA as a
// whole. True here does not promise that CanConnect agrees, as that also looks at the synth type
// and the input.
bool GUIConnectionManager::CanConnectOutputTo(int32_t inSource, int32_t inSourcePort, int32_t inSynthType,
                                              int32_t inDestination) const
{
    return !(IsRestrictedOutput(inSource, inSourcePort, inSynthType) && ModuleKindOf(inDestination) == KIND_VCA);
}

// The key holds both modules and both ports. The module names and kinds are looked up in this
// slot, so the same key may read differently in another program.
const char* GUIConnectionManager::GetConnectionText(int32_t inKey) const
{
    const int32_t source = ConnectionKeySource(inKey);
    const int32_t destination = ConnectionKeyDestination(inKey);
    // A text that is too long is cut to 95 characters and still terminated. With no names found at
    // all the result is "- => -".
    std::snprintf(sConnectionText, sizeof sConnectionText, "%s-%s => %s-%s",
                  OrEmpty(PresetDisplayNames::GetModuleShortName(mSlot, source)),
                  OrEmpty(ModulesConf::GetOutputName(ModuleKindOf(source), ConnectionKeyOutput(inKey))),
                  OrEmpty(PresetDisplayNames::GetModuleShortName(mSlot, destination)),
                  OrEmpty(ModulesConf::GetInputName(ModuleKindOf(destination), ConnectionKeyInput(inKey))));
    return sConnectionText;
}

}  // namespace UC

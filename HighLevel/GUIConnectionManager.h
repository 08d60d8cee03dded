// The connection list of one program as the user interface edits it: the list's storage, mirrors of
// amount, mapping and polarity per connection, the connection messages to the DSPs, the connection
// rules and the texts of connections.
#pragma once

#include <cstdint>

#include "ZantrelLibAudioV2/Common/Connections/ConnectionManager.h"

namespace UC {

// Declares a list that doubles each connection's amount, mapping and polarity in 16-bit arrays,
// which the parameter model can edit through plain addresses. Loading a chunk fills list and
// mirrors together; later edits go through the methods here, which keep both in the same order.
// Creating, removing and replacing connections also post DSP messages, whereas the setters for a
// single value leave that to the separate Send methods. Indices are places in the list and hold
// only until the next insertion or removal.
constexpr uint8_t kDspAddConnection = 15;
constexpr uint8_t kDspRemoveConnection = 16;
constexpr uint8_t kDspSetConnectionAmount = 13;
constexpr uint8_t kDspSetConnectionPolarity = 44;
// Four header bytes, 16 for the connection's words and 4 for the load figures.
constexpr int32_t kAddConnectionBytes = 24;
// Four header bytes and the 4 of the load figures; the index in the header is all that names the
// connection.
constexpr int32_t kRemoveConnectionBytes = 8;
// Four header bytes and one 16-bit value.
constexpr int32_t kSetConnectionValueBytes = 6;

class GUIConnectionManager : public ConnectionManager
{
public:
    explicit GUIConnectionManager(int32_t inProgramIndex);
    ~GUIConnectionManager() override = default;

    uint8_t GetSlot() const { return mSlot; }
    // Moves only the slot, which decides the kind and name look-ups and the address of messages.
    // The program index stays, and with it the program whose load and parameters are renewed.
    void SetSlot(uint8_t inSlot) { mSlot = inSlot; }
    int32_t GetProgramIndex() const { return mProgramIndex; }
    // Writing to this array directly leaves the mirrors behind; RefreshGUIArrays has to follow.
    ConnectionDescriptor* GetStorage() { return mStorage; }

    void RefreshGUIArrays();
    int32_t SetConnectionsFromChunk(const uint16_t* inWords, int32_t inCount, int32_t inLast, int32_t inFirstWord,
                                    ConnectionDescriptor* inStorage) override;
    // The list's own storage.
    int32_t SetConnectionsFromChunk(const uint16_t* inWords, int32_t inCount, int32_t inLast, int32_t inFirstWord)
    {
        return SetConnectionsFromChunk(inWords, inCount, inLast, inFirstWord, mStorage);
    }

    int32_t CreateConnection(int32_t inSource, int32_t inSourcePort, int32_t inTag, int32_t inDestination,
                             int32_t inDestinationPort, uint16_t inAmount, uint16_t inMapping, int32_t inPolarity);
    // Overrides the base class so that a removal through a base pointer also reaches mirrors, DSP
    // and parameters.
    int32_t RemoveConnection(int32_t inSource, int32_t inSourcePort, int32_t inTag, int32_t inDestination,
                             int32_t inDestinationPort) override;
    // With inSend false only the program's own side is changed, without a message to the DSP.
    int32_t RemoveMatchingConnection(const ConnectionDescriptor& inDescriptor, bool inSend);
    int32_t RemoveModuleConnections(int32_t inModuleId, bool inSend);
    // The success values as for a list edit; -1 for any failure, never a valid index.
    int32_t ReplaceConnection(int32_t inOldSource, int32_t inOldSourcePort, int32_t inNewSource,
                              int32_t inNewSourcePort, int32_t inOldTag, int32_t inNewTag, int32_t inOldDestination,
                              int32_t inOldDestinationPort, int32_t inNewDestination, int32_t inNewDestinationPort,
                              uint16_t inAmount, uint16_t inMapping, int32_t inPolarity);
    int32_t SetConnectionValues(int32_t inSource, int32_t inSourcePort, int32_t inTag, int32_t inDestination,
                                int32_t inDestinationPort, uint16_t inAmount, uint16_t inMapping,
                                int32_t inPolarity) override;
    // These three setters assert on an index outside the list and then change nothing.
    void SetConnectionAmount(int32_t inIndex, uint16_t inAmount) override;
    void SetConnectionMapping(int32_t inIndex, uint16_t inMapping) override;
    void SetConnectionPolarity(int32_t inIndex, int32_t inPolarity) override;

    // The Send methods return -1 for an index they refuse, otherwise the result of the message
    // call.
    int32_t SendAddConnectionToDSP(int32_t inIndex);
    int32_t SendRemoveConnectionToDSP(int32_t inIndex);
    // inFromIOThread selects the message route and must match the thread that calls.
    int32_t SendConnectionAmountToDSP(bool inFromIOThread, int32_t inIndex, uint16_t inAmount);
    int32_t SendConnectionPolarityToDSP(bool inFromIOThread, int32_t inIndex, uint16_t inPolarity);

    // Queries: the indices found, up to ioCount on entry; ioCount holds the number found on return.
    void GetAllConnections(int32_t* outIndices, int32_t& ioCount) const;
    void GetConnectionsFromOutput(int32_t inSource, int32_t inSourcePort, int32_t* outIndices, int32_t& ioCount) const;
    void GetConnectionsFromModule(int32_t inSource, bool inSpecialOnly, int32_t* outIndices, int32_t& ioCount) const;
    void GetConnectionsToModule(int32_t inDestination, bool inSpecialOnly, int32_t* outIndices,
                                int32_t& ioCount) const;
    void GetConnectionsOfModule(int32_t inModuleId, bool inSpecialOnly, int32_t* outIndices, int32_t& ioCount) const;
    int32_t FindConnectionToInput(int32_t inDestination, int32_t inDestinationPort, int32_t inTag) const;
    // A connection into a fake-destination module stands for an output that is not connected.
    static bool IntoFakeDestination(const ConnectionDescriptor& inConnection);

    // The getters accept an index up to the capacity, not just the count: with 3 connections index
    // 5 gives 0, because entries past the list are kept at zero. Outside the capacity they also
    // give 0.
    uint16_t GetAmountMirror(int32_t inIndex) const { return IsMirrorIndex(inIndex) ? mAmounts[inIndex] : 0; }
    uint16_t GetMappingMirror(int32_t inIndex) const { return IsMirrorIndex(inIndex) ? mMappings[inIndex] : 0; }
    uint16_t GetPolarityMirror(int32_t inIndex) const { return IsMirrorIndex(inIndex) ? mPolarities[inIndex] : 0; }
    // The 16-bit storage the parameter model edits; null outside the list.
    uint16_t* GetAmountAddress(int32_t inIndex) { return IsIndex(inIndex) ? &mAmounts[inIndex] : nullptr; }
    // The address belongs to a place in the list, not to a connection. After an insertion or
    // removal it may show a neighbour's value, which is why the connection parameters are rebuilt
    // then.
    uint16_t* GetMappingAddress(int32_t inIndex) { return IsIndex(inIndex) ? &mMappings[inIndex] : nullptr; }
    uint16_t* GetPolarityAddress(int32_t inIndex) { return IsIndex(inIndex) ? &mPolarities[inIndex] : nullptr; }

    int32_t GetInputType(int32_t inModuleId, int32_t inInput) const;
    // Gives a tag from 0 to 5, or -1 when all are taken; nothing is reserved, so the connection
    // must be made before the next request.
    int32_t GetFreeTag(int32_t inSource, int32_t inSourcePort, int32_t inDestination, int32_t inDestinationPort) const;
    static uint16_t GetDefaultAmount(int32_t inSource, int32_t inSourcePort, int32_t inDestination,
                                     int32_t inDestinationPort);

    // Restriction depends on the synth type too, so the same port can be free for one type and
    // restricted for another.
    bool IsRestrictedOutput(int32_t inModuleId, int32_t inPort, int32_t inSynthType) const;
    bool IsRestrictedInput(int32_t inModuleId, int32_t inPort, int32_t inSynthType) const;
    bool CanConnect(int32_t inSource, int32_t inSourcePort, int32_t inSourceSynthType, int32_t inDestination,
                    int32_t inDestinationPort, int32_t inDestinationSynthType) const;
    // Answers for a destination module as a whole, before an input is chosen.
    bool CanConnectOutputTo(int32_t inSource, int32_t inSourcePort, int32_t inSynthType, int32_t inDestination) const;
    // No connection is excluded in this class.
    bool IsConnectionExcluded() const { return false; }

    // "%s-%s => %s-%s" of a connection parameter key, in a buffer shared by every list.
    const char* GetConnectionText(int32_t inKey) const;

private:
    // Checks against the array size, whereas IsIndex checks against the connections in use.
    static bool IsMirrorIndex(int32_t inIndex) { return inIndex >= 0 && inIndex < MAX_CONNECTIONS_PER_VOICE; }
    // Both shifts rely on the count after the edit, so they must come after the base class has
    // changed the list.
    void ShiftMirrorsUp(int32_t inIndex);
    void ShiftMirrorsDown(int32_t inIndex);
    void SetMirrors(int32_t inIndex, uint16_t inAmount, uint16_t inPolarity);
    // Changes list and mirrors only; the message is left to the caller.
    int32_t AddAndSend(int32_t inSource, int32_t inSourcePort, int32_t inTag, int32_t inDestination,
                       int32_t inDestinationPort, uint16_t inAmount, uint16_t inMapping, int32_t inPolarity);
    void AfterListChange();
    int32_t ModuleKindOf(int32_t inModuleId) const;

    // Entry i of each mirror belongs to connection i of the list, and entries from the count on
    // are zero.
    uint16_t mAmounts[MAX_CONNECTIONS_PER_VOICE];
    uint16_t mMappings[MAX_CONNECTIONS_PER_VOICE];
    uint16_t mPolarities[MAX_CONNECTIONS_PER_VOICE];
    // Starts as the program index plus one and goes into byte 1 of each message.
    uint8_t mSlot;
    uint8_t mProgramIndex;
    // The base class is bound to this array in the constructor and keeps the list's entries in it.
    ConnectionDescriptor mStorage[MAX_CONNECTIONS_PER_VOICE];
};

}  // namespace UC

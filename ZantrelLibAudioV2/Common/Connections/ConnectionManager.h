// The modulation connections of one program: at most 80 descriptors in ascending key order, their
// conversion to and from the 8-word entries of the connections chunk, and the bookkeeping that
// numbers the modules taking part (tokens) and counts them.
#pragma once

#include <cstdint>

#include "Generated/KALVEX/ModuleKind.h"
#include "ZantrelLibAudioV2/Common/Connections/ConnectionDescriptor.h"
#include "ZantrelLibAudioV2/Common/Connections/ConnectionPortTables.h"

namespace UC {

constexpr int32_t MAX_VOICE_MODULES = 20;
constexpr int32_t MAX_PROG_MODULES = 9;
constexpr int32_t MAX_TOP_MODULES = 2;
constexpr int32_t kMaxTokens = 32;
constexpr int32_t kTokenMapSize = 96;
constexpr int32_t kConnectionEntryWords = 8;
constexpr uint8_t kNoToken = 255;

// The debug page's trace categories these lists print under: the switches of "GuiConnMgr" (side 0)
// and "DspConnMgr" (side 1), whose traces also need gDebugDumpEnabled, and their masks (bit 0
// connections, bit 1 tokens); "ConnDescr"; bit 1 (save) of "PresetMgr" with gDebugDumpEnabled.
bool IsConnectionSideTraceOn(int32_t inSide);
bool IsConnectionSideMaskOn(int32_t inSide, int32_t inBit);
bool IsConnectionDescriptorTraceOn();
bool IsPresetSaveTraceOn();

// Signal-type compatibility; each answers the count written into outTypes (room for 4).
int32_t GetOutputTypesForInputType(int32_t inInputType, int32_t* outTypes);
int32_t GetInputTypesForOutputType(int32_t inOutputType, int32_t* outTypes);

// Chunk entries: 8 16-bit words per connection, written from word inFirstWord.
void ConnectionDescriptorToChunkWords(const ConnectionDescriptor& inDescriptor, uint16_t* outWords,
                                      int32_t inFirstWord);
void WriteConnectionWords(const ConnectionDescriptor* inDescriptors, int32_t inCount, uint16_t* outWords);
// False when a module of the entry cannot be resolved or a port lies beyond its module's ports.
bool ChunkWordsToConnectionDescriptor(ConnectionDescriptor& outDescriptor, const uint16_t* inWords,
                                      int32_t inFirstWord);
// Parses inCount entries from inFirstWord; answers the number kept, at most inCapacity.
int32_t ParseConnectionWords(const uint16_t* inWords, int32_t inCount, int32_t inFirstWord,
                             ConnectionDescriptor* outDescriptors, int32_t inCapacity = MAX_CONNECTIONS_PER_VOICE);

class ConnectionManager
{
public:
    ConnectionManager();
    virtual ~ConnectionManager() = default;
    ConnectionManager(const ConnectionManager&) = delete;
    ConnectionManager& operator=(const ConnectionManager&) = delete;

    void Reset();

    virtual void Refresh();
    // Parses inCount entries from word inFirstWord into inStorage after those pending; with inLast the
    // list becomes the parsed entries. Answers the number of entries kept by this call.
    virtual int32_t SetConnectionsFromChunk(const uint16_t* inWords, int32_t inCount, int32_t inLast,
                                            int32_t inFirstWord, ConnectionDescriptor* inStorage);
    virtual int32_t AddConnection(int32_t inOutputType, int32_t inSource, int32_t inSourcePort, int32_t inTag,
                                  int32_t inDestination, int32_t inDestinationPort, uint16_t inAmount,
                                  uint16_t inMapping, int32_t inPolarity);
    virtual int32_t RemoveConnection(int32_t inSource, int32_t inSourcePort, int32_t inTag, int32_t inDestination,
                                     int32_t inDestinationPort);
    virtual void AddConnectionKnowingDescIndex(int32_t inIndex, const ConnectionDescriptor& inDescriptor,
                                               uint8_t* ioTokenMap);
    virtual void RemoveConnectionKnowingDescIndex(int32_t inIndex, uint8_t* ioTokenMap);
    virtual void SetConnectionAmount(int32_t inIndex, uint16_t inAmount);
    virtual void SetConnectionPolarity(int32_t inIndex, int32_t inPolarity);
    virtual void SetConnectionMapping(int32_t inIndex, uint16_t inMapping);
    virtual int32_t SetConnectionValues(int32_t inSource, int32_t inSourcePort, int32_t inTag, int32_t inDestination,
                                        int32_t inDestinationPort, uint16_t inAmount, uint16_t inMapping,
                                        int32_t inPolarity);

    int32_t GetConnectionIndex(int32_t inSource, int32_t inSourcePort, int32_t inTag, int32_t inDestination,
                               int32_t inDestinationPort) const;

    static bool ResetTags(ConnectionDescriptor* ioDescriptors, int32_t inCount);
    static void SortConnections(ConnectionDescriptor* ioDescriptors, int32_t inCount);
    // Keeps the first of each run of equal keys in a sorted list; answers the count kept.
    static int32_t DropDuplicateKeys(ConnectionDescriptor* ioDescriptors, int32_t inCount);

    void CheckIntegrity() const;
    void ProcessDescriptors(uint8_t* ioTokenMap);
    void IndexConnectionsByModule();

    void DumpConnections(bool inForce) const;
    void DumpTokensStuff(const uint8_t* inTokenMap, bool inForce) const;
    void DumpConnection(int32_t inIndex) const;
    static void DumpConnectionDescriptor(const ConnectionDescriptor& inDescriptor);

    int32_t GetConnectionsNumber() const { return mConnectionsNumber; }
    const ConnectionDescriptor* GetConnections() const { return mConnections; }
    const ConnectionDescriptor& GetConnection(int32_t inIndex) const { return mConnections[inIndex]; }
    uint8_t GetTokenOfModule(int32_t inModuleId) const;
    int32_t GetNumTokens() const { return mNumTokens; }
    int32_t GetNumVoiceModules() const { return mNumVoiceModules; }
    int32_t GetNumProgModules() const { return mNumProgModules; }
    int32_t GetNumTopModules() const { return mNumTopModules; }
    uint8_t GetFirstIndexOfModule(int32_t inModuleId) const;
    uint32_t GetInputCounter(int32_t inModuleId, int32_t inPort) const;

protected:
    // The owner binds its storage of MAX_CONNECTIONS_PER_VOICE descriptors.
    void BindStorage(ConnectionDescriptor* inStorage) { mConnections = inStorage; }
    void InsertAt(int32_t inIndex, const ConnectionDescriptor& inDescriptor);
    void DeleteAt(int32_t inIndex);
    bool IsIndex(int32_t inIndex) const { return inIndex >= 0 && inIndex < mConnectionsNumber; }
    void SetSide(uint8_t inSide) { mConnectionSide = inSide; }
    const char* SideName() const { return mConnectionSide == 0 ? "GUI" : "DSP"; }

    struct LevelCounts
    {
        uint16_t mAudioOutputs;  // outputs in use of signal type 1 or 5
        uint16_t mOtherOutputs;
        uint32_t mPools[kModulePoolCount];
    };

    uint8_t mAddVcaOutputs;
    uint8_t mNumTokens;
    uint8_t mNumKeyboards;
    uint8_t mNumEnvelopes;
    uint8_t mNumVcas;
    uint8_t mNumVoiceModules;
    uint8_t mNumProgModules;
    uint8_t mNumTopModules;
    uint8_t mConnectionsToVoice;
    uint8_t mConnectionsToVoiceOrProg;
    uint8_t mVcaMask;
    int32_t mConnectionsNumber;
    uint8_t mFirstIndexOfModule[MAX_MODULE_ID];
    uint8_t mModuleOfToken[kMaxTokens];
    uint8_t mTokenOfModule[MAX_MODULE_ID];
    uint8_t mConnectionSide;
    ConnectionDescriptor* mConnections;
    int32_t mPendingCount;
    uint32_t mInputCounters[kTotalModuleInputs];
    uint8_t* mTokenMap;
    int32_t mPreviousNumVoiceModules;
    LevelCounts mVoiceCounts;
    LevelCounts mProgCounts;
};

}  // namespace UC

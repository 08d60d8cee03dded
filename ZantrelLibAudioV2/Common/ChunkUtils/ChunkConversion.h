// Rewrites chunks of older layout versions into the current layout: module records, the connections
// chunk and the version-2 multi chunk. Pure data rewrites.
#pragma once

#include <cstdint>

namespace UC {

// Words 0.. of the old chunk (inOldWords of them; words beyond read as 0) into the record (room for
// inRecordRoom words). True when converted; false leaves the record as it was.
bool ConvertModuleChunk(int32_t inKind, int32_t inLevel, int32_t inInstance, int32_t inOldVersion,
                        int32_t inNewVersion, const int16_t* inOldChunk, int16_t* ioRecord, int32_t inOldWords,
                        int32_t inRecordRoom);

// outChunk: two leading words {0, 1}, the chunk header, then the entries from word 5 (room for
// inMaxEntries of them; further entries are dropped). True when outChunk holds the entries in the
// current version; outCount their number.
bool ConvertConnectionsChunk(int32_t inSizeInWords, int32_t inOldVersion, int32_t inNewVersion,
                             const uint16_t* inOldChunk, uint16_t* outChunk, int32_t& outCount,
                             int32_t inMaxEntries);

// The version-2 multi chunk (inOldWords words) into the multi chunk (40 words) and the zones chunk
// (67 words), using the slots' program numbers of the 102-byte multi header.
bool ConvertMultiChunk(const uint8_t* inMultiInfo, int32_t inOldVersion, int32_t inNewVersion,
                       const int16_t* inOldChunk, int32_t inOldWords, int16_t* outMultiChunk, int16_t* outZonesChunk);

}  // namespace UC

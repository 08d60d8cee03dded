// A copy of one range of a preset header table that tells whether the table changed since the copy
// was taken: the browsers rebuild their lists and filter menus only when it did.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace UC {

class CHeaderSnapshot
{
public:
    // The header record of a preset number (CPresetManager::GetProgramInfo, GetMultiInfo).
    using RecordOf = uint8_t* (*)(int32_t inNumber);

    // The records of inFirst to inLast, inRecordSize bytes each, laid back to back in one table.
    CHeaderSnapshot(RecordOf inRecordOf, int32_t inFirst, int32_t inLast, int32_t inRecordSize);

    // Compares the records with the copy; when they differ the copy is taken anew and the revision
    // grows. A range that is not one table is reported once and counts as changed at every call.
    uint32_t Refresh();
    uint32_t GetRevision() const { return mRevision; }

private:
    const uint8_t* mTable = nullptr;
    size_t mBytes;
    std::unique_ptr<uint8_t[]> mCopy;
    uint32_t mRevision = 0;
};

}  // namespace UC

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

    // Compares the records with the copy; when they differ the records that changed are copied
    // anew and the revision grows. A range that is not one table is reported once and counts as
    // changed at every call, every record with it.
    uint32_t Refresh();
    uint32_t GetRevision() const { return mRevision; }
    // Whether record inNumber changed after revision inRevision (as the last Refresh saw it).
    bool ChangedSince(int32_t inNumber, uint32_t inRevision) const;
    // A field of every record (inSize bytes at inOffset) whose changes are told apart from the
    // other bytes' changes: its index for FieldChangedSince (the same index for the same field).
    int32_t WatchField(size_t inOffset, size_t inSize);
    // Whether the field changed in any record after revision inRevision (as the last Refresh saw it).
    bool FieldChangedSince(int32_t inField, uint32_t inRevision) const;

private:
    struct Field
    {
        size_t offset;
        size_t size;
        uint32_t revision;  // at which it last changed in any record
    };
    static constexpr int32_t kMaxFields = 4;

    void CopyChangedRecords(uint32_t inRevision);

    const uint8_t* mTable = nullptr;
    int32_t mFirst;
    int32_t mRecordCount;
    size_t mRecordSize;
    size_t mBytes;
    std::unique_ptr<uint8_t[]> mCopy;
    // The revision at which each record last changed.
    std::unique_ptr<uint32_t[]> mRecordRevisions;
    uint32_t mRevision = 0;
    Field mFields[kMaxFields] = {};
    int32_t mFieldCount = 0;
};

}  // namespace UC

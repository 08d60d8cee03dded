// The header table's copy and its revision.
#include "HighLevel/CHeaderSnapshot.h"

#include <cstring>

#include "LowLevel/ReportAssert.h"

namespace UC {

namespace {

// The first record of the range when every record follows the one before it; null otherwise.
const uint8_t* TableOf(CHeaderSnapshot::RecordOf inRecordOf, int32_t inFirst, int32_t inLast, int32_t inRecordSize)
{
    // Checks each address against its place in a table: with inFirst 10 and records of 64 bytes,
    // record 12 must lie 128 bytes after record 10. A null first record gives null at once.
    const uint8_t* table = inRecordOf(inFirst);
    for (int32_t number = inFirst; table != nullptr && number <= inLast; ++number)
        if (inRecordOf(number) != table + static_cast<size_t>(number - inFirst) * inRecordSize)
            return nullptr;
    return table;
}

}  // namespace

// The sizes must be declared before the two arrays, since members are initialised in declaration
// order and the allocations use them. The copy starts with undefined bytes, the record revisions
// with zeros.
CHeaderSnapshot::CHeaderSnapshot(RecordOf inRecordOf, int32_t inFirst, int32_t inLast, int32_t inRecordSize)
    : mTable(TableOf(inRecordOf, inFirst, inLast, inRecordSize)),
      mFirst(inFirst),
      mRecordCount(inLast - inFirst + 1),
      mRecordSize(static_cast<size_t>(inRecordSize)),
      mBytes(static_cast<size_t>(inLast - inFirst + 1) * inRecordSize),
      mCopy(new uint8_t[mBytes]),
      mRecordRevisions(new uint32_t[static_cast<size_t>(mRecordCount)]())
{
    UC_ASSERT_TEXT(mTable != nullptr, "header records in one table");
}

uint32_t CHeaderSnapshot::Refresh()
{
    if (mTable == nullptr)
        return ++mRevision;
    // Revision 0 means the copy has never been filled, so it must not be compared. One comparison
    // of the whole range then settles the usual case of no change.
    if (mRevision != 0 && std::memcmp(mCopy.get(), mTable, mBytes) == 0)
        return mRevision;
    CopyChangedRecords(++mRevision);
    return mRevision;
}

// At revision 1 every record and field counts as changed, because there is nothing older to
// compare with.
void CHeaderSnapshot::CopyChangedRecords(uint32_t inRevision)
{
    const bool first = inRevision == 1;
    for (int32_t i = 0; i < mRecordCount; ++i) {
        const size_t offset = static_cast<size_t>(i) * mRecordSize;
        if (!first && std::memcmp(mCopy.get() + offset, mTable + offset, mRecordSize) == 0)
            continue;
        for (int32_t field = 0; field < mFieldCount; ++field) {
            Field& watched = mFields[field];
            const size_t at = offset + watched.offset;
            if (first || std::memcmp(mCopy.get() + at, mTable + at, watched.size) != 0)
                watched.revision = inRevision;
        }
        // Must come after the field comparisons, which need the old bytes still in the copy.
        std::memcpy(mCopy.get() + offset, mTable + offset, mRecordSize);
        mRecordRevisions[i] = inRevision;
    }
}

// A record last changed at revision 5 is reported to a caller who saw 4, but not to one who saw 5.
// A number outside the range falls back to whether anything changed.
bool CHeaderSnapshot::ChangedSince(int32_t inNumber, uint32_t inRevision) const
{
    const int32_t index = inNumber - mFirst;
    if (mTable == nullptr || index < 0 || index >= mRecordCount)
        return mRevision > inRevision;
    return mRecordRevisions[index] > inRevision;
}

int32_t CHeaderSnapshot::WatchField(size_t inOffset, size_t inSize)
{
    for (int32_t field = 0; field < mFieldCount; ++field)
        if (mFields[field].offset == inOffset && mFields[field].size == inSize)
            return field;
    UC_ASSERT_TEXT(mFieldCount < kMaxFields && inOffset + inSize <= mRecordSize, "a field of the header records");
    // With the index -1, FieldChangedSince answers for any change in the table, so the caller may
    // refresh too often but misses nothing.
    if (mFieldCount == kMaxFields || inOffset + inSize > mRecordSize)
        return -1;
    // Its changes before now are not known: it counts as changed at the revision of the copy.
    mFields[mFieldCount] = Field{inOffset, inSize, mRevision};
    return mFieldCount++;
}

bool CHeaderSnapshot::FieldChangedSince(int32_t inField, uint32_t inRevision) const
{
    if (mTable == nullptr || inField < 0 || inField >= mFieldCount)
        return mRevision > inRevision;
    return mFields[inField].revision > inRevision;
}

}  // namespace UC

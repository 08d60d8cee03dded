// The header table's copy and its revision.
#include "HighLevel/CHeaderSnapshot.h"

#include <cstring>

#include "LowLevel/ReportAssert.h"

namespace UC {

namespace {

// The first record of the range when every record follows the one before it; null otherwise.
const uint8_t* TableOf(CHeaderSnapshot::RecordOf inRecordOf, int32_t inFirst, int32_t inLast, int32_t inRecordSize)
{
    const uint8_t* table = inRecordOf(inFirst);
    for (int32_t number = inFirst; table != nullptr && number <= inLast; ++number)
        if (inRecordOf(number) != table + static_cast<size_t>(number - inFirst) * inRecordSize)
            return nullptr;
    return table;
}

}  // namespace

CHeaderSnapshot::CHeaderSnapshot(RecordOf inRecordOf, int32_t inFirst, int32_t inLast, int32_t inRecordSize)
    : mTable(TableOf(inRecordOf, inFirst, inLast, inRecordSize)),
      mBytes(static_cast<size_t>(inLast - inFirst + 1) * inRecordSize),
      mCopy(new uint8_t[mBytes])
{
    UC_ASSERT_TEXT(mTable != nullptr, "header records in one table");
}

uint32_t CHeaderSnapshot::Refresh()
{
    if (mTable == nullptr)
        return ++mRevision;
    if (mRevision != 0 && std::memcmp(mCopy.get(), mTable, mBytes) == 0)
        return mRevision;
    std::memcpy(mCopy.get(), mTable, mBytes);
    return ++mRevision;
}

}  // namespace UC

// The ZR46 modulation matrix page: six rows over the ZR46 source and destination lists.
#pragma once

#include "HighLevel/Template/ZR46/CMatrixMod.h"

namespace UC {

class ZR46MatrixMod : public CMatrixMod
{
public:
    static constexpr int32_t kSourceCount = 11;
    static constexpr int32_t kDestinationCount = 30;

    explicit ZR46MatrixMod(CConnectionDialog* inConnectionDialog = nullptr);

    static const MatrixEntry& Source(int32_t inIndex);
    static const MatrixEntry& Destination(int32_t inIndex);
};

}  // namespace UC

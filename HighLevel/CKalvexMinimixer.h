// The editor page of the mini mixers: five gains in a column.
#pragma once

#include "HighLevel/CModulePage.h"

namespace UC {

class CKalvexMinimixer : public CModulePage
{
public:
    static constexpr int8_t kNavCount = 5;

    explicit CKalvexMinimixer(CConnectionDialog* inConnectionDialog);

    void SetModule(int32_t inModuleId) override;
};

}  // namespace UC

// The base of the save popups: for now a modal popup that only reports its end, remembering the
// mode it was prepared with.
#pragma once

#include <cstdint>

#include "HighLevel/PageStandIns.h"

namespace UC {

class CBasicSaveDialog : public CModalPopupStandIn
{
public:
    using CModalPopupStandIn::CModalPopupStandIn;
    void PrepareToOpen(int32_t inMode) { mPreparedMode = inMode; }
    int32_t GetPreparedMode() const { return mPreparedMode; }

private:
    int32_t mPreparedMode = -1;
};

}  // namespace UC

// The wheels and ribbon calibration popup: for now it only reports its end.
#pragma once

#include "HighLevel/PageStandIns.h"

namespace UC {

class CalibrationDialog : public CModalPopupStandIn
{
public:
    CalibrationDialog(PopupCloseCallback inCallback, void* inContext)
        : CModalPopupStandIn("CALIBRATION", inCallback, inContext, 0) {}
};

}  // namespace UC

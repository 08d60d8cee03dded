// The left part of page 9, PERF, on the desktop model: the connection rows of pitch bend, mod wheel,
// expression pedal and aftertouch, and the picture of the controllers.
#pragma once

#include <cstdint>

#include "HighLevel/ConnectionDialog.h"
#include "HighLevel/ProgramPageParts.h"

namespace UC {

class ProgramModLeftDialogDesktop : public CConnectionDialog
{
public:
    static constexpr int32_t kNavCount = 12;

    ProgramModLeftDialogDesktop(SubPageExitCallback inCallback, void* inOwner);

    // Refreshes the rows.
    void Update() override;
    void Initialize() override {}
    // The dialog handling, given the event a second time when it does not take it.
    bool HandleEvent(int32_t inControlId, int32_t inValue) override;

private:
    void* mOwner;
    SubPageExitCallback mCallback;
};

}  // namespace UC

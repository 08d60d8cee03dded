// The desktop model's left part of the PERF page.
#include "HighLevel/ProgramModLeftDialogDesktop.h"

#include "HighLevel/PerformanceRows.h"
#include "LowLevel/CRawImage.h"
#include "LowLevel/CShapes.h"
#include "LowLevel/SkinColours.h"
#include "LowLevel/WidgetImages.h"

namespace UC {

namespace {

// Builds the desktop controller panel once in the constructor: background, picture, then the
// connection rows bound to the program inputs module. After that Update only rebuilds the rows,
// since this part has no mode that changes its layout.
constexpr int16_t kRowsTop = 30;
constexpr uint32_t kFrameOnly = 1;
// No row lies above the first one here, so its list, knob and amount value have no upward move.
const int8_t kNothingAbove[3] = {-1, -1, -1};

const AlphaImage* PerformancePicture()
{
    // Converted on the first call and then kept, so the image object can safely be given out by
    // pointer to the graphic.
    static const AlphaImage sPicture = AsAlphaImage(GetWidgetImage(kImagePerformancePicture));
    return &sPicture;
}

}  // namespace

ProgramModLeftDialogDesktop::ProgramModLeftDialogDesktop(SubPageExitCallback inCallback, void* inOwner)
    : CConnectionDialog(kPerformancePartWidth, kPerformancePartHeight), mOwner(inOwner), mCallback(inCallback)
{
    SetBounds(Rect{0, 0, kPerformancePartWidth, kPerformancePartHeight});
    AddPerformanceBackground(this);
    AddGraphicAt(4, 23, new CRoundedRectangle(Rect{0, 0, 209, 70}, gProgramColorSoft));
    AddGraphicAt(23, 106, new CRawImageAlpha(PerformancePicture()));
    // Added after the picture and one pixel further up and left, so the frame surrounds it.
    AddGraphicAt(22, 105, new CRectangle(Rect{0, 0, 178, 62}, kProgramPageBlack, kProgramPageWhite, kFrameOnly));
    SetModule(kProgInputsModule);
    AddControllerRows(this, kRowsTop);
    UpdateElements();
    // The first Rebuild shows each row's first connection.
    mRefreshPending = 1;
    InitNavigation(kNavCount, 0);
    // Rows start at entry 0 and row 0; four rows of three entries fill the 12 of kNavCount.
    SetControllerRowNavigation(this, 0, 0, kNothingAbove);
}

void ProgramModLeftDialogDesktop::Update()
{
    Rebuild();
}

bool ProgramModLeftDialogDesktop::HandleEvent(int32_t inControlId, int32_t inValue)
{
    if (CDialog::HandleEvent(inControlId, inValue))
        return true;
    return CDialog::HandleEvent(inControlId, inValue);
}

}  // namespace UC

// The settings tabs' shared frame and fields.
#include "HighLevel/GlobalSettingsFields.h"

#include "HighLevel/UIParameter/UIParameterManager.h"
#include "LowLevel/CDialog.h"
#include "LowLevel/CRawImage.h"
#include "LowLevel/CShapes.h"
#include "LowLevel/Font.h"
#include "LowLevel/SkinColours.h"
#include "HighLevel/UIParameter/UIParameterAddress.h"

namespace UC {
namespace GlobalSettingsFields {

namespace {

// Gives the settings tabs a common look and one way to reach system parameters. AddPageFrame lays
// down background and header, the Make functions build value fields and labels without a
// parameter, and Bind later ties a field to what SystemParameter finds. Bind can be repeated on
// the same field, so a tab may call it at each Update.
constexpr uint32_t kFieldFlags = kAlignLeft | kDrawFill;

const AlphaImage* HeaderIcon(WidgetImageId inIcon)
{
    // Static, so that the pointer handed to CRawImageAlpha stays valid after the return. Pages
    // with the same icon share one entry; kIds must keep the length and order of sIcons.
    static AlphaImage sIcons[3];
    static const WidgetImageId kIds[3] = {kImageSettingsHeaderMidi, kImageSettingsHeaderSystem,
                                          kImageSettingsHeaderVelocity};
    for (int i = 0; i < 3; ++i) {
        if (kIds[i] == inIcon) {
            sIcons[i] = AsAlphaImage(GetWidgetImage(inIcon));
            return &sIcons[i];
        }
    }
    // An icon outside the three gives null, and AddPageFrame then adds the title without an icon.
    return nullptr;
}

}  // namespace

UIParameter* SystemParameter(int32_t inKind, int32_t inIndex)
{
    return UIParameterManager::GetInstance()->GetUIParameter(SYSEX_TARGET_SYSTEM, inKind, inIndex);
}

void AddPageFrame(CDialog& ioPage, WidgetImageId inIcon, const char* inTitle)
{
    ioPage.SetBounds(Rect{0, 0, kTabWidth, kTabHeight});
    ioPage.AddGraphicAt(0, 0, new CRoundedRectangle(Rect{0, 0, kTabWidth, kTabHeight}, gHomeColorSoft));
    ioPage.AddGraphicAt(7, 7, new CLabel("Settings", 150, 12, Palette::kBlack, gHomeColorSoft, kLargeFontId, 0, 0));
    if (const AlphaImage* icon = HeaderIcon(inIcon))
        ioPage.AddGraphicAt(87, 8, new CRawImageAlpha(icon));
    ioPage.AddGraphicAt(106, 7, new CLabel(inTitle, 150, 12, Palette::kBlack, gHomeColorSoft, kLargeFontId, 0, 0));
}

CLabelController* MakeValueField(int16_t inWidth, int16_t inHeight)
{
    return new CLabelController("", inWidth, inHeight, Palette::kBlack, Palette::kWhite, kSmallFontId, kFieldFlags, 2);
}

CLabel* MakeSmallLabel(const char* inText, int16_t inWidth, int16_t inHeight)
{
    return new CLabel(inText, inWidth, inHeight, Palette::kBlack, gHomeColorSoft, kSmallFontId, 0, 0);
}

void Bind(CLabelController* ioField, int32_t inKind, int32_t inIndex)
{
    // The unbind branch matters on a repeated call: without it the field would keep the parameter
    // of an earlier Bind.
    if (UIParameter* parameter = SystemParameter(inKind, inIndex))
        ioField->SetUIParameter(parameter);
    else
        ioField->UnbindParameter();
}

}  // namespace GlobalSettingsFields
}  // namespace UC

// The family frame of the single-module pages.
#include "HighLevel/CFamilyModulePage.h"

#include "HighLevel/UIParameter/UITranscodingTables.h"
#include "LowLevel/CLabel.h"
#include "LowLevel/CLabelController.h"
#include "LowLevel/CRawImage.h"
#include "LowLevel/CWexaBitmapSlider.h"
#include "LowLevel/CZR46BitmapSlider.h"
#include "LowLevel/SkinColours.h"
#include "LowLevel/WidgetImages.h"

namespace UC {

namespace {

// One row per family: the page colour (the skin key's second copy, which keeps the built-in
// default as the module pages' background does), the caption colour and the picture.
struct FamilyRow
{
    // The colours are held by pointer because the table is built once, while Look reads through
    // the pointers on each call and so picks up their current values.
    Colour* mColour;
    Colour* mTitle;
    WidgetImageId mPicture;
};

// The rows must stay in the order of the Family enum, which indexes them directly. A value past
// kTovrin, such as 4, falls back to the Dravik row.
const FamilyRow& Row(CFamilyModulePage::Family inFamily)
{
    static const FamilyRow kRows[] = {
        {&gDravikModuleColor2, &gDravikModuleTitle, kImageFamilyDravik},
        {&gWexaModuleColor2, &gWexaModuleTitle, kImageFamilyWexa},
        {&gZR46ModuleColor2, &gZR46ModuleTitle, kImageFamilyZR46},
        {&gTovrinModuleColor2, &gTovrinModuleTitle, kImageFamilyTovrin},
    };
    return kRows[inFamily <= CFamilyModulePage::kTovrin ? inFamily : 0];
}

// The array is filled on the first call and lives until the program ends, so the address
// AddFamilyPicture hands to a widget stays valid. Its order must follow the Family enum too.
const AlphaImage& Picture(CFamilyModulePage::Family inFamily)
{
    static const AlphaImage sImages[] = {
        AsAlphaImage(GetWidgetImage(kImageFamilyDravik)),
        AsAlphaImage(GetWidgetImage(kImageFamilyWexa)),
        AsAlphaImage(GetWidgetImage(kImageFamilyZR46)),
        AsAlphaImage(GetWidgetImage(kImageFamilyTovrin)),
    };
    return sImages[inFamily <= CFamilyModulePage::kTovrin ? inFamily : 0];
}

}  // namespace

// Being static, it can be called by the first constructor while that one delegates, before there
// is an object to read from.
ModulePageLook CFamilyModulePage::Look(Family inFamily)
{
    using namespace Palette;
    const FamilyRow& row = Row(inFamily);
    return ModulePageLook{*row.mColour, *row.mTitle, kWhite, 3, kBlack, kWhite, 3, kBlack, kWhite};
}

int32_t CFamilyModulePage::StoredCode(int32_t inSynthType, int32_t inModuleKind, int32_t inParameter, int32_t inStep)
{
    // The starting values matter: if the lookup supplies no list, the null pointer and zero count
    // lead to -1. With a list of 4 codes, steps 0 to 3 return a code and step 4 returns -1. The
    // minimum and maximum are fetched only because the call requires them.
    int16_t min = 0;
    int16_t max = 0;
    const int16_t* codes = nullptr;
    int16_t count = 0;
    LookupParameterRange(1, inModuleKind, inSynthType, inParameter, &min, &max, &codes, &count);
    return (codes != nullptr && inStep >= 0 && inStep < count) ? codes[inStep] : -1;
}

CFamilyModulePage::CFamilyModulePage(CConnectionDialog* inConnectionDialog, int16_t inWidth, uint8_t inNavCount,
                                     Family inFamily)
    : CFamilyModulePage(inConnectionDialog, inWidth, inNavCount, inFamily, Look(inFamily))
{
}

// Lets a page bring its own look; the family is still stored, since it alone chooses the picture.
CFamilyModulePage::CFamilyModulePage(CConnectionDialog* inConnectionDialog, int16_t inWidth, uint8_t inNavCount,
                                     Family inFamily, const ModulePageLook& inLook)
    : CModulePage(inConnectionDialog, inWidth, inNavCount, inLook), mFamily(inFamily)
{
}

void CFamilyModulePage::AddFamilyPicture()
{
    CRawImageAlpha* picture = new CRawImageAlpha(&Picture(mFamily));
    picture->SetBounds(Rect{0, 0, 24, 24});
    AddGraphicAt(5, 147, picture);
}

// The background comes from the page's look, so a page built with its own look gets the slider on
// that colour rather than on the family's.
void CFamilyModulePage::AddWexaSlider(int8_t inNav, int16_t inX, int16_t inY, bool inVertical)
{
    AddControl(inNav, inX, inY, new CWexaBitmapSlider(mLook.mBackground, inVertical ? 16 : 0, true));
}

void CFamilyModulePage::AddZR46Slider(int8_t inNav, int16_t inX, int16_t inY, int32_t inScheme)
{
    AddControl(inNav, inX, inY, new CZR46BitmapSlider(mLook.mBackground, inScheme, true));
}

void CFamilyModulePage::AddValueField(int8_t inNav, int16_t inX, int16_t inY, int16_t inW, int16_t inH,
                                      const char* inText, Colour inTextColour, Colour inBackground, uint32_t inFlags)
{
    AddControl(inNav, inX, inY,
               new CLabelController(inText, inW, inH, inTextColour, inBackground, 1, inFlags, mLook.mFieldMargin));
}

// Added as a plain graphic without a navigation index, unlike the value field; only the margin
// comes from the look.
void CFamilyModulePage::AddCaption(int16_t inX, int16_t inY, int16_t inW, int16_t inH, const char* inText,
                                   Colour inTextColour, Colour inBackground, uint32_t inFlags)
{
    AddGraphicAt(inX, inY, new CLabel(inText, inW, inH, inTextColour, inBackground, 1, inFlags, mLook.mCaptionMargin));
}

}  // namespace UC

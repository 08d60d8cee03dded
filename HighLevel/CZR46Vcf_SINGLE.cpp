// The ZR46 filter page.
#include "HighLevel/CZR46Vcf_SINGLE.h"

namespace UC {

namespace {

using F = CZR46Vcf_SINGLE;

// Places two sliders with a type field and a "RES" caption below them, using positions worked out
// at compile time from the page and control widths. SetModule then binds the three controls to the
// module's parameters.
constexpr int16_t kPageWidth = 95;
constexpr int16_t kSliderWidth = 18;
constexpr int16_t kTypeWidth = 35;
// The sliders spread evenly over the page, the type value and "RES" under them.
constexpr int16_t kFirstSliderX = (kPageWidth - 2 * kSliderWidth) / 3;
// Integer division gives a gap of (95 - 36) / 3 = 19, so the second slider starts at 19 + 19 + 18
// = 56.
constexpr int16_t kSecondSliderX = kFirstSliderX + kFirstSliderX + kSliderWidth;
constexpr int16_t kTypeX = (kPageWidth - 2 * kTypeWidth) / 3 + 2;
constexpr int16_t kResX = kTypeX + 8 + kTypeWidth - 4;
// Changing a width above stops the build here until the expected places are changed as well.
static_assert(kFirstSliderX == 19 && kSecondSliderX == 56 && kTypeX == 10 && kResX == 49, "the filter page's places");

constexpr Colour kTypeText = 0x03E0;
constexpr Colour kTypeBackground = 0x4A50;

// up, down, left, right.
const ModulePageNav kNavigation[F::kNavCount] = {{-1, 2, -1, 1}, {-1, 2, 0, -1}, {0, -1, -1, -1}};

const ModulePageBinding kBindings[] = {{F::kCutoff, 7}, {F::kResonance, 8}, {F::kType, 11}};

}  // namespace

CZR46Vcf_SINGLE::CZR46Vcf_SINGLE(CConnectionDialog* inConnectionDialog)
    : CFamilyModulePage(inConnectionDialog, kPageWidth, kNavCount, kZR46)
{
    SetTitle("Filter", true);
    AddZR46Slider(kCutoff, kFirstSliderX, 45, 2);
    AddZR46Slider(kResonance, kSecondSliderX, 45, 4);
    AddValueField(kType, kTypeX, 100, kTypeWidth, 10, "hpf", kTypeText, kTypeBackground, 0xC2);
    // mLook belongs to the base, which is already constructed at this point, so the caption takes
    // the family's colours.
    AddCaption(kResX, 100, kTypeWidth, 10, "RES", mLook.mCaptionText, mLook.mCaptionBackground, 0x40);
    AddFamilyPicture();
    SetNavigationTable(kNavigation);
}

void CZR46Vcf_SINGLE::SetModule(int32_t inModuleId)
{
    BindModule(inModuleId, kBindings);
}

}  // namespace UC

// The icon tile of the global settings page: a rounded background, a title, an icon and an optional subtitle.
#pragma once

#include "LowLevel/CDialog.h"

namespace UC {

class CLabel;
class CRawImageAlpha;
class CRoundedRectangle;

class TelephoneButton : public CDialog
{
public:
    TelephoneButton(const char* inTitle, const AlphaImage* inIcon, int16_t inWidth, int16_t inHeight, Colour inColour,
                    const char* inSubtitle);

    CLabel* mTitle;
    CLabel* mSubtitle;
    CRoundedRectangle* mBackground;
    CRawImageAlpha* mIcon;
};

}  // namespace UC

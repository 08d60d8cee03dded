// The fixed picture of a 44-key keyboard, F to C, that the vintage-instrument rack panels show.
#pragma once

#include <cstdint>

#include "LowLevel/CDialog.h"

namespace UC {

class CLine;
class CRectangle;

class CKeyboardDialog : public CDialog
{
public:
    static constexpr int16_t kWidth = 261;
    static constexpr int16_t kHeight = 46;
    static constexpr int32_t kWhiteKeyCount = 26;
    static constexpr int32_t kBlackKeyCount = 18;
    static constexpr int16_t kWhiteKeyWidth = 10;
    static constexpr int16_t kBlackKeyWidth = 7;
    static constexpr int16_t kBlackKeyHeight = 30;

    CKeyboardDialog();
    ~CKeyboardDialog() override = default;

private:
    void AddBlackKeys();
    void AddSeparations();

    CRectangle* mBody = nullptr;
    CRectangle* mBlackKeys[kBlackKeyCount] = {};
    // Between white keys k - 1 and k for k = 1 to 25, then the right end.
    CLine* mSeparations[kWhiteKeyCount] = {};
};

}  // namespace UC

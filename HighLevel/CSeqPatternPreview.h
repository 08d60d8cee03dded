// The GROOVE page's pattern overview: the 16 patterns of the bank the current slot plays.
#pragma once

#include "HighLevel/CSeqPreview.h"

namespace UC {

class CSeqPatternPreview : public CSeqPreview
{
public:
    CSeqPatternPreview();
    void Initialize() override;

    uint8_t GetShownBank() const { return mShownBank; }

protected:
    bool HasContent(int32_t inBox) override;
    void ReadState(SequencerMgr& inSequencer) override;
    // The bank parameter recolours the boxes for the new bank.
    bool OnOwnParameter(UIParameter* inParameter, int16_t inValue) override;

private:
    uint8_t mShownBank = 0;
};

}  // namespace UC

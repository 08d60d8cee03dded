// The GROOVE page's bank overview: banks A to P, factory banks in the first row, user banks in the
// second.
#pragma once

#include "HighLevel/CSeqPreview.h"

namespace UC {

class CSeqBankPreview : public CSeqPreview
{
public:
    CSeqBankPreview();
    void Initialize() override;

protected:
    bool HasContent(int32_t inBox) override;
    void ReadState(SequencerMgr& inSequencer) override;
    void BeforeSelection() override;
};

}  // namespace UC

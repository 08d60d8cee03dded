// The pages FX 1 to FX 3: the editor of one effect slot on the left, the summary of all three on the right.
#pragma once

#include <cstdint>

#include "HighLevel/CFxContainer.h"
#include "HighLevel/CFxSummary.h"
#include "LowLevel/CDialog.h"

namespace UC {

class CFxDialog : public CDialog
{
public:
    // Page events: the summary refreshes; the effect menu opens.
    static constexpr int32_t kEventRefreshSummary = 3;
    static constexpr int32_t kEventOpenEffectMenu = 4;

    explicit CFxDialog(int32_t inEffectSlot);
    ~CFxDialog() override;

    void Update() override;
    void Activate() override;
    void Deactivate() override;
    void OnPageEvent(int32_t inCode, int32_t inA, int32_t inB) override;

    int32_t GetEffectSlot() const { return mEffectSlot; }
    CFxContainer& GetContainer() { return mContainer; }
    CFxSummary& GetSummary() { return mSummary; }

private:
    CFxSummary mSummary;
    CFxContainer mContainer;
    int32_t mEffectSlot;
};

}  // namespace UC

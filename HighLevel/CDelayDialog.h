// The delay page: re-binds its second row when the link or ping-pong switch changes, and copies the
// first channel into the second when link is switched off.
#pragma once

#include "HighLevel/CFxModuleDialog.h"
#include "LowLevel/UIParameter/UIParameter.h"

namespace UC {

class CDelayDialog : public CFxModuleDialog, public UIParameterListener
{
public:
    // Control indexes (navigable graphic i + 1).
    enum Control : int32_t
    {
        kTime1,
        kFeedback1,
        kDamping,
        kTime2,
        kFeedback2,
        kDryWet,
        kSync,
        kLink,
        kPingPong,
    };

    explicit CDelayDialog(CFxContainerInterface* inContainer);

    void Update() override;
    void UnbindParameters() override;
    void ParameterChanged(UIParameter* inParameter, int16_t inValue) override { OnParameterChanged(inParameter, inValue); }
    virtual void OnParameterChanged(UIParameter* inParameter, int16_t inValue);

    // The binding pass over the link and ping-pong values; with inCopy an unlinking copies channel 1
    // into channel 2.
    void ApplyLinkAndPingPong(int16_t inLink, int16_t inPingPong, bool inCopy);
    int16_t GetLastLink() const { return mLastLink; }

private:
    int16_t StoredWord(int32_t inWord) const;
    int16_t* StoredWordAddress(int32_t inWord) const;
    void CopyWord(int32_t inFrom, int32_t inTo);

    int16_t mLastLink = -1;
};

}  // namespace UC

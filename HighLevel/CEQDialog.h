// The equaliser page: the knobs of each of its four bands are enabled only while the band is on.
#pragma once

#include <initializer_list>

#include "HighLevel/CFxModuleDialog.h"
#include "LowLevel/UIParameter/UIParameter.h"

namespace UC {

class CEQDialog : public CFxModuleDialog, public UIParameterListener
{
public:
    // Control indexes (navigable graphic i + 1).
    enum Control : int32_t
    {
        kLowSwitch,
        kMid1Switch,
        kMid2Switch,
        kHighSwitch,
        kLowFrequency,
        kMid1Frequency,
        kMid2Frequency,
        kHighFrequency,
        kLowGain,
        kMid1Gain,
        kMid2Gain,
        kHighGain,
        kMid1Width,
        kMid2Width,
    };

    explicit CEQDialog(CFxContainerInterface* inContainer);

    void Update() override;
    void UnbindParameters() override;
    void ParameterChanged(UIParameter* inParameter, int16_t inValue) override { OnParameterChanged(inParameter, inValue); }
    virtual void OnParameterChanged(UIParameter* inParameter, int16_t inValue);

    void EnableLowBand(bool inOn);
    void EnableMid1Band(bool inOn);
    void EnableMid2Band(bool inOn);
    void EnableHighBand(bool inOn);

private:
    void EnableKnobs(std::initializer_list<int32_t> inKnobs, bool inOn);
};

}  // namespace UC

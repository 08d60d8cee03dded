// The parameter a template parameter listens to, kept so that neither outlives the other's registration.
#pragma once

#include "LowLevel/UIParameter/UIParameter.h"

namespace UC {

class WatchedParameter
{
public:
    // The listener joins the parameter's listeners (once) and leaves the one it watched before.
    void Watch(UIParameterListener* inListener, UIParameter* inParameter)
    {
        if (mParameter != inParameter) {
            Unwatch(inListener);
        }
        if (inParameter != nullptr) {
            inParameter->AddListener(inListener);
        }
        mParameter = inParameter;
    }
    void Unwatch(UIParameterListener* inListener)
    {
        if (mParameter != nullptr) {
            mParameter->RemoveListener(inListener);
        }
        mParameter = nullptr;
    }
    // The watched parameter goes away: nothing is left to unregister from.
    void Forget(const UIParameter* inParameter)
    {
        if (inParameter == mParameter) {
            mParameter = nullptr;
        }
    }

private:
    UIParameter* mParameter = nullptr;
};

}  // namespace UC

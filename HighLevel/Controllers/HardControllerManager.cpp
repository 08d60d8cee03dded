// The owner of the panel's hardware controllers: here the bindings of the main encoder and value keys.
#include "HighLevel/Controllers/HardControllerManager.h"

namespace UC {

HardControllerManager* HardControllerManager::GetInstance()
{
    static HardControllerManager* sInstance = new HardControllerManager();
    return sInstance;
}

bool HardControllerManager::IsNavigationControl(ControlId inControlId)
{
    switch (inControlId) {
    case 64: case 167: case 189: case 190: case 204: case 205: case 206: case 207: case 220:
        return true;
    default:
        return false;
    }
}

void HardControllerManager::BindMainEncoder(UIParameter* inParameter)
{
    mMainEncoderParameter = inParameter;
}

void HardControllerManager::BindValueButtons(UIParameter* inParameter)
{
    mValueButtonsParameter = inParameter;
}

}  // namespace UC

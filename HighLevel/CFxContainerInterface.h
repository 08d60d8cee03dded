// How an effect editor page reaches the container that shows it.
#pragma once

#include <cstdint>

namespace UC {

class CFxContainerInterface
{
public:
    virtual ~CFxContainerInterface() = default;
    virtual void OpenEffectMenu() = 0;
    // The effect slot 0..2 of the container.
    virtual int32_t GetEffectSlot() = 0;
};

}  // namespace UC

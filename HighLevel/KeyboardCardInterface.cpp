// The keyboard card's update-file test and message entries.
#include "HighLevel/KeyboardCardInterface.h"

#include <cstdio>

#include "Platform/Paths.h"

namespace UC {

bool KeyboardCardInterface::IsUpdateFilePresent()
{
    FILE* file = Platform::OpenFile("/mnt/Bin/KeyboardUserBin.hex", "rb");
    if (!file)
        return false;
    std::fclose(file);
    return true;
}

bool KeyboardCardInterface::ProcessKeyboardMessage(IOToUIEvent&)
{
    return false;
}

void KeyboardCardInterface::NotifyListener(const IOToUIEvent&)
{
}

}  // namespace UC

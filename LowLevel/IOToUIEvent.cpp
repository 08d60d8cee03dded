// The 32-bit word carried at the start of an event.
#include "LowLevel/IOToUIEvent.h"

#include <cstring>

namespace UC {

// Words cross in memory in the processor's order, as the threads exchange them.
uint32_t GetEventWord(const IOToUIEvent& inEvent)
{
    uint32_t word;
    std::memcpy(&word, inEvent.data, sizeof(word));
    return word;
}

void SetEventWord(IOToUIEvent& ioEvent, uint32_t inWord)
{
    std::memcpy(ioEvent.data, &inWord, sizeof(inWord));
}

}  // namespace UC

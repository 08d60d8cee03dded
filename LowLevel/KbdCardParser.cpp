// The keyboard-card-link parser: the copy of a card message's body (the byte path is inline).
#include "LowLevel/KbdCardParser.h"

#include <cstring>

namespace UC {

void KbdCardParser::CopyBody(uint8_t* outBody) const
{
    std::memcpy(outBody, mBody, static_cast<size_t>(mExpected));
}

}  // namespace UC

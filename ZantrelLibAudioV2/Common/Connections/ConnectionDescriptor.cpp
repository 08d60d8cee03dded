// Packing of a connection descriptor.
#include "ZantrelLibAudioV2/Common/Connections/ConnectionDescriptor.h"

namespace UC {

// Masks each field to its width, shifts it to its place in one 32-bit word, then stores word,
// amount and mapping through the descriptor's setters. Values that are too large are cut, not
// refused: a source of 130 becomes 2. Module ids therefore have to be below 128, ports and tags
// below 16, and polarity below 4 to read back unchanged.
ConnectionDescriptor MakeConnectionDescriptor(int32_t inOutputType, int32_t inSource, int32_t inSourcePort,
                                              int32_t inTag, int32_t inDestination, int32_t inDestinationPort,
                                              uint16_t inAmount, uint16_t inMapping, int32_t inPolarity,
                                              int32_t inFlag)
{
    const uint32_t word = (static_cast<uint32_t>(inOutputType) & 7u) | (static_cast<uint32_t>(inFlag) & 1u) << 3 |
                          (static_cast<uint32_t>(inSource) & 0x7Fu) << 4 |
                          (static_cast<uint32_t>(inSourcePort) & 0xFu) << 11 |
                          (static_cast<uint32_t>(inPolarity) & 3u) << 15 |
                          (static_cast<uint32_t>(inDestination) & 0x7Fu) << 17 |
                          (static_cast<uint32_t>(inDestinationPort) & 0xFu) << 24 |
                          (static_cast<uint32_t>(inTag) & 0xFu) << 28;
    ConnectionDescriptor descriptor{};
    descriptor.SetWord(word);
    descriptor.SetAmount(inAmount);
    descriptor.SetMapping(inMapping);
    return descriptor;
}

}  // namespace UC

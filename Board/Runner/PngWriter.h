// Screenshots of the LCD: the frame buffer's RGB555 pixels as an 8-bit RGB PNG file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace UC {
namespace Board {

class CFrameBuffer;

// Row inY as the PNG holds it: red, green, blue bytes per pixel, 5 bits widened to 8.
std::vector<uint8_t> RgbRow(const CFrameBuffer& inFrameBuffer, unsigned inY);

// false with the reason in outError (also when this build has no PNG support).
bool WritePng(const CFrameBuffer& inFrameBuffer, const std::string& inPath, std::string* outError);

}  // namespace Board
}  // namespace UC

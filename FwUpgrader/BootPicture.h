// The boot picture of the update program, drawn full screen at (0, 0).
#pragma once

namespace UC {

void DrawBootPicture();

}  // namespace UC

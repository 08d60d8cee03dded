// The keyboard-model marker /mnt/Bin/Keyboard.conf: present on the keyboard model only.
#pragma once

namespace UC {

class KeyboardMarkerFile
{
public:
    static constexpr const char* kPath = "/mnt/Bin/Keyboard.conf";

    static bool IsPresent();
    // Written whole through a temporary file; false when it could not be written.
    static bool Create();
    static bool Remove();
};

}  // namespace UC

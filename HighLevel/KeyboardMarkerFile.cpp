// The keyboard-model marker file.
#include "HighLevel/KeyboardMarkerFile.h"

#include <cstdio>
#include <string>

#include "HighLevel/SettingsFileWriter.h"
#include "Platform/Paths.h"

namespace UC {

namespace {

// Nothing reads the content; it only tells a person what the file is for.
constexpr char kMarkerText[] = "Keyboard model\n";

}  // namespace

bool KeyboardMarkerFile::IsPresent()
{
    FILE* file = Platform::OpenFile(kPath, "r");
    if (!file)
        return false;
    std::fclose(file);
    return true;
}

bool KeyboardMarkerFile::Create()
{
    return WriteWholeFile(kPath, kMarkerText, sizeof(kMarkerText) - 1);
}

bool KeyboardMarkerFile::Remove()
{
    return std::remove(Platform::HostPath(kPath).c_str()) == 0;
}

}  // namespace UC

// The fuzz targets' temporary root.
#include "tests/Fuzz/FuzzRoot.h"

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Platform/Paths.h"

namespace UC {
namespace Fuzz {

// Makes one temporary folder stand for the firmware's root and reads and writes files below it.
// The first call creates it and points the platform's paths at it; the two file helpers call this
// too, so either may come first.
const std::string& FuzzRoot()
{
    static const std::string sRoot = [] {
        char pattern[] = "/tmp/rz-fuzz-XXXXXX";
        // mkdtemp writes the final name into pattern itself; if it fails, /tmp serves as the root.
        const std::string root = mkdtemp(pattern) ? pattern : "/tmp";
        std::error_code error;
        for (const char* folder : {"/mnt/DataFiles/KeyboardSettings", "/mnt/DataFiles/Skins", "/mnt/Bin", "/mnt/Temp"})
            std::filesystem::create_directories(root + folder, error);
        Platform::SetRoot(root);
        // The root goes with the process; a run of many inputs leaves no folder behind.
        static std::string sRemoved = root;
        // The shared /tmp must not be deleted. The path sits in a static because atexit takes a
        // function without captures.
        if (root != "/tmp")
            std::atexit([] {
                std::error_code ignored;
                std::filesystem::remove_all(sRemoved, ignored);
            });
        return root;
    }();
    return sRoot;
}

void WriteRootFile(const char* inPath, const void* inData, size_t inSize)
{
    std::ofstream file(FuzzRoot() + inPath, std::ios::binary | std::ios::trunc);
    file.write(static_cast<const char*>(inData), static_cast<std::streamsize>(inSize));
}

std::string ReadRootFile(const char* inPath)
{
    std::ifstream file(FuzzRoot() + inPath, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

}  // namespace Fuzz
}  // namespace UC

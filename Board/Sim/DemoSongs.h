// The demo songs and preview phrases of the simulated board's library: small Standard MIDI files
// of the project's own notes, written under mnt/DataFiles/Demo of a root.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace UC {
namespace Board {
namespace DemoSongs {

// One file: its name under Demo/ and its bytes.
struct File
{
    std::string name;
    std::vector<uint8_t> bytes;
};

std::vector<File> Files();
// Writes every file under inRoot/mnt/DataFiles/Demo; the number written.
int Write(const std::string& inRoot);

}  // namespace DemoSongs
}  // namespace Board
}  // namespace UC

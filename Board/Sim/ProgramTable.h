// The outside programs that the simulated board performs, chosen by their path.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace UC {
namespace Board {
namespace Programs {

using Handler = std::function<int(const std::vector<std::string>& inArgv)>;

// inPath is the program's absolute path ("/mnt/Bin/insmod"). Programs nobody serves are only
// recorded (by the platform) and exit with 0.
void Add(const std::string& inPath, Handler inHandler);
void Remove(const std::string& inPath);

}  // namespace Programs
}  // namespace Board
}  // namespace UC

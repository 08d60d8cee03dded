// The panel ids a script drives with "panel ID B2 B3", as the help text lists them.
#pragma once

#include <string>

namespace UC {
namespace Board {

std::string PanelIdsHelp();

}  // namespace Board
}  // namespace UC

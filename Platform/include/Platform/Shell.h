// Outside programs and the end of the process. Outside programs get an argument vector, never a
// shell line built from outside text.
#pragma once

#include <string>
#include <vector>

namespace UC {
namespace Platform {

// Runs inArgv[0] with its arguments and waits: the exit status, or -1 when it could not run.
int RunProgram(const std::vector<std::string>& inArgv);
// The same with the program's standard output written to the file inOutputPath (a firmware path).
int RunProgramToFile(const std::vector<std::string>& inArgv, const char* inOutputPath);
// A fixed shell command line of the firmware's own (no outside text in it).
int RunShell(const char* inCommandLine);
// Replaces the running program (execl); returns only on failure, with -1. A simulated board that
// performs the replacement itself returns 0 afterwards: the caller then stops as if replaced.
int ExecProgram(const std::vector<std::string>& inArgv);
// Ends the program with inStatus.
[[noreturn]] void ExitProgram(int inStatus);

}  // namespace Platform
}  // namespace UC

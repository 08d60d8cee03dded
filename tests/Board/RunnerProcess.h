// The runner as the instrument tests start it: a script run by rzboard on a root, its output, and
// the lines of that output that hold a text.
#pragma once

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace RunnerProcess {

// What a shell command prints, stdout and stderr together.
inline std::string Output(const std::string& inCommand)
{
    FILE* pipe = popen((inCommand + " 2>&1").c_str(), "r");
    std::string out;
    char buffer[4096];
    for (size_t got; pipe && (got = std::fread(buffer, 1, sizeof(buffer), pipe)) > 0;)
        out.append(buffer, got);
    if (pipe)
        pclose(pipe);
    return out;
}

#ifdef RZ_RZBOARD
// Writes inScript as session.rzb into inRoot and runs it there, with the environment settings
// inEnvironment ("NAME=VALUE ..."); stdout and stderr together.
inline std::string Run(const std::string& inRoot, const std::string& inScript, const std::string& inEnvironment = "")
{
    std::ofstream(inRoot + "/session.rzb") << inScript;
    return Output((inEnvironment.empty() ? "" : "env " + inEnvironment + " ") + std::string(RZ_RZBOARD) +
                  " --quiet-kernel --root " + inRoot + " " + inRoot + "/session.rzb");
}
#endif

// Lines of inText that contain inPart, in order, each from inPart on.
inline std::vector<std::string> Lines(const std::string& inText, const std::string& inPart)
{
    std::vector<std::string> lines;
    size_t at = 0;
    for (size_t end; (end = inText.find('\n', at)) != std::string::npos; at = end + 1) {
        const std::string line = inText.substr(at, end - at);
        if (line.find(inPart) != std::string::npos)
            lines.push_back(line.substr(line.find(inPart)));
    }
    return lines;
}

}  // namespace RunnerProcess

// The table of outside programs served by the simulated board.
#include "Board/Sim/ProgramTable.h"

#include <map>
#include <mutex>
#include <sstream>

#include "Platform/Host/HostHooks.h"

namespace UC {
namespace Board {
namespace Programs {

namespace {

// Keeps the handlers of simulated programs in one mutex-guarded map keyed by path. Add puts
// Dispatch in place as the platform's program handler, and Remove takes it away with the last
// entry. In between, Dispatch looks up argv[0] and runs what it finds.
struct Table
{
    std::mutex mutex;
    std::map<std::string, Handler> handlers;
};

Table& Programs()
{
    static Table sTable;
    return sTable;
}

std::vector<std::string> Words(const std::string& inLine)
{
    std::istringstream in(inLine);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

int Dispatch(const std::vector<std::string>& inArgv)
{
    // A shell command is split at whitespace and dispatched again: {"/bin/sh", "-c", "/bin/gzip
    // a"} runs the entry for /bin/gzip with {"/bin/gzip", "a"}.
    if (inArgv.size() == 3 && inArgv[0] == "/bin/sh" && inArgv[1] == "-c")
        return Dispatch(Words(inArgv[2]));
    if (inArgv.empty())
        return 0;
    Handler handler;
    {
        std::lock_guard<std::mutex> lock(Programs().mutex);
        auto it = Programs().handlers.find(inArgv[0]);
        if (it == Programs().handlers.end())
            return 0;
        // The handler is copied so that it runs without the lock; one that calls Add or Remove
        // would otherwise block on the mutex.
        handler = it->second;
    }
    return handler(inArgv);
}

}  // namespace

void Add(const std::string& inPath, Handler inHandler)
{
    std::lock_guard<std::mutex> lock(Programs().mutex);
    Programs().handlers[inPath] = std::move(inHandler);
    Platform::Host::SetProgramHandler(Dispatch);
}

void Remove(const std::string& inPath)
{
    std::lock_guard<std::mutex> lock(Programs().mutex);
    Programs().handlers.erase(inPath);
    if (Programs().handlers.empty())
        Platform::Host::SetProgramHandler(nullptr);
}

}  // namespace Programs
}  // namespace Board
}  // namespace UC

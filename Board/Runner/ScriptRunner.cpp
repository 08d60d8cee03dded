// The runner's script engine.
#include "Board/Runner/ScriptRunner.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "Platform/Host/VirtualClock.h"

namespace UC {
namespace Board {

namespace {

// Words of a line; "..." keeps blanks, and # starts a comment at the start of a word.
std::vector<std::string> Words(const std::string& inLine)
{
    std::vector<std::string> words;
    size_t at = 0;
    while (at < inLine.size()) {
        while (at < inLine.size() && std::isspace(static_cast<unsigned char>(inLine[at])))
            ++at;
        if (at == inLine.size() || inLine[at] == '#')
            break;
        // A quote counts only at the start of a word. Two quotes in a row give an empty word, a
        // missing end quote takes the rest of the line, and a # inside the quotes is kept.
        if (inLine[at] == '"') {
            const size_t end = inLine.find('"', at + 1);
            words.push_back(inLine.substr(at + 1, end == std::string::npos ? std::string::npos : end - at - 1));
            at = end == std::string::npos ? inLine.size() : end + 1;
            continue;
        }
        size_t end = at;
        while (end < inLine.size() && !std::isspace(static_cast<unsigned char>(inLine[end])))
            ++end;
        words.push_back(inLine.substr(at, end - at));
        at = end;
    }
    return words;
}

bool ParseMs(const std::string& inText, Platform::Nanoseconds* outAt)
{
    char* end = nullptr;
    const double ms = std::strtod(inText.c_str(), &end);
    // Nothing may follow the number. The test is written as !(ms >= 0) because NaN fails every
    // comparison and would pass a plain ms < 0.
    if (end == inText.c_str() || *end != '\0' || !(ms >= 0))
        return false;
    *outAt = static_cast<Platform::Nanoseconds>(ms * static_cast<double>(Platform::kNsPerMs) + 0.5);
    return true;
}

}  // namespace

bool ParseNumber(const std::string& inText, long long* outValue)
{
    if (inText.empty())
        return false;
    char* end = nullptr;
    errno = 0;
    const bool negative = inText[0] == '-';
    // Base 0 goes by the prefix: 0x1F is 31, and 010 is octal and gives 8. The sign is taken off
    // first, as strtoull would wrap a negative number round instead of refusing it. errno is
    // cleared above because strtoull sets it on overflow but does not reset it.
    const unsigned long long magnitude = std::strtoull(inText.c_str() + (negative ? 1 : 0), &end, 0);
    if (*end != '\0' || errno == ERANGE)
        return false;
    *outValue = negative ? -static_cast<long long>(magnitude) : static_cast<long long>(magnitude);
    return true;
}

CScriptRunner::CScriptRunner(std::ostream& ioOut) : mOut(ioOut) {}

CScriptRunner::~CScriptRunner() = default;

// The steps keep pointers into mCommands, and push_back may move its elements, so the commands
// must all be added before Parse. Of two with the same name, Find gives the first.
void CScriptRunner::AddCommand(Command inCommand)
{
    mCommands.push_back(std::move(inCommand));
}

const CScriptRunner::Command* CScriptRunner::Find(const std::string& inName) const
{
    for (const Command& command : mCommands)
        if (command.name == inName)
            return &command;
    return nullptr;
}

std::string CScriptRunner::Help() const
{
    std::string help;
    for (const Command& command : mCommands)
        help += "  at <ms> " + command.name + (command.usage.empty() ? "" : " " + command.usage) + "\n";
    return help;
}

bool CScriptRunner::Parse(std::istream& inScript, std::string* outError)
{
    int number = 0;
    for (std::string line; std::getline(inScript, line);) {
        ++number;
        const std::vector<std::string> words = Words(line);
        if (words.empty())
            continue;
        Step step{};
        std::string reason;
        if (words.size() < 3 || words[0] != "at" || !ParseMs(words[1], &step.at))
            reason = "expected: at <ms> <command> ...";
        else if (!(step.command = Find(words[2])))
            reason = "unknown command '" + words[2] + "'";
        else {
            // The first three words are at, the time and the name: "at 10 key on 60" leaves the
            // arguments on and 60, within the 2 to 4 that key takes.
            step.arguments.assign(words.begin() + 3, words.end());
            if (step.arguments.size() < step.command->minArguments || step.arguments.size() > step.command->maxArguments)
                reason = "usage: " + step.command->name + " " + step.command->usage;
        }
        // On a false the steps of the earlier lines stay in mSteps; main then ends without calling
        // Run.
        if (!reason.empty()) {
            *outError = "line " + std::to_string(number) + ": " + reason;
            return false;
        }
        mSteps.push_back(std::move(step));
    }
    // The lines may stand in any order of time; the stable sort keeps steps of the same time in
    // script order.
    std::stable_sort(mSteps.begin(), mSteps.end(), [](const Step& inA, const Step& inB) { return inA.at < inB.at; });
    return true;
}

void CScriptRunner::Run()
{
    for (size_t index = 0; index < mSteps.size(); ++index) {
        // If step 2 calls SkipThrough(5), steps 3 to 5 are passed over without moving the clock,
        // and step 6 clears the flag and runs. The flag is needed besides the index, since an
        // mSkipThrough of 0 would otherwise always skip step 0.
        if (mSkipping && index <= mSkipThrough)
            continue;
        mSkipping = false;
        const Step& step = mSteps[index];
        Platform::Host::AdvanceTo(step.at);
        // Stored before the command runs, so that CurrentStep called from within it gives its own
        // index.
        mCurrent.store(index, std::memory_order_release);
        step.command->run(step.arguments);
        // What the step set going (a read that returns at once) ends before the next step.
        Platform::Host::WaitQuiescent();
        if (mStopped)
            break;
    }
    // The finishers run after an early stop too. The list is then cleared, so none runs twice.
    for (auto it = mFinishers.rbegin(); it != mFinishers.rend(); ++it)
        (*it)();
    mFinishers.clear();
}

void CScriptRunner::Print(const std::string& inLine)
{
    PrintAt(Platform::Host::Now(), inLine);
}

void CScriptRunner::PrintAt(Platform::Nanoseconds inAt, const std::string& inLine)
{
    char stamp[32];
    std::snprintf(stamp, sizeof(stamp), "[%10.3f ms] ", static_cast<double>(inAt) / static_cast<double>(Platform::kNsPerMs));
    // The lock covers the whole line, so lines from several threads do not mix.
    std::lock_guard<std::mutex> lock(mOutMutex);
    mOut << stamp << inLine << '\n';
    mOut.flush();
}

}  // namespace Board
}  // namespace UC

// The runner's script of timed inputs, "at <ms> <command> <arguments>", and its command table.
#pragma once

#include <atomic>
#include <functional>
#include <istream>
#include <mutex>
#include <ostream>
#include <string>
#include <vector>

#include "Platform/Clock.h"

namespace UC {
namespace Board {

class CScriptRunner
{
public:
    using Arguments = std::vector<std::string>;
    struct Command
    {
        std::string name;
        std::string usage;  // the arguments, for the help text
        size_t minArguments;
        size_t maxArguments;
        std::function<void(const Arguments& inArguments)> run;
    };

    explicit CScriptRunner(std::ostream& ioOut);
    ~CScriptRunner();

    // Each model adds its own commands (panel, MIDI, host) here.
    void AddCommand(Command inCommand);
    // What runs after the last step (closing files, ending blocked reads), in reverse order.
    void AddFinisher(std::function<void()> inFinisher) { mFinishers.push_back(std::move(inFinisher)); }
    std::string Help() const;

    // false with the line and the reason in outError on a malformed line or unknown command.
    bool Parse(std::istream& inScript, std::string* outError);
    // Advances the clock to each step, runs it, lets the board settle; then the finishers.
    void Run();
    // The steps after the one running are skipped (another process runs them).
    void StopAfterCurrentStep() { mStopped = true; }
    // The index of the step running (any thread may ask), and the steps up to inLast skipped
    // (another process ran them): the script goes on after it.
    size_t CurrentStep() const { return mCurrent.load(std::memory_order_acquire); }
    void SkipThrough(size_t inLast) { mSkipThrough = inLast; mSkipping = true; }

    // One output line, stamped with the virtual time; safe from any thread.
    void Print(const std::string& inLine);
    // The same stamped with inAt, the time of what it tells (an event of another process).
    void PrintAt(Platform::Nanoseconds inAt, const std::string& inLine);

private:
    struct Step
    {
        Platform::Nanoseconds at;
        const Command* command;
        Arguments arguments;
    };

    const Command* Find(const std::string& inName) const;

    std::ostream& mOut;
    std::mutex mOutMutex;
    std::vector<Command> mCommands;
    std::vector<Step> mSteps;
    std::vector<std::function<void()>> mFinishers;
    bool mStopped = false;
    std::atomic<size_t> mCurrent{0};
    size_t mSkipThrough = 0;
    bool mSkipping = false;
};

// "0x1F", "31" or "-1" -> the number; false when inText is none.
bool ParseNumber(const std::string& inText, long long* outValue);

}  // namespace Board
}  // namespace UC

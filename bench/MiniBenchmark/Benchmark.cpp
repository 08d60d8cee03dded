// The runner of the small benchmark library: each registered benchmark whose name the filter finds
// runs with more iterations each time until its timed part lasts the minimum time, then prints its
// time per iteration and its counters.
#include "benchmark/benchmark.h"

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <regex>
#include <vector>

namespace benchmark {
namespace {

// Keeps a list of registered benchmarks, reads the options into one shared struct, then runs the
// matching benchmarks in order of registration. Each round gets a new State, whose iteration loop
// starts and stops the clocks through KeepRunning, and the measured time decides whether a larger
// round follows. Initialize has to come before RunSpecifiedBenchmarks, or the default options
// apply. The constant here caps the growth of a round.
constexpr IterationCount kMaxIterations = 1000000000;

struct Options
{
    // Matches any name with at least one ordinary character, so all such benchmarks run by
    // default.
    std::string filter = ".";
    double minSeconds = 0.5;
    IterationCount fixedIterations = 0;  // "--benchmark_min_time=Nx": exactly N iterations
};

Options sOptions;

// Kept to the end of the program, as the benchmarks' own statics may outlive the run.
std::vector<internal::Benchmark*>& Benchmarks()
{
    // Built on first use, so registrations made by static initialisers in other source files work
    // whatever order those run in.
    static std::vector<internal::Benchmark*> sBenchmarks;
    return sBenchmarks;
}

// Counts the calling thread only: work done on other threads shows in the real time but not here.
double ThreadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

[[noreturn]] void Usage(const char* inArgument)
{
    std::fprintf(stderr, "unknown argument %s (this runner knows --benchmark_filter=REGEX and "
                         "--benchmark_min_time=SECONDS[s] or =ITERATIONSx)\n", inArgument);
    std::exit(2);
}

// strtod leaves end at the suffix, which picks the meaning: "100x" asks for 100 iterations, "2s"
// or "2" for two seconds.
void ReadMinTime(const char* inValue)
{
    char* end = nullptr;
    const double number = std::strtod(inValue, &end);
    if (end == inValue || number < 0)
        Usage(inValue);
    // At least 1, because 0 in fixedIterations means that no count was given.
    if (std::strcmp(end, "x") == 0)
        sOptions.fixedIterations = std::max<IterationCount>(1, static_cast<IterationCount>(number));
    else if (*end == '\0' || std::strcmp(end, "s") == 0)
        sOptions.minSeconds = number;
    else
        Usage(inValue);
}

struct UnitOfTime
{
    const char* name;
    double perSecond;
};

UnitOfTime Unit(TimeUnit inUnit)
{
    switch (inUnit) {
    case kMicrosecond: return {"us", 1e6};
    case kMillisecond: return {"ms", 1e3};
    case kSecond: return {"s", 1.0};
    default: return {"ns", 1e9};
    }
}

void Report(const internal::Benchmark& inBenchmark, const State& inState)
{
    const UnitOfTime unit = Unit(inBenchmark.GetUnit());
    const double iterations = static_cast<double>(std::max<IterationCount>(1, inState.iterations()));
    std::printf("%-40s %12.0f %s %12.0f %s %10lld", inBenchmark.GetName().c_str(),
                inState.RealSeconds() * unit.perSecond / iterations, unit.name,
                inState.CpuSeconds() * unit.perSecond / iterations, unit.name,
                static_cast<long long>(inState.iterations()));
    // The rate uses the same clock that decided the length of the run.
    const double seconds = inBenchmark.UsesRealTime() ? inState.RealSeconds() : inState.CpuSeconds();
    if (inState.ItemsProcessed() > 0 && seconds > 0)
        std::printf(" items_per_second=%g/s", static_cast<double>(inState.ItemsProcessed()) / seconds);
    for (const auto& [name, counter] : inState.counters) {
        const double value = counter.flags == Counter::kAvgIterations ? counter.value / iterations : counter.value;
        std::printf(" %s=%g", name.c_str(), value);
    }
    std::printf("\n");
}

// As Google Benchmark does: the benchmark's own count of iterations (else the option's) once, or
// run 1 iteration, then enough more to fill the minimum time (at most 10 times more each round),
// and report the last round.
void RunOne(internal::Benchmark& ioBenchmark)
{
    // A count set on the benchmark itself wins over the command line.
    const IterationCount fixed = ioBenchmark.GetIterations() > 0 ? ioBenchmark.GetIterations() : sOptions.fixedIterations;
    IterationCount iterations = fixed > 0 ? fixed : 1;
    for (;;) {
        // A new State each round keeps times and counters from adding up across rounds.
        State state(iterations);
        ioBenchmark.Run(state);
        const double seconds = ioBenchmark.UsesRealTime() ? state.RealSeconds() : state.CpuSeconds();
        if (fixed > 0 || seconds >= sOptions.minSeconds || iterations >= kMaxIterations) {
            Report(ioBenchmark, state);
            return;
        }
        double multiplier = 10.0;
        // Past a tenth of the minimum the measured speed is good enough to aim at 1.4 times the
        // minimum. With 0.5 s wanted, 1000 iterations in 0.1 s give a factor of 7 and a next round
        // of 7000.
        if (seconds / std::max(sOptions.minSeconds, 1e-9) > 0.1)
            multiplier = sOptions.minSeconds * 1.4 / std::max(seconds, 1e-9);
        // The extra iteration guarantees growth: from 1 iteration a factor of 1.5 would be cut
        // back to 1 and repeat the same round.
        const double next = std::max(multiplier * static_cast<double>(iterations), static_cast<double>(iterations + 1));
        iterations = static_cast<IterationCount>(std::min(next, static_cast<double>(kMaxIterations)));
    }
}

}  // namespace

void State::Start()
{
    mRunning = true;
    mRealStart = std::chrono::steady_clock::now();
    mCpuStart = ThreadCpuSeconds();
}

// Adds the span since the last Start to the totals. It does nothing while stopped, so a loop that
// ends during a pause is not counted twice.
void State::Stop()
{
    if (!mRunning)
        return;
    mRunning = false;
    mRealSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - mRealStart).count();
    mCpuSeconds += ThreadCpuSeconds() - mCpuStart;
}

void State::PauseTiming()
{
    Stop();
}

// Expects a pause before it, since Start overwrites both start points and time not yet added by
// Stop would be lost.
void State::ResumeTiming()
{
    Start();
}

// The first call starts the clocks and the last one stops them, so setup before the loop and
// cleanup after it are not timed.
bool State::KeepRunning()
{
    if (!mStarted) {
        mStarted = true;
        Start();
    }
    if (mDone < mIterations)
        return true;
    Stop();
    return false;
}

// Returns the pointer so that settings such as the name can be chained after registration; the
// list reads them only when the run begins.
internal::Benchmark* internal::Register(Benchmark* inBenchmark)
{
    Benchmarks().push_back(inBenchmark);
    return inBenchmark;
}

void Initialize(int* ioArgc, char** ioArgv)
{
    for (int i = 1; i < *ioArgc; ++i) {
        const char* argument = ioArgv[i];
        if (std::strncmp(argument, "--benchmark_filter=", 19) == 0)
            sOptions.filter = argument + 19;
        else if (std::strncmp(argument, "--benchmark_min_time=", 21) == 0)
            ReadMinTime(argument + 21);
        else
            Usage(argument);
    }
}

// The filter is searched for anywhere in the name, so "Full" picks both "IOCycle/FullLoad" and
// "IOCycle/FullInputRecord".
void RunSpecifiedBenchmarks()
{
    const std::regex filter(sOptions.filter);
    std::printf("%-40s %15s %15s %10s\n", "Benchmark", "Time", "CPU", "Iterations");
    for (internal::Benchmark* benchmark : Benchmarks()) {
        if (std::regex_search(benchmark->GetName(), filter))
            RunOne(*benchmark);
    }
}

void Shutdown()
{
    std::fflush(stdout);
}

}  // namespace benchmark

// A small benchmark library with the interface of Google Benchmark that the programs of bench/ use,
// for the ARM build, whose sysroot has no Google Benchmark: registration (BENCHMARK, BENCHMARK_TEMPLATE,
// BENCHMARK_F), the State loop with paused timing, counters, and the --benchmark_filter and
// --benchmark_min_time options.
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <type_traits>

namespace benchmark {

using IterationCount = int64_t;

enum TimeUnit { kNanosecond, kMicrosecond, kMillisecond, kSecond };

class Counter
{
public:
    enum Flags { kDefaults = 0, kAvgIterations = 1 };
    // Not explicit, so a benchmark can assign a plain number: counters["knobs"] = 5.0 makes a
    // Counter of 5.0 with kDefaults. The default arguments also let the map create an entry at its
    // first use.
    Counter(double inValue = 0.0, Flags inFlags = kDefaults) : value(inValue), flags(inFlags) {}
    double value;
    Flags flags;
};

// What a benchmark function loops over. A range-for over it calls begin and end once, then
// operator!= before each pass and operator++ after it; the decision to go on is KeepRunning's, so
// the two iterators need no position of their own.
class State
{
public:
    // The attribute stands on the type, so a loop variable of this type raises no unused-variable
    // warning in any benchmark.
    struct [[maybe_unused]] Value {};  // the loop variable, never read
    class Iterator
    {
    public:
        explicit Iterator(State* inState) : mState(inState) {}
        Value operator*() const { return Value{}; }
        Iterator& operator++()
        {
            // Counted after the body, so iterations() is 0 during the first pass and the full
            // count only once the loop is over. A continue still counts its pass; a break does
            // not.
            ++mState->mDone;
            return *this;
        }
        bool operator!=(const Iterator&) const { return mState->KeepRunning(); }

    private:
        State* mState;
    };

    explicit State(IterationCount inIterations) : mIterations(inIterations) {}
    Iterator begin() { return Iterator(this); }
    Iterator end() { return Iterator(this); }

    void PauseTiming();
    void ResumeTiming();
    IterationCount iterations() const { return mDone; }
    void SetItemsProcessed(int64_t inItems) { mItems = inItems; }
    int64_t ItemsProcessed() const { return mItems; }
    // The timed seconds, wall clock and this thread's processor time.
    double RealSeconds() const { return mRealSeconds; }
    double CpuSeconds() const { return mCpuSeconds; }

    std::map<std::string, Counter> counters;

private:
    bool KeepRunning();
    void Start();
    void Stop();

    IterationCount mIterations;
    IterationCount mDone = 0;
    bool mStarted = false;
    bool mRunning = false;
    int64_t mItems = 0;
    std::chrono::steady_clock::time_point mRealStart;
    double mCpuStart = 0.0;
    double mRealSeconds = 0.0;
    double mCpuSeconds = 0.0;
};

class Fixture;

namespace internal {

// A registered benchmark and its options. The setters return this, so that options can be chained
// behind a registration macro; the last call of a setter wins.
class Benchmark
{
public:
    explicit Benchmark(const char* inName) : mName(inName) {}
    virtual ~Benchmark() = default;
    virtual void Run(State& ioState) = 0;

    Benchmark* Name(const std::string& inName)
    {
        mName = inName;
        return this;
    }
    Benchmark* Unit(TimeUnit inUnit)
    {
        mUnit = inUnit;
        return this;
    }
    Benchmark* UseRealTime()
    {
        mRealTime = true;
        return this;
    }
    // Exactly this many iterations, whatever the minimum time.
    Benchmark* Iterations(IterationCount inIterations)
    {
        mIterations = inIterations;
        return this;
    }
    // As Google Benchmark names it: a benchmark timed by the wall clock ends in "/real_time".
    std::string GetName() const { return mRealTime ? mName + "/real_time" : mName; }
    TimeUnit GetUnit() const { return mUnit; }
    bool UsesRealTime() const { return mRealTime; }
    IterationCount GetIterations() const { return mIterations; }

private:
    std::string mName;
    TimeUnit mUnit = kNanosecond;
    bool mRealTime = false;
    IterationCount mIterations = 0;  // 0: as many as fill the minimum time
};

class FunctionBenchmark : public Benchmark
{
public:
    FunctionBenchmark(const char* inName, void (*inFunction)(State&)) : Benchmark(inName), mFunction(inFunction) {}
    void Run(State& ioState) override { mFunction(ioState); }

private:
    void (*mFunction)(State&);
};

// Called from the initialisers of namespace-scope statics, before main, so the registry must be
// usable then, whatever order the source files are initialised in. The options chained behind a
// macro act on the pointer returned here.
Benchmark* Register(Benchmark* inBenchmark);

}  // namespace internal

// One object is both the registration and the fixture, so its members keep their values if it is
// run again: SetUp has to bring them to a known state. The empty name is replaced in the
// constructor that BENCHMARK_F writes.
class Fixture : public internal::Benchmark
{
public:
    Fixture() : Benchmark("") {}
    virtual void SetUp(const State&) {}
    virtual void TearDown(const State&) {}
    void Run(State& ioState) override
    {
        // The State loop stands inside BenchmarkCase, so preparation and clean-up are outside its
        // passes.
        SetUp(ioState);
        BenchmarkCase(ioState);
        TearDown(ioState);
    }

protected:
    virtual void BenchmarkCase(State& ioState) = 0;
};

void Initialize(int* ioArgc, char** ioArgv);
void RunSpecifiedBenchmarks();
void Shutdown();

template <class T>
inline void DoNotOptimize(const T& inValue)
{
    // No instruction is emitted, but the compiler must have the value ready in a register or in
    // memory, so the work that made it cannot be dropped. Temporaries, such as a function's
    // result, bind to this overload.
    asm volatile("" : : "r,m"(inValue) : "memory");
}

template <class T>
inline void DoNotOptimize(T& ioValue)
{
    // The value is an output too, so the compiler must take it as changed and cannot carry a known
    // constant past this point. A register is used only for what fits a pointer: with 32-bit
    // pointers an int32_t goes in a register, an int64_t through memory.
    if constexpr (std::is_trivially_copyable_v<T> && sizeof(T) <= sizeof(void*))
        asm volatile("" : "+r"(ioValue) : : "memory");
    else
        asm volatile("" : "+m"(ioValue) : : "memory");
}

inline void ClobberMemory()
{
    // Makes the compiler take memory as read and written here, so stores of one pass are not
    // removed or merged with the next. It orders nothing in the processor itself.
    asm volatile("" : : : "memory");
}

}  // namespace benchmark

#define BENCHMARK_NAME_JOIN2(a, b) a##b
#define BENCHMARK_NAME_JOIN(a, b) BENCHMARK_NAME_JOIN2(a, b)
#define BENCHMARK_REGISTRATION [[maybe_unused]] static ::benchmark::internal::Benchmark* BENCHMARK_NAME_JOIN(sBenchmark, __LINE__)

#define BENCHMARK(function) \
    BENCHMARK_REGISTRATION = ::benchmark::internal::Register(new ::benchmark::internal::FunctionBenchmark(#function, function))

// Takes one template argument without a top-level comma. BENCHMARK_TEMPLATE(PageRedraw, 0)
// registers PageRedraw<0> under the name "PageRedraw<0>", until Name replaces it.
#define BENCHMARK_TEMPLATE(function, argument) \
    BENCHMARK_REGISTRATION = ::benchmark::internal::Register( \
        new ::benchmark::internal::FunctionBenchmark(#function "<" #argument ">", function<argument>))

// Ends in the middle of a definition: the parameter list and braces written after the macro become
// the body of BenchmarkCase. The fixture's name is pasted into a class name, so it must be a plain
// identifier.
#define BENCHMARK_F(fixture, method) \
    class fixture##_##method##_Benchmark : public fixture \
    { \
    public: \
        fixture##_##method##_Benchmark() { Name(#fixture "/" #method); } \
\
    protected: \
        void BenchmarkCase(::benchmark::State& ioState) override; \
    }; \
    BENCHMARK_REGISTRATION = ::benchmark::internal::Register(new fixture##_##method##_Benchmark()); \
    void fixture##_##method##_Benchmark::BenchmarkCase

// The closing declaration of main only takes up the semicolon written after the macro.
#define BENCHMARK_MAIN() \
    int main(int argc, char** argv) \
    { \
        ::benchmark::Initialize(&argc, argv); \
        ::benchmark::RunSpecifiedBenchmarks(); \
        ::benchmark::Shutdown(); \
        return 0; \
    } \
    int main(int, char**)

// The UI thread's full redraw and flush of each page (the page, the menu bar, the preset bar, the
// whole screen to the LCD), with a multi of four programs of twenty modules and eighty connections
// loaded as the instrument boots into it; and an idle UI tick (no event, the heart beat only) on
// the MAIN page.
#include <benchmark/benchmark.h>

#include "HighLevel/PageManager.h"
#include "RackZantrel_specific/RackZantrelUIManager.h"
#include "bench/BenchInstrument.h"

namespace {

using namespace UC;

// Once: the instrument with the big multi loaded.
void BootMulti()
{
    static const bool sLoaded = [] {
        Bench::IOCycleBoard& board = Bench::Instrument();
        Bench::RunOnUiThread(board, [] { CPresetManager::LoadPreset(Bench::kBigMulti); });
        return true;
    }();
    (void)sLoaded;
}

// One page's full redraw; a function of its own for each page (the page number kept in it, so
// that the linker folds none of them together), so that callgrind counts each apart.
template <PageId kPage>
[[gnu::noinline]] void RedrawPage()
{
    PageId page = kPage;
    benchmark::DoNotOptimize(page);
    PageManager::GetInstance()->ShowPage();
}

template <PageId kPage>
void PageRedraw(benchmark::State& ioState)
{
    BootMulti();
    PageManager::GetInstance()->SetPage(kPage);
    for (auto _ : ioState) {
        RedrawPage<kPage>();
        benchmark::ClobberMemory();
    }
}

UIManager* sUi = nullptr;

// One UI cycle that finds no event waiting.
[[gnu::noinline]] void IdleTick()
{
    sUi->RunCycle(nullptr, 0);
}

void IdleUiTick(benchmark::State& ioState)
{
    BootMulti();
    PageManager::GetInstance()->SetPage(0);
    static RackZantrelUIManager sManager(Bench::Instrument().lowLevel.get());
    sUi = &sManager;
    for (auto _ : ioState) {
        IdleTick();
        benchmark::ClobberMemory();
    }
}

BENCHMARK(IdleUiTick)->Name("UI/IdleTick");
BENCHMARK_TEMPLATE(PageRedraw, 0)->Name("Page/MAIN");
BENCHMARK_TEMPLATE(PageRedraw, 1)->Name("Page/DEMO");
BENCHMARK_TEMPLATE(PageRedraw, 2)->Name("Page/SETTING");
BENCHMARK_TEMPLATE(PageRedraw, 5)->Name("Page/PGRM");
BENCHMARK_TEMPLATE(PageRedraw, 6)->Name("Page/MULTI");
BENCHMARK_TEMPLATE(PageRedraw, 7)->Name("Page/NEW");
BENCHMARK_TEMPLATE(PageRedraw, 8)->Name("Page/MIXER");
BENCHMARK_TEMPLATE(PageRedraw, 9)->Name("Page/PERF");
BENCHMARK_TEMPLATE(PageRedraw, 10)->Name("Page/2DENV");
BENCHMARK_TEMPLATE(PageRedraw, 11)->Name("Page/VORTAN");
BENCHMARK_TEMPLATE(PageRedraw, 12)->Name("Page/LFO");
BENCHMARK_TEMPLATE(PageRedraw, 14)->Name("Page/RACK");
BENCHMARK_TEMPLATE(PageRedraw, 16)->Name("Page/SLOTS");
BENCHMARK_TEMPLATE(PageRedraw, 17)->Name("Page/ZONES");
BENCHMARK_TEMPLATE(PageRedraw, 18)->Name("Page/SEQALL");
BENCHMARK_TEMPLATE(PageRedraw, 19)->Name("Page/SEQ1");
BENCHMARK_TEMPLATE(PageRedraw, 22)->Name("Page/ARPEG");
BENCHMARK_TEMPLATE(PageRedraw, 23)->Name("Page/GROOVE");

}  // namespace

BENCHMARK_MAIN();

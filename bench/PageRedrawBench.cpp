// The UI thread's full redraw and flush of each page (the page, the menu bar, the preset bar, the
// whole screen to the LCD), with a multi of four programs of twenty modules and eighty connections
// loaded as the instrument boots into it; and an idle UI tick (no event, the heart beat only) on
// the MAIN page. The MIXER and RACK pages are also redrawn with every knob's value moved by one
// encoder detent since its last drawing, as after a load or a turn while the page was away. Each
// page is also shown by the first switch to it after the boot, and the PGRM browser is redrawn
// after one program header changed, with every program number holding a program.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "HighLevel/Controllers/EncoderController.h"
#include "HighLevel/PageManager.h"
#include "LowLevel/CDialog.h"
#include "LowLevel/KnobControl.h"
#include "RackZantrel_specific/RackZantrelUIManager.h"
#include "SharedSources/PresetManagerDef.h"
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

// The knobs of a dialog and of the dialogs inside it.
void CollectKnobs(CDialog* inDialog, std::vector<KnobControl*>& ioKnobs)
{
    for (CGraphic* graphic = inDialog->GetFirstChild(); graphic != nullptr; graphic = graphic->GetNext()) {
        if (auto* knob = dynamic_cast<KnobControl*>(graphic))
            ioKnobs.push_back(knob);
        else if (auto* dialog = dynamic_cast<CDialog*>(graphic))
            CollectKnobs(dialog, ioKnobs);
    }
}

// Moves the parameter of every knob of the current page one coarse encoder detent as the encoder
// does (the value set, then the UI thread's refresh), up on one call and down on the next (the
// other way where it stands at an end), and drops the DSP messages. Each
// knob is inactive meanwhile, so that it does not draw itself: the next redraw meets every knob
// with a look other than the one it was last drawn with.
// Answers the number of knobs bound to a parameter whose pointer did not move (0 when the
// benchmark is sound; an unbound knob keeps its look).
int32_t MoveEveryKnob()
{
    static int16_t sDirection = 1;
    std::vector<KnobControl*> knobs;
    CollectKnobs(PageManager::GetInstance()->GetCurrentDialog(), knobs);
    std::vector<int32_t> positions;
    for (KnobControl* knob : knobs)
        positions.push_back(knob->GetValuePosition());
    std::vector<UIParameter*> moved;
    for (KnobControl* knob : knobs) {
        UIParameter* parameter = knob->GetUIParameter();
        if (parameter == nullptr || std::find(moved.begin(), moved.end(), parameter) != moved.end())
            continue;
        moved.push_back(parameter);
        const bool active = knob->IsActive();
        knob->SetActive(false);
        const int16_t before = parameter->GetValue();
        parameter->SetValue(sDirection, 1, EncoderController::kCoarseMultiplier, false);
        if (parameter->GetValue() == before)
            parameter->SetValue(static_cast<int16_t>(-sDirection), 1, EncoderController::kCoarseMultiplier, false);
        parameter->Refresh(false, 0);
        knob->SetActive(active);
    }
    sDirection = static_cast<int16_t>(-sDirection);
    Bench::DropDspPosts(Bench::Instrument());
    int32_t unmoved = 0;
    for (size_t i = 0; i < knobs.size(); ++i)
        unmoved += knobs[i]->GetUIParameter() != nullptr && knobs[i]->GetValuePosition() == positions[i] ? 1 : 0;
    return unmoved;
}

// The same redraw with every knob moved before it; its own function, so that callgrind counts it apart.
template <PageId kPage>
[[gnu::noinline]] void RedrawPageMoved()
{
    RedrawPage<kPage>();
}

template <PageId kPage>
void PageRedrawMoved(benchmark::State& ioState)
{
    BootMulti();
    PageManager::GetInstance()->SetPage(kPage);
    int32_t unmoved = 0;
    for (auto _ : ioState) {
        ioState.PauseTiming();
        unmoved += MoveEveryKnob();
        ioState.ResumeTiming();
        RedrawPageMoved<kPage>();
        benchmark::ClobberMemory();
    }
    std::vector<KnobControl*> knobs;
    CollectKnobs(PageManager::GetInstance()->GetCurrentDialog(), knobs);
    ioState.counters["knobs"] = static_cast<double>(knobs.size());
    ioState.counters["unmoved"] = unmoved;
}

// The first switch to a page after the boot; its own function for each page.
template <PageId kPage>
[[gnu::noinline]] void SwitchToPage()
{
    PageManager::GetInstance()->SetPage(kPage);
}

template <PageId kPage>
void FirstPageSwitch(benchmark::State& ioState)
{
    BootMulti();
    for (auto _ : ioState) {
        SwitchToPage<kPage>();
        benchmark::ClobberMemory();
    }
}

// Every program number holds a program: a name of its own, a designer, a UID.
void FillEveryProgramHeader()
{
    for (int32_t number = PresetManagerDef::GetFactoryProgramStart(); number <= PresetManagerDef::GetUserProgramEnd();
         ++number) {
        uint8_t* header = CPresetManager::GetProgramInfo(number);
        if (header == nullptr)
            continue;
        char name[kProgramInfoNameSize + 1];
        std::snprintf(name, sizeof name, "Bench %04d", static_cast<int>(number));
        std::memcpy(header + kProgramInfoName, name, kProgramInfoNameSize);
        std::memset(header + kProgramInfoDesigner, 0, kProgramInfoDesignerSize);
        std::memcpy(header + kProgramInfoDesigner, "Bench", 5);
        if (IsEmptyUID(header + kProgramInfoUID))
            for (int32_t i = 0; i < kPresetUIDBytes; ++i)
                header[kProgramInfoUID + i] = static_cast<uint8_t>(number + i + 1);
    }
}

// The PGRM redraw after one header change; its own function, so that callgrind counts it apart.
template <PageId kPage>
[[gnu::noinline]] void RedrawPageAfterHeaderChange()
{
    RedrawPage<kPage>();
}

// One program's name changed (a letter flipped, outside the count) before each redraw.
template <PageId kPage>
void PageRedrawAfterHeaderChange(benchmark::State& ioState)
{
    BootMulti();
    FillEveryProgramHeader();
    PageManager::GetInstance()->SetPage(kPage);
    uint8_t* name = CPresetManager::GetProgramInfo(PresetManagerDef::GetUserProgramStart() + 10) + kProgramInfoName;
    for (auto _ : ioState) {
        name[0] = name[0] == 'B' ? 'b' : 'B';
        RedrawPageAfterHeaderChange<kPage>();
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
BENCHMARK_TEMPLATE(PageRedrawMoved, 8)->Name("Page/MIXER/Moved");
BENCHMARK_TEMPLATE(PageRedraw, 9)->Name("Page/PERF");
BENCHMARK_TEMPLATE(PageRedraw, 10)->Name("Page/2DENV");
BENCHMARK_TEMPLATE(PageRedraw, 11)->Name("Page/VORTAN");
BENCHMARK_TEMPLATE(PageRedraw, 12)->Name("Page/LFO");
BENCHMARK_TEMPLATE(PageRedraw, 14)->Name("Page/RACK");
BENCHMARK_TEMPLATE(PageRedrawMoved, 14)->Name("Page/RACK/Moved");
BENCHMARK_TEMPLATE(PageRedraw, 16)->Name("Page/SLOTS");
BENCHMARK_TEMPLATE(PageRedraw, 17)->Name("Page/ZONES");
BENCHMARK_TEMPLATE(PageRedraw, 18)->Name("Page/SEQALL");
BENCHMARK_TEMPLATE(PageRedraw, 19)->Name("Page/SEQ1");
BENCHMARK_TEMPLATE(PageRedraw, 22)->Name("Page/ARPEG");
BENCHMARK_TEMPLATE(PageRedraw, 23)->Name("Page/GROOVE");
BENCHMARK_TEMPLATE(PageRedrawAfterHeaderChange, 5)->Name("Page/PGRM/HeaderChange");
// The first switch happens once a process: each runs alone (--benchmark_filter).
BENCHMARK_TEMPLATE(FirstPageSwitch, 0)->Name("Page/MAIN/First")->Iterations(1);
BENCHMARK_TEMPLATE(FirstPageSwitch, 1)->Name("Page/DEMO/First")->Iterations(1);
BENCHMARK_TEMPLATE(FirstPageSwitch, 2)->Name("Page/SETTING/First")->Iterations(1);
BENCHMARK_TEMPLATE(FirstPageSwitch, 5)->Name("Page/PGRM/First")->Iterations(1);
BENCHMARK_TEMPLATE(FirstPageSwitch, 6)->Name("Page/MULTI/First")->Iterations(1);
BENCHMARK_TEMPLATE(FirstPageSwitch, 7)->Name("Page/NEW/First")->Iterations(1);
BENCHMARK_TEMPLATE(FirstPageSwitch, 8)->Name("Page/MIXER/First")->Iterations(1);
BENCHMARK_TEMPLATE(FirstPageSwitch, 9)->Name("Page/PERF/First")->Iterations(1);
BENCHMARK_TEMPLATE(FirstPageSwitch, 10)->Name("Page/2DENV/First")->Iterations(1);
BENCHMARK_TEMPLATE(FirstPageSwitch, 11)->Name("Page/VORTAN/First")->Iterations(1);
BENCHMARK_TEMPLATE(FirstPageSwitch, 12)->Name("Page/LFO/First")->Iterations(1);
BENCHMARK_TEMPLATE(FirstPageSwitch, 14)->Name("Page/RACK/First")->Iterations(1);
BENCHMARK_TEMPLATE(FirstPageSwitch, 16)->Name("Page/SLOTS/First")->Iterations(1);
BENCHMARK_TEMPLATE(FirstPageSwitch, 17)->Name("Page/ZONES/First")->Iterations(1);
BENCHMARK_TEMPLATE(FirstPageSwitch, 18)->Name("Page/SEQALL/First")->Iterations(1);
BENCHMARK_TEMPLATE(FirstPageSwitch, 19)->Name("Page/SEQ1/First")->Iterations(1);
BENCHMARK_TEMPLATE(FirstPageSwitch, 22)->Name("Page/ARPEG/First")->Iterations(1);
BENCHMARK_TEMPLATE(FirstPageSwitch, 23)->Name("Page/GROOVE/First")->Iterations(1);

}  // namespace

BENCHMARK_MAIN();

// The cost of a send to 1, 4 and 16 handlers: our bus beside Boost.Signals2 and a vector of
// std::function called newest first. Every run reports its heap allocations per send; ours must
// make none (the run fails otherwise).
#include <benchmark/benchmark.h>

#include "support/CountingAllocator.h"
#include "support/PingEvent.h"

#include <boost/signals2.hpp>

#include <cstdlib>
#include <functional>
#include <memory>
#include <new>
#include <vector>

#include "engine/core/Context.h"

namespace {

using bench::PingEvent;
using Listener = bench::PingListener;

// Reads the count first: filling in the counter allocates too.
long ReportAllocations(benchmark::State& state, long before) {
    const long made = static_cast<long>(bench::AllocationCount()) - before;
    state.counters["allocs/send"] =
        benchmark::Counter(static_cast<double>(made) / static_cast<double>(state.iterations()));
    return made;
}

void Ours_Send(benchmark::State& state) {
    engine::Context context;
    std::vector<Listener> listeners(static_cast<size_t>(state.range(0)));
    for (Listener& l : listeners) orvo::EventManager::RegisterHandler<&Listener::OnPing>(&l);
    PingEvent::Create(0).Send();  // the list exists before counting
    const long before = static_cast<long>(bench::AllocationCount());
    int i = 0;
    for (auto _ : state) PingEvent::Create(++i).Send();
    if (ReportAllocations(state, before) != 0) state.SkipWithError("a send allocated");
    benchmark::DoNotOptimize(listeners.front().sum);
}
BENCHMARK(Ours_Send)->Arg(1)->Arg(4)->Arg(16);

void Signals2_Send(benchmark::State& state) {
    std::vector<Listener> listeners(static_cast<size_t>(state.range(0)));
    boost::signals2::signal<void(const PingEvent&)> signal;
    for (Listener& l : listeners) signal.connect([&l](const PingEvent& e) { l.OnPing(e); }, boost::signals2::at_front);
    signal(PingEvent::Create(0));
    const long before = static_cast<long>(bench::AllocationCount());
    int i = 0;
    for (auto _ : state) signal(PingEvent::Create(++i));
    ReportAllocations(state, before);
    benchmark::DoNotOptimize(listeners.front().sum);
}
BENCHMARK(Signals2_Send)->Arg(1)->Arg(4)->Arg(16);

void FunctionVector_Send(benchmark::State& state) {
    std::vector<Listener> listeners(static_cast<size_t>(state.range(0)));
    std::vector<std::function<void(const PingEvent&)>> handlers;
    handlers.reserve(listeners.size());
    for (Listener& l : listeners) handlers.emplace_back([&l](const PingEvent& e) { l.OnPing(e); });
    const long before = static_cast<long>(bench::AllocationCount());
    int i = 0;
    for (auto _ : state) {
        const PingEvent e = PingEvent::Create(++i);
        for (size_t h = handlers.size(); h-- > 0;) handlers[h](e);
    }
    ReportAllocations(state, before);
    benchmark::DoNotOptimize(listeners.front().sum);
}
BENCHMARK(FunctionVector_Send)->Arg(1)->Arg(4)->Arg(16);

}  // namespace

BENCHMARK_MAIN();

// The cost of a send to 1, 4 and 16 handlers: our bus beside Boost.Signals2 and a vector of
// std::function called newest first, with the handlers one operation on many objects and, in the
// Mixed runs, each a different operation. Every run reports its heap allocations per send; ours
// must make none (the run fails otherwise).
#include <benchmark/benchmark.h>

#include "support/CountingAllocator.h"
#include "support/PingEvent.h"

#include <boost/signals2.hpp>

#include <cstdlib>
#include <functional>
#include <memory>
#include <new>
#include <tuple>
#include <utility>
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

// The same sends with every handler a different operation (a different listener class), so that no
// two neighbours share one: our walk makes one indirect call per handler, as the peer does.
template <int K>
struct MixedListener : Listener {
    void OnPing(const PingEvent& e) { sum += e.Value() + K; }
};

template <int... K>
void RegisterMixed(std::tuple<MixedListener<K>...>& listeners, size_t count, std::integer_sequence<int, K...>) {
    ((static_cast<size_t>(K) < count
          ? orvo::EventManager::RegisterHandler<&MixedListener<K>::OnPing>(&std::get<K>(listeners))
          : void()),
     ...);
}
template <int... K>
void AddMixed(std::tuple<MixedListener<K>...>& listeners, size_t count,
              std::vector<std::function<void(const PingEvent&)>>& handlers, std::integer_sequence<int, K...>) {
    ((static_cast<size_t>(K) < count
      ? handlers.emplace_back([l = &std::get<K>(listeners)](const PingEvent& e) { l->OnPing(e); }),
      void() : void()),
     ...);
}
using MixedSet = decltype(std::make_integer_sequence<int, 16>{});
template <int... K>
auto MixedTuple(std::integer_sequence<int, K...>) -> std::tuple<MixedListener<K>...>;
using MixedListeners = decltype(MixedTuple(MixedSet{}));

void Ours_SendMixed(benchmark::State& state) {
    engine::Context context;
    MixedListeners listeners;
    RegisterMixed(listeners, static_cast<size_t>(state.range(0)), MixedSet{});
    PingEvent::Create(0).Send();
    const long before = static_cast<long>(bench::AllocationCount());
    int i = 0;
    for (auto _ : state) PingEvent::Create(++i).Send();
    if (ReportAllocations(state, before) != 0) state.SkipWithError("a send allocated");
    benchmark::DoNotOptimize(std::get<0>(listeners).sum);
}
BENCHMARK(Ours_SendMixed)->Arg(4)->Arg(16);

void FunctionVector_SendMixed(benchmark::State& state) {
    MixedListeners listeners;
    std::vector<std::function<void(const PingEvent&)>> handlers;
    handlers.reserve(16);
    AddMixed(listeners, static_cast<size_t>(state.range(0)), handlers, MixedSet{});
    const long before = static_cast<long>(bench::AllocationCount());
    int i = 0;
    for (auto _ : state) {
        const PingEvent e = PingEvent::Create(++i);
        for (size_t h = handlers.size(); h-- > 0;) handlers[h](e);
    }
    ReportAllocations(state, before);
    benchmark::DoNotOptimize(std::get<0>(listeners).sum);
}
BENCHMARK(FunctionVector_SendMixed)->Arg(4)->Arg(16);

}  // namespace

BENCHMARK_MAIN();

#include <benchmark/benchmark.h>

#include "platform/core/World.h"

namespace {

// The cheapest behaviour there is: what is left is the dispatcher's own cost.
struct Counter : rp::Behaviour {
    long long* ticks = nullptr;
    void Update() override { ++*ticks; }
};

// One frame of N trivial behaviours; reported per behaviour dispatched.
void BM_EachFrameDispatch(benchmark::State& state) {
    const auto n = static_cast<int>(state.range(0));
    rp::World world(1);
    long long ticks = 0;
    for (int i = 0; i < n; ++i) world.create("counter").add<Counter>().ticks = &ticks;
    world.step(1.0f / 60);  // wake everything and run the first frames outside the timing
    for (auto _ : state) world.step(1.0f / 60);
    benchmark::DoNotOptimize(ticks);
    if (ticks != static_cast<long long>(n) * static_cast<long long>(state.iterations() + 1))
        state.SkipWithError("a behaviour missed its each-frame step");
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["ns_per_behaviour"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * n,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_EachFrameDispatch)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace

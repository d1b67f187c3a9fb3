#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "LevelInPlay.h"

namespace {

using bench::LevelInPlay;
using bench::medianMicroseconds;

// One headless frame of the real level in play: World::step alone, the bot's thinking
// and the level loads left out of the time. A level that ends is replaced by the next
// seed's, so every timed frame is a frame of play.
void BM_LevelFrame(benchmark::State& state) {
    uint64_t seed = 1;
    auto level = std::make_unique<LevelInPlay>(seed);
    if (!level->ok()) {
        state.SkipWithError("the level did not come into play");
        return;
    }
    state.counters["behaviours"] = static_cast<double>(level->behaviours());
    std::vector<double> frames;
    for (auto _ : state) {
        if (level->over()) {
            level.reset();
            level = std::make_unique<LevelInPlay>(++seed);
            if (!level->ok()) {
                state.SkipWithError("the level did not come into play");
                return;
            }
        }
        frames.push_back(level->frame());
        state.SetIterationTime(frames.back());
    }
    state.counters["median_us"] = medianMicroseconds(frames);
}
BENCHMARK(BM_LevelFrame)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->MinTime(2.0)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The same frame, timed only within one stretch of play, [from, to) seconds after the
// runners came into play: a frame late in a level should cost what an early one does.
// The frames before the stretch are played untimed; a level that ends before it or runs
// past it is replaced by the next seed's.
void BM_LevelFrameInStretch(benchmark::State& state) {
    const double from = static_cast<double>(state.range(0));
    const double to = static_cast<double>(state.range(1));
    uint64_t seed = 1;
    std::unique_ptr<LevelInPlay> level;
    double colliders = 0.0;
    std::vector<double> frames;
    auto next = [&] {
        for (;;) {
            level.reset();
            level = std::make_unique<LevelInPlay>(seed++);
            if (!level->ok()) return false;
            while (!level->over() && level->played() < from) level->frame();
            if (!level->over()) return true;
        }
    };
    if (!next()) {
        state.SkipWithError("the level did not come into play");
        return;
    }
    for (auto _ : state) {
        if (level->over() || level->played() >= to) {
            if (!next()) {
                state.SkipWithError("the level did not come into play");
                return;
            }
        }
        colliders += static_cast<double>(level->colliders());
        frames.push_back(level->frame());
        state.SetIterationTime(frames.back());
    }
    state.counters["colliders"] = colliders / static_cast<double>(state.iterations());
    state.counters["median_us"] = medianMicroseconds(frames);
}
BENCHMARK(BM_LevelFrameInStretch)
    ->Args({0, 10})
    ->Args({20, 30})
    ->Args({40, 60})
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->MinTime(2.0)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "platform/core/World.h"
#include "platform/storage/SaveStore.h"
#include "support/TestLevel.h"

// One headless frame of the test level in play (intro over, runners in, timer
// running). Report the median of the repetitions.
static void BM_TestLevelFrame(benchmark::State& state) {
    rp::World world(1);
    world.log().keepInMemory(false);
    world.system<rp::SaveStore>().setDirectory(std::filesystem::temp_directory_path() / "rp-bench-frame");
    content::buildTestLevel(world);
    world.run(60 * 10);
    for (auto _ : state) world.step(1.0f / 60.0f);
}
BENCHMARK(BM_TestLevelFrame)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

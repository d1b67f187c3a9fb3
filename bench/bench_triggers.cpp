// The trigger step on a long track: mostly still volumes (coins, hurdles, waypoint and
// junction triggers laid patch by patch along the lanes) and a fixed couple of hundred
// moving colliders running through them. Reported per collider per step, so a flat
// figure means linear growth and a slowly rising one n log n.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"

using namespace rp;

namespace {

struct Counter : Behaviour {
    long* entries = nullptr;
    void OnTriggerEnter(Collider&) override { ++*entries; }
};

constexpr int kMoving = 200;
constexpr float kPatchLength = 21.0f;  // 20 m of items and a gap, so no two still ones touch
constexpr int kPerPatch = 40;          // still colliders in one patch

void TriggerStep(benchmark::State& state) {
    const int total = static_cast<int>(state.range(0));
    World world(7);
    world.log().keepInMemory(false);
    auto& physics = world.system<PhysicsWorld>();
    long entries = 0;
    const int still = total - kMoving;
    const int patches = (still + kPerPatch - 1) / kPerPatch;
    const float trackLength = static_cast<float>(patches) * kPatchLength;

    world.beginBuild();
    int made = 0;
    for (int p = 0; p < patches && made < still; ++p) {
        auto& patch = world.create("patch");
        patch.transform.setLocalPosition({0, 0, static_cast<float>(p) * kPatchLength});
        for (int i = 0; i < kPerPatch && made < still; ++i, ++made) {
            auto& o = world.create("item", &patch);
            int lane = i % 3;
            o.transform.setLocalPosition({(lane - 1) * 2.5f, 0.5f, (static_cast<float>(i) + 0.5f) * 0.5f});
            if (i % 8 == 0) {
                auto& b = o.add<BoxCollider>();  // hurdle or junction volume
                b.size = {2, 1, 0.4f};
                b.isTrigger = i % 16 == 0;
            } else {
                auto& s = o.add<SphereCollider>();  // coin
                s.radius = 0.3f;
                s.isTrigger = true;
            }
        }
    }
    std::vector<Transform*> movers;
    for (int m = 0; m < kMoving; ++m) {
        auto& o = world.create("runner");
        o.transform.setLocalPosition(
            {((m % 3) - 1) * 2.5f, 0.5f, trackLength * static_cast<float>(m) / kMoving});
        auto& c = o.add<SphereCollider>();
        c.radius = 0.4f;
        c.isTrigger = m % 2 == 0;
        o.add<Counter>().entries = &entries;
        movers.push_back(&o.transform);
    }
    world.endBuild();
    physics.step();

    for (auto _ : state) {
        for (auto* t : movers) {
            glm::vec3 p = t->localPosition() + glm::vec3(0, 0, 10.0f / 60.0f);
            if (p.z > trackLength) p.z -= trackLength;
            t->setLocalPosition(p);
        }
        physics.step();
    }
    benchmark::DoNotOptimize(entries);
    state.SetComplexityN(total);
    state.counters["colliders"] = static_cast<double>(physics.colliderCount());
    state.counters["pairs"] = static_cast<double>(physics.pairCount());
    // Seconds per collider per step, printed with its SI prefix (n for nanoseconds).
    state.counters["per_collider"] =
        benchmark::Counter(static_cast<double>(total),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(TriggerStep)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(50000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Complexity(benchmark::oNLogN);

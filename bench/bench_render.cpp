#include <benchmark/benchmark.h>
#include <time.h>

#include <exception>
#include <memory>
#include <string>

#include "LevelInPlay.h"
#include "content/prefabs/FigureLooks.h"
#include "frontend/FrameRenderer.h"
#include "frontend/OffscreenView.h"
#include "frontend/SceneRenderer.h"
#include "platform/core/World.h"
#include "platform/media/MeshRenderer.h"

using namespace rp;

namespace {

// A stretch of street: ground, two rows of buildings, a few hundred hurdles, coins and
// crates, and the two runners.
void buildStreet(World& world, int boxes) {
    auto add = [&](MeshRenderer::Shape shape, glm::vec3 at, glm::vec3 size,
                   glm::vec4 colour) -> MeshRenderer& {
        auto& o = world.create("prop");
        o.transform.setLocalPosition(at);
        auto& r = o.add<MeshRenderer>();
        r.setShape(shape);
        r.setSize(size);
        r.color = colour;
        return r;
    };
    add(MeshRenderer::Shape::Plane, {0, 0, 100}, {10, 1, 240}, {0.35f, 0.35f, 0.38f, 1});
    for (int i = 0; i < boxes; ++i) {
        const float lane = static_cast<float>(i % 3 - 1) * 2.5f;
        const float z = 4.0f + static_cast<float>(i) * 0.6f;
        if (i % 5 == 0)
            add(MeshRenderer::Shape::Box, {(i % 2 ? 9.0f : -9.0f), 5, z}, {6, 10, 3},
                {0.8f, 0.5f + 0.001f * static_cast<float>(i), 0.3f, 1});
        else
            add(MeshRenderer::Shape::Box, {lane, 0.5f, z}, {1.2f, 1, 0.6f}, {0.6f, 0.4f, 0.2f, 1});
    }
    add(MeshRenderer::Shape::Figure, {0, 0, 2}, {0.6f, 1.7f, 0.4f}, glm::vec4(1)).figure =
        content::wifeLook();
    add(MeshRenderer::Shape::Figure, {2.5f, 0, 9}, {0.6f, 1.8f, 0.4f}, glm::vec4(1)).figure =
        content::husbandLook();
}

// One rendered frame (scene and interface, waited for on the GPU) at the phone's
// portrait size, with the given number of boxes in view.
void BM_RenderFrame(benchmark::State& state) {
    World world(1);
    buildStreet(world, static_cast<int>(state.range(0)));
    std::unique_ptr<OffscreenView> view;
    try {
        view = std::make_unique<OffscreenView>(world, glm::ivec2(540, 960));
    } catch (const std::exception& e) {
        state.SkipWithError((std::string("no GL context: ") + e.what()).c_str());
        return;
    }
    world.step(1.0f / 60);
    view->render();
    for (auto _ : state) {
        view->render();
        glFinish();
    }
    state.counters["instances"] = static_cast<double>(view->renderer().scene().lastFrame().size());
    state.SetLabel(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
}
BENCHMARK(BM_RenderFrame)
    ->Arg(100)
    ->Arg(300)
    ->Arg(600)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

double cpuSeconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// A frame of the real level in play drawn offscreen at a window's size (the phone's
// portrait, or a wide screen letterboxed): the step untimed, then the drawing and the
// wait for it. What the main thread spends, and every thread with the driver's, per frame.
void BM_PlayFrameDrawn(benchmark::State& state) {
    const glm::ivec2 size(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    bench::LevelInPlay level(1);
    if (!level.ok()) {
        state.SkipWithError("the level did not come into play");
        return;
    }
    std::unique_ptr<OffscreenView> view;
    try {
        view = std::make_unique<OffscreenView>(level.world(), size);
    } catch (const std::exception& e) {
        state.SkipWithError((std::string("no GL context: ") + e.what()).c_str());
        return;
    }
    view->render();
    glFinish();
    std::vector<double> main;
    double all = 0;
    for (auto _ : state) {
        if (level.over()) {
            state.SkipWithError("the level ended while timed");
            return;
        }
        level.frame();
        const double thread0 = cpuSeconds(CLOCK_THREAD_CPUTIME_ID),
                     process0 = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
        view->render();
        glFinish();
        main.push_back(cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - thread0);
        all += cpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - process0;
    }
    state.counters["main_cpu_us"] = bench::medianMicroseconds(main);
    state.counters["all_cpu_us"] = all * 1e6 / static_cast<double>(state.iterations());
    state.counters["instances"] = static_cast<double>(view->renderer().scene().lastFrame().size());
}
BENCHMARK(BM_PlayFrameDrawn)
    ->Args({540, 960})
    ->Args({1920, 1080})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(600)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

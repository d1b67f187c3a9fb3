/*
 * Records button clicks from a running world, replays them in a second one and checks that they
 * land on the same frame counts. The recording wraps an input backend that taps during its poll,
 * while the test adds another tap between steps. Both worlds start from the same seed and scene,
 * and the first is gone before the replay starts, so the file is all that carries the taps over.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "content/replay/RecordFile.h"
#include "content/replay/RunInput.h"
#include "content/replay/ScratchDir.h"
#include "platform/core/Behaviour.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectPlacement.h"
#include "platform/ui/UiSystem.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
const glm::vec2 kScreen{540.0f, 960.0f};

// Notes the frame count each time its button is clicked.
struct Counter : rp::Behaviour {
    std::vector<uint64_t>* clicks = nullptr;
    // The button calls this by name, so the exposed string has to match the one in onClick.
    Counter() { expose("Click", &Counter::Click); }
    void Click() { clicks->push_back(world().time().frameCount); }
};

// One button over the whole screen.
struct ButtonScene {
    rp::World world{3};
    std::vector<uint64_t> clicks;
    ButtonScene() {
        auto& canvas = world.create("canvas");
        canvas.add<rp::Canvas>();
        auto& o = world.create("button", &canvas);
        auto& r = o.add<rp::RectPlacement>();
        // Anchors from 0 to 1 stretch the button over the whole canvas, so a tap at the middle of
        // the screen hits it.
        r.anchorMin = glm::vec2(0);
        r.anchorMax = glm::vec2(1);
        auto& counter = world.create("counter").add<Counter>();
        counter.clicks = &clicks;
        o.add<rp::Button>().onClick.push_back({&counter, "Click"});
    }
};

// Taps inside its poll on the polls asked, as the window's input does.
struct TappingInput : rp::InputBackend {
    rp::World& world;
    std::set<uint64_t> on;
    uint64_t polls = 0;
    TappingInput(rp::World& w, std::set<uint64_t> s) : world(w), on(std::move(s)) {}
    void poll(rp::InputFrame&) override {
        // Polls count from 0, so 6 means the seventh poll. The count rises on polls without a tap
        // too.
        if (on.count(polls++)) world.system<rp::UiSystem>().tap(kScreen * 0.5f, kScreen);
    }
};

}  // namespace

// A tap between two steps (the bot's) and one inside a step's input latch (the
// window's) each come back at their own moment, a frame apart as they were.
TEST(TapReplay, TapsComeBackWhereTheyWereMadeBeforeOrInsideTheStep) {
    content::ScratchDir dir;
    const auto file = dir.path() / "taps.rec";
    content::RecordHeader build;
    std::vector<uint64_t> recorded;
    {
        ButtonScene scene;
        content::RecordWriter writer;
        std::string why;
        ASSERT_TRUE(writer.open(file, build, why)) << why;
        writer.beginRun(1, 3, {});
        auto input = content::RecordingInput::install(
            scene.world, std::make_shared<TappingInput>(scene.world, std::set<uint64_t>{6}), writer);
        scene.world.system<rp::Input>().setBackend(input);
        for (int i = 0; i < 10; ++i) {
            if (i == 3) scene.world.system<rp::UiSystem>().tap(kScreen * 0.5f, kScreen);
            scene.world.step(kFrame);
        }
        writer.endRun(input->steps(), "");
        ASSERT_TRUE(writer.close(why)) << why;
        recorded = scene.clicks;
    }
    // The tap before the fourth step finds 3 frames counted. The one inside the seventh step finds
    // 7, because the frame count has already risen when input is polled.
    ASSERT_EQ(recorded, (std::vector<uint64_t>{3, 7}));

    std::string why;
    auto record = content::readRecord(file, build, why);
    ASSERT_TRUE(record) << why;
    ButtonScene scene;
    auto input = std::make_shared<content::ReplayInput>(scene.world, record->runs.at(0));
    scene.world.system<rp::Input>().setBackend(input);
    while (!input->finished()) {
        // This has to come before the step: a tap made between steps would otherwise click one
        // count late, at 4 instead of 3.
        input->beforeStep();
        scene.world.step(kFrame);
    }
    EXPECT_EQ(scene.clicks, recorded);
    EXPECT_FALSE(input->diverged());
}

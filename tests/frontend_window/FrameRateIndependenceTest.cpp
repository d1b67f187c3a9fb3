#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "WindowFixture.h"
#include "content/bot/AutoplayBot.h"
#include "content/scenes/Scenes.h"
#include "husband/AICube.h"
#include "level/GameController.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/scene/SceneManager.h"
#include "runner/PlayerCube.h"

using namespace rp;
using windowloop::WindowFixture;

namespace {

// What one seeded level looked like, step by step, with the bot at the controls.
struct Play {
    // Before each step; none while a runner is not in play.
    std::vector<std::optional<glm::vec3>> wife, husband;
    int caughtAtStep = -1;
    int framesDrawn = 0;
};

constexpr int kStepCap = 7200;  // two minutes: the bot catches him well within it
constexpr int kStepsAfterCatch = 60;

}  // namespace

// The same seed and the same input per step give the same level in a window drawn 30,
// 60 or 144 times a second: the wife and the husband step for step, and the catch on
// the same step.
TEST_F(WindowFixture, TheLevelPlaysTheSameAtThirtySixtyAndAHundredAndFortyFourFramesASecond) {
    std::vector<Play> plays;
    for (double fps : {30.0, 60.0, 144.0}) {
        SCOPED_TRACE(fps);
        World level(7);
        useDataDir(level);
        level.log().keepInMemory(false);
        Play play;
        int step = 0;
        level.log().addSink([&](const std::string& line) {
            if (line == "Husband Catcher" && play.caughtAtStep < 0) play.caughtAtStep = step;
        });
        auto& scenes = level.system<SceneManager>();
        content::registerScenes(scenes);
        scenes.loadNow(scenes.indexOf("start"));
        auto script = std::make_shared<ScriptedInput>();
        level.system<Input>().setBackend(script);
        for (int i = 0; i < 3600 && scenes.activeScene() != scenes.indexOf("level"); ++i)
            level.step(1.0f / 60.0f);
        ASSERT_EQ(scenes.activeScene(), scenes.indexOf("level"));

        content::AutoplayBot bot(script);
        options.width = 54;  // the pictures do not matter here, only that they are drawn
        options.height = 96;
        options.wrapInput = [&](std::shared_ptr<InputBackend>) { return script; };
        options.beforeStep = [&](World& w) {
            auto* wife = w.findFirst<game::PlayerCube>();
            auto* husband = w.findFirst<game::AICube>();
            play.wife.push_back(wife ? std::optional(wife->transform().position()) : std::nullopt);
            play.husband.push_back(husband ? std::optional(husband->transform().position()) : std::nullopt);
            bot.think(w);
            ++step;
        };
        clock = 0;
        options.onFrame = [&](World&, int frame) {
            play.framesDrawn = frame;
            clock += 1.0 / fps;
            const bool done = play.caughtAtStep >= 0 && step >= play.caughtAtStep + kStepsAfterCatch;
            return !done && step < kStepCap;
        };
        ASSERT_EQ(runWindowed(level, options), 0);
        level.quit();
        EXPECT_GE(play.caughtAtStep, 0) << "the bot catches him";
        plays.push_back(std::move(play));
    }
    EXPECT_NEAR(plays[0].framesDrawn * 4.8, plays[2].framesDrawn, 10)
        << "144 fps draws 4.8 times as often as 30";
    for (size_t i = 1; i < plays.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(plays[i].caughtAtStep, plays[0].caughtAtStep);
        const size_t common = std::min(plays[i].wife.size(), plays[0].wife.size());
        ASSERT_GT(common, static_cast<size_t>(plays[0].caughtAtStep));
        for (size_t s = 0; s < common; ++s) {
            ASSERT_EQ(plays[i].wife[s], plays[0].wife[s]) << "the wife at step " << s;
            ASSERT_EQ(plays[i].husband[s], plays[0].husband[s]) << "the husband at step " << s;
        }
    }
}

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "BotArena.h"
#include "content/bot/AutoplayBot.h"
#include "content/bot/LevelRun.h"
#include "husband/NavAIController.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/storage/SaveStore.h"
#include "runner/PlayerCube.h"
#include "runner/PlayerTriggerHandler.h"
#include "support/TempDir.h"

namespace {

using Type = game::Hurdle::HurdleType;

// The arena with one hurdle in the wife's lane just past the first waypoint, played
// until she is past it, by the bot or by nobody.
struct HurdleRun {
    // Quitting saves the record: keep it out of the player's directory.
    testsupport::TempDir saves{"rp-hurdle-run"};
    rp::World world{11};
    std::shared_ptr<rp::ScriptedInput> input = std::make_shared<rp::ScriptedInput>();
    content::AutoplayBot bot{input};
    static constexpr float kAhead = 6.0f;

    HurdleRun(Type type, bool autoplay) {
        world.system<rp::SaveStore>().setDirectory(saves.path());
        world.log().keepInMemory(false);
        world.system<rp::Input>().setBackend(input);
        bottest::ArenaOptions options;
        options.hurdle = bottest::ArenaOptions::Hurdle{type, kAhead, false};
        bottest::buildArena(world, options);
        for (int frame = 0; frame < 1200 && !past(); ++frame) {
            if (autoplay) bot.think(world);
            world.step(1.0f / 60.0f);
        }
    }
    ~HurdleRun() {
        world.quit();
        game::NavAIController::E_hitProp.clear();
    }
    bool past() {
        auto* wife = world.findFirst<game::PlayerCube>();
        return wife && wife->transform().position().z > kAhead + 3.0f;
    }
    int hits() {
        auto* damage = world.findAll<game::PlayerTriggerHandler>(true).front();
        return damage->numberOfHitsToFall - damage->_numOfHits;
    }
};

struct Answer {
    Type type;
    const char* name;
    int content::AutoplayBot::Counts::*move;
};

class HurdleAnswers : public ::testing::TestWithParam<Answer> {};

// Each kind of hurdle gets its own answer and costs her nothing; left alone, the same
// hurdle hits her, so it really stands in her way.
TEST_P(HurdleAnswers, PassedWithItsOwnMove) {
    const Answer& a = GetParam();
    {
        HurdleRun idle(a.type, false);
        ASSERT_TRUE(idle.past());
        EXPECT_EQ(idle.hits(), 1) << a.name << " is not in her way";
    }
    HurdleRun played(a.type, true);
    ASSERT_TRUE(played.past());
    EXPECT_EQ(played.hits(), 0) << a.name;
    EXPECT_GE(played.bot.counts().*a.move, 1) << a.name;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, HurdleAnswers,
    ::testing::Values(Answer{Type::JUMP, "JumpBlock", &content::AutoplayBot::Counts::jumps},
                      Answer{Type::JUMP_DRAG, "LowBar", &content::AutoplayBot::Counts::slides},
                      Answer{Type::DRAG, "Board", &content::AutoplayBot::Counts::slides},
                      Answer{Type::SOLID, "Wall", &content::AutoplayBot::Counts::laneMoves}),
    [](const auto& info) { return std::string(info.param.name); });

// A wall across the whole way with no hits to spare: the revival screen comes up. The
// bot taps the revive button until the rewarded ad is in and plays on; nobody at the
// controls lets the screen run out.
TEST(Revival, TappedByTheBotAndLeftToExpireByNobody) {
    content::RunOptions options;
    options.loadLevel = [](rp::World& w) {
        bottest::ArenaOptions a;
        a.hitsToFall = 0;
        a.hurdle = bottest::ArenaOptions::Hurdle{Type::SOLID, 6.0f, true};
        bottest::buildArena(w, a);
    };
    content::LevelSummary played = content::runLevel(1, 4, true, options);
    EXPECT_EQ(played.revived, 1);
    EXPECT_EQ(played.hits, 1);
    EXPECT_EQ(played.result, "caught");

    content::LevelSummary idle = content::runLevel(1, 4, false, options);
    EXPECT_EQ(idle.revived, 0);
    EXPECT_EQ(idle.hits, 1);
    EXPECT_EQ(idle.result, "revival_expired");
}

}  // namespace

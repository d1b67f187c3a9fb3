#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "content/level/Level.h"
#include "content/shared/SharedAssets.h"
#include "data/DataContainer.h"
#include "husband/AICube.h"
#include "husband/HusbandCatcher.h"
#include "husband/PropEnabler.h"
#include "level/GameController.h"
#include "level/GamePlayPanel.h"
#include "platform/core/World.h"
#include "platform/media/VideoPlayer.h"
#include "platform/ui/TextLabel.h"
#include "runner/PlayerCube.h"
#include "runner/PlayerTriggerHandler.h"
#include "services/FireBaseEventGetter.h"
#include "support/GameWorld.h"
#include "support/TestLevel.h"
#include "support/WifeFixture.h"

// The levels the tests play on, each in a headless game world of its own (seeded, on
// scripted input, saving into a temporary folder): the test level, the game's own level,
// and a level controller laid out by hand around the wife.
namespace testsupport {

// Counts the activations of the object it sits on (a screen shown, a runner in play).
struct Activations : rp::Behaviour {
    int count = 0;
    void OnActivate() override { ++count; }
};

// The test level in a world of its own, with its saves going to a fresh directory.
// Frames are counted from the level's load: frame n ends at n/60 s.
struct LevelFixture : ::testing::Test {
    std::unique_ptr<GameWorld> game;
    rp::World* world = nullptr;
    std::filesystem::path dir;
    content::TestLevel level;

    // `slot` is the start slot the level draws (scripted), -1 to leave it to the seed;
    // `record` edits the player's record before the level reads it.
    void load(const content::TestLevelOptions& options = {}, int slot = 0, uint64_t seed = 1,
              const std::function<void(game::GameData&)>& record = {}) {
        open(seed);
        if (record) record(content::dataContainer(*world).gameData);
        // Each slot's prop spot draws its chance of an offer first (9: none), then the
        // controller draws the slot.
        if (slot >= 0) {
            for (size_t i = 0; i < options.introSeconds.size(); ++i) world->random().scriptInts({9});
            world->random().scriptInts({slot});
        }
        level = content::buildTestLevel(*world, options);
    }
    // A fresh world for a test that lays the level out itself.
    void open(uint64_t seed = 1) {
        game = std::make_unique<GameWorld>(seed, "rp-level");
        world = &game->world;
        dir = game->saves;
    }
    void step(int frames = 1) { world->run(frames); }
    int frame() const { return static_cast<int>(world->time().frameCount); }
    game::GameController& controller() { return *level.controller; }
    // Runs until the intro is over and the fader's closing event has swapped the canvases.
    void playIntro() {
        while (!level.playCanvas->activeSelf() && frame() < 60 * 30) step();
        ASSERT_TRUE(level.playCanvas->activeSelf());
    }
};

// The game's own level, built by the test when it has set its options.
struct LevelWorld : GameWorld {
    explicit LevelWorld(uint64_t seed = 1) : GameWorld(seed, "rp-level-scene") {}

    void build(const content::LevelOptions& options = {}) { level = content::buildLevel(world, options); }

    content::Level level;
};

// A level controller with one start slot whose intro never ends during a test, with
// its analytics sender, its distance failure screen and the play overlay's counters and
// throw button, around the wife and the husband as the level builds them; saves go to a
// fresh directory. She is in play, wired to the level as the level wires her but for her
// revival screen, which is each test's own. The husband stays out of play on his start
// 14 m ahead of hers, as on the level's start: out of her catch, so no catch ends a test.
struct WifeLevel : wife::WifeWorld {
    rp::SceneObject& levelObject = world.create("GameController");
    game::GameController& level = levelObject.add<game::GameController>();
    game::FireBaseEventGetter& fireBase = world.create("Events").add<game::FireBaseEventGetter>();
    rp::SceneObject& distanceFail = world.create("FailPanel_Distance");
    rp::SceneObject& overlayObject = world.create("GamePlay");
    game::GamePlayPanel& overlay = overlayObject.add<game::GamePlayPanel>();
    rp::SceneObject& throwButton = world.create("ThrowButton");
    testsupport::PrefabRunners runners{world, gameManager};
    content::Wife& her = runners.her;
    rp::SceneObject& wifeRoot = *her.root;
    game::PlayerCube& cube = *her.path;

    WifeLevel() {
        auto& video = world.create("Video").add<rp::VideoPlayer>();
        overlay.gameManager = &gameManager;
        overlay.coin = &world.create("Coins", &overlayObject).add<rp::TextLabel>();
        overlay.diamond = &world.create("Diamonds", &overlayObject).add<rp::TextLabel>();
        overlay.gM = namedSounds().levelMusic;
        gameManager.gamePlay = &overlay;
        throwButton.setActive(false);
        her.controls->gameController = &level;
        her.controls->throwBtn = &throwButton;
        her.damage->fireBase = &fireBase;
        her.catcher->fireBase = &fireBase;
        // The level fader brings her in; her behaviours wake with the first frame.
        wifeRoot.setActive(true);
        auto& spot = world.create("PropSpot");
        auto& offer = world.create("Broom", &spot);
        auto& effect = world.create("Sparkle", &spot);
        auto& props = spot.add<game::PropEnabler>();
        props.props = {&offer};
        props.particleEffect = &effect;
        props.gameController = &level;
        auto& fader = world.create("Fader");
        fader.setActive(false);
        distanceFail.setActive(false);
        level.videoClips = {{"intro", 10000.0}};
        level.videoClipsEnds = std::vector<rp::VideoClip>(5, {"ending", 5.0});
        level.start_Player = {&world.create("WifeStart")};
        auto& husbandStart = world.create("HusbandStart");
        husbandStart.transform.setPosition({0, 0, 14});
        level.start_Ai = {&husbandStart};
        level.targets = {&world.create("FirstWaypoint")};
        level.firstProps = {&spot};
        level.playerCube = &wifeRoot;
        level.aiCube = runners.him.root;
        level.throwingTarget = runners.him.throwingTarget;
        level.dataContainer = &data;
        level.videoPlayer = &video;
        level.levelFader = &fader;
        level.failPanel_Distance = &distanceFail;
        level.timeText = &world.create("Timer").add<rp::TextLabel>();
        level.fireBase = &fireBase;
    }
    std::vector<std::string> events() {
        std::vector<std::string> names;
        for (auto& e : world.system<rp::AnalyticsSdk>().events()) names.push_back(e.event);
        return names;
    }
};

}  // namespace testsupport

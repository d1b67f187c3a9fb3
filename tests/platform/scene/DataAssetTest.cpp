/*
 * Checks the life of named data records that belong to the world rather than to a scene. The first
 * request for a name creates the record, lets the caller fill it in and activates it; later
 * requests return the same object, and quitting deactivates it. The tests follow this through
 * journal lines that carry the coin count, which shows what had already been written at each
 * moment.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/scene/SceneManager.h"

using namespace rp;

namespace {

// Holds a record for the whole run, as the game's data container does.
struct Container : DataAsset {
    // The function passed to asset() has to set this, because OnActivate already writes through
    // it.
    std::vector<std::string>* journal = nullptr;
    int coins = 0;
    void OnActivate() override { journal->push_back(name + ":activate coins=" + std::to_string(coins)); }
    void OnDeactivate() override { journal->push_back(name + ":deactivate coins=" + std::to_string(coins)); }
};

struct Other : DataAsset {};

struct Broken : DataAsset {
    void OnActivate() override { throw MissingReference("missing reference to AudioClip"); }
    void OnDeactivate() override { throw std::runtime_error("disk full"); }
};

// A behaviour of a scene that reaches the asset on its load.
struct UsesContainer : Behaviour {
    std::vector<std::string>* journal = nullptr;
    void OnLoad() override {
        // The function runs only when the record is first made. On later loads it is passed again
        // but ignored, so the coins aren't reset to 100.
        auto& c = world().asset<Container>("DataContainer", [this](Container& a) {
            a.journal = journal;
            a.coins = 100;
        });
        c.coins += 1;
    }
};

struct Assets : ::testing::Test {
    World world{1};
    std::vector<std::string> journal;
};

}  // namespace

TEST_F(Assets, AnAssetIsAuthoredAndActivatedOnceOnFirstLoadAndLivesAcrossScenes) {
    auto& scenes = world.system<SceneManager>();
    for (const char* name : {"start", "menu"})
        scenes.addScene(name, [this](World& w) { w.create("user").add<UsesContainer>().journal = &journal; });
    scenes.loadNow(0);
    scenes.loadNow(1);
    scenes.loadNow(0);
    EXPECT_EQ(journal, (std::vector<std::string>{"DataContainer:activate coins=100"}))
        << "authored before its activation, and only the first time";
    auto* c = dynamic_cast<Container*>(world.findAsset("DataContainer"));
    ASSERT_NE(c, nullptr);
    // Three loads add one coin each to the authored 100.
    EXPECT_EQ(c->coins, 103) << "one record shared by every scene";
    EXPECT_EQ(&world.asset<Container>("DataContainer"), c);
}

TEST_F(Assets, QuitDeactivatesEveryAssetOnceAfterTheBehavioursQuitSteps) {
    auto& c = world.asset<Container>("DataContainer", [this](Container& a) { a.journal = &journal; });
    struct Quitter : Behaviour {
        Container* c = nullptr;
        // Changes the record at the last moment, so the count in the deactivation line tells which
        // came first. A 0 there would mean the asset was closed before the behaviours.
        void OnApplicationQuit() override { c->coins = 7; }
    };
    world.create("q").add<Quitter>().c = &c;
    world.step(1.0f / 60);
    world.quit();
    // The second call must add no further deactivation line.
    world.quit();
    EXPECT_EQ(journal, (std::vector<std::string>{"DataContainer:activate coins=0",
                                                 "DataContainer:deactivate coins=7"}));
}

TEST_F(Assets, AskingForAnAssetAsAnotherKindIsAMissingReference) {
    world.asset<Other>("Sounds");
    // The name is already taken by a record of type Other. The request throws instead of replacing
    // it, while findAsset() answers an unknown name with null.
    EXPECT_THROW(world.asset<Container>("Sounds"), MissingReference);
    EXPECT_EQ(world.findAsset("nothing"), nullptr);
}

TEST_F(Assets, AFailingAssetMomentIsLoggedAndTheRunGoesOn) {
    // The exception from OnActivate doesn't reach this caller. The record stays registered and
    // still gets its OnDeactivate on quitting, where a different exception type is caught and
    // logged the same way.
    world.asset<Broken>("Ads");
    world.quit();
    EXPECT_EQ(world.log().errors(),
              (std::vector<std::string>{"error: Ads.OnActivate: missing reference to AudioClip",
                                        "error: Ads.OnDeactivate: disk full"}));
}

/*
 * Gives a menu test a private rp::World whose saves, ads, calendar and sound it can steer and read
 * back. The constructor sets up the save directory, ad timings, clock and starting record before a
 * test builds any menu object, and derived fixtures then wire those objects to data and ads. Tests
 * advance frames with frames() or seconds(), while calendar time moves separately, when a test
 * changes now. The destructor compares the error log with expectedErrors.
 */
#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/DataContainer.h"
#include "data/GameData.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/sdk/AdsSdk.h"
#include "platform/sdk/RewardCalendar.h"
#include "platform/storage/SaveStore.h"
#include "platform/ui/Button.h"
#include "services/AdsManagerScriptable.h"
#include "support/TempDir.h"

using Names = std::vector<std::string>;

// What every menu piece reaches: the record (saved into a fresh directory, or into the
// one a test hands over to see what an earlier run left there), the ad service on a
// quick network, the reward calendar on a clock the test moves, and recorded sound.
struct MenuWorld {
    static constexpr float kFrame = 1.0f / 60;
    static constexpr int kPrices[game::Prop::kPropCount] = {500, 250, 400, 600, 800, 1000, 1500};

    // Engaged when no directory was handed over. Declared ahead of the world, so it is destroyed
    // after it.
    std::optional<testsupport::TempDir> ownDir;
    std::filesystem::path dir;
    std::unique_ptr<rp::World> owned = std::make_unique<rp::World>(7);
    rp::World& world = *owned;
    // Running frames does not move this value, so countdown texts can be compared to the exact
    // second.
    std::chrono::system_clock::time_point now =
        std::chrono::sys_days{std::chrono::year{2024} / 3 / 10} + std::chrono::hours{10};
    game::DataContainer* data = nullptr;
    game::AdsManagerScriptable* ads = nullptr;
    // Failure lines a test expects; any other one fails it.
    std::vector<std::string> expectedErrors;

    explicit MenuWorld(std::filesystem::path existing = {}) {
        if (existing.empty()) {
            ownDir.emplace("rp-menu");
            dir = ownDir->path();
        } else {
            dir = existing;
        }
        world.system<rp::SaveStore>().setDirectory(dir);
        // A load takes 0.1 s, about 6 frames, which the waits in the tests are measured against.
        rp::AdSettings s;
        s.loadLatency = 0.1f;
        s.adLength = 0.5f;
        world.system<rp::AdsSdk>().setSettings(s);
        auto& cal = calendar();
        cal.utcOffset = std::chrono::seconds{0};
        // The lambda reads the member at each call, so changing now is enough to move the
        // calendar.
        cal.setClock([this] { return now; });
        cal.setDirectory(dir);
        // The sums in the tests start from these 100 coins, and row 0 starts as owned for good.
        data = &world.asset<game::DataContainer>("DataContainer", [](game::DataContainer& c) {
            c.gameData.coins = 100;
            c.gameData.sound = true;
            c.gameData.music = true;
            for (int i = 0; i < game::Prop::kPropCount; ++i)
                c.gameData.unlockProps.push_back(
                    {static_cast<game::Prop::PropName>(i), kPrices[i], i == 0, false});
        });
        ads = &world.asset<game::AdsManagerScriptable>("AdsManagerScriptable");
    }
    // The log is read before quit(), so expectedErrors has to hold every error logged up to here,
    // in order. A test may fill it at its very end.
    ~MenuWorld() {
        EXPECT_EQ(world.log().errors(), expectedErrors);
        world.quit();
    }

    // An object of the scene by name, switched off or not.
    rp::SceneObject& object(const std::string& name) {
        // The first match wins, and an object already marked for destruction is passed over.
        for (auto& o : world.objects())
            if (o->name == name && !o->pendingDestroy()) return *o;
        throw rp::MissingReference("no object " + name);
    }
    rp::Button& button(const std::string& name) { return *object(name).get<rp::Button>(); }
    bool shown(const std::string& name) { return object(name).activeInHierarchy(); }

    rp::RewardCalendar& calendar() { return world.system<rp::RewardCalendar>(); }
    rp::AdsSdk& sdk() { return world.system<rp::AdsSdk>(); }
    game::GameData& record() { return data->gameData; }
    void frames(int n = 1) { world.run(n, kFrame); }
    // Adding half a frame rounds to the nearest count: 0.2 s gives 12 frames even if the division
    // lands just below 12.
    void seconds(float s) { world.run(static_cast<int>(s / kFrame + 0.5f), kFrame); }
    // Waits twice the load latency. A failed ASSERT leaves this helper but not the test that
    // called it.
    void loadRewardedAd() {
        ads->LoadRewaredAd();
        seconds(0.2f);
        ASSERT_TRUE(ads->IsRewardedAdLoaded());
    }
    bool rewardedAdOnScreen() { return sdk().showing() && sdk().showing()->kind == rp::AdKind::Rewarded; }
    bool adLoading() const { return ads->rewardedAd && ads->rewardedAd->IsLoading(); }
    // Reads back through the store, so it shows what was saved rather than the live record; empty
    // when nothing was saved.
    std::optional<game::GameData> saved() {
        auto json = world.system<rp::SaveStore>().load(game::DataContainer::kSaveKey);
        if (!json) return std::nullopt;
        return game::gameDataFromJson(*json);
    }

    rp::RecorderBackend& recorder() { return *world.system<rp::SoundManager>().recorder(); }
    // The clips played on one channel, in order.
    Names played(rp::Channel kind) {
        Names names;
        for (const auto& c : recorder().plays(kind)) names.push_back(c.clip);
        return names;
    }
    // The name is what played() reports later; the samples are silence.
    static rp::ClipRef clip(const std::string& name) {
        auto c = std::make_shared<rp::AudioClip>();
        c->name = name;
        c->samples.assign(441, 0);
        return c;
    }
};

#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "data/DataContainer.h"
#include "data/GameData.h"
#include "level/GameController.h"
#include "platform/core/World.h"
#include "platform/sdk/AdsSdk.h"
#include "platform/storage/SaveStore.h"
#include "platform/ui/TextLabel.h"
#include "services/AdsManagerScriptable.h"
#include "support/TempDir.h"

// What every level screen reaches: the record (saved into a fresh directory), the ad
// service on a quick network, and a level controller whose timer text the screens
// copy. The controller's object stays switched off: the screens only read its timer
// text and set its gameOver flag.
struct ScreenWorld {
    static constexpr float kFrame = 1.0f / 60;

    testsupport::TempDir saves{"rp-screens"};
    const std::filesystem::path& dir = saves.path();
    rp::World world{7};
    rp::AdsSdk& sdk = world.system<rp::AdsSdk>();
    game::DataContainer* data = nullptr;
    game::AdsManagerScriptable* ads = nullptr;
    game::GameController* controller = nullptr;
    rp::TextLabel* timer = nullptr;

    ScreenWorld() {
        world.system<rp::SaveStore>().setDirectory(dir);

        rp::AdSettings s;
        s.loadLatency = 0.1f;
        s.adLength = 0.5f;
        sdk.setSettings(s);

        data = &world.asset<game::DataContainer>("DataContainer", [](game::DataContainer& c) {
            c.gameData.coins = 100;
            c.gameData.sound = true;
            for (int i = 0; i < game::Prop::kPropCount; ++i)
                c.gameData.unlockProps.push_back(
                    {static_cast<game::Prop::PropName>(i), 500 * (i + 1), i == 0, false});
        });
        ads = &world.asset<game::AdsManagerScriptable>("AdsManager");

        auto& level = world.create("GameController");
        level.setActive(false);
        controller = &level.add<game::GameController>();
        timer = &world.create("Timer").add<rp::TextLabel>();
        timer->text = "01:15:50";
        controller->timeText = timer;
    }
    ~ScreenWorld() {
        // No step of the screens may have failed on the way.
        EXPECT_EQ(world.log().errors(), std::vector<std::string>{});
        world.quit();
    }

    game::GameData& record() { return data->gameData; }
    void seconds(float s) { world.run(static_cast<int>(s / kFrame + 0.5f), kFrame); }
    void loadRewardedAd() {
        ads->LoadRewaredAd();
        seconds(0.2f);
        ASSERT_TRUE(ads->IsRewardedAdLoaded());
    }
    bool rewardedAdOnScreen() const { return sdk.showing() && sdk.showing()->kind == rp::AdKind::Rewarded; }
    std::optional<game::GameData> saved() {
        auto json = world.system<rp::SaveStore>().load(game::DataContainer::kSaveKey);
        if (!json) return std::nullopt;
        return game::gameDataFromJson(*json);
    }
};

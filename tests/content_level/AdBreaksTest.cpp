#include <stdexcept>

#include "content/scenes/Scenes.h"
#include "level/GameController.h"
#include "platform/scene/SceneManager.h"
#include "platform/sdk/AdsSdk.h"
#include "platform/ui/Button.h"
#include "services/AdsManagerScriptable.h"
#include "support/LevelFixture.h"

namespace {

using testsupport::LevelWorld;

rp::Button* buttonOn(rp::World& w, const std::string& screen, const std::string& name) {
    for (rp::Button* b : w.findAll<rp::Button>())
        if (b->object().name == name && b->object().root().name == screen) return b;
    return nullptr;
}

// A session of levels lost one after the other, each result screen left by a button.
struct Session {
    explicit Session(int everyLevels, float afterMinutes) {
        rp::AdSettings s;
        s.adLength = 0.5f;
        s.interstitialEveryLevels = everyLevels;
        s.interstitialAfterMinutes = afterMinutes;
        lw.world.system<rp::AdsSdk>().setSettings(s);
        content::registerScenes(scenes());
        scenes().loadNow(scenes().indexOf("level"));
        lw.frames(2);
    }
    rp::SceneManager& scenes() { return lw.world.system<rp::SceneManager>(); }
    int interstitials() { return lw.world.log().count("HandleAdOpening event received"); }

    // Plays a level for `seconds`, loses it and leaves its failure screen by `button`
    // ("Play Again" or "Menu"); from the menu it goes back through Play. True when an
    // interstitial came up as the screen was left.
    bool levelLeftBy(const std::string& button, float seconds = 10.0f) {
        lw.seconds(seconds);
        game::GameController* level = game::GameController::Instance();
        if (!level) throw std::runtime_error("no level in play");
        level->GameOver();
        rp::Button* leave = nullptr;
        for (int f = 0; f < 60 * 5 && !(leave && leave->usable()); ++f) {
            lw.frames(1);
            leave = buttonOn(lw.world, "Fail Panel", button);
        }
        if (!leave || !leave->usable()) throw std::runtime_error("the failure screen offers no " + button);
        const int before = interstitials();
        leave->Click();
        lw.frames(2);
        const bool shown = interstitials() > before;
        lw.seconds(1.0f);  // the ad closes by itself headless
        if (button == "Menu") {
            for (int f = 0; f < 60 * 3 && scenes().activeSceneName() != "menu"; ++f) lw.frames(1);
            lw.frames(30);
            buttonOn(lw.world, "Main Menu", "Play Button")->Click();
        }
        for (int f = 0; f < 60 * 5 && !game::GameController::Instance(); ++f) lw.frames(1);
        return shown;
    }

    LevelWorld lw{4};
};

TEST(AdBreaks, AnInterstitialComesAsAResultIsLeftOnceEveryFewLevelsAndNotEarlyInASession) {
    struct Case {
        const char* what;
        int everyLevels;
        float afterMinutes;
        std::vector<bool> expected;  // at each result screen left
    };
    const Case cases[] = {
        {"every third level from the start", 3, 0.0f, {false, false, true, false, false, true, false}},
        {"every level", 1, 0.0f, {true, true, true}},
        // Some 12 s a level (more by way of the menu): the second level's end, due a break,
        // falls inside the first half minute, so the break waits for the third.
        {"every second level, after half a minute", 2, 0.5f, {false, false, true, false, true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Session session(c.everyLevels, c.afterMinutes);
        std::vector<bool> seen;
        for (size_t i = 0; i < c.expected.size(); ++i)
            seen.push_back(session.levelLeftBy(i % 3 == 1 ? "Menu" : "Play Again"));
        EXPECT_EQ(seen, c.expected);
        EXPECT_EQ(session.lw.errors(), std::vector<std::string>{});
    }
}

TEST(AdBreaks, NoInterstitialComesDuringPlayOrOverARewardedAd) {
    Session session(1, 0.0f);
    session.lw.seconds(40.0f);
    EXPECT_EQ(session.interstitials(), 0) << "play is never broken into";

    // A rewarded video still up as the screen is left: the break waits for the next level.
    auto& ads = session.lw.world.asset<game::AdsManagerScriptable>("AdsManagerScriptable");
    ASSERT_TRUE(ads.IsRewardedAdLoaded());
    auto& sdk = session.lw.world.system<rp::AdsSdk>();
    rp::AdSettings s = sdk.settings();
    s.adLength = 30.0f;
    sdk.setSettings(s);
    ads.ShowRewardedAd();
    session.lw.frames(1);
    ASSERT_TRUE(sdk.showing());
    EXPECT_FALSE(session.levelLeftBy("Play Again", 0.0f));
    EXPECT_TRUE(session.levelLeftBy("Play Again", 30.0f));
}

}  // namespace

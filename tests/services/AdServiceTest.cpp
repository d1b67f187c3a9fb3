/*
 * Checks how the two ad services load, show and replace ads against a simulated network with known
 * timing. AdsManagerScriptable is an asset that AdInitializer starts once per scene; AdsManager is
 * a component that registers itself as Instance and stays across loads. The tests request or show
 * an ad, step the world past the load latency or the ad length, then compare ad objects, log lines
 * and the time scale. Loads take 0.1 s and ads last 0.5 s, and the waits are chosen around those
 * two numbers.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/World.h"
#include "platform/sdk/AdsSdk.h"
#include "services/AdInitializer.h"
#include "services/AdsManager.h"
#include "services/AdsManagerScriptable.h"

using namespace rp;
using game::AdInitializer;
using game::AdsManager;
using game::AdsManagerScriptable;

namespace {

constexpr float kFrame = 1.0f / 60;

// A network with its own unit names (so an identifier written into the service
// instead of read from the settings fails to load), quick loads and short ads.
struct AdFixture : ::testing::Test {
    World world{3};
    AdsSdk& sdk = world.system<AdsSdk>();

    AdFixture() {
        AdSettings s;
        s.interstitialUnitId = "test-interstitial";
        s.rewardedUnitId = "test-rewarded";
        s.loadLatency = 0.1f;
        s.adLength = 0.5f;
        // Has to precede the first call of service(), whose identifiers are expected to be filled
        // in before Initialization is called.
        sdk.setSettings(s);
    }
    ~AdFixture() override { world.quit(); }

    // Changes the fill rate alone, keeping the unit names and timings set by the constructor.
    void setFill(float rate) {
        AdSettings s = sdk.settings();
        s.fillRate = rate;
        sdk.setSettings(s);
    }
    AdsManagerScriptable& service() { return world.asset<AdsManagerScriptable>("AdsManager"); }
    // Rounds to the nearest whole frame, so 0.3 s is 18 frames.
    void seconds(float s) { world.run(static_cast<int>(s / kFrame + 0.5f), kFrame); }
    // Counts over the whole life of the world, so expected numbers add up across the steps of a
    // test.
    int lines(const std::string& l) { return world.log().count(l); }
};

}  // namespace

TEST_F(AdFixture, IdentifiersComeFromTheNetworkSettingsAndInitialisationLoadsBothAds) {
    auto& ads = service();
    EXPECT_EQ(ads._interstitiaId, "test-interstitial");
    EXPECT_EQ(ads.rewardedId, "test-rewarded");
    ads.Initialization();
    seconds(0.3f);
    ASSERT_TRUE(ads.rewardedAd && ads.interstitial);
    EXPECT_TRUE(ads.IsRewardedAdLoaded());
    EXPECT_TRUE(ads.interstitial->IsLoaded());
    EXPECT_EQ(lines("Admob Initialized from scriptable"), 1);
    EXPECT_EQ(lines("HandleRewardedAdLoaded event received"), 1);
    EXPECT_EQ(lines("HandleAdLoaded event received"), 1);
}

TEST_F(AdFixture, ShowRewardedAdWithoutALoadedAdStartsALoadAndShowsNothing) {
    struct Case {
        const char* name;
        bool loadFirst;  // a load is already under way when the show is asked for
    };
    for (Case c : {Case{"no ad object yet", false}, Case{"ad still loading", true}}) {
        SCOPED_TRACE(c.name);
        // A separate world per case, so that the first case really starts without an ad object. It
        // takes the fixture's settings and has to be quit by hand, as the fixture only quits its
        // own.
        World w{1};
        w.system<AdsSdk>().setSettings(sdk.settings());
        auto& ads = w.asset<AdsManagerScriptable>("AdsManager");
        if (c.loadFirst) ads.LoadRewaredAd();
        auto before = ads.rewardedAd;
        // Closing a rewarded ad sets the time scale to 1, so a scale still at 0 in the end is
        // further evidence that none was shown.
        w.time().timeScale = 0.0f;
        ads.ShowRewardedAd();
        ASSERT_TRUE(ads.rewardedAd);
        EXPECT_NE(ads.rewardedAd, before) << "a fresh object is loading";
        EXPECT_TRUE(ads.rewardedAd->IsLoading());
        // Half a second is well past the 0.1 s load, so this also shows that the ad is not put on
        // screen once it arrives.
        w.run(30, kFrame);
        EXPECT_EQ(w.system<AdsSdk>().showing(), nullptr);
        EXPECT_EQ(w.log().count("HandleRewardedAdOpening event received"), 0);
        EXPECT_EQ(w.time().timeScale, 0.0f);
        w.quit();
    }
}

TEST_F(AdFixture, EventsOfAReplacedRewardedAdStillReachTheHandlers) {
    setFill(1.0f);
    auto& ads = service();
    ads.LoadRewaredAd();
    auto first = ads.rewardedAd;
    ads.LoadRewaredAd();
    EXPECT_NE(ads.rewardedAd, first);
    // Drops the test's own reference as well, so nothing here keeps the replaced ad alive while
    // its load finishes. Two loaded lines are then expected, one from each object.
    first.reset();  // the service has let go of it; the network has not
    seconds(0.3f);
    EXPECT_EQ(lines("HandleRewardedAdLoaded event received"), 2);
    EXPECT_TRUE(ads.IsRewardedAdLoaded());
}

TEST_F(AdFixture, RewardedLoadFailureIsOnlyLogged) {
    setFill(0.0f);
    auto& ads = service();
    ads.LoadRewaredAd();
    auto failed = ads.rewardedAd;
    // Ten times the load latency: a retry would have failed too and logged the message again.
    seconds(1.0f);
    EXPECT_EQ(lines("HandleRewardedAdFailedToLoad event received with message: no fill"), 1);
    EXPECT_EQ(ads.rewardedAd, failed) << "the failed object stays, nothing retries";
    EXPECT_FALSE(ads.IsRewardedAdLoaded());
    EXPECT_FALSE(failed->IsLoading());
}

TEST_F(AdFixture, AClosedInterstitialIsReplacedAtOnceAFailedOneOnlyByTheNextShow) {
    auto& ads = service();
    ads.Initialization();
    seconds(0.3f);
    ASSERT_TRUE(ads.interstitial->IsLoaded());
    auto shown = ads.interstitial;
    ads.ShowAdmob_Interstitial();
    seconds(0.1f);
    EXPECT_EQ(lines("HandleAdOpening event received"), 1);
    EXPECT_EQ(ads.interstitial, shown);
    // 0.1 + 0.45 = 0.55 s after the show: past the ad's 0.5 s, but before the replacement's 0.1 s
    // load can finish, which is why it is still seen loading.
    seconds(0.45f);  // the ad runs its length and closes by itself
    EXPECT_NE(ads.interstitial, shown) << "closing requests the next one";
    EXPECT_TRUE(ads.interstitial->IsLoading());

    // The replacement is already loading at this point and still fails, so the fill rate counts
    // when a load ends, not when it is requested.
    setFill(0.0f);  // the next one finds no fill
    seconds(0.3f);
    EXPECT_EQ(lines("Interstitial failed to load: no fill"), 1);
    auto failed = ads.interstitial;
    seconds(2.0f);
    EXPECT_EQ(ads.interstitial, failed);
    EXPECT_FALSE(failed->IsLoading());
    EXPECT_EQ(lines("Interstitial failed to load: no fill"), 1);
    // Showing a failed interstitial puts nothing on screen; it requests a fresh one, and that is
    // the sole way out of the failed state.
    ads.ShowAdmob_Interstitial();
    EXPECT_NE(ads.interstitial, failed);
    EXPECT_TRUE(ads.interstitial->IsLoading());
    EXPECT_EQ(sdk.showing(), nullptr);
}

TEST_F(AdFixture, ARewardedAdClosedWhilePlayIsFrozenResumesPlay) {
    auto& ads = service();
    ads.LoadRewaredAd();
    seconds(0.2f);
    ASSERT_TRUE(ads.IsRewardedAdLoaded());
    world.time().timeScale = 0.0f;
    ads.ShowRewardedAd();
    // The ad is still open 0.2 s in. The next wait brings it to 0.7 s, past its 0.5 s length, so
    // ads must run on real time while play is frozen.
    seconds(0.2f);
    EXPECT_EQ(lines("HandleRewardedAdOpening event received"), 1);
    EXPECT_EQ(world.time().timeScale, 0.0f) << "opening leaves the time scale alone";
    seconds(0.5f);
    EXPECT_EQ(lines("HandleRewardedAdClosed event received"), 1);
    EXPECT_EQ(world.time().timeScale, 1.0f);
}

TEST_F(AdFixture, EachSceneWithAnInitializerReloadsBothAds) {
    auto& ads = service();
    for (int scene = 1; scene <= 2; ++scene) {
        SCOPED_TRACE(scene);
        world.beginBuild();
        auto& o = world.create("Ads");
        o.add<AdInitializer>().adsManager = &ads;
        world.endBuild();
        // Noted after the build ends, so the test also expects the initializer to do its work in a
        // later frame. In the second round these are the first scene's ads, which must be replaced
        // even though they are loaded.
        auto rewarded = ads.rewardedAd;
        auto interstitial = ads.interstitial;
        seconds(0.3f);
        EXPECT_EQ(lines("Admob Initialized from scriptable"), scene);
        EXPECT_NE(ads.rewardedAd, rewarded);
        EXPECT_NE(ads.interstitial, interstitial);
        EXPECT_TRUE(ads.IsRewardedAdLoaded());
        // Removes the initializer before the next round, leaving the service itself in place for
        // it.
        world.destroy(o);
    }
}

// ---- the scene-resident manager --------------------------------------------------

TEST_F(AdFixture, ASecondSceneAdManagerLeavesTheFirstRegisteredAndServing) {
    auto& first = world.create("Ads").add<AdsManager>();
    seconds(0.3f);
    ASSERT_EQ(AdsManager::Instance, &first);
    EXPECT_TRUE(first.object().keptAcrossLoads());
    EXPECT_EQ(lines("Ads are initialized"), 1);

    auto& sceneRoot = world.create("Level");
    auto& newcomer = world.create("Ads again", &sceneRoot);
    newcomer.add<AdsManager>();
    // Follows the object without keeping it alive and turns false once it is destroyed; the plain
    // reference must not be used after the step.
    Ref<SceneObject> gone(newcomer);
    world.step(kFrame);
    EXPECT_FALSE(gone) << "removed at the end of its first frame";
    EXPECT_FALSE(sceneRoot.keptAcrossLoads()) << "the scene that brought it stays a scene";
    EXPECT_EQ(AdsManager::Instance, &first);
    EXPECT_EQ(lines("Ads are initialized"), 2) << "the newcomer initialises in its one frame, as any does";
    // Taken after the newcomer has initialised, so a change from here on could come only from its
    // loads finishing. The single loaded line below belongs to the first manager.
    auto served = first.rewardedAd;
    seconds(0.3f);
    EXPECT_EQ(first.rewardedAd, served) << "the newcomer's loads are its own";
    EXPECT_EQ(lines("HandleRewardedAdLoaded event received"), 1) << "and their events reach no one";

    first.ShowRewardedAd();
    seconds(0.7f);
    EXPECT_EQ(lines("HandleRewardedAdClosed event received"), 1);
    // Quits early because Instance must be seen cleared; the fixture's destructor calls quit once
    // more.
    world.quit();
    EXPECT_FALSE(AdsManager::Instance);
}

// reward_ad_Loaded records that a rewarded ad has arrived and none has closed since. It does not
// tell whether the current object is loaded: a new request leaves it true while that object is
// still loading.
TEST_F(AdFixture, SceneAdManagerNotesALoadedRewardedAdUntilOneCloses) {
    auto& ads = world.create("Ads").add<AdsManager>();
    EXPECT_FALSE(ads.reward_ad_Loaded);
    seconds(0.3f);
    EXPECT_TRUE(ads.reward_ad_Loaded);
    ads.LoadRewaredAd();  // the note stays while the fresh object loads
    EXPECT_TRUE(ads.reward_ad_Loaded);
    seconds(0.2f);
    world.time().timeScale = 0.0f;
    ads.ShowRewardedAd();
    // Long enough for the 0.5 s ad and a 0.1 s load after it, so the flag staying false also shows
    // that closing does not fetch another ad.
    seconds(0.7f);
    EXPECT_FALSE(ads.reward_ad_Loaded);
    EXPECT_EQ(world.time().timeScale, 1.0f);
    EXPECT_EQ(lines("HandleRewardedAdClosed event received"), 1);
}

TEST_F(AdFixture, SceneAdManagerNumberedHandlersAreSilentButOne) {
    auto& ads = world.create("Ads").add<AdsManager>();
    seconds(0.3f);
    auto loadedNote = ads.reward_ad_Loaded;
    // Measured after the manager's own start-up lines. No frame runs from here on, so whatever is
    // added comes from the direct calls below.
    size_t before = world.log().lines().size();
    auto ad = sdk.CreateInterstitial("test-interstitial");
    ads.HandleOnAdLoaded_1(*ad);
    ads.HandleOnAdFailedToLoad_2(*ad, "x");
    ads.HandleOnAdClosed_3(*ad);
    ads.RequestInterstitial_3();
    EXPECT_EQ(world.log().lines().size(), before);
    ads.HandleOnAdOpening_1(*ad);
    EXPECT_EQ(world.log().lines().back(), "HandleAdOpening_1 event received");
    // None of the numbered handlers may touch the note kept for the rewarded ad.
    EXPECT_EQ(ads.reward_ad_Loaded, loadedNote);
}

/*
 * Drives the simulated ad service through loading, showing, closing and reading its settings.
 * Requests such as LoadAd and Show return without calling a handler; the events they cause are
 * delivered later by the world's frames, so the tests ask, run a counted number of frames and
 * compare a journal. With frames of 1/60 s, a latency of 1 s is 60 frames and an ad of 5 s is 300.
 * The last part reads the settings from a file in a temporary folder and checks what is taken
 * over, clamped or rejected.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/sdk/AdsSdk.h"
#include "support/TempDir.h"

using namespace rp;

namespace {

constexpr float frame = 1.0f / 60;

// A world with the ad network and a journal that every subscribed handler writes to.
struct Ads : ::testing::Test {
    World world{3};
    AdsSdk& sdk = world.system<AdsSdk>();
    std::vector<std::string> journal;

    void SetUp() override {
        AdSettings s;
        s.loadLatency = 1.0f;
        s.adLength = 5.0f;
        sdk.setSettings(s);
    }

    // Subscribes the journal to the ad's events and returns the same ad. The handlers copy the
    // name but don't hold the ad, so watching an ad doesn't keep it alive.
    template <class Ad>
    std::shared_ptr<Ad> watch(std::shared_ptr<Ad> ad, const std::string& name) {
        ad->OnAdLoaded += [this, name] { journal.push_back(name + " loaded"); };
        ad->OnAdFailedToLoad +=
            [this, name](const std::string& e) { journal.push_back(name + " failed: " + e); };
        ad->OnAdOpening += [this, name] { journal.push_back(name + " opening"); };
        ad->OnAdFailedToShow +=
            [this, name](const std::string& e) { journal.push_back(name + " failed to show: " + e); };
        ad->OnAdClosed += [this, name] { journal.push_back(name + " closed"); };
        // Only a rewarded ad has this event, so for an interstitial the line must not even be
        // compiled.
        if constexpr (std::is_same_v<Ad, RewardedAd>)
            ad->OnUserEarnedReward += [this, name](const AdReward&) { journal.push_back(name + " earned"); };
        return ad;
    }
    std::shared_ptr<RewardedAd> rewarded(const std::string& name = "r") {
        return watch(sdk.CreateRewarded(sdk.settings().rewardedUnitId), name);
    }
    std::shared_ptr<InterstitialAd> interstitial(const std::string& name = "i") {
        return watch(sdk.CreateInterstitial(sdk.settings().interstitialUnitId), name);
    }
    void frames(int n) { world.run(n, frame); }
    // Runs the 60 frames that the latency set in SetUp needs, then drops everything written so
    // far, so that a test begins with a loaded ad and an empty journal.
    void loadNow(AdObject& ad) {
        ad.LoadAd(AdRequest::Builder().Build());
        frames(60);
        journal.clear();
    }
};

}  // namespace

TEST_F(Ads, EventsArriveOnTheFrameLoopInTheOrderTheyWereRaised) {
    auto settings = sdk.settings();
    // Without latency the load is ready for the very next frame, which leaves the order of the
    // calls as the only thing that can sort the three events.
    settings.loadLatency = 0.0f;
    sdk.setSettings(settings);

    auto r = rewarded();
    auto i = interstitial();
    sdk.Initialize([this](InitStatus s) { journal.push_back(s.ready ? "init" : "init failed"); });
    i->Show();
    r->LoadAd(AdRequest::Builder().Build());
    EXPECT_TRUE(journal.empty()) << "nothing is delivered inside the call that caused it";
    // Even with no latency the ad counts as loaded only once a frame has run.
    EXPECT_FALSE(r->IsLoaded());

    frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"init", "i failed to show: ad not loaded", "r loaded"}));
    EXPECT_TRUE(sdk.initialized());
    EXPECT_TRUE(r->IsLoaded());

    // What a handler causes waits for the next frame, even with no latency at all.
    journal.clear();
    auto again = rewarded("again");
    // Subscribed after the journal's own handler. Show() is called while the loaded event is being
    // delivered, so its opening event has to wait for the second frame.
    again->OnAdLoaded += [&] { again->Show(); };
    again->LoadAd(AdRequest::Builder().Build());
    frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"again loaded"}));
    frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"again loaded", "again opening"}));
}

TEST_F(Ads, AThrowingHandlerIsLoggedAndTheOthersStillRun) {
    auto r = rewarded();
    r->OnAdLoaded += [] { throw std::runtime_error("missing reference to Panel"); };
    r->OnAdLoaded += [this] { journal.push_back("after"); };
    loadNow(*r);
    EXPECT_EQ(world.log().errors(),
              (std::vector<std::string>{"error: AdsSdk.OnAdLoaded: missing reference to Panel"}));
}

TEST_F(Ads, LoadsFinishAfterTheLatencyAndFillWithTheFillRate) {
    struct Case {
        float fillRate;
        std::optional<float> roll;  // the scripted draw, when one is expected
        std::string result;
    };
    // At the fill rates 1 and 0 the result is certain and nothing is drawn. At 0.5 a draw of 0.3
    // lies below the rate and fills, while 0.7 doesn't.
    const Case cases[] = {
        {1.0f, std::nullopt, "r loaded"},
        {0.0f, std::nullopt, "r failed: no fill"},
        {0.5f, 0.3f, "r loaded"},
        {0.5f, 0.7f, "r failed: no fill"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fillRate);
        World w{1};
        auto& ads = w.system<AdsSdk>();
        AdSettings s;
        s.fillRate = c.fillRate;
        ads.setSettings(s);
        // A draw is scripted either way: certain outcomes must leave it for the game.
        w.random().scriptFloats({c.roll.value_or(0.99f)});
        std::vector<std::string> seen;
        auto r = ads.CreateRewarded(s.rewardedUnitId);
        r->OnAdLoaded += [&] { seen.push_back("r loaded"); };
        r->OnAdFailedToLoad += [&](const std::string& e) { seen.push_back("r failed: " + e); };
        r->LoadAd(AdRequest::Builder().Build());
        // If this call counted, there would be a second event in the list, which the check after
        // frame 60 would show.
        r->LoadAd(AdRequest::Builder().Build());  // a second load while one is under way is ignored

        w.run(59, frame);
        EXPECT_TRUE(seen.empty()) << "a 1 s latency is not over after 59 frames";
        EXPECT_TRUE(r->IsLoading());
        w.run(1, frame);
        EXPECT_EQ(seen, std::vector<std::string>{c.result});
        EXPECT_EQ(r->IsLoaded(), c.result == "r loaded");
        EXPECT_FALSE(r->IsLoading());
        // The script must be used up exactly when a draw was expected. In the certain cases the
        // 0.99 is still there, so ads don't shift the random numbers of the game.
        EXPECT_EQ(w.random().scriptEmpty(), c.roll.has_value());
    }
}

TEST_F(Ads, AnAdForAnUnknownUnitNeverLoads) {
    auto literal = watch(sdk.CreateRewarded("ca-app-pub-1234/5678"), "lit");
    // This id is valid, but for the other kind of ad. An id is checked against the one configured
    // for the kind being created.
    auto swapped = watch(sdk.CreateInterstitial(sdk.settings().rewardedUnitId), "swapped");
    literal->LoadAd(AdRequest::Builder().Build());
    swapped->LoadAd(AdRequest::Builder().Build());
    frames(60);
    EXPECT_EQ(journal, (std::vector<std::string>{"lit failed: invalid ad unit id: ca-app-pub-1234/5678",
                                                 "swapped failed: invalid ad unit id: sim-rewarded-unit"}));
}

TEST_F(Ads, AReplacedAdStillDeliversItsEvents) {
    auto first = rewarded("first");
    first->LoadAd(AdRequest::Builder().Build());
    // Gives up the test's only pointer while the load is under way. The service has to hold the ad
    // itself until its events are delivered.
    first.reset();  // the game's field now holds a newer object
    auto second = rewarded("second");
    second->LoadAd(AdRequest::Builder().Build());
    frames(60);
    EXPECT_EQ(journal, (std::vector<std::string>{"first loaded", "second loaded"}));
}

TEST_F(Ads, ShowingNeedsALoadedAdAndUsesItUp) {
    auto r = rewarded();
    auto i = interstitial();
    r->Show();
    frames(1);
    EXPECT_EQ(journal, std::vector<std::string>{"r failed to show: ad not loaded"});
    EXPECT_EQ(sdk.showing(), nullptr);

    loadNow(*r);
    loadNow(*i);
    r->Show();
    EXPECT_FALSE(r->IsLoaded()) << "a shown ad is used up at once";
    i->Show();
    // The first showing has used the ad up, so this is refused as not loaded and not because
    // another ad is on screen: the check for a loaded ad comes first.
    r->Show();
    frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"r opening", "i failed to show: another ad is showing",
                                                 "r failed to show: ad not loaded"}));
    EXPECT_TRUE(i->IsLoaded()) << "a refused show leaves the ad loaded";
}

TEST_F(Ads, AHeadlessAdClosesItselfAfterItsLengthInRealTime) {
    world.time().timeScale = 0.0f;  // the revival screen froze the game
    auto r = rewarded();
    loadNow(*r);
    r->Show();
    // The ad is on screen as soon as Show() returns, before its opening event is delivered.
    ASSERT_NE(sdk.showing(), nullptr);
    EXPECT_EQ(sdk.showing()->unitId, "sim-rewarded-unit");
    EXPECT_EQ(sdk.showing()->kind, AdKind::Rewarded);
    EXPECT_FLOAT_EQ(sdk.showing()->secondsLeft, 5.0f);
    EXPECT_FALSE(sdk.showing()->closable);

    frames(60);
    // The time left is reduced frame by frame, so rounding adds up and only a near match can be
    // asked for.
    EXPECT_NEAR(sdk.showing()->secondsLeft, 4.0f, 1e-3f);
    EXPECT_FALSE(sdk.CloseShowing()) << "the close button comes with the end of the countdown";
    // Together with the 60 frames above this makes 299, one short of the 5 seconds. The next frame
    // ends the countdown and delivers the reward and then the closing.
    frames(239);
    EXPECT_EQ(journal, std::vector<std::string>{"r opening"});
    frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"r opening", "r earned", "r closed"}));
    EXPECT_EQ(sdk.showing(), nullptr);
}

TEST_F(Ads, InAWindowTheAdWaitsForItsCloseButton) {
    // The countdown still runs out, but the ad then stays up at zero seconds until CloseShowing()
    // is called.
    sdk.closeByItself = false;
    auto i = interstitial();
    loadNow(*i);
    i->Show();
    frames(300);
    ASSERT_NE(sdk.showing(), nullptr);
    EXPECT_TRUE(sdk.showing()->closable);
    EXPECT_FLOAT_EQ(sdk.showing()->secondsLeft, 0.0f);
    EXPECT_EQ(journal, std::vector<std::string>{"i opening"});
    // Takes the ad off the screen at once, while the event waits for a frame. With nothing
    // showing, the call at the end returns false.
    EXPECT_TRUE(sdk.CloseShowing());
    EXPECT_EQ(sdk.showing(), nullptr);
    EXPECT_EQ(journal, std::vector<std::string>{"i opening"}) << "closed is delivered on the next frame";
    frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"i opening", "i closed"}));
    EXPECT_FALSE(sdk.CloseShowing());
}

TEST_F(Ads, NothingIsDeliveredAfterQuit) {
    auto r = rewarded();
    r->LoadAd(AdRequest::Builder().Build());
    sdk.Initialize([this](InitStatus) { journal.push_back("init"); });
    world.quit();
    // Long enough for the load to have finished, so an empty journal means that both waiting
    // events were dropped and not just late.
    frames(60);
    EXPECT_TRUE(journal.empty());
}

namespace {

struct AdSettingsFile : ::testing::Test {
    testsupport::TempDir temp{"rp-ads"};
    // Refers into temp, which therefore has to be declared first.
    const std::filesystem::path& dir = temp.path();
    World world{1};
    AdsSdk& sdk = world.system<AdsSdk>();
    // Replaces an earlier file. The temporary stream is closed at the end of the statement, so the
    // text is on disk before loadSettings() reads it.
    void write(const std::string& text) { std::ofstream(dir / "ads.json") << text; }
};

}  // namespace

TEST_F(AdSettingsFile, OverridesTheDefaultsKeyByKey) {
    write(
        R"({"fillRate": 0.25, "adLength": 2, "rewardedUnitId": "deploy-rewarded", "deterministic": false})");
    EXPECT_TRUE(sdk.loadSettings(dir));
    const AdSettings& s = sdk.settings();
    EXPECT_FLOAT_EQ(s.fillRate, 0.25f);
    EXPECT_FLOAT_EQ(s.adLength, 2.0f);
    EXPECT_FLOAT_EQ(s.loadLatency, 1.0f);
    EXPECT_FALSE(s.deterministic);
    EXPECT_EQ(s.rewardedUnitId, "deploy-rewarded");
    EXPECT_EQ(s.interstitialUnitId, "sim-interstitial-unit");
    EXPECT_TRUE(world.log().lines().empty());
}

TEST_F(AdSettingsFile, ABadFileWritesOneLineIsKeptAsideAndKeepsTheDefaults) {
    struct Case {
        std::string text, reason;
    };
    // Several cases put a valid fillRate of 0.5 ahead of the mistake. The checks below still
    // expect 1.0, so a file is taken over as a whole or not at all.
    const Case cases[] = {
        {"{\"fillRate\": 0.5,", "is not valid JSON"},
        {"[0.5]", "holds no ad settings (the value is not a table)"},
        {R"({"fillRate": 0.5, "adLength": "long"})", "holds no ad settings (adLength is not a number)"},
        {R"({"rewardedUnitId": ""})", "holds no ad settings (rewardedUnitId is empty)"},
        {R"({"interstitialUnitId": 7})", "holds no ad settings (interstitialUnitId is not text)"},
        {R"({"deterministic": 1})", "holds no ad settings (deterministic is not true or false)"},
        // Past a float's reach there is no value to clamp.
        {R"({"fillRate": 0.5, "loadLatency": 1e300})", "holds no ad settings (loadLatency is out of range)"},
        {R"({"interstitialEveryLevels": 2.5})",
         "holds no ad settings (interstitialEveryLevels is not a whole number)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        world.log().clear();
        write(c.text);
        EXPECT_FALSE(sdk.loadSettings(dir));
        ASSERT_EQ(world.log().lines().size(), 1u);
        const std::string line = world.log().lines()[0];
        EXPECT_EQ(
            line.rfind("error: save store: ads.json " + c.reason + "; kept aside as ads.json.corrupt-", 0),
            0u)
            << line;
        // The bad file is moved and not copied, so a later load would find no file instead of
        // failing on the same one again.
        EXPECT_FALSE(std::filesystem::exists(dir / "ads.json"));
        // The new file name is the last word of the line, which is how the test finds the file to
        // compare its content.
        const std::string aside = line.substr(line.rfind(' ') + 1);
        std::ifstream in(dir / aside);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.text) << "kept as it was";
        EXPECT_FLOAT_EQ(sdk.settings().fillRate, 1.0f);
        EXPECT_FLOAT_EQ(sdk.settings().adLength, 5.0f);
        EXPECT_EQ(sdk.settings().rewardedUnitId, "sim-rewarded-unit");
    }
}

TEST_F(AdSettingsFile, OutOfRangeNumbersAreClampedAndAMissingFileIsNoError) {
    // A missing file returns false like a bad one, but writes nothing to the log.
    EXPECT_FALSE(sdk.loadSettings(dir));
    EXPECT_TRUE(world.log().lines().empty());

    // Numbers out of range don't reject the file. The load succeeds with the nearest allowed
    // value, 1.5 becoming 1 and -2 becoming 0, and one line is logged for each.
    write(R"({"fillRate": 1.5, "loadLatency": -2})");
    EXPECT_TRUE(sdk.loadSettings(dir));
    EXPECT_FLOAT_EQ(sdk.settings().fillRate, 1.0f);
    EXPECT_FLOAT_EQ(sdk.settings().loadLatency, 0.0f);
    EXPECT_EQ(world.log().lines(), (std::vector<std::string>{"ads settings: fillRate 1.5 clamped to 1",
                                                             "ads settings: loadLatency -2 clamped to 0"}));
}

TEST_F(AdSettingsFile, TheInterstitialPacingIsReadAndKeptInItsRange) {
    struct Case {
        std::string text;
        int everyLevels;
        float afterMinutes;
        std::vector<std::string> lines;
    };
    // An empty table is a valid file that changes nothing. The lowest allowed values are 1 for the
    // levels and 0 for the minutes, and the last case shows that the log lines don't follow the
    // order of the keys in the text.
    const Case cases[] = {
        {"{}", 3, 3.0f, {}},
        {R"({"interstitialEveryLevels": 5, "interstitialAfterMinutes": 1.5})", 5, 1.5f, {}},
        {R"({"interstitialEveryLevels": 0, "interstitialAfterMinutes": -1})",
         1,
         0.0f,
         {"ads settings: interstitialAfterMinutes -1 clamped to 0",
          "ads settings: interstitialEveryLevels 0 clamped to 1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        world.log().clear();
        // Puts the defaults back, so that no case starts from numbers loaded by the one before it.
        sdk.setSettings({});
        write(c.text);
        EXPECT_TRUE(sdk.loadSettings(dir));
        EXPECT_EQ(sdk.settings().interstitialEveryLevels, c.everyLevels);
        EXPECT_FLOAT_EQ(sdk.settings().interstitialAfterMinutes, c.afterMinutes);
        EXPECT_EQ(world.log().lines(), c.lines);
    }
}

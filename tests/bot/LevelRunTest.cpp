#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BotArena.h"
#include "content/bot/LevelRun.h"

namespace {

using content::LevelSummary;

struct JsonCase {
    LevelSummary summary;
    const char* line;
};

TEST(LevelSummaryJson, OneLineInTheFixedKeyOrder) {
    const JsonCase cases[] = {
        {{1, 7, "caught", "01:15:50", 12, 2, 0, 4530},
         R"({"level":1,"seed":7,"result":"caught","time":"01:15:50","coins":12,"hits":2,"revived":0,"frames":4530})"},
        {{20, 18446744073709551615ull, "revival_expired", "10:00:00", 0, 5, 3, 36000},
         R"({"level":20,"seed":18446744073709551615,"result":"revival_expired","time":"10:00:00","coins":0,)"
         R"("hits":5,"revived":3,"frames":36000})"},
        // A text that needs escaping stays one valid line.
        {{2, 0, "distance", "a\"b\n", 1, 0, 0, 1},
         R"({"level":2,"seed":0,"result":"distance","time":"a\"b\n","coins":1,"hits":0,"revived":0,"frames":1})"},
    };
    for (const JsonCase& c : cases) EXPECT_EQ(content::toJson(c.summary), c.line);
}

content::RunOptions arena(bottest::ArenaOptions a = {}) {
    content::RunOptions options;
    options.loadLevel = [a](rp::World& w) { bottest::buildArena(w, a); };
    return options;
}

// The game's own level, from its start scene, as `--levels` plays it. A level plays
// the same whether it runs among others or alone, so the second level here is played
// again on its own: nothing of one level's world may leak into the next.
TEST(LevelRun, TheBotCatchesHimAndSeededLevelsRepeatThemselves) {
    std::vector<LevelSummary> seen;
    auto all = content::runLevels(2, 1, true, {}, [&](const LevelSummary& s) { seen.push_back(s); });
    ASSERT_EQ(all.size(), 2u);
    ASSERT_EQ(seen.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        const LevelSummary& s = all[static_cast<size_t>(i)];
        EXPECT_EQ(s.level, i + 1);
        EXPECT_EQ(s.seed, static_cast<uint64_t>(i + 1));
        EXPECT_EQ(s.result, "caught") << content::toJson(s);
        EXPECT_EQ(content::toJson(seen[static_cast<size_t>(i)]), content::toJson(s));
        // The timer runs from the level's start, so it shows about the level's frames.
        ASSERT_EQ(s.time.size(), 8u) << s.time;
        double shown = std::stoi(s.time.substr(0, 2)) * 60 + std::stoi(s.time.substr(3, 2)) +
                       std::stoi(s.time.substr(6, 2)) / 100.0;
        EXPECT_NEAR(shown, static_cast<double>(s.frames) / 60.0, 1.0) << s.time;
    }
    LevelSummary alone = content::runLevel(2, 2, true, {});
    EXPECT_EQ(content::toJson(alone), content::toJson(all[1]));
}

// Nobody at the controls: the hurdles and the turns he takes leave her behind.
TEST(LevelRun, AnIdleLevelIsLostByDistanceOrToTheHits) {
    for (auto [seed, result] : {std::pair<uint64_t, const char*>{1, "distance"}, {3, "revival_expired"}}) {
        LevelSummary s = content::runLevel(1, seed, false, {});
        EXPECT_EQ(s.result, result) << content::toJson(s);
        EXPECT_EQ(s.revived, 0);
    }
}

// A level that neither side can end is called at the frame cap, as one he got away in.
TEST(LevelRun, TheFrameCapEndsALevel) {
    bottest::ArenaOptions slow;
    slow.wifeSpeed = 0.0f;
    slow.husbandSpeed = 0.0f;
    content::RunOptions options = arena(slow);
    options.frameCap = 300;
    LevelSummary s = content::runLevel(1, 1, true, options);
    EXPECT_EQ(s.frames, 300u);
    EXPECT_EQ(s.result, "distance");
}

}  // namespace

namespace {

// A careless bot runs into what it overlooks; its mistakes are its own draws, so a seed
// plays the same careless level every time.
TEST(LevelRun, AMistakeMakingBotTakesHitsTheCleanOneAvoidsAndRepeatsItself) {
    content::RunOptions careless;
    careless.bot.mistakeRate = 0.3f;
    careless.bot.revive = false;
    content::RunOptions clean = careless;
    clean.bot.mistakeRate = 0.0f;
    const uint64_t seed = 1;

    LevelSummary cleanRun = content::runLevel(1, seed, true, clean);
    EXPECT_EQ(cleanRun.result, "caught") << content::toJson(cleanRun);
    EXPECT_EQ(cleanRun.hits, 0);
    LevelSummary first = content::runLevel(1, seed, true, careless);
    EXPECT_GT(first.hits, 0) << content::toJson(first);
    EXPECT_EQ(content::toJson(content::runLevel(1, seed, true, careless)), content::toJson(first));

    careless.bot.mistakeSeed = 12345;
    EXPECT_NE(content::toJson(content::runLevel(1, seed, true, careless)), content::toJson(first))
        << "another mistake seed, other mistakes";
}

}  // namespace

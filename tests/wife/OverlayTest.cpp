/*
 * Checks the in-play counters and the level music against a panel wired to the shared record and
 * the game manager. Coins shown come from the manager's running count for the level, while
 * diamonds are read from the record. The tests drive the panel either through the manager's update
 * call or by hiding and showing its object, then read the labels or the sound recorder.
 */
#include <vector>

#include "level/GamePlayPanel.h"
#include "platform/ui/TextLabel.h"
#include "support/WifeFixture.h"

using namespace game;

namespace {

// The labels are children of the panel's object, so that object has to be declared before them.
// The record starts with 250 coins so that it can't be confused with the level's own count, which
// starts at 0.
struct Overlay : wife::WifeWorld {
    rp::ClipRef music = clip("level music");
    rp::SceneObject& panelObject = world.create("GamePlay");
    rp::TextLabel& coinLabel = world.create("Coins", &panelObject).add<rp::TextLabel>();
    rp::TextLabel& diamondLabel = world.create("Diamonds", &panelObject).add<rp::TextLabel>();
    GamePlayPanel& panel = panelObject.add<GamePlayPanel>();

    Overlay() {
        panel.gameManager = &gameManager;
        panel.coin = &coinLabel;
        panel.diamond = &diamondLabel;
        panel.gM = music;
        gameManager.gamePlay = &panel;
        data.gameData.coins = 250;
        data.gameData.diamonds = 12;
    }
};

}  // namespace

TEST_F(Overlay, PickUpsRefreshTheCounters) {
    frames();
    struct Case {
        GameManager::Collectables what;
        int storedDiamonds;  // the collector has already counted it in the record
        // A running total over the cases, so their order matters: three coin pick-ups give 1, 2
        // and 3, and the diamond between them leaves it at 1.
        int collected;
        const char* coins;
        const char* diamonds;
    };
    const std::vector<Case> cases = {
        {GameManager::COINS, 12, 1, "1", "12"},
        {GameManager::DIAMONDS, 13, 1, "1", "13"},
        {GameManager::COINS, 13, 2, "2", "13"},
        {GameManager::COINS, 13, 3, "3", "13"},
        {static_cast<GameManager::Collectables>(7), 40, 3, "3", "13"},  // no such kind: nothing
    };
    for (const Case& c : cases) {
        // The last case stores 40 while the label must stay at 13, which shows that an unknown
        // kind doesn't even refresh the text.
        data.gameData.diamonds = c.storedDiamonds;
        gameManager.UpdateGamePlayUI(c.what);
        EXPECT_EQ(gameManager.collectedCoins, c.collected);
        EXPECT_EQ(coinLabel.text, c.coins);
        EXPECT_EQ(diamondLabel.text, c.diamonds);
    }
    EXPECT_EQ(data.gameData.coins, 250) << "the collector, not the counter keeper, adds to the record";
}

TEST_F(Overlay, EachShowingWritesTheLabelsAgain) {
    frames();
    EXPECT_EQ(coinLabel.text, "0") << "the coin counter is the level's count from the start";
    EXPECT_EQ(diamondLabel.text, "12");

    gameManager.collectedCoins = 4;
    data.gameData.diamonds = 1234567;
    // The marker text tells a rewrite from a leftover: it survives a frame while hidden, and is
    // gone right after showing, with no step in between.
    coinLabel.text = diamondLabel.text = "stale";
    panelObject.setActive(false);
    frames();
    EXPECT_EQ(coinLabel.text, "stale");
    panelObject.setActive(true);
    EXPECT_EQ(coinLabel.text, "4");
    EXPECT_EQ(diamondLabel.text, "1234567") << "plain digits, no grouping";
}

TEST_F(Overlay, MusicStartsOnShowingOnlyWithMusicOn) {
    frames();
    for (bool on : {true, false}) {
        SCOPED_TRACE(on ? "music on" : "music off");
        auto& sound = world.system<rp::SoundManager>();
        sound.StopAllMusic();
        // 120 frames are 2 s, longer than the 1 s fade-out checked below. Clearing the recorder
        // afterwards leaves just the plays caused by the next showing.
        frames(120);
        recorder().clear();
        data.gameData.music = on;
        panelObject.setActive(false);
        panelObject.setActive(true);
        auto plays = recorder().plays(rp::Channel::Music);
        // Stops the test on a wrong count, because plays[0] is read below; with music off the list
        // is empty and the loop moves on.
        ASSERT_EQ(plays.size(), on ? 1u : 0u);
        if (!on) continue;
        EXPECT_EQ(plays[0].clip, "level music");
        EXPECT_TRUE(plays[0].loop);
        const auto* track = sound.track(plays[0].voice);
        ASSERT_NE(track, nullptr);
        EXPECT_EQ(track->volume, 1.0f);
        EXPECT_TRUE(track->keepAcrossScenes);
        EXPECT_EQ(track->fadeIn, 1.0f);
        EXPECT_EQ(track->fadeOut, 1.0f);
    }
}

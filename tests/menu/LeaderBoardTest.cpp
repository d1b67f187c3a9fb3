/*
 * Checks the leaderboard that is drawn each time its panel is opened: the player's own row and
 * coins among four rivals with random names and counts. BoardWorld builds a five-row board, open
 * switches it on, and names and counts read the labels back. Random draws are scripted or seeded
 * before open, because opening uses them up.
 */
#include <string>
#include <vector>

#include "MenuFixture.h"
#include "menu/LeaderBoard.h"
#include "platform/ui/TextLabel.h"

using namespace rp;
using namespace game;

namespace {

// The board is added to a switched-off object so that nothing is drawn before its names and labels
// are set. Rows are the shared index of the name and coin labels.
struct BoardWorld : MenuWorld {
    LeaderBoard* board = nullptr;

    explicit BoardWorld(int coins) {
        record().coins = coins;
        auto& o = world.create("Leaderboard");
        o.setActive(false);
        board = &o.add<LeaderBoard>();
        board->dataContainer = data;
        board->maleNames = {"Omar", "Luca"};
        board->femaleNames = {"Aisha", "Mia", "Yuki"};
        for (int row = 0; row < 5; ++row) {
            board->playerName.push_back(&world.create("Name", &o).add<TextLabel>());
            board->cointText.push_back(&world.create("Coins", &o).add<TextLabel>());
        }
    }
    // Switching off first makes each call a fresh activation, even when the board is already open.
    void open() {
        board->object().setActive(false);
        board->object().setActive(true);
        world.wakePending();
    }
    Names names() const {
        Names out;
        for (auto& l : board->playerName) out.push_back(l->text);
        return out;
    }
    std::vector<long> counts() const {
        std::vector<long> out;
        for (auto& l : board->cointText) out.push_back(std::stol(l->text));
        return out;
    }
};

}  // namespace

TEST(LeaderBoard, ScriptedDrawsGiveTheBoardTheyDescribe) {
    BoardWorld f(1000);
    // The player's row, then per rival: male or female, which name, how far from the last.
    f.world.random().scriptInts({1, 0, 2, 30, 1, 1, 5, 0, 0, 10, 1, 0, 99});
    f.open();
    EXPECT_EQ(f.names(), (Names{"Yuki", "You", "Luca", "Aisha", "Omar"}));
    EXPECT_EQ(f.counts(), (std::vector<long>{1030, 1000, 995, 985, 886}));
}

TEST(LeaderBoard, RivalsAboveThePlayerHaveMoreAndBelowLessOneTo99ARow) {
    for (int player = 0; player < 5; ++player) {
        for (uint64_t seed : {1u, 2u, 3u}) {
            SCOPED_TRACE("player in row " + std::to_string(player) + ", seed " + std::to_string(seed));
            BoardWorld f(1000);
            f.world.random().seed(seed);
            // Only the player's row is fixed; the rivals' draws come from the seed.
            f.world.random().scriptInts({player});
            f.open();
            const Names names = f.names();
            const std::vector<long> counts = f.counts();
            for (int row = 0; row < 5; ++row) {
                if (row == player) {
                    EXPECT_EQ(names[row], "You");
                    EXPECT_EQ(counts[row], 1000);
                    continue;
                }
                EXPECT_NE(names[row], "You");
                EXPECT_EQ(counts[row] > 1000, row < player) << "row " << row;
            }
            for (int row = 1; row < 5; ++row) {
                const long step = counts[row - 1] - counts[row];
                EXPECT_GE(step, 1) << "row " << row;
                EXPECT_LE(step, 99) << "row " << row;
            }
        }
    }
}

TEST(LeaderBoard, APoorPlayersRivalsBelowShowNoDebt) {
    BoardWorld f(30);
    // The player is on top with 30 and each rival below draws the largest gap, 99. 30 - 99 would
    // be -69, so the counts stop at 0.
    f.world.random().scriptInts({0, 0, 0, 99, 0, 0, 99, 0, 0, 99, 0, 0, 99});
    f.open();
    EXPECT_EQ(f.counts(), (std::vector<long>{30, 0, 0, 0, 0}));
}

TEST(LeaderBoard, EachOpeningDrawsTheBoardAfresh) {
    BoardWorld f(500);
    f.world.random().scriptInts({4});
    f.open();
    EXPECT_EQ(f.names()[4], "You");
    f.world.random().scriptInts({0});
    f.open();
    EXPECT_EQ(f.names()[0], "You");
    // The old last row has to be overwritten, or the player would stand on the board twice.
    EXPECT_NE(f.names()[4], "You");
}

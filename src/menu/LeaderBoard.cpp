#include "menu/LeaderBoard.h"

#include <algorithm>

#include "data/DataContainer.h"
#include "platform/core/World.h"

namespace game {

void LeaderBoard::OnActivate() {
    GetRadomPosition();
}

// Rows above the player climb from the player's balance by 1 to 99 coins a row; rows
// below fall by as much, going up first and then down, so a board reads top to
// bottom from the richest. No rival shows fewer than no coins at all.
void LeaderBoard::GetRadomPosition() {
    const long g = dataContainer->gameData.coins;
    const int rows = static_cast<int>(playerName.size());
    rp::Random& random = world().random();
    const int player = random.range(0, rows);

    coins = 0;
    for (int row = player - 1; row >= 0; --row) {
        std::string name = RandomName();
        coins += random.range(1, 100);
        FillRow(row, name, g + coins);
    }
    FillRow(player, kPlayerLabel, g);
    coins = 0;
    for (int row = player + 1; row < rows; ++row) {
        std::string name = RandomName();
        coins += random.range(1, 100);
        FillRow(row, name, std::max(0L, g - coins));
    }
}

std::string LeaderBoard::RandomName() {
    rp::Random& random = world().random();
    if (random.range(0, 2) == 1)
        return rp::at(maleNames, random.range(0, static_cast<int>(maleNames.size())));
    return rp::at(femaleNames, random.range(0, static_cast<int>(femaleNames.size())));
}

void LeaderBoard::FillRow(int row, const std::string& name, long count) {
    rp::at(playerName, row)->text = name;
    rp::at(cointText, row)->text = std::to_string(count);
}

}  // namespace game

/*
 * Rebuilds the wallet text from the live record at each refresh, so no copied balance can go
 * stale.
 */
#include "content/menu/WalletLabel.h"

#include <string>

#include "data/DataContainer.h"

namespace content {

void WalletLabel::Refresh() {
    const game::GameData& record = dataContainer->gameData;
    label->text =
        "Coins: " + std::to_string(record.coins) + "    Diamonds: " + std::to_string(record.diamonds);
}

}  // namespace content

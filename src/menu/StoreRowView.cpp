/*
 * Redraws one store row from the record on activation and again on each update, so a purchase
 * needs no message to reach it.
 */
#include "menu/StoreRowView.h"

#include <string>

#include "data/DataContainer.h"

namespace game {

void StoreRowView::Refresh() {
    const GameData& record = dataContainer->gameData;
    const Prop& prop = rp::at(record.unlockProps, row);
    // A prop unlocked for a single free run still counts as for sale.
    const bool owned = prop.unlock && !prop.freeForOneRun;
    price->text = owned ? "" : std::to_string(prop.coins_value) + " coins";
    buyButton->interactable = !owned;
    buyButton->label = owned ? "Owned" : "Buy";
    freeTryButton->label = record.freeTryPropIndex == row ? "Trying" : "Try free";
}

}  // namespace game

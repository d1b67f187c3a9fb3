/*
 * Authors the game data of a first start and hands it to the DataContainer asset through a
 * callback that fills it in.
 */
#include "content/shared/SharedAssets.h"

#include "data/DataContainer.h"
#include "platform/core/World.h"

namespace content {

game::GameData authoredGameData() {
    using game::Prop;
    game::GameData d;
    d.coins = 100;
    d.diamonds = 0;
    d.sound = true;
    d.music = true;
    const int prices[Prop::kPropCount] = {0, 250, 400, 600, 800, 1000, 1500};
    // Prices go by the number of the prop, so the table must follow the enum's order: prop 1 costs
    // 250.
    for (int i = 0; i < Prop::kPropCount; ++i)
        d.unlockProps.push_back({static_cast<Prop::PropName>(i), prices[i], i == Prop::BROOM, false});
    d.freeTryPropIndex = Prop::BROOM;
    return d;
}

game::DataContainer& dataContainer(rp::World& world) {
    return world.asset<game::DataContainer>("DataContainer",
                                            [](game::DataContainer& c) { c.gameData = authoredGameData(); });
}

}  // namespace content

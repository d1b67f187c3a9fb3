#pragma once
#include "data/GameData.h"

namespace rp {
class World;
}

namespace game {
class DataContainer;
}

namespace content {

// The record of a first start: a few coins, sound and music on, the broom owned, the
// other six props for sale, the broom as the free-try prop.
game::GameData authoredGameData();

// The one DataContainer of the run; every scene that needs the record asks for it
// here, so it is authored once, whichever scene comes first.
game::DataContainer& dataContainer(rp::World& world);

}  // namespace content

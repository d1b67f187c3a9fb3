#pragma once
#include <gtest/gtest.h>

#include "content/level/Level.h"
#include "support/GameWorld.h"

namespace levelscene {

using testsupport::kFrame;

// A headless world with scripted input and a save folder of its own, holding the level.
struct LevelWorld : testsupport::GameWorld {
    explicit LevelWorld(uint64_t seed = 1) : GameWorld(seed, "rp-level-scene") {}

    void build(const content::LevelOptions& options = {}) { level = content::buildLevel(world, options); }

    content::Level level;
};

}  // namespace levelscene

/*
 * Builds a level between one beginBuild and endBuild pair: the shared data and ad service come
 * first, then the layout, and last the wiring, which needs all three.
 */
#include "content/level/Level.h"

#include "content/shared/SharedAssets.h"
#include "data/DataContainer.h"
#include "platform/core/World.h"
#include "services/AdsManagerScriptable.h"

namespace content {

namespace {

// The setup callback hands the service its data container, so the container must be obtained
// beforehand.
game::AdsManagerScriptable& adService(rp::World& w, game::DataContainer& data) {
    return w.asset<game::AdsManagerScriptable>(
        "AdsManagerScriptable", [&data](game::AdsManagerScriptable& a) { a.dataContainer = &data; });
}

}  // namespace

Level buildLevel(rp::World& w) {
    return buildLevel(w, LevelOptions{});
}

Level buildLevel(rp::World& w, const LevelOptions& o) {
    w.beginBuild();
    game::DataContainer& data = dataContainer(w);
    game::AdsManagerScriptable& ads = adService(w, data);
    Level level = layOutLevel(w, o);
    wireLevel(w, level, o, data, ads);
    w.endBuild();
    return level;
}

}  // namespace content

/*
 * Lays out one stretch of the way: hurdle rows with their coins, then prop pick-ups between them.
 * Everything is a child of the stretch's node, so positions are distances along its own +z. Rows
 * must come in order of distance, each with a layout.
 */
#include "content/prefabs/Stretch.h"

#include "content/prefabs/Kit.h"
#include "content/prefabs/Props.h"
#include "content/themes/EnvironmentTheme.h"
#include "data/GameData.h"
#include "platform/core/World.h"
#include "track/Hurdles.h"
#include "track/HurdlesOnPath.h"

namespace content {

Stretch buildStretch(rp::World& w, rp::SceneObject& parent, const std::string& name, glm::vec3 start,
                     glm::vec3 forward, game::GenerateColleectable::Envr envr,
                     const std::vector<RowPlacement>& rows, game::NavAIController& husband, int propSeed,
                     const StretchTunables& t) {
    Stretch s;
    s.object = &kit::node(w, name, &parent, start, kit::yawOf(forward));
    s.hurdles = &s.object->add<game::HurdlesOnPath>();
    s.pickups = &s.object->add<game::GenerateColleectable>();
    s.pickups->envr = envr;
    s.pickups->propPer = rows.empty() ? 0 : t.propPer;
    const EnvironmentTheme& look = theme(static_cast<int>(envr));

    std::vector<rp::SceneObject*> coins;
    for (size_t i = 0; i < rows.size(); ++i) {
        // Every fifth row has a diamond: with `propSeed` 3, rows 2, 7 and so on.
        const bool diamond = (propSeed + int(i)) % 5 == 0;
        auto built =
            buildHurdleRow(w, *s.object, name + " Row " + std::to_string(i), {0, 0, rows[i].distance}, 0.0f,
                           *rows[i].layout, look, husband, diamond, coins, t.row);
        s.hurdles->hurdles.push_back(built.row);
    }
    for (auto* c : coins) s.pickups->coins.push_back(c);
    // Diamonds stay in `coins` too, so they are in both lists.
    for (auto* c : coins)
        if (c->compareTag("Diamond")) s.pickups->diamond.push_back(c);

    // Pick-ups halfway between rows (or before the first), in the lanes in turn.
    for (size_t i = 0; i < rows.size() && !t.props.empty(); ++i) {
        const float before = i == 0 ? 0.0f : rows[i - 1].distance;
        // Rows at 12 and 30 give pick-ups at 6 and 21.
        const float z = (before + rows[i].distance) / 2;
        const int prop = t.props[size_t(propSeed * 3 + int(i)) % t.props.size()];
        // The remainder 0, 1 or 2 becomes lane -1, 0 or +1, so x is -2.5, 0 or 2.5 by default.
        const float x = t.laneWidth * float(int((propSeed + i) % 3) - 1);
        s.pickups->props.push_back(
            &buildPropPickup(w, *s.object, name + " " + propLabel(prop), prop, {x, 0, z}, look.propColor));
    }
    return s;
}

}  // namespace content

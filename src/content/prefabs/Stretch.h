#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "content/prefabs/HurdleRow.h"
#include "track/GenerateColleectable.h"

namespace game {
class HurdlesOnPath;
class NavAIController;
}  // namespace game

namespace content {

struct StretchTunables {
    // Chance in tenths that the stretch shows one more prop pick-up each time it is laid.
    int propPer = 2;
    // Where its prop pick-ups lie across the way (one between each two rows, lanes in turn).
    float laneWidth = 2.5f;
    // The props those pick-ups are, taken in turn; the level puts the player's own here.
    std::vector<int> props{0, 1, 2, 3, 4, 5, 6};
    HurdleRowTunables row;
};

// The rows and pick-ups that the husband lays each time he heads down one stretch: a
// HurdlesOnPath and a GenerateColleectable of the stretch's environment.
struct Stretch {
    rp::SceneObject* object = nullptr;
    game::HurdlesOnPath* hurdles = nullptr;
    game::GenerateColleectable* pickups = nullptr;
};

// One row of a stretch: where it stands along the stretch and what its lanes hold.
struct RowPlacement {
    float distance = 0.0f;  // from the stretch's start
    const RowLayout* layout = nullptr;
};

// A stretch from `start` running along `forward` (parent frame) with its rows. Prop
// pick-ups (of `t.props`, where in that list chosen by `propSeed`) lie between its rows.
Stretch buildStretch(rp::World& w, rp::SceneObject& parent, const std::string& name, glm::vec3 start,
                     glm::vec3 forward, game::GenerateColleectable::Envr envr,
                     const std::vector<RowPlacement>& rows, game::NavAIController& husband, int propSeed,
                     const StretchTunables& t = {});

}  // namespace content

#pragma once
#include <glm/glm.hpp>
#include <string>

#include "track/Hurdle.h"

namespace rp {
class SceneObject;
class World;
}  // namespace rp

namespace game {
class HurdleLane;
class Hurdles;
class NavAIController;
}  // namespace game

namespace content {

struct EnvironmentTheme;

// Sizes of the four kinds, as the runners meet them. The wife's body spans 0.2 to 1.7 m
// above her feet and a jump lifts her feet to 2.4 m: so a JUMP block (0.9 m) and a
// JUMP_DRAG bar (1.1 m) can be jumped, while a DRAG board and a SOLID block reach 3.2 m,
// above her highest body, and can only be slid under (DRAG) or gone round (SOLID).
struct HurdleTunables {
    glm::vec3 jumpSize{2.2f, 0.9f, 0.5f};
    glm::vec3 jumpDragSize{2.2f, 1.1f, 0.4f};
    glm::vec3 dragSize{2.2f, 3.2f, 0.4f};
    glm::vec3 solidSize{2.2f, 3.2f, 1.4f};
    // Where the gap under a DRAG board ends.
    float dragBoardBottom = 1.4f;
};

struct TrainTunables {
    // A carriage standing in a lane, from the row on: short enough that it ends before
    // the next row, and before a junction or the end of a patch.
    glm::vec3 size{2.4f, 3.6f, 10.0f};
};

// The husband's decision volume in front of a hurdle, in its lane only.
struct DecisionVolumeTunables {
    float ahead = 5.0f;  // metres before the hurdle's front, to the volume's centre
    glm::vec3 size{1.2f, 3.0f, 1.6f};
};

// One candidate hurdle ("Hurdle", switched off) of a lane of `row`, with its decision
// volume as a child. `lane` must already know which lane it is.
rp::SceneObject& buildHurdle(rp::World& w, rp::SceneObject& laneObject, const std::string& name,
                             game::Hurdle::HurdleType type, game::Hurdles& row, game::HurdleLane& lane,
                             const EnvironmentTheme& look, game::NavAIController& husband,
                             const HurdleTunables& t = {}, const DecisionVolumeTunables& d = {});

// The same hurdle without a decision volume, for a track the husband never runs.
rp::SceneObject& buildHurdleBody(rp::World& w, rp::SceneObject& laneObject, const std::string& name,
                                 game::Hurdle::HurdleType type, game::Hurdles& row, game::HurdleLane& lane,
                                 const EnvironmentTheme& look, const HurdleTunables& t = {});

// A train standing in a lane: a SOLID hurdle that keeps its authored lane.
rp::SceneObject& buildTrainHurdle(rp::World& w, rp::SceneObject& laneObject, const std::string& name,
                                  game::Hurdle::Hurdle_Lan lan, game::Hurdles& row, game::HurdleLane& lane,
                                  const EnvironmentTheme& look, game::NavAIController& husband,
                                  const TrainTunables& t = {}, const DecisionVolumeTunables& d = {});

// The decision volume alone, `ahead` metres before a hurdle whose front is `front`
// metres before its origin.
rp::SceneObject& buildDecisionVolume(rp::World& w, rp::SceneObject& hurdleObject, game::Hurdle& hurdle,
                                     game::NavAIController& husband, float front,
                                     const DecisionVolumeTunables& d = {});

}  // namespace content

#pragma once
#include <array>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "content/prefabs/Hurdles.h"

namespace game {
class Hurdles;
class NavAIController;
}  // namespace game

namespace content {

enum class HurdleKind { Drag, Jump, JumpDrag, Solid, Train };

// One lane of a row: its candidates (one is raised, at random) and its chance in percent.
struct LaneLayout {
    std::vector<HurdleKind> candidates;
    int intensity = 0;
};

// The three lanes of a row, in the order the occupancy test reads them: left, right,
// centre.
struct RowLayout {
    std::array<LaneLayout, 3> lanes;
};

struct HurdleRowTunables {
    float laneWidth = 2.5f;
    int coinsPerWave = 7;
    float coinSpacing = 2.0f;
    float arcHeight = 1.6f;  // a wave over a jumpable hurdle rises this much above the coins' height
    HurdleTunables hurdle;
    TrainTunables train;
    DecisionVolumeTunables decision;
};

// What a row built: the row, and the coins of its waves (appended to `coins`).
struct HurdleRowBuild {
    game::Hurdles* row = nullptr;
    std::vector<rp::SceneObject*> hurdles;
};

// A row (Hurdles) across the way at `at` in the parent's frame, the way running along the
// row's +z turned by `yawDegrees`. Every candidate brings a coin wave: an arc over a
// hurdle that can be jumped, a line after a board that can be slid under, a line in the
// neighbouring lane beside a block or a train. With `diamond` one of the waves carries a
// diamond.
HurdleRowBuild buildHurdleRow(rp::World& w, rp::SceneObject& parent, const std::string& name, glm::vec3 at,
                              float yawDegrees, const RowLayout& layout, const EnvironmentTheme& look,
                              game::NavAIController& husband, bool diamond,
                              std::vector<rp::SceneObject*>& coins, const HurdleRowTunables& t = {});

}  // namespace content

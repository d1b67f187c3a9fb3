#pragma once
#include <cmath>
#include <glm/glm.hpp>
#include <vector>

#include "husband/AICube.h"
#include "husband/NavAIController.h"
#include "platform/physics/Collider.h"
#include "runner/NavPlayerController.h"
#include "runner/PlayerCube.h"
#include "support/LevelFixture.h"
#include "track/DestinationPoint.h"
#include "track/Hurdle.h"

namespace levelscene {

using testsupport::LevelWorld;

// A player who never errs, for what a clean run of the level is like: it reads the
// scene (which branch the husband took, what stands in which lane) and swipes as a
// careful player would, a few metres before each hurdle.
struct CleanRunner {
    LevelWorld& lw;
    float lane = 2.5f;

    struct Ahead {
        const game::Hurdle* hurdle = nullptr;
        float along = 1e9f;
    };

    // Before a frame: queue the gesture this moment calls for, if any.
    void step() {
        auto& L = lw.level;
        if (!L.wife.root->activeInHierarchy() || !lw.input->idle()) return;
        game::PlayerCube& cube = *L.wife.path;
        if (cube.canTurn) {
            // He has turned off when the waypoint he runs for lies well to one side of her way.
            const game::DestinationPoint* his = L.husband.path->destinationPoint.get();
            if (!his) return;
            const rp::Transform& her = L.wife.root->transform;
            const float side = glm::dot(his->object().transform.position() - her.position(), her.right());
            if (side < -4.0f && cube.leftTarget) swipe({-1, 0});
            if (side > 4.0f && cube.rightTarget) swipe({1, 0});
            return;  // a sideways swipe now would be spent on the junction
        }
        const game::NavPlayerController& me = *L.wife.controls;
        const float x = L.wife.model->transform.localPosition().x;
        const bool settled = !me._leftMoving && !me._rightMoving;
        const bool grounded = !me._jump && !me._down;
        Ahead a = nearest(x, -0.6f, 9.0f);
        if (a.hurdle) {
            using T = game::Hurdle::HurdleType;
            switch (a.hurdle->hurdleType) {
                case T::JUMP:
                case T::JUMP_DRAG:
                    if (a.along < 3.6f && a.along > 1.2f && grounded) swipe({0, 1});
                    return;
                case T::DRAG:
                    if (a.along < 5.0f && a.along > 0.5f && !sliding()) swipe({0, -1});
                    return;
                case T::SOLID:
                default:
                    if (settled && a.along < 12.0f) sideStep(x);
                    return;
            }
        }
        // Close on him in his lane once the way there is clear.
        const float gap =
            glm::distance(L.wife.root->transform.position(), L.husband.root->transform.position());
        const int his = static_cast<int>(L.husband.controls->lan);
        const float hisX = his == 1 ? -lane : his == 2 ? lane : 0.0f;
        if (settled && grounded && gap < 12.0f && std::abs(hisX - x) > 0.5f) {
            const float next = x + (hisX > x ? lane : -lane);
            if (!nearest(next, -3.0f, 12.0f).hurdle) swipe({hisX > x ? 1.0f : -1.0f, 0});
        }
    }

    bool sliding() const { return !lw.level.wife.bodyCollider->enabled(); }

    // The nearest raised hurdle in the lane at offset `x`, between `from` and `to` metres
    // ahead of her; a train counts over its whole length.
    Ahead nearest(float x, float from, float to) const {
        const rp::Transform& root = lw.level.wife.root->transform;
        Ahead best;
        for (game::Hurdle* h : lw.world.findAll<game::Hurdle>()) {
            const glm::vec3 rel = h->object().transform.position() - root.position();
            const float along = glm::dot(rel, root.forward());
            const float across = glm::dot(rel, root.right());
            if (std::abs(across - x) > 1.4f) continue;
            const float length = h->train ? 10.0f : 0.0f;
            if (along + length < from || along > to) continue;
            if (along < best.along) best = {h, along};
        }
        return best;
    }

    // Out of a lane a block stands in: to a free lane, else to one whose hurdle can be
    // jumped or slid under.
    void sideStep(float x) {
        float passable = 0.0f;
        for (float next : {x - lane, x + lane}) {
            if (next < -lane - 0.1f || next > lane + 0.1f) continue;
            Ahead a = nearest(next, -3.0f, 14.0f);
            if (!a.hurdle) {
                swipe({next < x ? -1.0f : 1.0f, 0});
                return;
            }
            if (a.hurdle->hurdleType != game::Hurdle::HurdleType::SOLID && a.along > 7.0f && passable == 0.0f)
                passable = next < x ? -1.0f : 1.0f;
        }
        if (passable != 0.0f) swipe({passable, 0});
    }

    void swipe(glm::vec2 dir) {
        const glm::vec2 from{540, 960};
        lw.input->swipe(from, from + dir * 200.0f, 2);
    }
};

}  // namespace levelscene

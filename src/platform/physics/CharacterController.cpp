/*
 * Moves an upright capsule through the solid colliders by a given displacement. Move collects the
 * nearby obstacles once, walks the displacement in short steps and has depenetrate push the
 * capsule out after each one. Where a low wall gets in the way, it also tries the step from a
 * raised position. The capsule and obstacle shapes are taken at the start and only an offset
 * changes, so the transform is written once, after the last step. Position, grounded state and
 * velocity are settled before the behaviours hear of the hits.
 */
#include "platform/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"

namespace rp {

namespace {

// The walk starts at o itself, so colliders on the root object match as well as those below it.
bool inSubtree(const SceneObject& o, const SceneObject& root) {
    for (const SceneObject* p = &o; p; p = p->parent())
        if (p == &root) return true;
    return false;
}

bool alreadyHit(const std::vector<ControllerHit>& hits, const Collider* c) {
    return std::any_of(hits.begin(), hits.end(), [&](const ControllerHit& h) { return h.collider == c; });
}

}  // namespace

Shape CharacterController::shapeFrom(const glm::mat4& m) const {
    // Upright whatever the object's rotation; stretched by its scale.
    glm::vec3 scale(glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2])));
    Shape s;
    s.kind = Shape::Kind::Capsule;
    s.radius = std::abs(radius) * std::max(scale.x, scale.z);
    // The height includes both round ends. At unit scale, height 2 and radius 0.5 give 1 - 0.5 =
    // 0.5, so the segment runs half a unit up and down. A height under twice the radius leaves a
    // sphere.
    float halfSegment = std::max(0.0f, std::abs(height) * scale.y * 0.5f - s.radius);
    s.center = glm::vec3(m * glm::vec4(center, 1.0f));
    s.a = s.center - glm::vec3(0, halfSegment, 0);
    s.b = s.center + glm::vec3(0, halfSegment, 0);
    return s;
}

// These are the values shapeFrom reads besides the matrix. One newly used there must be packed
// here too, or the physics world keeps an outdated shape when it changes.
bool CharacterController::shapeInputs(ShapeInputs& in) const {
    in = {{center.x, center.y, center.z, height, radius}};
    return true;
}

Shape CharacterController::shifted(const Shape& capsule, const glm::vec3& by) {
    Shape s = capsule;
    s.center += by;
    s.a += by;
    s.b += by;
    return s;
}

std::vector<CharacterController::Obstacle> CharacterController::obstaclesAround(const Shape& from,
                                                                                const Shape& to) const {
    std::vector<Obstacle> out;
    Bounds a = boundsOf(from), b = boundsOf(to);
    // Climbing lifts the capsule by stepOffset beyond the swept bounds, so the query grows by that
    // much. Negative settings count as zero and cannot shrink it.
    glm::vec3 reach(std::max(stepOffset, 0.0f) + std::max(skinWidth, 0.0f));
    Bounds q{glm::min(a.min, b.min) - reach, glm::max(a.max, b.max) + reach};
    Shape query;
    query.kind = Shape::Kind::Box;
    query.center = q.center();
    query.half = (q.max - q.min) * 0.5f;
    for (Collider* c : world().system<PhysicsWorld>().overlapping(query, false)) {
        // Its own colliders and those of its children never block it.
        if (c == this || inSubtree(c->object(), object())) continue;
        out.push_back({c, c->worldShape()});
    }
    return out;
}

bool CharacterController::clearAt(const Shape& capsule, const std::vector<Obstacle>& near) const {
    // The tolerance is wider than the 1e-5 that depenetrate ignores, so a capsule merely resting
    // against something still counts as clear.
    for (const auto& o : near)
        if (capsulePenetration(capsule, o.shape).depth > 1e-4f) return false;
    return true;
}

void CharacterController::depenetrate(const Shape& home, glm::vec3& offset, const std::vector<Obstacle>& near,
                                      const glm::vec3& moveDir, std::vector<ControllerHit>& hits,
                                      bool& grounded, bool& lowWall) const {
    // A normal's y is the cosine of its slope: at a limit of 45 degrees, ground needs at least
    // 0.707.
    const float walkable = std::cos(glm::radians(std::clamp(slopeLimit, 0.0f, 90.0f)));
    // Leaving one obstacle can push the capsule into another, so the pass repeats until nothing
    // touches, four times at most.
    for (int iteration = 0; iteration < 4; ++iteration) {
        bool any = false;
        for (const auto& o : near) {
            Shape cap = shifted(home, offset);
            Penetration p = capsulePenetration(cap, o.shape);
            if (p.depth <= 1e-5f) continue;
            any = true;
            // Rising by h gains h * normal.y of separation, hence the division: depth 0.1 on a 45
            // degree slope lifts by 0.141. The cap of four depths takes over once normal.y falls
            // below 0.25.
            if (p.normal.y >= walkable && p.normal.y > 1e-3f) {
                // Ground it can stand on: lift straight up so it does not slide down slopes.
                offset.y += std::min(p.depth / p.normal.y, p.depth * 4.0f);
                grounded = true;
            } else {
                // Only the part of the movement that goes into the surface is undone; the rest
                // remains as sliding.
                offset += p.normal * p.depth;
                float bottom = cap.a.y - cap.radius;
                if (p.point.y <= bottom + stepOffset) lowWall = true;
            }
            if (!alreadyHit(hits, o.collider)) hits.push_back({o.collider, p.point, p.normal, moveDir});
        }
        if (!any) break;
    }
}

void CharacterController::Move(glm::vec3 delta) {
    Transform& t = transform();
    const glm::vec3 start = t.position();
    std::vector<ControllerHit> hits;
    bool grounded = false;
    const float len = glm::length(delta);
    const glm::vec3 moveDir = len > 1e-9f ? delta / len : glm::vec3(0.0f);

    if (object().activeInHierarchy() && enabled()) {
        const Shape home = worldShape();
        // Small steps, so a thin wall cannot be jumped through in one frame.
        const float stride = std::max(home.radius * 0.5f, 1e-3f);
        // With radius 0.5 the stride is 0.25, so a move of length 1 takes 4 steps. A zero delta
        // still takes one, which frees a standing capsule and refreshes its ground contact.
        const int steps = std::clamp(static_cast<int>(std::ceil(len / stride)), 1, 256);
        const glm::vec3 stepDelta = delta / static_cast<float>(steps);
        const glm::vec3 flat(stepDelta.x, 0.0f, stepDelta.z);
        const auto near = obstaclesAround(home, shifted(home, delta));
        glm::vec3 offset(0.0f);
        for (int i = 0; i < steps; ++i) {
            const glm::vec3 before = offset;
            glm::vec3 pushed = offset + stepDelta;
            bool lowWall = false, stepGrounded = false;
            std::vector<ControllerHit> stepHits;
            depenetrate(home, pushed, near, moveDir, stepHits, stepGrounded, lowWall);
            if (lowWall && stepOffset > 0.0f && glm::dot(flat, flat) > 1e-12f) {
                // A ledge no higher than stepOffset: climb it if the raised capsule fits.
                glm::vec3 raised = before + glm::vec3(0, stepOffset, 0) + flat;
                if (clearAt(shifted(home, raised), near)) {
                    // Lowering the raised capsule may sink it into the ledge again; depenetrate
                    // then lifts it onto the top.
                    glm::vec3 landed = raised - glm::vec3(0, stepOffset, 0);
                    bool landGrounded = false, ignored = false;
                    depenetrate(home, landed, near, moveDir, stepHits, landGrounded, ignored);
                    // The climb counts only if it ends higher than plain sliding did.
                    if (landed.y > pushed.y + 1e-4f) {
                        pushed = landed;
                        stepGrounded = stepGrounded || landGrounded;
                    }
                }
            }
            offset = pushed;
            grounded = grounded || stepGrounded;
            for (const auto& h : stepHits)
                if (!alreadyHit(hits, h.collider)) hits.push_back(h);
        }
        t.setPosition(start + offset);
    }

    grounded_ = grounded;
    const float dt = world().time().deltaTime;
    // Measured from the distance really covered, so a blocked move reports less than was asked
    // for.
    velocity_ = dt > 0.0f ? (t.position() - start) / dt : glm::vec3(0.0f);

    for (const auto& hit : hits) {
        const auto& list = object().behaviours();
        const size_t n = list.size();
        // The size is read again each turn because a handler may shorten the list.
        for (size_t i = 0; i < n && i < list.size(); ++i) {
            Behaviour* b = list[i].get();
            if (!b->isActiveAndEnabled()) continue;
            world().guard(*b, "OnControllerHit", [&] { b->OnControllerHit(hit); });
        }
    }
}

}  // namespace rp

#include "platform/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"

namespace rp {

namespace {

bool inSubtree(const SceneObject& o, const SceneObject& root) {
    for (const SceneObject* p = &o; p; p = p->parent())
        if (p == &root) return true;
    return false;
}

}  // namespace

Shape CharacterController::capsuleAt(const glm::vec3& objectPosition) const {
    // Upright whatever the object's rotation; stretched by its scale.
    const Transform& t = transform();
    glm::vec3 scale = glm::abs(t.localScale);
    for (const Transform* p = t.parent(); p; p = p->parent()) scale *= glm::abs(p->localScale);
    Shape s;
    s.kind = Shape::Kind::Capsule;
    s.radius = std::abs(radius) * std::max(scale.x, scale.z);
    float halfSegment = std::max(0.0f, std::abs(height) * scale.y * 0.5f - s.radius);
    s.center = objectPosition + t.rotation() * (center * scale);
    s.a = s.center - glm::vec3(0, halfSegment, 0);
    s.b = s.center + glm::vec3(0, halfSegment, 0);
    return s;
}

Shape CharacterController::worldShape() const { return capsuleAt(transform().position()); }

std::vector<CharacterController::Obstacle> CharacterController::obstaclesAround(const glm::vec3& from,
                                                                                const glm::vec3& to) const {
    std::vector<Obstacle> out;
    Bounds a = boundsOf(capsuleAt(from)), b = boundsOf(capsuleAt(to));
    glm::vec3 reach(std::max(stepOffset, 0.0f) + skinWidth);
    Shape query;
    query.kind = Shape::Kind::Box;
    Bounds q{glm::min(a.min, b.min) - reach, glm::max(a.max, b.max) + reach};
    query.center = q.center();
    query.half = (q.max - q.min) * 0.5f;
    for (Collider* c : world().system<PhysicsWorld>().overlapping(query, false)) {
        // Its own colliders and those of its children never block it.
        if (c == this || inSubtree(c->object(), object())) continue;
        out.push_back({c, c->worldShape()});
    }
    return out;
}

bool CharacterController::clearAt(const glm::vec3& pos, const std::vector<Obstacle>& near) const {
    Shape cap = capsuleAt(pos);
    for (const auto& o : near)
        if (capsulePenetration(cap, o.shape).depth > 1e-4f) return false;
    return true;
}

bool CharacterController::depenetrate(glm::vec3& pos, const std::vector<Obstacle>& near, const glm::vec3& moveDir,
                                      std::vector<ControllerHit>& hits, bool& grounded, bool& lowWall) const {
    const float walkable = std::cos(glm::radians(std::clamp(slopeLimit, 0.0f, 90.0f)));
    bool bumped = false;
    for (int iteration = 0; iteration < 4; ++iteration) {
        bool any = false;
        for (const auto& o : near) {
            Shape cap = capsuleAt(pos);
            Penetration p = capsulePenetration(cap, o.shape);
            if (p.depth <= 1e-5f) continue;
            any = bumped = true;
            if (p.normal.y >= walkable && p.normal.y > 1e-3f) {
                // Ground it can stand on: lift straight up so it does not slide down slopes.
                pos.y += std::min(p.depth / p.normal.y, p.depth * 4.0f);
                grounded = true;
            } else {
                pos += p.normal * p.depth;
                float bottom = cap.a.y - cap.radius;
                if (std::abs(p.normal.y) < 0.5f && p.point.y <= bottom + stepOffset) lowWall = true;
            }
            if (std::none_of(hits.begin(), hits.end(), [&](const ControllerHit& h) { return h.collider == o.collider; }))
                hits.push_back({o.collider, p.point, p.normal, moveDir});
        }
        if (!any) break;
    }
    return bumped;
}

void CharacterController::Move(glm::vec3 delta) {
    Transform& t = transform();
    const glm::vec3 start = t.position();
    std::vector<ControllerHit> hits;
    bool grounded = false;
    const float len = glm::length(delta);
    const glm::vec3 moveDir = len > 1e-9f ? delta / len : glm::vec3(0.0f);

    if (object().activeInHierarchy() && enabled()) {
        // Small steps, so a thin wall cannot be jumped through in one frame.
        const Shape cap = capsuleAt(start);
        const float stride = std::max(cap.radius * 0.5f, 1e-3f);
        const int steps = std::clamp(static_cast<int>(std::ceil(len / stride)), 1, 256);
        const glm::vec3 stepDelta = delta / static_cast<float>(steps);
        const auto near = obstaclesAround(start, start + delta);
        glm::vec3 pos = start;
        for (int i = 0; i < steps; ++i) {
            glm::vec3 before = pos;
            pos += stepDelta;
            bool lowWall = false;
            glm::vec3 pushed = pos;
            std::vector<ControllerHit> stepHits;
            bool stepGrounded = false;
            depenetrate(pushed, near, moveDir, stepHits, stepGrounded, lowWall);
            glm::vec3 flat(stepDelta.x, 0.0f, stepDelta.z);
            if (lowWall && stepOffset > 0.0f && glm::dot(flat, flat) > 1e-12f) {
                // A ledge no higher than stepOffset: climb it if the raised capsule fits.
                glm::vec3 raised = before + glm::vec3(0, stepOffset, 0) + flat;
                if (clearAt(raised, near)) {
                    glm::vec3 landed = raised - glm::vec3(0, stepOffset, 0);
                    bool landGrounded = false, ignored = false;
                    depenetrate(landed, near, moveDir, stepHits, landGrounded, ignored);
                    if (landed.y > pushed.y + 1e-4f) {
                        pushed = landed;
                        stepGrounded = stepGrounded || landGrounded;
                    }
                }
            }
            pos = pushed;
            grounded = grounded || stepGrounded;
            for (const auto& h : stepHits)
                if (std::none_of(hits.begin(), hits.end(),
                                 [&](const ControllerHit& x) { return x.collider == h.collider; }))
                    hits.push_back(h);
        }
        t.setPosition(pos);
    }

    grounded_ = grounded;
    const float dt = world().time().deltaTime;
    velocity_ = dt > 0.0f ? (t.position() - start) / dt : glm::vec3(0.0f);

    for (const auto& hit : hits) {
        const auto& list = object().behaviours();
        const size_t n = list.size();
        for (size_t i = 0; i < n && i < list.size(); ++i) {
            Behaviour* b = list[i].get();
            if (!b->isActiveAndEnabled()) continue;
            world().guard(*b, "OnControllerHit", [&] { b->OnControllerHit(hit); });
        }
    }
}

}  // namespace rp

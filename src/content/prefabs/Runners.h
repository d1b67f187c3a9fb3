#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "content/prefabs/RunnerAnimation.h"

namespace rp {
class Animator;
class BoxCollider;
class NavAgent;
class SceneObject;
class World;
}  // namespace rp

namespace game {
class AICube;
class CollectableCollector;
class HurdleDetector;
class HusbandCatcher;
class NavAIController;
class NavPlayerController;
class PlayerCube;
class PlayerTriggerHandler;
}  // namespace game

namespace content {

struct SoundBank;

struct WifeTunables {
    // Her agent: a touch faster than the husband, so a clean run closes in on him.
    float speed = 10.7f;
    float acceleration = 20.0f;
    float angularSpeed = 540.0f;
    // The run is lost once he is this far ahead (root to root, straight line).
    float maxDistanceFromHusband = 30.0f;
    // A hurdle hit takes this much off her speed, which comes back over `lerpingSpeed`
    // seconds: about speedReduction x lerpingSpeed / 2 metres lost per hit (4.9 m, a
    // third of what she has in hand at the start).
    float speedReduction = 6.5f;
    float lerpingSpeed = 1.5f;
    // Hits she survives; the one after them opens the revival screen. Four spare hits
    // cost about 20 m, so a run that keeps hitting hurdles is lost to the hits about as
    // often as to the distance.
    int numberOfHitsToFall = 4;
    float shakeTime = 0.35f;
    float shakeIntensity = 1.6f;

    float laneWidth = 2.5f;
    float sideSpeed = 12.0f;  // 0.2 s to the next lane
    float jumpSize = 2.4f;
    float jumpSpeed = 7.0f;
    float downSpeed = 6.0f;
    float yPos = 0.0f;

    // Her body collects and gets hit; it spans 0.2 to 1.7 m above her feet.
    glm::vec3 bodySize{0.8f, 1.5f, 0.6f};
    float bodyBottom = 0.2f;
    // The slide detector: one lane wide, from just behind her body to 6 m ahead. A hurdle
    // leaving it clears what it holds, so a lane change in front of a row loses the
    // hurdle of the new lane: the shorter it is, the later a lane change may come.
    glm::vec3 detectorSize{0.8f, 2.2f, 6.6f};
    float detectorBack = 0.6f;
    // Root to root, in his lane.
    float catchDistance = 2.5f;

    glm::vec3 figureSize{0.6f, 1.7f, 0.4f};
    glm::vec4 color{0.86f, 0.32f, 0.48f, 1.0f};
    glm::vec3 hand{0.38f, 1.05f, 0.15f};
    RunnerAnimationTunables animation;
};

struct HusbandTunables {
    float speed = 10.5f;
    float acceleration = 20.0f;
    float angularSpeed = 540.0f;
    float laneWidth = 2.5f;
    float sideSpeed = 10.0f;
    float jumpSize = 2.0f;
    float jumpSpeed = 7.0f;
    float downSpeed = 6.0f;
    float yPos = 0.0f;
    glm::vec3 rootCollider{0.6f, 1.8f, 0.6f};   // "Husband": waypoints and placement triggers
    glm::vec3 modelCollider{0.6f, 1.8f, 0.6f};  // "AI": the decision volumes
    float headRadius = 0.35f;                   // "Head": thrown props
    float headHeight = 1.62f;
    glm::vec3 figureSize{0.6f, 1.8f, 0.4f};
    glm::vec4 color{0.25f, 0.45f, 0.85f, 1.0f};
    RunnerAnimationTunables animation;
};

// Each prop's own flight and the husband's reaction to it are its PropFeel (Props.h).
struct ThrownPropTunables {
    float radius = 0.3f;
    float attractRadius = 2.5f;  // the head inside this pulls the prop straight at it
    float attractSpeed = 30.0f;
    float scale = 0.8f;
};

struct Husband {
    rp::SceneObject* root = nullptr;
    rp::NavAgent* agent = nullptr;
    game::AICube* path = nullptr;
    rp::SceneObject* model = nullptr;
    game::NavAIController* controls = nullptr;
    rp::Animator* animator = nullptr;
    rp::SceneObject* head = nullptr;
    rp::SceneObject* throwingTarget = nullptr;
};

struct Wife {
    rp::SceneObject* root = nullptr;
    rp::NavAgent* agent = nullptr;
    game::PlayerCube* path = nullptr;
    rp::SceneObject* model = nullptr;
    game::NavPlayerController* controls = nullptr;
    rp::Animator* animator = nullptr;
    rp::SceneObject* body = nullptr;
    rp::BoxCollider* bodyCollider = nullptr;
    game::PlayerTriggerHandler* damage = nullptr;
    game::CollectableCollector* collector = nullptr;
    game::HurdleDetector* detector = nullptr;
    game::HusbandCatcher* catcher = nullptr;
    std::vector<rp::SceneObject*> propsInHand;  // by prop number
    std::vector<rp::SceneObject*> throwTemplates;
};

// The husband, switched off until the level fader brings him in: his root (agent, path
// follower, "Husband" collider), his model beside three lane markers (lane controls,
// animator, "AI" collider) and his head trigger with the throwing target.
Husband buildHusband(rp::World& w, const SoundBank& sounds, const HusbandTunables& t = {});

// The wife, switched off until the level fader brings her in: her root (agent, path
// follower, the catch), her model beside three lane markers (controls, animator), her
// body (hits, collecting) and slide detector, the props in her hand and the templates
// of the thrown props. Her remaining references (level, screens) are the level's to set.
Wife buildWife(rp::World& w, const Husband& husband, const SoundBank& sounds, const WifeTunables& t = {},
               const ThrownPropTunables& thrown = {});

}  // namespace content

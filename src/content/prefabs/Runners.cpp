/*
 * Assembles the two runners from nodes, colliders and game components and wires the components to
 * each other. Each runner is split in two: the root carries the agent that follows the path, and
 * the model under it carries the lane controls, the figure and the parts that touch things. The
 * husband has to be built first, because the wife's path follower and catcher are given pointers
 * taken from him. Within each runner a component is created before the ones that refer to it, and
 * the root is switched off last, once everything hangs under it.
 */
#include "content/prefabs/Runners.h"

#include "content/audio/SoundBank.h"
#include "content/prefabs/FigureLooks.h"
#include "content/prefabs/Kit.h"
#include "content/prefabs/Props.h"
#include "content/prefabs/RunnerPace.h"
#include "data/GameData.h"
#include "husband/AICube.h"
#include "husband/AttrackProps.h"
#include "husband/HeadHit.h"
#include "husband/HusbandCatcher.h"
#include "husband/NavAIController.h"
#include "husband/ThrowingProp.h"
#include "platform/anim/Animator.h"
#include "platform/core/World.h"
#include "platform/media/ParticleEffect.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/Collider.h"
#include "runner/BuildingDetector.h"
#include "runner/CollectableCollector.h"
#include "runner/HurdleDetector.h"
#include "runner/NavPlayerController.h"
#include "runner/PlayerCube.h"
#include "runner/PlayerTriggerHandler.h"

namespace content {

namespace {

struct Markers {
    rp::SceneObject* center;
    rp::SceneObject* left;
    rp::SceneObject* right;
};

// The markers are children of the root, not of the model, so they stay at fixed offsets from the
// path (-2.5, 0 and 2.5 on x for a lane of 2.5) when the model moves sideways between them.
Markers laneMarkers(rp::World& w, rp::SceneObject& root, float lane) {
    return {&kit::node(w, "Center", &root, {0, 0, 0}), &kit::node(w, "Left", &root, {-lane, 0, 0}),
            &kit::node(w, "Right", &root, {lane, 0, 0})};
}

rp::NavAgent& agentOn(rp::SceneObject& o, float speed, float acceleration, float angularSpeed) {
    auto& agent = o.add<rp::NavAgent>();
    agent.speed = speed;
    agent.acceleration = acceleration;
    agent.angularSpeed = angularSpeed;
    return agent;
}

// Puts the animator, the look and the pace on the model. The agent sits on the root, so the pace
// is handed both ends explicitly: it reads the one and writes to the other.
rp::Animator& figure(rp::SceneObject& model, const std::shared_ptr<const rp::FigureLook>& look,
                     glm::vec3 size, glm::vec4 color, const std::string& hitTrigger,
                     const RunnerAnimationTunables& animation, rp::NavAgent& agent) {
    auto& animator = model.add<rp::Animator>();
    authorRunnerAnimator(animator, hitTrigger, animation);
    kit::figure(model, look, size, color);
    auto& pace = model.add<RunnerPace>();
    pace.agent = &agent;
    pace.animator = &animator;
    return animator;
}

// A thrown prop's template, kept switched off: it flies when a throw copies it.
rp::SceneObject& thrownTemplate(rp::World& w, rp::SceneObject& parent, int prop,
                                const ThrownPropTunables& t) {
    auto& root = kit::node(w, std::string("Thrown ") + propLabel(prop), &parent);
    root.tag = thrownPropTag(prop);
    kit::sphere(root, t.radius, glm::vec3(0.0f), true);
    auto& fly = root.add<game::ThrowingProp>();
    const PropFeel& feel = propFeel(prop);
    // Seconds, not a rate: a larger value makes a slower throw.
    fly.speed = feel.flightSeconds;
    fly.min_Speed = feel.minSpin;
    fly.max_Speed = feel.maxSpin;
    fly.arcHeight = feel.arcHeight;
    fly.hitReaction = feel.hitReaction;
    fly.axis = game::ThrowingProp::Axis::X_Axis;
    // The model hangs a little below the root's origin, 0.24 m at a scale of 0.8, while the strike
    // sphere stays centred on the origin.
    auto& model = kit::node(w, "Model", &root, {0, -0.3f * t.scale, 0});
    buildPropModel(w, model, prop, {0.9f, 0.75f, 0.4f, 1.0f}, t.scale);
    // The wide attraction sphere needs a node of its own, so that it stays apart from the small
    // sphere that strikes. Its component is given the root, so that the whole prop is pulled and
    // not just this node.
    auto& pull = kit::node(w, "Attract", &root);
    kit::sphere(pull, t.attractRadius, glm::vec3(0.0f), true);
    auto& attract = pull.add<game::AttrackProps>();
    attract.parent = &root;
    attract.attackSpeed = t.attractSpeed;
    root.setActive(false);
    return root;
}

}  // namespace

Husband buildHusband(rp::World& w, const SoundBank& sounds, const HusbandTunables& t) {
    Husband h;
    h.root = &w.create("AICube");
    h.root->tag = "Husband";
    h.agent = &agentOn(*h.root, t.speed, t.acceleration, t.angularSpeed);
    // The box is raised by half its height so that it stands on the root's origin: 1.8 m high, its
    // centre is at 0.9 m.
    kit::box(*h.root, t.rootCollider, {0, t.rootCollider.y / 2, 0}, false);
    h.path = &h.root->add<game::AICube>();

    Markers lanes = laneMarkers(w, *h.root, t.laneWidth);
    h.model = &kit::node(w, "Husband Model", h.root);
    h.model->tag = "AI";
    kit::box(*h.model, t.modelCollider, {0, t.modelCollider.y / 2, 0}, false);
    h.animator = &figure(*h.model, husbandLook(), t.figureSize, t.color, "HusbandHit", t.animation, *h.agent);
    h.controls = &h.model->add<game::NavAIController>();
    game::NavAIController& c = *h.controls;
    c.lan = game::NavAIController::Lan::CENTER;
    c.sideSpeed = t.sideSpeed;
    c.jumpSize = t.jumpSize;
    c.jumpSpeed = t.jumpSpeed;
    c.downSpeed = t.downSpeed;
    c.yPos = t.yPos;
    c.center = lanes.center;
    c.left = lanes.left;
    c.right = lanes.right;
    // A hit is heard as the prop's knock on his head and his own "ouch".
    c.propHitSound = sounds.husbandHit1;
    c.husbandHurtSound = sounds.hurt;

    // The head hangs on the model and so goes along with its side steps and jumps. By default the
    // sphere reaches from 1.27 to 1.97 m, a little above the 1.8 m body.
    h.head = &kit::node(w, "Head", h.model, {0, t.headHeight, 0});
    h.head->tag = "Head";
    kit::sphere(*h.head, t.headRadius, glm::vec3(0.0f), true);
    auto& stars = h.head->add<rp::ParticleEffect>();
    stars.count = 28;
    stars.duration = 0.8f;
    stars.color = {1.0f, 0.95f, 0.45f, 1.0f};
    stars.speed = 3.5f;
    auto& headHit = h.head->add<game::HeadHit>();
    headHit.husband = h.controls;
    headHit.particleEffect = &stars;
    headHit.animator = h.animator;
    // This is the name of the state in the animator, not of the trigger that enters it, which is
    // "HusbandHit" for him. It has to match the name used in authorRunnerAnimator.
    headHit.reactionState = "Hit";
    h.throwingTarget = &kit::node(w, "Throwing Target", h.head);

    // The path follower was added before the model existed, so its references can only be filled
    // in here.
    h.path->aIController = h.controls;
    h.path->_animator = h.animator;
    h.root->setActive(false);
    return h;
}

Wife buildWife(rp::World& w, const Husband& husband, const SoundBank& sounds, const WifeTunables& t,
               const ThrownPropTunables& thrown) {
    // Only pointers are taken from the husband, so his objects have to stay alive as long as hers
    // use them. A default Husband would hand over nulls.
    Wife wife;
    wife.root = &w.create("PlayerCube");
    wife.agent = &agentOn(*wife.root, t.speed, t.acceleration, t.angularSpeed);
    wife.path = &wife.root->add<game::PlayerCube>();
    wife.path->husband = husband.root;
    wife.path->maxDistanceFromHusband = t.maxDistanceFromHusband;
    wife.path->lerpingSpeed = t.lerpingSpeed;
    // The same speed goes to the agent and to the path follower; a change to one has to reach the
    // other.
    wife.path->forwardMovingSpeed = t.speed;

    Markers lanes = laneMarkers(w, *wife.root, t.laneWidth);
    wife.model = &kit::node(w, "Wife Model", wife.root);
    wife.animator =
        &figure(*wife.model, wifeLook(), t.figureSize, t.color, "HitLeft", t.animation, *wife.agent);
    wife.controls = &wife.model->add<game::NavPlayerController>();
    game::NavPlayerController& c = *wife.controls;
    c.playerCube = wife.path;
    c.center = lanes.center;
    c.left = lanes.left;
    c.right = lanes.right;
    c.sideSpeed = t.sideSpeed;
    c.jumpSize = t.jumpSize;
    c.jumpSpeed = t.jumpSpeed;
    c.downSpeed = t.downSpeed;
    c.yPos = t.yPos;
    c.jumpSound = sounds.jump;
    c.slipSound = sounds.slide;
    // Her controls play only these; her hurdle hit is heard on her "Hit" state, and the
    // husband's cries are his own.
    c.sideSound = sounds.side;
    c.throwSound = sounds.throwProp;

    // The body: its collider meets hurdles, buildings, pick-ups and her junction triggers.
    wife.body = &kit::node(w, "Body", wife.model);
    wife.body->tag = "Player";
    // The collider is kept in the result because the hurdle detector below needs it.
    wife.bodyCollider = &kit::box(*wife.body, t.bodySize, {0, t.bodyBottom + t.bodySize.y / 2, 0}, true);
    wife.damage = &wife.body->add<game::PlayerTriggerHandler>();
    game::PlayerTriggerHandler& d = *wife.damage;
    d._animator = wife.animator;
    d.playerController = wife.controls;
    d.navPlayer = wife.agent;
    d.playerCube = wife.path;
    d.numberOfHitsToFall = t.numberOfHitsToFall;
    d.shakeTime = t.shakeTime;
    d.shakeIntensity = t.shakeIntensity;
    d.ai = false;
    d.speedReduction = t.speedReduction;
    wife.collector = &wife.body->add<game::CollectableCollector>();
    wife.collector->translateController = wife.controls;
    wife.collector->collectSound = sounds.coin;
    auto& buildings = wife.body->add<game::BuildingDetector>();
    buildings._animator = wife.animator;
    buildings.playerTrigger = wife.damage;
    buildings.shakeTime = t.shakeTime;
    buildings.shakeIntensity = t.shakeIntensity;

    auto& detector = kit::node(w, "Hurdle Detector", wife.model);
    detector.tag = "HurdleDetector";
    // The centre is shifted forward so that only `detectorBack` lies behind her: 6.6 / 2 - 0.6 =
    // 2.7, which makes the box run from -0.6 to 6.0 m along z.
    kit::box(detector, t.detectorSize, {0, t.detectorSize.y / 2, t.detectorSize.z / 2 - t.detectorBack},
             true);
    wife.detector = &detector.add<game::HurdleDetector>();
    wife.detector->playerCollider = wife.bodyCollider;
    c.hurdleDetector = wife.detector;

    auto& hand = kit::node(w, "Hand", wife.model, t.hand);
    // Thrown props start 0.3 m above and 0.4 m in front of the hand, at (0.38, 1.35, 0.55) with
    // the default hand.
    auto& throwPoint = kit::node(w, "Throw Point", wife.model, t.hand + glm::vec3(0, 0.3f, 0.4f));
    auto& templates = kit::node(w, "Thrown Props", wife.root);
    // The lists filled here are all indexed by prop number, so each pass has to add exactly one
    // entry to each of them, in this order. Skipping a prop would shift the later ones to a wrong
    // model or template.
    for (int i = 0; i < game::Prop::kPropCount; ++i) {
        auto& held = kit::node(w, propLabel(i), &hand);
        buildPropModel(w, held, i, {0.9f, 0.75f, 0.4f, 1.0f}, 0.6f);
        held.setActive(false);
        wife.propsInHand.push_back(&held);
        wife.collector->propsInPlayerHand.push_back(&held);
        wife.throwTemplates.push_back(&thrownTemplate(w, templates, i, thrown));
        c.throwingProps.push_back(wife.throwTemplates.back());
        // There is one throw point for all props; it is added again on each pass to keep this list
        // as long as `throwingProps`.
        c.throwingPositions.push_back(&throwPoint);
    }

    // The catcher compares the two runners, so it gets her controls together with his controls and
    // path follower.
    auto& catcher = kit::node(w, "Catcher", wife.root);
    wife.catcher = &catcher.add<game::HusbandCatcher>();
    wife.catcher->wifeControler = wife.controls;
    wife.catcher->aIController = husband.controls;
    wife.catcher->aICube = husband.path;
    wife.catcher->catchDistance = t.catchDistance;

    wife.root->setActive(false);
    return wife;
}

}  // namespace content

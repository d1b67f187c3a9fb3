#include "BotArena.h"

#include <string>

#include "content/shared/SharedAssets.h"
#include "data/DataContainer.h"
#include "data/GameData.h"
#include "husband/AICube.h"
#include "husband/HusbandCatcher.h"
#include "husband/NavAIController.h"
#include "level/GameController.h"
#include "level/GameManager.h"
#include "level/GamePlayPanel.h"
#include "level/LevelFader.h"
#include "level/RevivalPanel.h"
#include "platform/anim/Animator.h"
#include "platform/core/World.h"
#include "platform/media/FollowRig.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectPlacement.h"
#include "platform/ui/TextLabel.h"
#include "runner/CineMachineShake.h"
#include "runner/CollectableCollector.h"
#include "runner/HurdleDetector.h"
#include "runner/NavPlayerController.h"
#include "runner/PlayerCube.h"
#include "runner/PlayerTriggerHandler.h"
#include "services/AdsManagerScriptable.h"
#include "services/FireBaseEventGetter.h"
#include "support/TestLevel.h"
#include "support/TestTrack.h"

namespace bottest {

namespace {

rp::SceneObject& node(rp::World& w, const std::string& name, rp::SceneObject* parent, glm::vec3 at = {}) {
    auto& o = w.create(name, parent);
    o.transform.localPosition = at;
    return o;
}

rp::BoxCollider& box(rp::SceneObject& o, glm::vec3 size, glm::vec3 centre, bool trigger) {
    auto& c = o.add<rp::BoxCollider>();
    c.size = size;
    c.center = centre;
    c.isTrigger = trigger;
    return c;
}

struct Marks {
    rp::SceneObject *center, *left, *right;
};
Marks lanes(rp::World& w, rp::SceneObject& root) {
    return {&node(w, "Center", &root), &node(w, "Left", &root, {-2.5f, 0, 0}),
            &node(w, "Right", &root, {2.5f, 0, 0})};
}

}  // namespace

void buildArena(rp::World& w, const ArenaOptions& options) {
    w.beginBuild();
    game::DataContainer& data = content::dataContainer(w);
    data.gameData.sound = false;
    data.gameData.music = false;
    content::TestLevel level = content::buildTestLevel(w, {{1.2}, {5.0, 5.0, 5.0, 5.0, 5.0}});
    game::GameController& gc = *level.controller;
    auto& fireBase = w.create("Arena FireBase").add<game::FireBaseEventGetter>();
    auto& manager = w.create("GameManager").add<game::GameManager>();
    manager.dataContainer = &data;
    auto& overlay = node(w, "Counters", level.playCanvas).add<game::GamePlayPanel>();
    overlay.gameManager = &manager;
    overlay.coin = &node(w, "Coins", &overlay.object()).add<rp::TextLabel>();
    overlay.diamond = &node(w, "Diamonds", &overlay.object()).add<rp::TextLabel>();
    manager.gamePlay = &overlay;
    auto& rig = w.create("Camera Rig");
    rig.add<rp::FollowRig>();
    rig.add<game::CineMachineShake>();

    // The husband: his root follows the waypoints, his model takes the lanes.
    auto& him = w.create("AICube");
    him.tag = "Husband";
    auto& hisAgent = him.add<rp::NavAgent>();
    hisAgent.speed = options.husbandSpeed;
    hisAgent.acceleration = 20.0f;
    hisAgent.angularSpeed = 720.0f;
    box(him, {0.8f, 1.8f, 0.6f}, {0, 0.9f, 0}, false);
    auto& hisPath = him.add<game::AICube>();
    Marks hisLanes = lanes(w, him);
    auto& hisModel = node(w, "Husband Model", &him);
    hisModel.tag = "AI";
    box(hisModel, {0.6f, 1.8f, 0.6f}, {0, 0.9f, 0}, true);
    hisModel.add<rp::Animator>();
    auto& hisLaneControls = hisModel.add<game::NavAIController>();
    hisLaneControls.center = hisLanes.center;
    hisLaneControls.left = hisLanes.left;
    hisLaneControls.right = hisLanes.right;
    hisLaneControls.sideSpeed = 10.0f;
    hisLaneControls.jumpSize = 2.0f;
    hisLaneControls.jumpSpeed = 7.0f;
    hisLaneControls.downSpeed = 6.0f;
    hisPath.aIController = &hisLaneControls;
    him.setActive(false);

    // The wife: her root follows the junction triggers, her model takes the lanes and
    // carries her body, her slide detector and the catch.
    auto& her = w.create("PlayerCube");
    auto& herAgent = her.add<rp::NavAgent>();
    herAgent.speed = options.wifeSpeed;
    herAgent.acceleration = 20.0f;
    herAgent.angularSpeed = 720.0f;
    auto& cube = her.add<game::PlayerCube>();
    cube.husband = &him;
    cube.maxDistanceFromHusband = 33.0f;
    cube.lerpingSpeed = 2.4f;
    Marks herLanes = lanes(w, her);
    auto& model = node(w, "Wife Model", &her);
    auto& animator = model.add<rp::Animator>();
    auto& controls = model.add<game::NavPlayerController>();
    controls.gameManager = &manager;
    controls.gameController = &gc;
    controls.playerCube = &cube;
    controls.center = herLanes.center;
    controls.left = herLanes.left;
    controls.right = herLanes.right;
    controls.sideSpeed = 12.0f;
    controls.jumpSize = 2.4f;
    controls.jumpSpeed = 7.0f;
    controls.downSpeed = 6.0f;
    controls.throwBtn = &w.create("Throw Button");
    controls.throwBtn->setActive(false);

    auto& bodyObject = node(w, "Body", &model);
    bodyObject.tag = "Player";
    auto& body = box(bodyObject, {0.8f, 1.5f, 0.6f}, {0, 0.95f, 0}, true);
    auto& handler = bodyObject.add<game::PlayerTriggerHandler>();
    handler.fireBase = &fireBase;
    handler._animator = &animator;
    handler.playerController = &controls;
    handler.navPlayer = &herAgent;
    handler.playerCube = &cube;
    handler.numberOfHitsToFall = options.hitsToFall;
    handler.speedReduction = options.speedReduction;
    auto& collector = bodyObject.add<game::CollectableCollector>();
    collector.gameManager = &manager;
    collector.translateController = &controls;

    auto& detectorObject = node(w, "Hurdle Detector", &model);
    detectorObject.tag = "HurdleDetector";
    box(detectorObject, {1.0f, 2.2f, 7.6f}, {0, 1.1f, 3.2f}, true);
    auto& detector = detectorObject.add<game::HurdleDetector>();
    detector.playerCollider = &body;
    controls.hurdleDetector = &detector;

    // One in-hand model, thrown-prop template and start pose per prop number.
    for (int p = 0; p < game::Prop::kPropCount; ++p) {
        std::string n = std::to_string(p);
        auto& inHand = node(w, "In Hand " + n, &model, {0.3f, 1.2f, 0.2f});
        inHand.setActive(false);
        collector.propsInPlayerHand.push_back(&inHand);
        auto& thrown = node(w, "Thrown " + n, nullptr);
        thrown.setActive(false);
        controls.throwingProps.push_back(&thrown);
        controls.throwingPositions.push_back(&node(w, "Throw From " + n, &model, {0.3f, 1.4f, 0.5f}));
    }

    auto& catcher = model.add<game::HusbandCatcher>();
    catcher.wifeControler = &controls;
    catcher.aIController = &hisLaneControls;
    catcher.aICube = &hisPath;
    catcher.catchDistance = options.catchDistance;
    catcher.fireBase = &fireBase;
    her.setActive(false);

    // The revival screen and its button.
    auto& revivalObject = w.create("Revival Panel");
    revivalObject.add<rp::Canvas>().sortingOrder = 40;
    auto& revivalRect = revivalObject.add<rp::RectPlacement>();
    revivalRect.anchorMin = {0, 0};
    revivalRect.anchorMax = {1, 1};
    revivalRect.size = {0, 0};
    auto& panel = revivalObject.add<game::RevivalPanel>();
    panel.revivalBar = &node(w, "Revival Bar", &revivalObject).add<rp::Image>();
    panel.timeText = &node(w, "Revival Count", &revivalObject).add<rp::TextLabel>();
    panel.failPanel = level.failPanel;
    panel.playerTrigger = &handler;
    panel.playerCube = &cube;
    panel.adsManager = &w.asset<game::AdsManagerScriptable>("AdsManagerScriptable");
    panel.dataContainer = &data;
    auto& revive = node(w, "Revive", &revivalObject);
    revive.add<rp::RectPlacement>().size = {500, 160};
    revive.add<rp::Image>();
    revive.add<rp::Button>().onClick.push_back({&panel, "Revival"});
    revivalObject.setActive(false);
    handler.revivalPanel = &revivalObject;

    content::TestTrack track = content::buildTestTrack(w, {&hisAgent, &cube});

    if (options.hurdle) {
        using T = game::Hurdle::HurdleType;
        // Width, height, depth and the height of its underside, as the game's hurdles.
        struct Size {
            glm::vec3 size;
            float bottom;
        };
        T type = options.hurdle->type;
        Size sz = type == T::JUMP        ? Size{{2.2f, 0.9f, 0.5f}, 0.0f}
                  : type == T::JUMP_DRAG ? Size{{2.2f, 1.1f, 0.4f}, 0.0f}
                  : type == T::DRAG      ? Size{{2.2f, 1.8f, 0.4f}, 1.4f}
                                         : Size{{2.2f, 3.2f, 1.4f}, 0.0f};
        if (options.hurdle->allLanes) sz.size.x = 8.0f;
        auto& h = node(w, "Extra Hurdle", track.patches.front().root, {0, 0, options.hurdle->ahead});
        h.tag = "Hurdle";
        box(h, sz.size, {0, sz.bottom + sz.size.y * 0.5f, 0}, false);
        auto& hurdle = h.add<game::Hurdle>();
        hurdle.hurdleType = type;
        hurdle.train = true;  // a lane of its own, no row to read
    }

    // The test level's own runners give way to these.
    w.destroy(*level.playerCube);
    w.destroy(*level.aiCube);
    gc.playerCube = &her;
    gc.aiCube = &him;
    track.wifeStart->transform.localPosition.z =
        track.husbandStart->transform.localPosition.z - options.husbandLead;
    gc.start_Player = {track.wifeStart};
    gc.start_Ai = {track.husbandStart};
    gc.targets = {track.firstWaypoint};
    level.fader->playerCube = &her;
    level.fader->aiCube = &him;
    w.endBuild();
}

}  // namespace bottest

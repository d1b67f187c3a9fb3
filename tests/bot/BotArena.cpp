/*
 * Assembles one complete level inside a single beginBuild/endBuild pair, in an order set by what
 * needs what. The test level comes first and supplies the controller, screens and fader. The
 * husband is built before the wife, whose builder takes him as an argument, and the track follows
 * because it is given both. Only then are the test level's own runners destroyed and the
 * controller and fader pointed at the new ones. The parts are joined by plain pointers and share
 * one DataContainer and one GameManager.
 */
#include "BotArena.h"

#include <string>

#include "content/audio/SoundBank.h"
#include "content/prefabs/Runners.h"
#include "content/prefabs/StateSound.h"
#include "content/shared/SharedAssets.h"
#include "data/DataContainer.h"
#include "data/GameData.h"
#include "husband/HusbandCatcher.h"
#include "level/GameController.h"
#include "level/GameManager.h"
#include "level/GamePlayPanel.h"
#include "level/LevelFader.h"
#include "level/RevivalPanel.h"
#include "platform/anim/Animator.h"
#include "platform/core/World.h"
#include "platform/media/FollowRig.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectPlacement.h"
#include "platform/ui/TextLabel.h"
#include "runner/CineMachineShake.h"
#include "runner/CollectableCollector.h"
#include "runner/NavPlayerController.h"
#include "runner/PlayerCube.h"
#include "runner/PlayerTriggerHandler.h"
#include "services/AdsManagerScriptable.h"
#include "services/FireBaseEventGetter.h"
#include "support/TestLevel.h"
#include "support/TestTrack.h"

namespace bottest {

namespace {

// `at` is local to `parent`, so the node moves along when its parent is moved.
rp::SceneObject& node(rp::World& w, const std::string& name, rp::SceneObject* parent, glm::vec3 at = {}) {
    auto& o = w.create(name, parent);
    o.transform.setLocalPosition(at);
    return o;
}

// `centre` is an offset from the object's own origin, so an object can stand on the ground while
// its box hangs above it.
rp::BoxCollider& box(rp::SceneObject& o, glm::vec3 size, glm::vec3 centre, bool trigger) {
    auto& c = o.add<rp::BoxCollider>();
    c.size = size;
    c.center = centre;
    c.isTrigger = trigger;
    return c;
}

}  // namespace

// The options are read only while building, so changing them afterwards does nothing to the world.
// With no hurdle set, the track stays as buildTestTrack made it.
void buildArena(rp::World& w, const ArenaOptions& options) {
    w.beginBuild();
    game::DataContainer& data = content::dataContainer(w);
    // A reference to the same container that the manager and the revival panel are given below, so
    // the two switches hold for them as well.
    data.gameData.sound = false;
    data.gameData.music = false;
    content::TestLevel level = content::buildTestLevel(w, {{1.2}, {5.0, 5.0, 5.0, 5.0, 5.0}});
    game::GameController& gc = *level.controller;
    auto& fireBase = w.create("Arena FireBase").add<game::FireBaseEventGetter>();
    auto& manager = w.create("GameManager").add<game::GameManager>();
    manager.dataContainer = &data;
    auto& overlay = node(w, "Counters", level.playCanvas).add<game::GamePlayPanel>();
    // The counters panel and the manager point at each other, so both have to exist before either
    // link can be made.
    overlay.gameManager = &manager;
    overlay.coin = &node(w, "Coins", &overlay.object()).add<rp::TextLabel>();
    overlay.diamond = &node(w, "Diamonds", &overlay.object()).add<rp::TextLabel>();
    manager.gamePlay = &overlay;
    auto& rig = w.create("Camera Rig");
    rig.add<rp::FollowRig>();
    rig.add<game::CineMachineShake>();

    // Both runners as the level builds them, at the arena's pace, and the wife wired to
    // the arena as the level wires her.
    content::HusbandTunables hisPace;
    // Only the fields set from the options depart from the tunables' defaults, for him and for
    // her.
    hisPace.speed = options.husbandSpeed;
    content::WifeTunables herPace;
    herPace.speed = options.wifeSpeed;
    herPace.speedReduction = options.speedReduction;
    herPace.numberOfHitsToFall = options.hitsToFall;
    herPace.catchDistance = options.catchDistance;
    const content::SoundBank& sounds = content::soundBank();
    content::Husband him = content::buildHusband(w, sounds, hisPace);
    content::Wife her = content::buildWife(w, him, sounds, herPace);
    game::NavPlayerController& controls = *her.controls;
    controls.gameManager = &manager;
    controls.gameController = &gc;
    controls.throwBtn = &w.create("Throw Button");
    controls.throwBtn->setActive(false);
    game::PlayerTriggerHandler& handler = *her.damage;
    handler.fireBase = &fireBase;
    her.collector->gameManager = &manager;
    her.animator->addHook("Hit", std::make_shared<content::StateSound>(manager, sounds.hit));
    her.catcher->fireBase = &fireBase;
    game::PlayerCube& cube = *her.path;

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
    // The click is tied to the panel by the text "Revival", which the compiler cannot check.
    revive.add<rp::Button>().onClick.push_back({&panel, "Revival"});
    // Switched off once it is complete, so play begins with the screen hidden; the handler holds
    // the pointer to it.
    revivalObject.setActive(false);
    handler.revivalPanel = &revivalObject;

    content::TestTrack track = content::buildTestTrack(w, {him.agent, her.path});

    if (options.hurdle) {
        using T = game::Hurdle::HurdleType;
        // Width, height, depth and the height of its underside, as the game's hurdles.
        struct Size {
            glm::vec3 size;
            float bottom;
        };
        T type = options.hurdle->type;
        // The last branch also takes any type not named before it. The DRAG size is the only one
        // with a gap below: its underside is at 1.4 and it is 1.8 high, so it fills 1.4 to 3.2 and
        // can be slid under.
        Size sz = type == T::JUMP        ? Size{{2.2f, 0.9f, 0.5f}, 0.0f}
                  : type == T::JUMP_DRAG ? Size{{2.2f, 1.1f, 0.4f}, 0.0f}
                  : type == T::DRAG      ? Size{{2.2f, 1.8f, 0.4f}, 1.4f}
                                         : Size{{2.2f, 3.2f, 1.4f}, 0.0f};
        // Centred on x 0, the usual width of 2.2 reaches 1.1 to each side, and 8 reaches 4, so a
        // change of lane is no way round.
        if (options.hurdle->allLanes) sz.size.x = 8.0f;
        // A child of the first patch's root, so `ahead` counts from there and not from the world's
        // origin.
        auto& h = node(w, "Extra Hurdle", track.patches.front().root, {0, 0, options.hurdle->ahead});
        h.tag = "Hurdle";
        // Raising the centre by half the height puts the underside at `bottom`: 1.4 + 0.9 = 2.3
        // for DRAG, 0 + 0.45 = 0.45 for JUMP.
        box(h, sz.size, {0, sz.bottom + sz.size.y * 0.5f, 0}, false);
        auto& hurdle = h.add<game::Hurdle>();
        hurdle.hurdleType = type;
        hurdle.train = true;  // a lane of its own, no row to read
    }

    // The test level's own runners give way to these.
    w.destroy(*level.playerCube);
    w.destroy(*level.aiCube);
    // The controller needs the new runners here because the test level's have just been given up
    // for destruction; the fader below needs them for the same reason.
    gc.playerCube = her.root;
    gc.aiCube = him.root;
    gc.throwingTarget = him.throwingTarget;
    glm::vec3 wifeAt = track.wifeStart->transform.localPosition();
    // Only z is taken from his start; her x and y stay as the track set them. With his start at z
    // 30 and a lead of 20 she would begin at z 10.
    wifeAt.z = track.husbandStart->transform.localPosition().z - options.husbandLead;
    track.wifeStart->transform.setLocalPosition(wifeAt);
    gc.start_Player = {track.wifeStart};
    gc.start_Ai = {track.husbandStart};
    gc.targets = {track.firstWaypoint};
    level.fader->playerCube = her.root;
    level.fader->aiCube = him.root;
    w.endBuild();
}

}  // namespace bottest

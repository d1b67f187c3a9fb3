/*
 * Builds a ready-wired level on top of the base test world, so a test can derive from it and
 * adjust the level before stepping time. Member initialisers create the objects that tests reach
 * by name, and the constructor then makes the supporting scenery and hands the controller its
 * references. Nothing here advances a frame, so the wiring is complete before a test takes its
 * first step.
 */
#pragma once
#include <filesystem>
#include <string>

#include "WifeFixture.h"
#include "husband/AICube.h"
#include "husband/PropEnabler.h"
#include "level/GameController.h"
#include "platform/media/VideoPlayer.h"
#include "platform/storage/SaveStore.h"
#include "platform/ui/TextLabel.h"
#include "runner/PlayerCube.h"
#include "services/FireBaseEventGetter.h"

namespace wife {

// A level controller with one start slot whose intro never ends during a test, with
// its analytics sender and distance failure screen; saves go to a fresh directory. The
// wife's root carries her path follower; the husband stays out of play.
struct LevelWorld : WifeWorld {
    // Members initialise in declaration order, after the base class has built the world, so each
    // object must stay above the component added to it.
    rp::SceneObject& levelObject = world.create("GameController");
    game::GameController& level = levelObject.add<game::GameController>();
    game::FireBaseEventGetter& fireBase = world.create("Events").add<game::FireBaseEventGetter>();
    rp::SceneObject& distanceFail = world.create("FailPanel_Distance");
    rp::SceneObject& wifeRoot = world.create("Wife");
    game::PlayerCube& cube = wifeRoot.add<game::PlayerCube>();

    LevelWorld() {
        auto& video = world.create("Video").add<rp::VideoPlayer>();
        auto& husband = world.create("Husband");
        husband.add<game::AICube>();
        husband.setActive(false);
        auto& spot = world.create("PropSpot");
        auto& offer = world.create("Broom", &spot);
        auto& effect = world.create("Sparkle", &spot);
        auto& props = spot.add<game::PropEnabler>();
        props.props = {&offer};
        props.particleEffect = &effect;
        props.gameController = &level;
        auto& fader = world.create("Fader");
        fader.setActive(false);
        distanceFail.setActive(false);
        // At 1/60 s a step, 10000 s would take 600,000 frames to play out.
        level.videoClips = {{"intro", 10000.0}};
        // Five equal entries, so indexes 0 to 4 are valid whichever ending is picked.
        level.videoClipsEnds = std::vector<rp::VideoClip>(5, {"ending", 5.0});
        level.start_Player = {&world.create("WifeStart")};
        level.start_Ai = {&world.create("HusbandStart")};
        level.targets = {&world.create("FirstWaypoint")};
        level.firstProps = {&spot};
        level.playerCube = &wifeRoot;
        level.aiCube = &husband;
        level.dataContainer = &data;
        level.videoPlayer = &video;
        level.levelFader = &fader;
        level.failPanel_Distance = &distanceFail;
        level.timeText = &world.create("Timer").add<rp::TextLabel>();
        level.fireBase = &fireBase;
    }
    // Copies the event names in the order the sender lists them, without their parameters; events
    // sent after the call need a fresh call.
    std::vector<std::string> events() {
        std::vector<std::string> names;
        for (auto& e : world.system<rp::AnalyticsSdk>().events()) names.push_back(e.event);
        return names;
    }
};

}  // namespace wife

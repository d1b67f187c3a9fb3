#include "level/GameController.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "data/DataContainer.h"
#include "husband/AICube.h"
#include "husband/PropEnabler.h"
#include "level/VideoCanvasEnabler.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/TextLabel.h"
#include "runner/PlayerCube.h"
#include "services/FireBaseEventGetter.h"
#include "track/DestinationPoint.h"
#include "track/Need.h"
#include "track/Target.h"

namespace game {

namespace {

// A clip length as the log shows it: the shortest text that reads back the same.
std::string numberText(double v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

void placeAt(rp::SceneObject& runner, const rp::SceneObject& pose) {
    runner.transform.setPositionAndRotation(pose.transform.position(), pose.transform.rotation());
}

}  // namespace

GameController::GameController() {
    expose("GameOver", &GameController::GameOver);
    expose("Complete", &GameController::Complete);
    expose("JustSound", &GameController::JustSound);
    expose("ReviveAfterBuildingCollision", &GameController::ReviveAfterBuildingCollision);
}

void GameController::OnActivate() {
    world().time().timeScale = 1.0f;
    int a = world().random().range(0, static_cast<int>(start_Player.size()));
    const rp::VideoClip& intro = rp::at(videoClips, a);
    videoPlayer->setClip(intro);

    // Both runners are still out of play: their first frames read what is set here.
    rp::SceneObject& firstWaypoint = *rp::at(targets, a);
    placeAt(*playerCube, *rp::at(start_Player, a));
    PlayerCube& wife = need<PlayerCube>(*playerCube);
    wife.alignTarget = firstWaypoint.get<DestinationPoint>();
    wife.target = firstWaypoint.get<Target>();
    placeAt(*aiCube, *rp::at(start_Ai, a));
    need<AICube>(*aiCube).target = firstWaypoint;

    rp::Ref<PropEnabler>(rp::at(firstProps, a)->get<PropEnabler>())
        ->ActiveFreeTryProp(dataContainer->gameData.freeTryPropIndex);
    activePatch = a;

    double length = videoPlayer->clipLength();
    world().log().write("Double " + numberText(length) + " Int " + std::to_string(static_cast<int>(length)));
    StartSequence("LevelFaderActive", LevelFaderActive());
}

rp::Sequence GameController::LevelFaderActive() {
    // The intro's whole seconds and half a second more.
    double length = videoPlayer->clipLength();
    co_await rp::wait_scaled(static_cast<int>(length) + 0.5);
    levelFader->setActive(true);
}

void GameController::Update() {
    if (gameOver) return;
    _time += world().time().deltaTime;
    timeText->text = TimerText(_time);
}

std::string GameController::TimerText(float t) {
    float minutes = std::floor(t / 60.0f);
    float seconds = std::floor(std::fmod(t, 60.0f));
    // Rounded to the nearest hundredth, but never shown as 100: the seconds are
    // rounded down, so "100" would have to carry into a second that is not shown.
    float hundredths = std::fmod(t, 1.0f) * 100.0f;
    long h = std::min(std::lround(hundredths), 99L);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%02lld:%02ld:%02ld", static_cast<long long>(minutes),
                  std::lround(seconds), h);
    return buf;
}

void GameController::GameOver() {
    if (gameOver) return;
    fireBase->FireBaseButtonEvent("GameOver");
    failPanel_Distance->setActive(true);
    world().log().write("Game OVer");
    gameOver = true;
}

void GameController::Complete() {
    gameOver = true;
    compeletePanel->setActive(true);
    levelFader->setActive(true);
}

void GameController::PlayVideoOnComplete(int environment) {
    world().log().write("PlayerVideo");
    // Any environment without an ending of its own gets the street's.
    if (environment < 0 || environment >= static_cast<int>(videoClipsEnds.size())) environment = 0;
    videoPlayer->setClip(rp::at(videoClipsEnds, environment));
    canvasEnabler->purpose = VideoCanvasEnabler::Purpose::Complete;
    videoCanvas->setActive(true);
}

void GameController::JustSound() {
    if (!dataContainer->gameData.sound) return;
    world().system<rp::SoundManager>().PlayOneShot(btnSound);
}

}  // namespace game

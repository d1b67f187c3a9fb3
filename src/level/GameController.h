#pragma once
#include <string>
#include <vector>

#include "data/StaticInstance.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "platform/media/VideoPlayer.h"

namespace rp {
class SceneObject;
class TextLabel;
}  // namespace rp

namespace game {

class DataContainer;
class FireBaseEventGetter;
class VideoCanvasEnabler;

// The controller of one level: lays out a randomly drawn start slot, brings the level
// fader in after the intro, runs the level timer and ends the level. The runners and
// thrown props reach it through GameController::Instance().
class GameController : public StaticInstance<GameController> {
public:
    // Intro clip per start slot.
    std::vector<rp::VideoClip> videoClips;
    // Ending clip per environment: 0 street, 1 railway, 2 park, 3 desert, 4 airport.
    std::vector<rp::VideoClip> videoClipsEnds;
    // Start poses of the wife per start slot; its length is the number of slots.
    std::vector<rp::Ref<rp::SceneObject>> start_Player;
    std::vector<rp::Ref<rp::SceneObject>> start_Ai;
    // First waypoint per start slot.
    std::vector<rp::Ref<rp::SceneObject>> targets;
    rp::Ref<DataContainer> dataContainer;
    // The runners' root objects, carrying the wife's PlayerCube and the husband's
    // AICube; both path followers take their first waypoint from the drawn slot.
    rp::Ref<rp::SceneObject> playerCube;
    rp::Ref<rp::SceneObject> aiCube;
    rp::Ref<rp::SceneObject> throwingTarget;
    rp::Ref<rp::SceneObject> compeletePanel;
    rp::Ref<rp::SceneObject> failPanel;
    rp::Ref<rp::SceneObject> failPanel_Distance;
    rp::Ref<rp::SceneObject> pausePanel;
    rp::Ref<rp::SceneObject> settingPanel;
    rp::Ref<rp::SceneObject> levelFader;
    rp::Ref<rp::SceneObject> videoCanvas;
    rp::Ref<VideoCanvasEnabler> canvasEnabler;
    float maxDistanceBetweenPlayerAndAI = 0.0f;
    rp::Ref<rp::TextLabel> timeText;

private:
    // Level time in scaled seconds.
    float _time = 0.0f;

public:
    // True once the level has ended; nothing sets it back within a level.
    bool gameOver = false;
    rp::Ref<rp::VideoPlayer> videoPlayer;
    rp::ClipRef btnSound;
    // First prop spot per start slot, each with a PropEnabler.
    std::vector<rp::Ref<rp::SceneObject>> firstProps;
    rp::Ref<FireBaseEventGetter> fireBase;
    // The start slot drawn for this level.
    int activePatch = 0;

    GameController();

    void OnActivate() override;
    void Update() override;

    void GameOver();
    void Complete();
    void PlayVideoOnComplete(int environment);
    void JustSound();
    void ReviveAfterBuildingCollision() {}

    float levelTime() const { return _time; }
    // "{0:00}:{1:00}:{2:00}" of minutes, seconds and hundredths.
    static std::string TimerText(float seconds);

private:
    rp::Sequence LevelFaderActive();
};

}  // namespace game

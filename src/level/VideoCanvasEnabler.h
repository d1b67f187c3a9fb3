#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"

namespace rp {
class SceneObject;
class VideoPlayer;
}  // namespace rp

namespace game {

class GameController;

// Sits on the video canvas and knows whether the video shown is the intro or the
// ending; the ending brings up the completion screen shortly before the clip ends.
class VideoCanvasEnabler : public rp::Behaviour {
public:
    enum class Purpose { Start = 0, Complete = 1 };

    rp::Ref<GameController> gameController;
    rp::Ref<rp::VideoPlayer> videoPlayer;
    rp::Ref<rp::SceneObject> levelFader;
    rp::Ref<rp::SceneObject> completePanel;
    Purpose purpose = Purpose::Start;

    void OnActivate() override;

private:
    rp::Sequence CompletePanel();
};

}  // namespace game

#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace rp {
class SceneObject;
}

namespace game {

class VideoCanvasEnabler;

// Brings the wife and the husband into play after the intro, and takes them out after
// a catch; which one depends on what the video canvas is showing.
class LevelFader : public rp::Behaviour {
public:
    rp::Ref<rp::SceneObject> aiCube;
    rp::Ref<rp::SceneObject> playerCube;
    rp::Ref<rp::SceneObject> playCanvas;
    rp::Ref<rp::SceneObject> canvas;
    rp::Ref<VideoCanvasEnabler> canvasEnabler;

    LevelFader();
    void OnActivate() override;
    // Bound to the fader's scene event: swaps the intro's canvas for the in-play one.
    void StartGame();
};

}  // namespace game

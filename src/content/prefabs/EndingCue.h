#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/EventList.h"

namespace game {
class VideoCanvasEnabler;
}

namespace content {

// On the video canvas: when it opens for the ending (the husband has just been caught),
// its scene event fires. The level binds the level fader to it, which takes both runners
// out of play at once, so the wife cannot run on past the stopped husband and lose by
// distance while the ending plays.
class EndingCue : public rp::Behaviour {
public:
    rp::Ref<game::VideoCanvasEnabler> canvasEnabler;
    rp::EventList onEnding;

    void OnActivate() override;
};

}  // namespace content

#include "level/VideoCanvasEnabler.h"

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/media/VideoPlayer.h"
#include "platform/ui/Canvas.h"

namespace game {

void VideoCanvasEnabler::OnActivate() {
    if (purpose == Purpose::Complete) {
        StartSequence("CompletePanel", CompletePanel());
        return;
    }
    // Off now, so that the level controller's later activation runs the fader's steps.
    levelFader->setActive(false);
}

rp::Sequence VideoCanvasEnabler::CompletePanel() {
    // The completion screen comes up three seconds before the ending clip is over.
    co_await rp::wait_scaled(static_cast<float>(videoPlayer->clipLength()) - 3.0f);
    rp::Ref<rp::Canvas>(object().get<rp::Canvas>())->sortingOrder = 0;
    completePanel->setActive(true);
    co_await rp::wait_scaled(2.0);
    object().setActive(false);
}

}  // namespace game

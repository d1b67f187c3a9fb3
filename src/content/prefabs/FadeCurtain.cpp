/*
 * Runs a tween and a sequence side by side on the same durations, so the event fires as the
 * curtain finishes closing.
 */
#include "content/prefabs/FadeCurtain.h"

#include "platform/core/SceneObject.h"

namespace content {

void FadeCurtain::OnActivate() {
    curtain->alpha = 0.0f;
    curtain->FadeTo(1.0f, closeSeconds);
    StartSequence("Fade", Fade());
}

rp::Sequence FadeCurtain::Fade() {
    co_await rp::wait_scaled(closeSeconds);
    onClosed.Invoke();
    curtain->FadeTo(0.0f, openSeconds);
    co_await rp::wait_scaled(openSeconds);
    curtain->alpha = 0.0f;
    object().setActive(false);
}

}  // namespace content

/*
 * Each activation starts an asynchronous load and polls it from a sequence, copying its progress
 * to the bar.
 */
#include "level/LoadingScreen.h"

#include "platform/core/World.h"
#include "platform/scene/SceneManager.h"

namespace game {

void LoadingScreen::OnActivate() {
    StartSequence("LoadYourAsyncScene", LoadYourAsyncScene(sceneIndex));
}

rp::Sequence LoadingScreen::LoadYourAsyncScene(int index) {
    auto load = world().system<rp::SceneManager>().loadAsync(index);
    while (!load->isDone) {
        fillBar->setFillAmount(load->progress);
        // Without this yield the loop would hold up the frame.
        co_await rp::next_frame();
    }
}

}  // namespace game

/*
 * Showing the panel is itself what ends the level: the timer stops, its last text becomes the
 * score, and the events follow after a real-time wait.
 */
#include "level/FailPanel.h"

#include "data/DataContainer.h"
#include "level/GameController.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace game {

void FailPanel::OnActivate() {
    // With this set, GameController::GameOver returns early and opens no further screen.
    gameController->gameOver = true;
    StartSequence("EventsOn", EventsOn());
    score->text = gameController->timeText->text;
    canvasGroup = object().get<rp::CanvasGroup>();
    canvasGroup->FadeTo(1.0f, 3.0f);
    dataContainer->gameData.LockOneRunProps();
    dataContainer->Save();
}

rp::Sequence FailPanel::EventsOn() {
    co_await rp::wait_real(timeBeforeEvents);
    eventOnEnable.Invoke();
}

}  // namespace game

/*
 * Time scale stays at 0 from activation until deactivation, so the delayed events have to wait on
 * real time.
 */
#include "level/PausePanel.h"

#include "level/GameController.h"
#include "platform/core/World.h"

namespace game {

void PausePanel::OnActivate() {
    StartSequence("EventsOn", EventsOn());
    score->text = gameController->timeText->text;
    world().time().timeScale = 0.0f;
}

void PausePanel::OnDeactivate() {
    // Writes 1 whatever the scale was before.
    world().time().timeScale = 1.0f;
}

rp::Sequence PausePanel::EventsOn() {
    co_await rp::wait_real(timeBeforeEvents);
    eventOnEnable.Invoke();
}

}  // namespace game

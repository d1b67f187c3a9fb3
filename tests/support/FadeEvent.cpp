/*
 * Each activation schedules FadeDone by its exposed name; fader must be set before it fires.
 */
#include "support/FadeEvent.h"

#include "level/LevelFader.h"

namespace content {

FadeEvent::FadeEvent() {
    expose("FadeDone", &FadeEvent::FadeDone);
}

void FadeEvent::OnActivate() {
    Invoke("FadeDone", fadeSeconds);
}

void FadeEvent::FadeDone() {
    fader->StartGame();
}

}  // namespace content

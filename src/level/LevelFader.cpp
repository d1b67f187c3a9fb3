/*
 * The video canvas's purpose steers both steps: activation switches the runners on or off, and
 * StartGame swaps canvases for the intro alone.
 */
#include "level/LevelFader.h"

#include "level/VideoCanvasEnabler.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace game {

LevelFader::LevelFader() {
    expose("StartGame", &LevelFader::StartGame);
}

void LevelFader::OnActivate() {
    if (canvasEnabler->purpose == VideoCanvasEnabler::Purpose::Complete) {
        aiCube->setActive(false);
        playerCube->setActive(false);
        return;
    }
    // GameController must have placed the runners and set their waypoints by now, as their first
    // frames read them.
    aiCube->setActive(true);
    playerCube->setActive(true);
    world().time().timeScale = 1.0f;
}

void LevelFader::StartGame() {
    // Keeps the play canvas from coming up during an ending video.
    if (canvasEnabler->purpose != VideoCanvasEnabler::Purpose::Start) return;
    canvas->setActive(false);
    playCanvas->setActive(true);
}

}  // namespace game

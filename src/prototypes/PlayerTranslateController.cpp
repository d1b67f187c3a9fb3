/*
 * Carries a slide across frames through flags: MoveLeft and MoveRight set them on a key event, and
 * Update calls StepLeft on each frame that moveLeft stays set. StepLeft clears the flag once the
 * goal is reached. The lane is judged from the transform's world x, while playerPostion only
 * records the outcome.
 */
#include "prototypes/PlayerTranslateController.h"

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"

namespace game {

void PlayerTranslateController::Update() {
    const float dt = world().time().deltaTime;
    transform().translate({0.0f, 0.0f, forwardSpeed * dt}, rp::Space::World);
    const rp::Input& input = world().system<rp::Input>();
    if (input.keyUp(rp::Key::Left)) MoveLeft();
    if (input.keyDown(rp::Key::Right)) MoveRight();
    if (moveLeft) {
        if (moveRight) {
            moveCenter = true;
            moveLeft = false;
            return;
        }
        StepLeft(dt);
    }
    if (moveRight && moveLeft) {
        moveCenter = true;
        moveRight = false;
    }
}

void PlayerTranslateController::StepLeft(float dt) {
    const float x = transform().position().x;
    // Heading for the centre from the right lane, or for the left lane from the centre.
    const float goal = moveCenter ? 0.0f : -s_dis;
    if (x > goal) {
        // The forward part comes on top of Update's own step, so a slide advances at twice
        // forwardSpeed.
        transform().translate({-sideSpeed * dt, y_dis, forwardSpeed * dt}, rp::Space::World);
        playerPostion = moveCenter ? PlayerPostion::CENTE_RIGHT : PlayerPostion::CENTER_LEFT;
    } else if (moveCenter) {
        moveCenter = false;
        moveLeft = false;
        playerPostion = PlayerPostion::CENTER;
    } else {
        moveLeft = false;
        playerPostion = PlayerPostion::LEFT;
    }
}

void PlayerTranslateController::MoveLeft() {
    const float x = transform().position().x;
    // From the right lane the slide ends at the centre: with s_dis 3, x = 3 sets moveCenter and
    // the goal is 0. From x = 0, with moveCenter clear, the goal is -3.
    if (x >= s_dis) {
        moveCenter = true;
    } else if (x <= -s_dis) {
        world().log().write("Left call");
        return;
    }
    moveLeft = true;
    moveRight = false;
    world().log().write("Left call");
}

void PlayerTranslateController::MoveRight() {
    const float x = transform().position().x;
    if (x <= -s_dis) {
        moveCenter = true;
    } else if (x >= s_dis) {
        world().log().write("Right call");
        return;
    }
    moveLeft = false;
    moveRight = true;
    world().log().write("Right call");
}

}  // namespace game

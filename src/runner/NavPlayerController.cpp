#include "runner/NavPlayerController.h"

#include <cmath>

#include "level/GameManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "runner/HurdleDetector.h"
#include "runner/PlayerCube.h"

namespace game {

namespace {

float localX(const rp::Ref<rp::SceneObject>& marker) {
    return marker->transform.localPosition().x;
}

// The centre band: a lane move that starts inside it starts from the centre lane.
constexpr float kCentreBand = 0.1f;

}  // namespace

NavPlayerController::NavPlayerController() {
    expose("MoveLeft", &NavPlayerController::MoveLeft);
    expose("MoveRight", &NavPlayerController::MoveRight);
    expose("TurnLeft", &NavPlayerController::TurnLeft);
    expose("TurnRight", &NavPlayerController::TurnRight);
    expose("Jump", &NavPlayerController::Jump);
    expose("Slip", &NavPlayerController::Slip);
    expose("Throw", &NavPlayerController::Throw);
    expose("WifeCatchHusband", &NavPlayerController::WifeCatchHusband);
}

void NavPlayerController::OnFirstFrame() {
    _animator = object().get<rp::Animator>();
}

// Read in the each-frame step on purpose: the path follower takes its junction choice
// late in the frame, so a sideways swipe at an open junction is seen here as a turn
// before the follower closes the junction for it.
void NavPlayerController::Update() {
    float dt = world().time().deltaTime;
    if (!fall) ReadKeys();
    if (_leftMoving) StepLeftMove(sideSpeed * dt);
    if (_rightMoving) StepRightMove(sideSpeed * dt);
    StepHeight(dt);
    ReadSwipe();
    if (world().system<rp::Input>().keyDown(rp::Key::Space)) Throw();
}

void NavPlayerController::ReadKeys() {
    const rp::Input& input = world().system<rp::Input>();
    // Left acts on release and Right on press: at a junction the path follower takes
    // the left branch on the press, so the release finds the junction closed.
    if (input.keyUp(rp::Key::Left)) {
        if (playerCube->canTurn)
            TurnLeft();
        else
            MoveLeft();
    }
    if (input.keyDown(rp::Key::Right)) {
        if (playerCube->canTurn)
            TurnRight();
        else
            MoveRight();
    }
    if (input.keyDown(rp::Key::Up) && !jump) Jump();
    if (input.keyDown(rp::Key::Down)) Slip();
}

void NavPlayerController::StepLeftMove(float step) {
    float x = transform().localPosition().x;
    if (double_slide) {
        if (x > localX(left))
            transform().translate({-step, 0.0f, 0.0f});
        else
            SettleLeftMove(PlayerLan::LEFT, *left);
        return;
    }
    switch (playerPostion) {
        case PlayerPostion::CENTER:
        case PlayerPostion::CENTER_LEFT:
            if (x >= localX(left))
                transform().translate({-step, 0.0f, 0.0f});
            else
                SettleLeftMove(PlayerLan::LEFT, *left);
            break;
        case PlayerPostion::RIGHT:
        case PlayerPostion::CENTE_RIGHT:
            if (x > localX(center))
                transform().translate({-step, 0.0f, 0.0f});
            else
                SettleLeftMove(PlayerLan::CENTER, *center);
            break;
        case PlayerPostion::LEFT:
            // Only a second move that came after she passed the left marker, but before the
            // move had settled, finds her here: it snapped her onto the marker, so the move
            // is over and she is in the left lane.
            SettleLeftMove(PlayerLan::LEFT, *left);
            break;
    }
}

void NavPlayerController::StepRightMove(float step) {
    float x = transform().localPosition().x;
    if (double_slide) {
        if (x < localX(right))
            transform().translate({step, 0.0f, 0.0f});
        else
            SettleRightMove(PlayerLan::RIGHT, *right);
        return;
    }
    switch (playerPostion) {
        case PlayerPostion::CENTER:
        case PlayerPostion::CENTE_RIGHT:
            if (x < localX(right))
                transform().translate({step, 0.0f, 0.0f});
            else
                SettleRightMove(PlayerLan::RIGHT, *right);
            break;
        case PlayerPostion::LEFT:
        case PlayerPostion::CENTER_LEFT:
            if (x < localX(center))
                transform().translate({step, 0.0f, 0.0f});
            else
                SettleRightMove(PlayerLan::CENTER, *center);
            break;
        case PlayerPostion::RIGHT:
            SettleRightMove(PlayerLan::RIGHT, *right);
            break;
    }
}

void NavPlayerController::SettleLeftMove(PlayerLan lane, const rp::SceneObject& marker) {
    playerLan = lane;
    SnapTo(marker);
    double_slide = moveCenter_l = _leftMoving = false;
}

void NavPlayerController::SettleRightMove(PlayerLan lane, const rp::SceneObject& marker) {
    playerLan = lane;
    SnapTo(marker);
    double_slide = moveCenter_r = _rightMoving = false;
}

void NavPlayerController::StepHeight(float dt) {
    // Linear both ways; after an air jump both run in the same frame.
    if (_jump) {
        if (transform().localPosition().y < jumpSize) {
            transform().translate({0.0f, jumpSpeed * dt, 0.0f});
        } else {
            _jump = false;
            _down = true;
        }
    }
    if (_down) {
        if (transform().localPosition().y > yPos) {
            transform().translate({0.0f, -downSpeed * dt, 0.0f});
        } else {
            _jump = _down = false;
            const rp::SceneObject& marker = playerLan == PlayerLan::RIGHT  ? *right
                                            : playerLan == PlayerLan::LEFT ? *left
                                                                           : *center;
            transform().setLocalPosition(
                {marker.transform.localPosition().x, yPos, marker.transform.localPosition().z});
            _animator->SetBool("IsGrounded", true);
        }
    }
}

void NavPlayerController::ReadSwipe() {
    const rp::Input& input = world().system<rp::Input>();
    if (input.touchCount() < 1) return;
    rp::Touch touch = input.touch(0);
    if (touch.phase == rp::TouchPhase::Began) startTouchPos = touch.position;
    if (touch.phase != rp::TouchPhase::Ended) return;

    endTouchPos = touch.position;
    yDif = std::abs(endTouchPos.y - startTouchPos.y);
    xDif = std::abs(endTouchPos.x - startTouchPos.x);
    rp::Log& log = world().log();
    if (yDif > xDif) {
        if (endTouchPos.y < startTouchPos.y) {
            log.write("TouchDown");
            Slip();
        }
        if (endTouchPos.y > startTouchPos.y) {
            log.write("TouchUp");
            Jump();
        }
    } else if (yDif < xDif) {
        if (endTouchPos.x < startTouchPos.x) {
            log.write("TouchLeft");
            if (playerCube->canTurn)
                TurnLeft();
            else
                MoveLeft();
        }
        if (endTouchPos.x > startTouchPos.x) {
            log.write("TouchRight");
            if (playerCube->canTurn)
                TurnRight();
            else
                MoveRight();
        }
    } else {
        log.write("Same change in X and Y");
    }
}

void NavPlayerController::MoveLeft() {
    PlaySound(sideSound);
    if (double_slide) return;
    if (moveCenter_l) {
        // A second left move before she reached the centre carries her on.
        double_slide = true;
        _animator->SetTrigger("DodgeLeft");
        return;
    }
    float x = transform().localPosition().x;
    if (x >= localX(right)) {
        moveCenter_l = true;
        _leftMoving = true;
        _rightMoving = false;
        _animator->SetTrigger("DodgeLeft");
    } else if (x > localX(left)) {
        _leftMoving = true;
        _rightMoving = false;
        _animator->SetTrigger("DodgeLeft");
    }
    ClassifyStart(x);
}

void NavPlayerController::MoveRight() {
    PlaySound(sideSound);
    if (double_slide) return;
    if (moveCenter_r) {
        double_slide = true;
        _animator->SetTrigger("DodgeRight");
        return;
    }
    float x = transform().localPosition().x;
    if (x <= localX(left)) {
        moveCenter_r = true;
        _leftMoving = false;
        _rightMoving = true;
        _animator->SetTrigger("DodgeRight");
    } else if (x < localX(right)) {
        _leftMoving = false;
        _rightMoving = true;
        _animator->SetTrigger("DodgeRight");
    }
    ClassifyStart(x);
}

void NavPlayerController::ClassifyStart(float x) {
    if (x >= -kCentreBand && x <= kCentreBand) {
        playerPostion = PlayerPostion::CENTER;
        // A move from an outer lane turned round in the band no longer heads for the
        // centre. A flag left standing would make her next move the other way a double
        // slide with no move under way, and every lane move after it would be ignored.
        moveCenter_l = moveCenter_r = false;
        SnapTo(*center);
    } else if (x > kCentreBand && x < localX(right)) {
        // Between lanes: she goes on from where she is.
        playerPostion = PlayerPostion::CENTE_RIGHT;
        moveCenter_l = moveCenter_r = false;
    } else if (x < -kCentreBand && x > localX(left)) {
        playerPostion = PlayerPostion::CENTER_LEFT;
        moveCenter_l = moveCenter_r = false;
    } else if (x >= localX(right)) {
        playerPostion = PlayerPostion::RIGHT;
        SnapTo(*right);
    } else {
        playerPostion = PlayerPostion::LEFT;
        SnapTo(*left);
    }
}

void NavPlayerController::SnapTo(const rp::SceneObject& marker) {
    // The whole local position, height included.
    transform().setLocalPosition(marker.transform.localPosition());
}

void NavPlayerController::TurnLeft() {
    PlaySound(sideSound);
}

void NavPlayerController::TurnRight() {
    PlaySound(sideSound);
}

void NavPlayerController::Jump() {
    PlaySound(jumpSound);
    // No ground check: a jump while falling rises again from where she is.
    _jump = true;
    _animator->SetBool("IsGrounded", false);
    _animator->SetTrigger("Jump");
}

void NavPlayerController::Slip() {
    PlaySound(slipSound);
    _animator->SetTrigger("Slip");
    hurdleDetector->Slip();
}

void NavPlayerController::Throw() {
    PlaySound(throwSound);
    _animator->SetTrigger("Throw");
    // Whatever prop number she holds last, even when her hand is empty.
    const rp::SceneObject& prefab = *rp::at(throwingProps, currentProp_num);
    const rp::SceneObject& pose = *rp::at(throwingPositions, currentProp_num);
    rp::SceneObject& thrown = world().instantiate(prefab);
    thrown.transform.setPositionAndRotation(pose.transform.position(), pose.transform.rotation());
    // A template kept switched off in the scene comes alive here, already at its pose.
    thrown.setActive(true);
    throwBtn->setActive(false);
    propInHand = false;
}

void NavPlayerController::PlaySound(const rp::ClipRef& clip) const {
    gameManager->PlaySound(clip);
}

}  // namespace game

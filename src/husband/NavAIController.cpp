/*
 * Moves the husband's model in small steps driven by flags. A sideways move snaps the model to its
 * starting lane and sets a flag, a jump sets its own; Update then slides or lifts the model each
 * frame until it reaches a marker or height, and clears the flag. Within this class lan changes
 * only on a snap, so during a slide it still names the starting lane. Hit_Prop stands apart: it
 * runs the shared prop event and plays the reaction.
 */
#include "husband/NavAIController.h"

#include "platform/anim/Animator.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/World.h"

namespace game {

namespace {

glm::vec3 local(const rp::Ref<rp::SceneObject>& marker) {
    return marker->transform.localPosition();
}

}  // namespace

void NavAIController::OnFirstFrame() {
    _animator = object().get<rp::Animator>();
}

// The reference is filled in OnFirstFrame, so moves and hits must come after it.
rp::Animator& NavAIController::animator() const {
    return _animator.deref();
}

// Takes the marker's height and depth as well as its x.
void NavAIController::SnapTo(const rp::Ref<rp::SceneObject>& marker, Lan arrived) {
    lan = arrived;
    transform().setLocalPosition(local(marker));
}

// Where a move starts from: the lane the model stands on, or the centre when it is
// caught between two markers in the middle of a move.
void NavAIController::LaneSnap(float x) {
    // The centre twice: near it, or between markers; the tests between go in this order.
    if (x >= -0.1f && x <= 0.1f)
        SnapTo(center, Lan::CENTER);  // NOLINT(bugprone-branch-clone)
    else if (x >= local(right).x)
        SnapTo(right, Lan::RIGHT);
    else if (x <= local(left).x)
        SnapTo(left, Lan::LEFT);
    else
        SnapTo(center, Lan::CENTER);
}

void NavAIController::MoveLeft() {
    // Read before the snap, x decides both whether he moves and where from. With markers at -2, 0
    // and 2, x = 1 lies between lanes: the model goes to 0 and slides to -2 from there. At x = -2
    // no dodge starts.
    float x = transform().localPosition().x;
    if (x >= local(right).x || x > local(left).x) {
        _leftMoving = true;
        _rightMoving = false;
        animator().SetTrigger("DodgeLeft");
    }
    LaneSnap(x);
}

void NavAIController::MoveRight() {
    float x = transform().localPosition().x;
    if (x <= local(left).x || x < local(right).x) {
        _leftMoving = false;
        _rightMoving = true;
        animator().SetTrigger("DodgeRight");
    }
    LaneSnap(x);
}

void NavAIController::Jump() {
    _jump = true;
    animator().SetBool("IsGrounded", false);
    animator().SetTrigger("Jump");
}

void NavAIController::Slip() {
    animator().SetTrigger("Slip");
}

void NavAIController::CenterPosition() {
    transform().setLocalPosition(local(center));
    world().log().write("Center Pos");
}

void NavAIController::Side(float direction) {
    transform().translate({direction * sideSpeed * world().time().deltaTime, 0.0f, 0.0f});
}

void NavAIController::Update() {
    const float dt = world().time().deltaTime;
    auto x = [this] { return transform().localPosition().x; };

    if (_leftMoving) {
        if (lan == Lan::CENTER) {
            // The end is passed, then corrected: with left at -2 and steps of 0.5, x = -2 still
            // steps to -2.5, and the next frame snaps it back to -2.
            if (x() >= local(left).x) {
                Side(-1.0f);
            } else {
                SnapTo(left, Lan::LEFT);
                _leftMoving = false;
            }
        } else if (lan == Lan::RIGHT) {
            if (x() > local(center).x) {
                Side(-1.0f);
            } else {
                SnapTo(center, Lan::CENTER);
                _leftMoving = false;
            }
        }
    }
    if (_rightMoving) {
        if (lan == Lan::CENTER) {
            if (x() < local(right).x) {
                Side(1.0f);
            } else {
                SnapTo(right, Lan::RIGHT);
                _rightMoving = false;
            }
        } else if (lan == Lan::LEFT) {
            if (x() < local(center).x) {
                Side(1.0f);
            } else {
                SnapTo(center, Lan::CENTER);
                _rightMoving = false;
            }
        }
    }
    if (_jump) {
        if (transform().localPosition().y < jumpSize) {
            transform().translate({0.0f, jumpSpeed * dt, 0.0f});
        } else {
            _jump = false;
            // The block below sees this at once, so the fall starts in the same frame.
            _down = true;
        }
    }
    if (_down) {
        if (transform().localPosition().y > yPos) {
            transform().translate({0.0f, -downSpeed * dt, 0.0f});
        } else {
            _jump = _down = false;
            // The last step can end below yPos, so landing sets the height exactly; x and z come
            // from the lane in lan.
            const auto& marker = lan == Lan::RIGHT ? right : lan == Lan::LEFT ? left : center;
            glm::vec3 m = local(marker);
            transform().setLocalPosition({m.x, yPos, m.z});
            animator().SetBool("IsGrounded", true);
        }
    }
}

void NavAIController::Hit_Prop() {
    // Tested before invoke(), since callbacks can unsubscribe their props and leave the event
    // empty. The run reaches the live subscribers, not just the prop that struck.
    if (!E_hitProp.empty()) {
        E_hitProp.invoke();
        animator().SetTrigger("HusbandHit");
        // The husband's cries are part of the hit itself: they play whatever the sound
        // switch says.
        auto& sounds = world().system<rp::SoundManager>();
        sounds.PlayOneShot(propHitSound);
        sounds.PlayOneShot(husbandHurtSound);
    } else {
        world().log().write("Hit called empty");
    }
    world().log().write("Hit called");
}

// The event outlives scenes but not the run.
void NavAIController::OnApplicationQuit() {
    E_hitProp.clear();
}

}  // namespace game

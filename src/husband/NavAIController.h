#pragma once
#include "husband/HitPropEvent.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace rp {
class Animator;
class Transform;
}  // namespace rp

namespace game {

// The husband's model, a child of his root: slides it between three lane markers,
// lifts it for a jump, plays his dodges, and reacts when a thrown prop hits him. The
// root keeps to the centre line; all of this is an offset of the model.
class NavAIController : public rp::Behaviour {
public:
    enum class Lan { CENTER = 0, LEFT = 1, RIGHT = 2 };
    using HitProp = game::HitProp;

private:
    rp::Ref<rp::Animator> _animator;

public:
    // His lane: the lane a move starts from until it arrives. The catch compares it.
    Lan lan = Lan::CENTER;
    float sideSpeed = 0.0f;
    float jumpSize = 0.0f;
    float jumpSpeed = 0.0f;
    float downSpeed = 0.0f;
    float yPos = 0.0f;
    // Lane markers beside the model, under the same parent; only local positions count.
    rp::Ref<rp::SceneObject> center;
    rp::Ref<rp::SceneObject> left;
    rp::Ref<rp::SceneObject> right;

private:
    bool _leftMoving = false;
    bool _rightMoving = false;
    bool _jump = false;
    bool _down = false;

public:
    // Every live thrown prop, whichever husband it flies at.
    static inline HitPropEvent E_hitProp;

    rp::ClipRef propHitSound;
    rp::ClipRef husbandHurtSound;

    void OnFirstFrame() override;
    void Update() override;
    void OnApplicationQuit() override;

    void MoveLeft();
    void MoveRight();
    void Jump();
    void Slip();
    void CenterPosition();
    void Hit_Prop();

    bool leftMoving() const { return _leftMoving; }
    bool rightMoving() const { return _rightMoving; }
    bool rising() const { return _jump; }
    bool falling() const { return _down; }

private:
    rp::Animator& animator() const;
    void LaneSnap(float x);
    void SnapTo(const rp::Ref<rp::SceneObject>& marker, Lan arrived);
    void Side(float direction);
};

}  // namespace game

#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace rp {
class Animator;
class SceneObject;
}  // namespace rp

namespace game {

class GameController;
class GameManager;
class HurdleDetector;
class PlayerCube;

// The wife's controls: swipes and keys become lane moves, jumps, slides and throws. It
// sits on a child of her root, so every move is an offset of this object in the root's
// space: a lane is a local x, a jump a local y. Three sibling markers fix the lanes.
class NavPlayerController : public rp::Behaviour {
public:
    // Where she stood when the last lane move started.
    enum class PlayerPostion : int32_t { CENTER = 0, LEFT = 1, RIGHT = 2, CENTER_LEFT = 3, CENTE_RIGHT = 4 };
    // The lane she last settled in; the catch compares it with the husband's.
    enum class PlayerLan : int32_t { CENTER = 0, LEFT = 1, RIGHT = 2 };

    rp::Ref<GameManager> gameManager;
    rp::Ref<GameController> gameController;
    glm::vec2 startTouchPos{0.0f};
    glm::vec2 endTouchPos{0.0f};
    float yDif = 0.0f;
    float xDif = 0.0f;
    bool propInHand = false;
    rp::Ref<rp::Animator> _animator;
    rp::Ref<PlayerCube> playerCube;
    rp::Ref<HurdleDetector> hurdleDetector;
    rp::Ref<rp::SceneObject> center;
    rp::Ref<rp::SceneObject> left;
    rp::Ref<rp::SceneObject> right;
    PlayerPostion playerPostion = PlayerPostion::CENTER;
    PlayerLan playerLan = PlayerLan::CENTER;
    float sideSpeed = 10.0f;
    float jumpSize = 2.0f;
    float jumpSpeed = 8.0f;
    float downSpeed = 8.0f;
    float yPos = 0.0f;
    rp::ClipRef jumpSound;
    rp::ClipRef slipSound;
    rp::ClipRef hurdleHitSound;
    rp::ClipRef failSound;
    rp::ClipRef sideSound;
    rp::ClipRef throwSound;
    rp::ClipRef propHitSound;
    rp::ClipRef husbandHurtSound;
    bool _leftMoving = false;
    bool _rightMoving = false;
    bool _jump = false;
    bool _down = false;
    bool moveCenter_l = false;
    bool moveCenter_r = false;
    bool fall = false;
    bool jump = false;
    bool double_slide = false;
    // Thrown-prop templates and their start poses, one per prop number.
    std::vector<rp::Ref<rp::SceneObject>> throwingProps;
    std::vector<rp::Ref<rp::SceneObject>> throwingPositions;
    rp::Ref<rp::SceneObject> throwBtn;
    float throwSpeed = 0.0f;
    float yOffSetToHit = 0.0f;
    int currentProp_num = 0;
    rp::Ref<rp::SceneObject> currentProp;
    rp::Ref<rp::SceneObject> target;

    NavPlayerController();

    void OnFirstFrame() override;
    void Update() override;

    void MoveLeft();
    void MoveRight();
    void TurnLeft();
    void TurnRight();
    void Jump();
    void Slip();
    void Throw();
    void WifeCatchHusband() {}

private:
    void ReadKeys();
    void StepLeftMove(float step);
    void StepRightMove(float step);
    void StepHeight(float dt);
    void ReadSwipe();
    void ClassifyStart(float x);
    void SettleLeftMove(PlayerLan lane, const rp::SceneObject& marker);
    void SettleRightMove(PlayerLan lane, const rp::SceneObject& marker);
    void SnapTo(const rp::SceneObject& marker);
    void PlaySound(const rp::ClipRef& clip) const;
};

}  // namespace game

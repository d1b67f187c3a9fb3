#include "prototypes/PrototypeInput.h"

#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "prototypes/Player.h"
#include "prototypes/PlayerController.h"

namespace game {

void PrototypeInput::OnFirstFrame() {
    // Found on its own object, so a copy of a runner drives its own controller.
    player = object().get<Player>();
    playerController = object().get<PlayerController>();
}

void PrototypeInput::Update() {
    ReadKeys();
    ReadSwipe();
}

void PrototypeInput::ReadKeys() {
    const rp::Input& in = world().system<rp::Input>();
    using rp::Key;
    auto pressed = [&](Key a, Key b) { return in.keyDown(a) || in.keyDown(b); };
    if (pressed(Key::Left, Key::A)) Do(Action::Left);
    if (pressed(Key::Right, Key::D)) Do(Action::Right);
    if (pressed(Key::Up, Key::W)) Do(Action::Jump);
    if (pressed(Key::Down, Key::S)) Do(Action::Slide);
    if (in.keyDown(Key::Space)) Do(Action::Throw);
    if (in.keyDown(Key::Q)) Do(Action::TurnLeft);
    if (in.keyDown(Key::E)) Do(Action::TurnRight);
}

void PrototypeInput::ReadSwipe() {
    const rp::Input& in = world().system<rp::Input>();
    if (in.touchCount() < 1) return;
    const rp::Touch touch = in.touch(0);
    if (touch.phase == rp::TouchPhase::Began) startTouchPos = touch.position;
    if (touch.phase != rp::TouchPhase::Ended) return;
    // As the wife's controls read a swipe: the longer extent wins, with no minimum
    // length; a tap (no extent either way) does nothing, so buttons can be tapped.
    const glm::vec2 d = touch.position - startTouchPos;
    if (std::abs(d.x) > std::abs(d.y))
        Do(d.x < 0 ? Action::Left : Action::Right);
    else if (std::abs(d.y) > std::abs(d.x))
        Do(d.y > 0 ? Action::Jump : Action::Slide);
}

namespace {

// Both runners share their operations' names; only PlayerController can jump.
template <class Runner>
void drive(Runner& r, PrototypeInput::Action action) {
    using A = PrototypeInput::Action;
    using Lane = typename Runner::PlayerLane;
    switch (action) {
        case A::Left:
            r.SwitchLane(Lane::LeftLane);
            break;
        case A::Right:
            r.SwitchLane(Lane::RighLane);
            break;
        case A::Jump:
            if constexpr (requires { r.Jump(); }) r.Jump();
            break;
        case A::Slide:
            r.Slip();
            break;
        case A::Throw:
            r.Throw();
            break;
        case A::TurnLeft:
            r.TakeTurn("L");
            break;
        case A::TurnRight:
            r.TakeTurn("R");
            break;
        case A::None:
            break;
    }
}

}  // namespace

void PrototypeInput::Do(Action action) {
    if (Player* p = player.get()) drive(*p, action);
    if (PlayerController* c = playerController.get()) drive(*c, action);
}

}  // namespace game

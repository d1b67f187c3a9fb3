/*
 * Swaps runners by destroying the driven copy and instantiating the next mode's template, then
 * pointing the camera and labels at the result. Tab and the first frame both go through Select.
 */
#include "prototypes/PrototypeModes.h"

#include "platform/anim/Animator.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/media/FollowRig.h"
#include "platform/ui/TextLabel.h"
#include "prototypes/PlayerController.h"

namespace game {

void PrototypeModes::Update() {
    // The empty check guards the modulo against zero; with two modes, mode 1 goes to (1 + 1) % 2 =
    // 0.
    if (world().system<rp::Input>().keyDown(rp::Key::Tab) && !modes.empty())
        Select((current_ + 1) % static_cast<int>(modes.size()));
}

void PrototypeModes::Select(int mode) {
    const Mode& next = rp::at(modes, mode);
    const rp::SceneObject& source = *next.runner;
    if (rp::SceneObject* old = driven_.get()) world().destroy(*old);
    rp::SceneObject& runner = world().instantiate(source);
    runner.transform.setPosition(start);
    // The second runner's animator is set in the scene; its copy must read its own.
    if (auto* controller = runner.get<PlayerController>()) controller->animator = runner.get<rp::Animator>();
    // Switched on only after its animator is set, because PlayerController's OnActivate turns off
    // root motion on the animator it holds by then.
    runner.setActive(true);
    driven_ = runner;
    current_ = mode;
    camera->follow = runner;
    camera->lookAt = runner;
    camera->lookAtOffset = lookAhead;
    camera->snap();
    label->text = next.name;
    hint->text = next.hint;
    laneText->text = "";
}

}  // namespace game

/*
 * Follows the first touch only, counting frames on the label and comparing the finger's start and
 * end heights when it lifts. The start is stored on the frame the touch begins and must still be
 * there when it ends.
 */
#include "prototypes/MyTouchControl.h"

#include <string>

#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/TextLabel.h"

namespace game {

void MyTouchControl::Update() {
    const rp::Input& input = world().system<rp::Input>();
    if (input.touchCount() < 1) return;
    i += 1;
    // On the ending frame a swipe result overwrites this count; equal heights leave it showing.
    text->text = "Count" + std::to_string(i);
    const rp::Touch touch = input.touch(0);
    if (touch.phase == rp::TouchPhase::Began) startTouchPos = touch.position;
    if (touch.phase != rp::TouchPhase::Ended) return;
    endTouchPos = touch.position;
    // y is up: a lower end is a swipe down.
    if (endTouchPos.y < startTouchPos.y) {
        world().log().write("TouchDown");
        text->text = "TouchDown";
    }
    if (endTouchPos.y > startTouchPos.y) {
        world().log().write("TouchUp");
        text->text = "TouchUp";
    }
}

}  // namespace game

/*
 * Switches `target` on or off for event lists that call it by exposed name; set `target` first.
 */
#include "content/prefabs/ScreenSwitch.h"

#include "platform/core/SceneObject.h"

namespace content {

ScreenSwitch::ScreenSwitch() {
    expose("Show", &ScreenSwitch::Show);
    expose("Hide", &ScreenSwitch::Hide);
}

void ScreenSwitch::Show() {
    target->setActive(true);
}

void ScreenSwitch::Hide() {
    target->setActive(false);
}

}  // namespace content

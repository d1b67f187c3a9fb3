#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace content {

// What a button or a screen's event list binds to show or hide another object: the
// pause button opens the pause screen, "Resume" closes it, "Play again" brings up the
// loading screen.
class ScreenSwitch : public rp::Behaviour {
public:
    rp::Ref<rp::SceneObject> target;

    ScreenSwitch();
    void Show();
    void Hide();
};

}  // namespace content

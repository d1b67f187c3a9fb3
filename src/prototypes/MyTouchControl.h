#pragma once
#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace rp {
class TextLabel;
}

namespace game {

// Shows touches on a label: how many frames a finger has been down, and whether the
// last swipe went down or up.
class MyTouchControl : public rp::Behaviour {
public:
    rp::Ref<rp::TextLabel> text;
    glm::vec2 startTouchPos{0.0f};
    glm::vec2 endTouchPos{0.0f};
    // Frames with a touch down.
    int i = 0;

    void Update() override;
};

}  // namespace game

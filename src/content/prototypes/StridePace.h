#pragma once
#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace rp {
class Animator;
}

namespace content {

// Runs a figure whose object is moved by hand (no agent) only while it moves: late in
// each frame, the runner animator's "IsRunning" says whether the object went anywhere.
// The animator is the one on its own object, found on activation, so a copy drives its
// own figure.
class StridePace : public rp::Behaviour {
public:
    rp::Ref<rp::Animator> animator;

    void OnActivate() override;
    void LateUpdate() override;

private:
    glm::vec3 last_{0.0f};
};

}  // namespace content

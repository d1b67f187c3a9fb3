/*
 * Compares positions between late updates, so whatever moves the object counts as movement.
 */
#include "content/prototypes/StridePace.h"

#include "content/prefabs/RunnerPace.h"
#include "platform/anim/Animator.h"
#include "platform/core/SceneObject.h"

namespace content {

void StridePace::OnActivate() {
    animator = object().get<rp::Animator>();
    // Starting from the current position keeps the first comparison from measuring the distance to
    // the origin.
    last_ = transform().position();
}

void StridePace::LateUpdate() {
    const glm::vec3 now = transform().position();
    animator->SetBool(RunnerPace::kParameter, glm::length(now - last_) > 1e-4f);
    last_ = now;
}

}  // namespace content

#include "data/Helpers.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace game {

void Helpers::DestroyChildren(rp::Transform& t) {
    // Destruction waits for the end of the frame, so the child list stays whole here.
    for (auto* child : t.object().children()) t.object().world().destroy(*child);
}

}  // namespace game

#include "frontend/FigureState.h"

#include "platform/anim/Animator.h"
#include "platform/core/World.h"
#include "platform/media/MeshRenderer.h"

namespace rp {

FigureState figureStateOf(const MeshRenderer& figure) {
    for (const SceneObject* o = &figure.object(); o; o = o->parent())
        if (const Animator* a = o->get<Animator>(); a && a->enabled() && !a->currentState().empty())
            return {a->currentState(), a->normalizedTime()};
    // No state: the look's pose for any other state, paced at half a loop a second.
    return {"", static_cast<float>(figure.world().time().time * 0.5)};
}

}  // namespace rp

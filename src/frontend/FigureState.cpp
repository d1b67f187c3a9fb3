#include "frontend/FigureState.h"

#include "platform/core/World.h"
#include "platform/media/MeshRenderer.h"

namespace rp {

FigureState figureStateOf(const MeshRenderer& figure) {
    // Two strides a second.
    return {"Run", static_cast<float>(figure.world().time().time * 0.5)};
}

}  // namespace rp

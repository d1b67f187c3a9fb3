#include "platform/media/MeshRenderer.h"

#include "platform/core/World.h"
#include "platform/media/ActiveMeshes.h"

namespace rp {

void MeshRenderer::OnActivate() {
    world().system<ActiveMeshes>().enter(*this);
}

void MeshRenderer::OnDeactivate() {
    world().system<ActiveMeshes>().leave(*this);
}

}  // namespace rp

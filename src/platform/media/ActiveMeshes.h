#pragma once
#include <vector>

#include "platform/core/System.h"

namespace rp {

class MeshRenderer;
class World;

// The mesh renderers a frame may draw: enabled, on objects active in the hierarchy. Each
// renderer joins as it is activated and leaves as it is deactivated (switched off,
// disabled, destroyed), so the renderer reads the few hundred shown instead of walking
// the whole level's renderers every frame.
class ActiveMeshes : public System {
public:
    SystemOrder order() const override { return SystemOrder::Drawing; }
    explicit ActiveMeshes(World&) {}
    // In creation order, the order a walk of the world would find them in.
    const std::vector<MeshRenderer*>& all();

private:
    friend class MeshRenderer;
    void enter(MeshRenderer& r);
    void leave(MeshRenderer& r);

    std::vector<MeshRenderer*> list_;
    bool sorted_ = true;
};

}  // namespace rp

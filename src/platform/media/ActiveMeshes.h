#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/core/PlacementWatcher.h"
#include "platform/core/System.h"

namespace rp {

class MeshRenderer;
class SceneObject;
class World;

// The mesh renderers a frame may draw: enabled, on objects active in the hierarchy. Each
// renderer joins as it is activated and leaves as it is deactivated (switched off,
// disabled, destroyed), so the renderer reads the few hundred shown instead of walking
// the whole level's renderers every frame.
//
// Beside each one it keeps where its shape lies, as a sphere: once asked, it listens to
// the world's changes of placement and works a sphere out again only for the renderers
// that moved (or whose shape changed) since, so a frame tells the few in view from the
// thousands out of it without reading each one.
class ActiveMeshes : public System, private PlacementWatcher {
public:
    SystemOrder order() const override { return SystemOrder::Drawing; }
    explicit ActiveMeshes(World& world) : world_(world) {}
    ~ActiveMeshes() override;
    ActiveMeshes(const ActiveMeshes&) = delete;
    ActiveMeshes& operator=(const ActiveMeshes&) = delete;

    // In creation order, the order a walk of the world would find them in.
    const std::vector<MeshRenderer*>& all();
    // The sphere around each renderer's shape (centre, radius), in the order of all().
    const std::vector<glm::vec4>& bounds();

private:
    friend class MeshRenderer;
    void enter(MeshRenderer& r);
    void leave(MeshRenderer& r);
    // The renderer's own shape, size or offset changed.
    void placementChanged(MeshRenderer& r);
    void placementChanged(SceneObject& top) override;
    void markMoved(const SceneObject& top);
    void sortByCreation();

    World& world_;
    std::vector<MeshRenderer*> list_;
    std::vector<glm::vec4> spheres_;  // beside list_
    std::vector<uint8_t> stale_;      // beside list_: the sphere is to be worked out again
    bool anyStale_ = false;
    bool watching_ = false;
    bool sorted_ = true;
};

}  // namespace rp

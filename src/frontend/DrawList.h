#pragma once
#include <array>
#include <vector>

#include <glm/glm.hpp>

#include "frontend/UnitMeshes.h"

namespace rp {

class World;

// One instance of a unit mesh, laid out as the renderer's instance buffer reads it.
struct MeshInstance {
    glm::mat4 model;
    glm::vec4 color;
    float emissive;
    float pad[3];
};

// What one frame draws, grouped by mesh so each group is one instanced draw call.
struct DrawList {
    std::array<std::vector<MeshInstance>, static_cast<size_t>(MeshKind::Count)> byMesh;
    size_t culled = 0;

    void clear();
    void add(MeshKind mesh, const glm::mat4& model, const glm::vec4& color, bool emissive = false);
    size_t size() const;
    const std::vector<MeshInstance>& of(MeshKind mesh) const { return byMesh[static_cast<size_t>(mesh)]; }
};

// Gathers every active, enabled, visible MeshRenderer (figures as their posed parts)
// and every playing particle effect, leaving out what falls outside the view frustum.
void collectDrawables(World& world, const glm::mat4& viewProjection, DrawList& out);

}  // namespace rp

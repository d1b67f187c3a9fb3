#pragma once
#include <array>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "frontend/UnitMeshes.h"
#include "platform/media/MeshRenderer.h"

namespace rp {

class World;

// One instance of a unit mesh, laid out as the renderer's instance buffer reads it.
struct MeshInstance {
    glm::mat4 model;
    glm::vec4 color;
    float emissive;
    float pad[3];

    bool operator==(const MeshInstance& o) const {
        return model == o.model && color == o.color && emissive == o.emissive;
    }
};

// A figure a frame drew: its object's name, its look's name and the state it was posed
// from.
struct DrawnFigure {
    std::string object;
    std::string look;
    std::string state;
};

// What one frame draws, grouped by mesh so each group is one instanced draw call.
struct DrawList {
    std::array<std::vector<MeshInstance>, static_cast<size_t>(MeshKind::Count)> byMesh;
    size_t culled = 0;
    std::vector<DrawnFigure> figures;  // those in view, in drawing order

    // The figure drawn on the object of that name, or null when none was.
    const DrawnFigure* figure(const std::string& objectName) const;

    void clear();
    void add(MeshKind mesh, const glm::mat4& model, const glm::vec4& color, bool emissive = false);
    size_t size() const;
    const std::vector<MeshInstance>& of(MeshKind mesh) const { return byMesh[static_cast<size_t>(mesh)]; }
};

// The unit mesh a renderer's shape is drawn with (a figure is drawn apart).
MeshKind meshOf(MeshRenderer::Shape shape);

// Gathers every active, enabled, visible MeshRenderer (figures as their posed parts)
// and every playing particle effect, leaving out what falls outside the view frustum.
void collectDrawables(World& world, const glm::mat4& viewProjection, DrawList& out);
// The same from the main camera, as a frame of that aspect (width / height) shows it.
void collectMainView(World& world, float aspect, DrawList& out);

}  // namespace rp

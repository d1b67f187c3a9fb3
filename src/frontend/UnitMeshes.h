#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace rp {

// The shapes every drawable is made of, each fitting the unit cube around the origin
// (a plane lies in y = 0, facing up). Triangles wind counter-clockwise seen from
// outside. The small and tiny spheres and the thin cylinder are the same shapes with fewer
// faces, for those that are small on screen.
enum class MeshKind { Box, Cylinder, Sphere, Plane, SmallSphere, TinySphere, ThinCylinder, Count };

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
};

MeshData makeUnitMesh(MeshKind kind);

}  // namespace rp

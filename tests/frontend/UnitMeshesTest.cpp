#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>

#include "frontend/UnitMeshes.h"

using namespace rp;

namespace {

// A corner's place rounded, so the corners a seam repeats count as one.
using Place = std::tuple<long, long, long>;
Place placeOf(const glm::vec3& p) {
    return {std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
}

}  // namespace

// Every closed mesh is whole and faces out: no triangle without area, each edge met by one
// triangle from each side, and each face turned away from the middle; so no shape shows a
// crack, a hole or an inside face, whatever number of faces it is drawn with.
TEST(UnitMeshes, EveryClosedShapeIsWholeAndFacesOut) {
    for (MeshKind kind : {MeshKind::Box, MeshKind::Cylinder, MeshKind::Sphere, MeshKind::SmallSphere,
                          MeshKind::TinySphere, MeshKind::ThinCylinder}) {
        SCOPED_TRACE(static_cast<int>(kind));
        const MeshData mesh = makeUnitMesh(kind);
        ASSERT_EQ(mesh.indices.size() % 3, 0u);
        std::map<std::pair<Place, Place>, int> edges;
        for (size_t i = 0; i < mesh.indices.size(); i += 3) {
            const glm::vec3 a = mesh.vertices[mesh.indices[i]].position,
                            b = mesh.vertices[mesh.indices[i + 1]].position,
                            c = mesh.vertices[mesh.indices[i + 2]].position;
            const glm::vec3 facing = glm::cross(b - a, c - a);
            ASSERT_GT(glm::length(facing), 1e-6f) << "triangle " << i / 3 << " has no area";
            EXPECT_GT(glm::dot(facing, a + b + c), 0.0f) << "triangle " << i / 3 << " faces in";
            const Place p[3] = {placeOf(a), placeOf(b), placeOf(c)};
            for (int k = 0; k < 3; ++k) ++edges[{p[k], p[(k + 1) % 3]}];
        }
        for (const auto& [edge, count] : edges) {
            EXPECT_EQ(count, 1) << "an edge run the same way twice";
            const auto back = edges.find({edge.second, edge.first});
            EXPECT_TRUE(back != edges.end() && back->second == 1) << "an edge with no face on its other side";
        }
    }
}

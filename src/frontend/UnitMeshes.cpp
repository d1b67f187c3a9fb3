/*
 * Generates the vertices and indices of each unit shape from scratch on every call. makeUnitMesh()
 * picks a builder and its level of detail; box() and plane() are put together from quad(), while
 * cylinder() and sphere() compute rings of points and index them by position, so the order
 * vertices are pushed in and the index arithmetic must change together.
 */
#include "frontend/UnitMeshes.h"

#include <cmath>
#include <numbers>

namespace rp {

namespace {

// Splits the face along the diagonal from a to c. The corners must come counter-clockwise seen
// from the side n points to. Each call adds four vertices of its own, so neighbouring faces keep
// separate normals and a box's edges stay sharp.
void quad(MeshData& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 n) {
    auto base = static_cast<uint32_t>(m.vertices.size());
    for (auto p : {a, b, c, d}) m.vertices.push_back({p, n});
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m.indices.push_back(base + i);
}

MeshData box() {
    MeshData m;
    const float h = 0.5f;
    // Each face: corners counter-clockwise seen from outside along its normal.
    quad(m, {h, -h, h}, {h, -h, -h}, {h, h, -h}, {h, h, h}, {1, 0, 0});
    quad(m, {-h, -h, -h}, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-1, 0, 0});
    quad(m, {-h, h, h}, {h, h, h}, {h, h, -h}, {-h, h, -h}, {0, 1, 0});
    quad(m, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}, {0, -1, 0});
    quad(m, {-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}, {0, 0, 1});
    quad(m, {h, -h, -h}, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {0, 0, -1});
    return m;
}

MeshData cylinder(int segments) {
    MeshData m;
    const float r = 0.5f, h = 0.5f;
    // Corners shared by the faces that meet there (a software rasteriser shades each
    // corner once per draw): the side's rings, then each cap's centre and rim.
    auto around = [&](int i) {
        const float a = 2 * std::numbers::pi_v<float> * i / segments;
        // The minus sign makes growing i run counter-clockwise seen from above, which the windings
        // below depend on.
        return glm::vec3{std::cos(a), 0, -std::sin(a)};
    };
    // The first point is repeated at the end of a ring, so the last segment can use i + 1 without
    // wrapping round.
    const auto ring = static_cast<uint32_t>(segments + 1);
    for (int i = 0; i <= segments; ++i) {
        const glm::vec3 d = around(i);
        m.vertices.push_back({d * r + glm::vec3(0, -h, 0), d});
        m.vertices.push_back({d * r + glm::vec3(0, h, 0), d});
    }
    const auto top = static_cast<uint32_t>(m.vertices.size());
    m.vertices.push_back({{0, h, 0}, {0, 1, 0}});
    for (int i = 0; i <= segments; ++i) m.vertices.push_back({around(i) * r + glm::vec3(0, h, 0), {0, 1, 0}});
    // With 16 segments the side takes vertices 0 to 33, the top centre is 34, its rim 35 to 51,
    // and the bottom centre is 34 + 1 + 17 = 52.
    const uint32_t bottom = top + 1 + ring;
    m.vertices.push_back({{0, -h, 0}, {0, -1, 0}});
    for (int i = 0; i <= segments; ++i)
        m.vertices.push_back({around(i) * r + glm::vec3(0, -h, 0), {0, -1, 0}});
    for (uint32_t i = 0; i < static_cast<uint32_t>(segments); ++i) {
        // Side vertices alternate bottom and top, so each step round the ring advances by two.
        const uint32_t b0 = 2 * i, t0 = b0 + 1, b1 = b0 + 2, t1 = b0 + 3;
        for (uint32_t k : {b0, b1, t1, b0, t1, t0}) m.indices.push_back(k);
        for (uint32_t k : {top, top + 1 + i, top + 2 + i}) m.indices.push_back(k);
        // The rim is taken in reverse order here because this cap is seen from below.
        for (uint32_t k : {bottom, bottom + 2 + i, bottom + 1 + i}) m.indices.push_back(k);
    }
    return m;
}

MeshData sphere(int rings, int segments) {
    MeshData m;
    for (int y = 0; y <= rings; ++y) {
        float v = std::numbers::pi_v<float> * y / rings;
        for (int x = 0; x <= segments; ++x) {
            float u = 2 * std::numbers::pi_v<float> * x / segments;
            // v runs from the top pole to the bottom one and u once around; on a sphere at the
            // origin the unit direction is also the normal.
            glm::vec3 n{std::sin(v) * std::cos(u), std::cos(v), -std::sin(v) * std::sin(u)};
            m.vertices.push_back({n * 0.5f, n});
        }
    }
    const auto row = static_cast<uint32_t>(segments + 1);
    const auto last = static_cast<uint32_t>(rings - 1);
    for (uint32_t y = 0; y <= last; ++y)
        for (uint32_t x = 0; x < static_cast<uint32_t>(segments); ++x) {
            // a is on the upper ring and b straight below it. With 4 rings and 6 segments a row is
            // 7 vertices, and the mesh has 6 + 12 + 12 + 6 = 36 triangles.
            uint32_t a = y * row + x, b = a + row;
            // The triangles that would meet at a pole in a line are left out.
            if (y != last)
                for (uint32_t k : {a, b, b + 1}) m.indices.push_back(k);
            if (y != 0)
                for (uint32_t k : {a, b + 1, a + 1}) m.indices.push_back(k);
        }
    return m;
}

MeshData plane() {
    MeshData m;
    quad(m, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}, {-0.5f, 0, -0.5f}, {0, 1, 0});
    return m;
}

}  // namespace

MeshData makeUnitMesh(MeshKind kind) {
    switch (kind) {
        case MeshKind::Box:
            return box();
        case MeshKind::Cylinder:
            return cylinder(16);
        case MeshKind::Sphere:
            return sphere(10, 16);
        case MeshKind::SmallSphere:
            return sphere(6, 10);
        case MeshKind::TinySphere:
            return sphere(4, 6);
        case MeshKind::ThinCylinder:
            return cylinder(8);
        case MeshKind::Plane:
            return plane();
        // Count is no shape: it falls through to an empty mesh.
        case MeshKind::Count:
            break;
    }
    return {};
}

}  // namespace rp

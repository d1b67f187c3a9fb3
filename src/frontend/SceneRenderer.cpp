/*
 * Draws the world's meshes with one instanced call per mesh kind, and tells whether and where a
 * frame differs from the last. collect() gathers the instances and compares them with the previous
 * list, changedPart() narrows the difference to a rect, and render() draws what was collected;
 * they must run in that order, since drawing records the view that the comparisons use. drawOver()
 * sends a separate list through the same shader and buffers. A mesh kind's number is its index
 * both in meshes_ and in a draw list's byMesh.
 */
#include "frontend/SceneRenderer.h"

#include <cstddef>
#include <utility>

#include "platform/core/World.h"

namespace rp {

namespace {

// Light and the distance into the fog are worked out per vertex: a software rasteriser
// pays for every line of the fragment program in every pixel, and the faces are flat, so
// a face's light is the same at its corners as inside.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 iModel;
layout(location = 6) in vec4 iColor;
layout(location = 7) in float iEmissive;
uniform mat4 uViewProjection;
uniform vec3 uLightDirection;
uniform vec3 uEye;
uniform vec2 uFogRange;
out vec4 vColor;
out float vFog;
void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    vec3 n = normalize(transpose(inverse(mat3(iModel))) * aNormal);
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    float sky = 0.5 + 0.5 * n.y;
    vec3 lit = iColor.rgb * (0.32 + 0.18 * sky + 0.62 * diffuse);
    vColor = vec4(mix(lit, iColor.rgb * 1.15, iEmissive), iColor.a);
    vFog = (distance(world.xyz, uEye) - uFogRange.x) / (uFogRange.y - uFogRange.x);
    gl_Position = uViewProjection * world;
}
)";

// The fog distance is clamped here and not per vertex, so that it stays linear across a large
// face. Squaring keeps near things clear: halfway into the range only a quarter of the fog colour
// is mixed in.
const char* kFragment = R"(#version 330 core
in vec4 vColor;
in float vFog;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
    float fog = clamp(vFog, 0.0, 1.0);
    fragColor = vec4(mix(vColor.rgb, uFogColor, fog * fog), vColor.a);
}
)";

// One triangle over the whole viewport at the far end of the depth range: where the depth
// is still the cleared 1.0, nothing was drawn and the sky shows.
const char* kSkyVertex = R"(#version 330 core
void main() {
    vec2 corner = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
    gl_Position = vec4(corner * 2.0 - 1.0, 1.0, 1.0);
}
)";

const char* kSkyFragment = R"(#version 330 core
uniform vec3 uSky;
out vec4 fragColor;
void main() {
    fragColor = vec4(uSky, 1.0);
}
)";

}  // namespace

SceneRenderer::SceneRenderer()
    : shader_(std::make_unique<Shader>(kVertex, kFragment)),
      sky_(std::make_unique<Shader>(kSkyVertex, kSkyFragment)) {
    for (size_t i = 0; i < meshes_.size(); ++i) upload(meshes_[i], makeUnitMesh(static_cast<MeshKind>(i)));
    // The sky triangle has no vertex data, but a core profile still refuses to draw without a
    // vertex array bound.
    glGenVertexArrays(1, &skyVao_);
}

// Needs the context that made these objects to be current.
SceneRenderer::~SceneRenderer() {
    for (auto& m : meshes_) {
        glDeleteBuffers(1, &m.vertices);
        glDeleteBuffers(1, &m.indices);
        glDeleteBuffers(1, &m.instances);
        glDeleteVertexArrays(1, &m.vao);
    }
    glDeleteVertexArrays(1, &skyVao_);
}

// Records the buffers and attribute layout in the mesh's vertex array, so a draw only has to bind
// that. The attribute numbers must match the locations in kVertex.
void SceneRenderer::upload(GpuMesh& mesh, const MeshData& data) {
    glGenVertexArrays(1, &mesh.vao);
    glBindVertexArray(mesh.vao);
    glGenBuffers(1, &mesh.vertices);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glGenBuffers(1, &mesh.indices);
    // This binding is stored in the vertex array, so it must be made while that is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    mesh.indexCount = static_cast<GLsizei>(data.indices.size());

    // The instance buffer gets no storage here; drawInstances() allocates it on first use. The
    // attribute pointers below refer to the buffer's name and stay valid when it is reallocated.
    glGenBuffers(1, &mesh.instances);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.instances);
    const auto stride = static_cast<GLsizei>(sizeof(MeshInstance));
    // A mat4 attribute fills four locations, one per column: column 2 goes to location 4, 32 bytes
    // into the matrix.
    for (GLuint col = 0; col < 4; ++col) {
        glEnableVertexAttribArray(2 + col);
        glVertexAttribPointer(
            2 + col, 4, GL_FLOAT, GL_FALSE, stride,
            reinterpret_cast<void*>(offsetof(MeshInstance, model) + col * sizeof(glm::vec4)));
        // A divisor of 1 moves on once per instance instead of once per vertex.
        glVertexAttribDivisor(2 + col, 1);
    }
    glEnableVertexAttribArray(6);
    glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshInstance, color)));
    glVertexAttribDivisor(6, 1);
    glEnableVertexAttribArray(7);
    glVertexAttribPointer(7, 1, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshInstance, emissive)));
    glVertexAttribDivisor(7, 1);
    glBindVertexArray(0);
}

void SceneRenderer::drawInstances(GpuMesh& mesh, const std::vector<MeshInstance>& instances) {
    if (instances.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, mesh.instances);
    const size_t bytes = instances.size() * sizeof(MeshInstance);
    // Room for twice the need avoids reallocating when the count creeps up: 10 instances reserve
    // 20, and the next allocation comes at 21 or more. The buffer never shrinks.
    if (instances.size() > mesh.instanceCapacity) {
        mesh.instanceCapacity = instances.size() * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.instanceCapacity * sizeof(MeshInstance)),
                     nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances.data());
    glBindVertexArray(mesh.vao);
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(instances.size()));
}

namespace {

// Compares exactly, so the smallest camera movement counts as a change. farClip matters on its own
// because the fog range is derived from it.
bool sameView(const ViewSetup& a, const ViewSetup& b) {
    return a.view == b.view && a.projection == b.projection && a.eye == b.eye && a.farClip == b.farClip &&
           a.sky == b.sky;
}

}  // namespace

void SceneRenderer::draw(World& world, const ViewSetup& view, glm::ivec2 viewport, glm::ivec2 origin) {
    collect(world, view, viewport, origin);
    render();
}

// Returns true when the viewport, the view or any instance differs from the frame before. Each
// call moves the comparison on by one frame, so a caller must draw or hold the result before
// collecting again.
bool SceneRenderer::collect(World& world, const ViewSetup& view, glm::ivec2 viewport, glm::ivec2 origin) {
    // The frame before this one was drawn, or held because it matched the one drawn: either
    // way it is what the screen shows.
    std::swap(list_, drawnList_);
    view_ = view;
    viewport_ = {origin, viewport};
    collectDrawables(world, view.projection * view.view, list_);
    return viewport_ != drawnViewport_ || !sameView(view_, drawnView_) || list_.byMesh != drawnList_.byMesh;
}

// Meaningful only between collect() and render(), as drawing makes the current view the drawn one.
// A changed view can move everything, so it gives the whole rect. The result is in pixels from the
// viewport's corner, without its origin.
ScreenRect SceneRenderer::changedPart() const {
    const glm::ivec2 size{viewport_.z, viewport_.w};
    if (viewport_ != drawnViewport_ || !sameView(view_, drawnView_)) return ScreenRect::whole(size);
    return changedBetween(drawnList_, list_, view_.projection * view_.view, size);
}

void SceneRenderer::render(Sky sky, const ScreenRect* only) {
    const ViewSetup& view = view_;
    const glm::mat4 viewProjection = view.projection * view.view;
    glViewport(viewport_.x, viewport_.y, viewport_.z, viewport_.w);
    // glClear ignores the viewport and fills the whole framebuffer unless a scissor is set. With
    // Sky::LaidLast nothing is cleared here, and the depth must already be 1.0 wherever the sky is
    // to appear.
    if (sky == Sky::Cleared) {
        glClearColor(view.sky.r, view.sky.g, view.sky.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    // A camera that looks along its own +z mirrors the usual GL set-up (the view or the
    // projection flips z); then the winding seen on screen flips too.
    const bool mirrored =
        glm::determinant(glm::mat3(view.view)) * glm::determinant(glm::mat3(view.projection)) > 0;
    // Leaves out instances whose footprint misses the part. Those that overlap it are still drawn
    // whole, since no clipping to the part is set here. inPart_ is a member so that its vectors
    // keep their memory between frames.
    if (only) {
        const glm::ivec2 size{viewport_.z, viewport_.w};
        for (size_t mesh = 0; mesh < list_.byMesh.size(); ++mesh) {
            std::vector<MeshInstance>& kept = inPart_.byMesh[mesh];
            kept.clear();
            for (const MeshInstance& i : list_.byMesh[mesh])
                if (footprint(viewProjection * i.model, size).overlaps(*only)) kept.push_back(i);
        }
    }
    // Fog begins at 30% of the far clip and is full at 95%: with farClip 100, it runs from 30 to
    // 95 units.
    drawList(only ? inPart_ : list_, viewProjection, mirrored, view.eye, view.sky,
             glm::vec2(view.farClip * 0.3f, view.farClip * 0.95f));
    if (sky == Sky::LaidLast) layTheSky(view.sky);
}

void SceneRenderer::layTheSky(glm::vec3 colour) {
    // The triangle lies at depth 1.0, equal to the cleared value, so GL_LESS would reject it
    // everywhere.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    sky_->use();
    sky_->set("uSky", colour);
    glBindVertexArray(skyVao_);
    // Vertex ids 0, 1 and 2 become (-1, -1), (3, -1) and (-1, 3), which cover the whole viewport.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    // Depth clears obey this mask too; left off, the next frame's clear would leave the old depth
    // in place.
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
}

void SceneRenderer::drawOver(const DrawList& list, const glm::mat4& viewProjection, glm::ivec2 viewport,
                             glm::ivec2 origin) {
    glViewport(origin.x, origin.y, viewport.x, viewport.y);
    // Only depth is cleared: the picture stays underneath, and the scene's depth cannot hide the
    // new meshes.
    glClear(GL_DEPTH_BUFFER_BIT);
    const bool mirrored = glm::determinant(glm::mat3(viewProjection)) > 0;
    // The fog starts a million units away, so meshes at ordinary distances get none and the black
    // fog colour never shows.
    drawList(list, viewProjection, mirrored, glm::vec3(0.0f), glm::vec3(0.0f), glm::vec2(1e6f, 2e6f));
}

// Sets all the depth, blend and culling state it relies on, because other drawing may have changed
// it.
void SceneRenderer::drawList(const DrawList& list, const glm::mat4& viewProjection, bool mirrored,
                             glm::vec3 eye, glm::vec3 fogColor, glm::vec2 fogRange) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(mirrored ? GL_CW : GL_CCW);

    shader_->use();
    shader_->set("uViewProjection", viewProjection);
    shader_->set("uLightDirection", glm::normalize(glm::vec3(-0.35f, -1.0f, 0.45f)));
    shader_->set("uEye", eye);
    shader_->set("uFogColor", fogColor);
    shader_->set("uFogRange", fogRange);
    for (size_t i = 0; i < meshes_.size(); ++i) drawInstances(meshes_[i], list.byMesh[i]);
    glBindVertexArray(0);
    // The next collect() and changedPart() compare against these.
    drawnView_ = view_;
    drawnViewport_ = viewport_;
}

}  // namespace rp

#pragma once
#include <epoxy/gl.h>

#include <array>
#include <glm/glm.hpp>
#include <memory>

#include "frontend/DrawList.h"
#include "frontend/ScreenDamage.h"
#include "frontend/Shader.h"
#include "frontend/UnitMeshes.h"

namespace rp {

class World;

// What the renderer needs of the camera for one frame.
struct ViewSetup {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec3 eye{0.0f};
    float farClip = 200.0f;
    glm::vec3 sky{0.55f, 0.75f, 0.95f};
};

// Forward renderer of the 3D scene: one directional light with ambient, distance fog
// into the sky colour, and one instanced draw call per unit mesh.
class SceneRenderer {
public:
    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Clears to the sky and draws the world into the bound framebuffer, in the rect of
    // `viewport` pixels whose bottom-left corner is at `origin`.
    void draw(World& world, const ViewSetup& view, glm::ivec2 viewport, glm::ivec2 origin = {0, 0});
    // draw() in two halves: gather what the frame shows, then draw it. collect() tells
    // whether the frame differs from the one last drawn (the view, the viewport or any
    // instance); render() draws the gathered frame.
    bool collect(World& world, const ViewSetup& view, glm::ivec2 viewport, glm::ivec2 origin = {0, 0});
    // How the sky gets behind the scene: cleared over the viewport first, or laid last
    // where nothing was drawn, when the caller has cleared the whole window's colour and
    // depth (a clear of less than the whole window costs llvmpipe a quad shaded over it;
    // the sky laid last shades only the pixels it shows).
    enum class Sky { Cleared, LaidLast };
    // Where the gathered frame differs from the one before it, in the viewport's pixels:
    // all of it when the view or the viewport is not the one last drawn.
    ScreenRect changedPart() const;
    // `only`: the part of the viewport being redrawn, the rest held by the caller's scissor;
    // what cannot reach it is not drawn.
    void render(Sky sky = Sky::Cleared, const ScreenRect* only = nullptr);
    const DrawList& lastFrame() const { return list_; }
    // Draws a list over what the framebuffer holds (only the depth is cleared), in the rect
    // of `viewport` pixels at `origin`, lit as the scene is and without fog.
    void drawOver(const DrawList& list, const glm::mat4& viewProjection, glm::ivec2 viewport,
                  glm::ivec2 origin);

private:
    struct GpuMesh {
        GLuint vao = 0, vertices = 0, indices = 0, instances = 0;
        GLsizei indexCount = 0;
        size_t instanceCapacity = 0;
    };
    void upload(GpuMesh& mesh, const MeshData& data);
    void layTheSky(glm::vec3 colour);
    void drawInstances(GpuMesh& mesh, const std::vector<MeshInstance>& instances);
    void drawList(const DrawList& list, const glm::mat4& viewProjection, bool mirrored, glm::vec3 eye,
                  glm::vec3 fogColor, glm::vec2 fogRange);

    std::unique_ptr<Shader> shader_;
    std::unique_ptr<Shader> sky_;
    GLuint skyVao_ = 0;  // the sky's triangle comes from the vertex number alone
    std::array<GpuMesh, static_cast<size_t>(MeshKind::Count)> meshes_;
    // The frame gathered, and the one drawn before it (swapped, never copied).
    DrawList list_, drawnList_;
    DrawList inPart_;  // of list_, what reaches the part redrawn
    ViewSetup view_, drawnView_;
    glm::ivec4 viewport_{0}, drawnViewport_{-1};
};

}  // namespace rp

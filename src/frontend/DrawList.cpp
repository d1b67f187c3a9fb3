#include "frontend/DrawList.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "frontend/CameraView.h"
#include "frontend/FigurePose.h"
#include "frontend/FigureState.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/media/ActiveMeshes.h"
#include "platform/media/MeshRenderer.h"
#include "platform/media/ParticleEffect.h"

namespace rp {

namespace {

// Below these shares of half the view's height a sphere takes its coarser meshes, and a
// cylinder its thin one (at 960 pixels high: about 29, 10 and 10 pixels of radius).
constexpr float kSmallSphereReach = 0.06f;
constexpr float kTinySphereReach = 0.02f;
constexpr float kThinCylinderReach = 0.02f;

// The view a frame is gathered for, worked out once: its frustum's planes, and what tells
// how large a shape shows on screen.
struct View {
    glm::vec4 planes[6];
    glm::vec4 depthRow;   // gives a point's distance along the view
    float verticalScale;  // the projection's (the view's rotation keeps lengths)

    explicit View(const glm::mat4& m) {
        auto row = [&](int i) { return glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
        for (int i = 0; i < 3; ++i) {
            planes[2 * i] = row(3) + row(i);
            planes[2 * i + 1] = row(3) - row(i);
        }
        for (auto& p : planes) p /= glm::length(glm::vec3(p));
        depthRow = row(3);
        verticalScale = glm::length(glm::vec3(row(1)));
    }
    bool touches(const glm::vec3& centre, float radius) const {
        for (const auto& p : planes)
            if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
        return true;
    }
    // How far a shape reaches on screen from its middle, as a share of half the view's
    // height: the longest of the given model axes (halved, the unit shapes being a unit
    // across) over its distance along the view.
    float reach(const glm::mat4& model, std::initializer_list<int> axes) const {
        const float depth = glm::dot(depthRow, model[3]);
        if (depth <= 1e-3f) return 1.0f;
        float across = 0.0f;
        for (int axis : axes) across = std::max(across, glm::length(glm::vec3(model[axis])));
        return 0.5f * across * verticalScale / depth;
    }
};

// A round shape small on screen is drawn with fewer faces: the software rasteriser pays
// for every triangle on the calling thread and again on the threads that fill it, and a
// sphere or a limb a few pixels across shows none of its facets. A cylinder's facets
// show around it, so its width decides, not its length.
MeshKind detailFor(MeshKind mesh, const View& view, const glm::mat4& model) {
    if (mesh == MeshKind::Cylinder)
        return view.reach(model, {0, 2}) < kThinCylinderReach ? MeshKind::ThinCylinder : mesh;
    if (mesh != MeshKind::Sphere) return mesh;
    const float reach = view.reach(model, {0, 1, 2});
    if (reach < kTinySphereReach) return MeshKind::TinySphere;
    if (reach < kSmallSphereReach) return MeshKind::SmallSphere;
    return MeshKind::Sphere;
}

void addFigure(const MeshRenderer& r, const View& view, DrawList& out) {
    if (!r.figure) return;
    // A figure is size.y tall; its proportions are its own.
    const glm::mat4 figure = r.shapeMatrix();
    FigureState s = figureStateOf(r);
    out.figures.push_back({r.object().name, r.figure->name, s.state});
    for (const auto& part : poseFigure(*r.figure, s.state, s.normalizedTime, r.color)) {
        const glm::mat4 model = figure * part.transform;
        out.add(detailFor(part.mesh, view, model), model, part.color, r.emissive);
    }
}

}  // namespace

MeshKind meshOf(MeshRenderer::Shape shape) {
    switch (shape) {
        case MeshRenderer::Shape::Cylinder:
            return MeshKind::Cylinder;
        case MeshRenderer::Shape::Sphere:
            return MeshKind::Sphere;
        case MeshRenderer::Shape::Plane:
            return MeshKind::Plane;
        default:
            return MeshKind::Box;
    }
}

void DrawList::clear() {
    for (auto& list : byMesh) list.clear();
    culled = 0;
    figures.clear();
}

const DrawnFigure* DrawList::figure(const std::string& objectName) const {
    for (const DrawnFigure& f : figures)
        if (f.object == objectName) return &f;
    return nullptr;
}

void DrawList::add(MeshKind mesh, const glm::mat4& model, const glm::vec4& color, bool emissive) {
    byMesh[static_cast<size_t>(mesh)].push_back({model, color, emissive ? 1.0f : 0.0f, {0, 0, 0}});
}

size_t DrawList::size() const {
    size_t n = 0;
    for (const auto& list : byMesh) n += list.size();
    return n;
}

void collectDrawables(World& world, const glm::mat4& viewProjection, DrawList& out) {
    out.clear();
    const View view(viewProjection);
    // Nothing here moves anything: an ancestor's matrix is checked once, however many of
    // the renderers under it are read.
    const Transform::ReadOnlyPass pass;
    auto& meshes = world.system<ActiveMeshes>();
    const std::vector<glm::vec4>& bounds = meshes.bounds();
    const std::vector<MeshRenderer*>& renderers = meshes.all();
    // The spheres lie side by side: only a renderer in view is read.
    for (size_t i = 0; i < renderers.size(); ++i) {
        if (!view.touches(glm::vec3(bounds[i]), bounds[i].w)) {
            ++out.culled;
            continue;
        }
        const MeshRenderer* r = renderers[i];
        if (!r->visible || !r->enabled() || !r->object().activeInHierarchy() || r->object().pendingDestroy())
            continue;
        if (r->shape() == MeshRenderer::Shape::Figure) {
            addFigure(*r, view, out);
            continue;
        }
        const glm::mat4 model = r->shapeMatrix();
        out.add(detailFor(meshOf(r->shape()), view, model), model, r->color, r->emissive);
    }
    // Sparks as small glowing cubes that shrink as they fade, so they need no sorting.
    for (ParticleEffect* effect : world.findAll<ParticleEffect>()) {
        if (!effect->enabled()) continue;
        for (const Particle& p : effect->particles()) {
            const float size = p.size * std::clamp(p.color.a, 0.0f, 1.0f);
            if (size <= 0.0f) continue;
            if (!view.touches(p.position, size)) {
                ++out.culled;
                continue;
            }
            glm::mat4 model = glm::scale(glm::translate(glm::mat4(1.0f), p.position), glm::vec3(size));
            out.add(MeshKind::Box, model, glm::vec4(glm::vec3(p.color), 1.0f), true);
        }
    }
}

void collectMainView(World& world, float aspect, DrawList& out) {
    const ViewSetup view = cameraView(world, aspect);
    collectDrawables(world, view.projection * view.view, out);
}

}  // namespace rp

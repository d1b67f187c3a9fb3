/*
 * Collects a model's visible meshes into a draw list and fits an orthographic view around them.
 * Each mesh's unit box is carried into the turned model space to grow a common bounding box, from
 * which the projection is then built.
 */
#include "frontend/ModelPicture.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/media/MeshRenderer.h"
#include "platform/ui/ModelView.h"

namespace rp {

bool frameModel(const ModelView& view, float aspect, ModelPicture& out) {
    out.list.clear();
    if (!view.model || aspect <= 0.0f) return false;
    const SceneObject& model = *view.model;
    std::vector<MeshRenderer*> meshes;
    model.getAllInChildren<MeshRenderer>(meshes, true);
    // The model in its own frame, turned to be seen from a little above and to the side.
    const glm::mat4 turn = glm::rotate(glm::mat4(1.0f), glm::radians(view.pitch), glm::vec3(1, 0, 0)) *
                           glm::rotate(glm::mat4(1.0f), glm::radians(view.yaw), glm::vec3(0, 1, 0));
    // Undoing the model's world matrix makes the picture independent of where the model stands in
    // the scene.
    const glm::mat4 toModel = turn * glm::inverse(model.transform.worldMatrix());
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (const MeshRenderer* r : meshes) {
        if (!r->visible || r->shape() == MeshRenderer::Shape::Figure) continue;
        const glm::mat4 placed = toModel * r->shapeMatrix();
        out.list.add(meshOf(r->shape()), placed, r->color, r->emissive);
        // The bits of i choose the corner's sides: i = 5 gives (0.5, -0.5, 0.5).
        for (int i = 0; i < 8; ++i) {
            const glm::vec3 corner{i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f};
            const glm::vec3 p = glm::vec3(placed * glm::vec4(corner, 1.0f));
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
    }
    // With nothing added, lo and hi still hold their inverted starting values and describe no box.
    if (out.list.size() == 0) return false;
    // Fitted with a little room around, whichever way the rect is longer.
    const glm::vec3 centre = (lo + hi) * 0.5f, half = glm::max((hi - lo) * 0.5f, glm::vec3(1e-3f));
    // Takes the tighter direction: half sizes 0.5 by 2 at aspect 0.5 give max(0.5, 1) * 1.15 =
    // 1.15 wide and 2.3 high.
    const float halfWidth = std::max(half.x, half.y * aspect) * 1.15f;
    const float halfHeight = halfWidth / aspect;
    const float depth = glm::length(half) + 1.0f;
    out.viewProjection = glm::ortho(-halfWidth, halfWidth, -halfHeight, halfHeight, -depth, depth) *
                         glm::translate(glm::mat4(1.0f), -centre);
    return true;
}

}  // namespace rp

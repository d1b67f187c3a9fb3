#pragma once
#include <glm/glm.hpp>

#include "frontend/DrawList.h"

namespace rp {

class ModelView;

// A model framed for an interface rect: its meshes as a draw list and the orthographic
// view that fits them, turned as the ModelView asks, into a rect of `aspect`.
struct ModelPicture {
    DrawList list;
    glm::mat4 viewProjection{1.0f};
};

// False when the view has no model or the model holds no mesh.
bool frameModel(const ModelView& view, float aspect, ModelPicture& out);

}  // namespace rp

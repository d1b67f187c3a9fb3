#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "frontend/UnitMeshes.h"

namespace rp {

struct FigureLook;

struct FigurePart {
    const char* name;  // "head", "leftHand", "rightFoot", "torso" ... or an extra's (the look's own string)
    MeshKind mesh;
    glm::mat4 transform;  // unit mesh -> figure space
    glm::vec4 color;
};

// A figure one unit tall that stands on the origin and faces +z, built of boxes,
// cylinders and spheres as `look` describes it, posed as its pose table has the
// animator state `state` at `normalizedTime`. `tint` multiplies the torso's colour.
std::vector<FigurePart> poseFigure(const FigureLook& look, const std::string& state, float normalizedTime,
                                   const glm::vec4& tint = glm::vec4(1.0f));

}  // namespace rp

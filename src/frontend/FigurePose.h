#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "frontend/UnitMeshes.h"

namespace rp {

struct FigurePart {
    const char* name;  // "head", "leftHand", "rightFoot", "torso" ...
    MeshKind mesh;
    glm::mat4 transform;  // unit mesh -> figure space
    glm::vec4 color;
};

// The runners' bodies: boxes, cylinders and spheres making a figure one unit tall that
// stands on the origin and faces +z. The wife wears a dress and long hair, the husband
// a shirt, trousers and a moustache. The pose follows the animator state by its name
// (run, jump, slide/slip, dodge left/right, hit, throw, fall, idle; for films also
// caught/startled, giveup/surrender and raise/brandish; anything else runs),
// at `normalizedTime` through the state (looping states count on past 1). `tint`
// multiplies the main garment.
std::vector<FigurePart> poseFigure(const std::string& role, const std::string& state, float normalizedTime,
                                   const glm::vec4& tint = glm::vec4(1.0f));

}  // namespace rp

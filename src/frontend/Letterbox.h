#pragma once
#include <glm/glm.hpp>

namespace rp {

// Where the game goes on a screen of `size` pixels: the largest centred rect of the
// game's portrait aspect (its 1080x1920 reference), as x, y of the bottom-left corner
// (y up), width, height. The rest of the screen is black bars. Every screen whose
// aspect differs from the game's gets them, portrait ones too, so every window shows
// the same view of the track and the buttons where they were laid out.
glm::ivec4 letterbox(glm::ivec2 size);

// A point in screen pixels (y up) as a point from the bottom-left corner of the game's
// rect `box`.
glm::vec2 intoLetterbox(glm::vec2 point, const glm::ivec4& box);

}  // namespace rp

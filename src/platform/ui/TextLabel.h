#pragma once
#include <glm/glm.hpp>
#include <string>

#include "platform/core/Behaviour.h"

namespace rp {

// A line of text drawn inside the object's RectPlacement. fontSize is in reference
// pixels (scaled to the window like the rect).
class TextLabel : public Behaviour {
public:
    enum class Align { Left, Center, Right };

    std::string text;
    float fontSize = 48.0f;
    glm::vec4 color{1.0f};
    Align align = Align::Center;
};

}  // namespace rp

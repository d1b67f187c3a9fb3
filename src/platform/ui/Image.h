#pragma once
#include <glm/glm.hpp>
#include <string>

#include "platform/core/Behaviour.h"

namespace rp {

// A sprite (by name; the front end maps names to pictures, an empty name is a flat
// quad of the colour) filling the object's RectPlacement. A filled image shows only the
// first fillAmount of its width, left to right (loading bars, countdowns).
// An image with no alpha left (its colour's times its canvas groups') catches no taps.
class Image : public Behaviour {
public:
    std::string sprite;
    glm::vec4 color{1.0f};
    bool filled = false;
    // A visible image catches taps, so a panel shields the buttons under it.
    bool raycastTarget = true;

    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float amount);

private:
    float fillAmount_ = 1.0f;
};

}  // namespace rp

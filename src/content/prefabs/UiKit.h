#pragma once
#include <glm/glm.hpp>
#include <string>

#include "platform/ui/TextLabel.h"

namespace rp {
class Behaviour;
class Button;
class Image;
class RectPlacement;
class SceneObject;
class World;
}  // namespace rp

// Interface helpers: everything is laid out in the 1080x1920 portrait reference, y up.
namespace content::ui {

struct Place {
    glm::vec2 anchor{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 offset{0.0f};
    glm::vec2 size{100.0f};
};

// A place in the middle of the parent, moved by `offset`.
inline Place centred(glm::vec2 offset, glm::vec2 size) {
    return {glm::vec2(0.5f), glm::vec2(0.5f), offset, size};
}

// A canvas filling the screen.
rp::SceneObject& canvas(rp::World& w, const std::string& name, int sortingOrder);
rp::RectPlacement& fill(rp::SceneObject& o);
rp::RectPlacement& place(rp::SceneObject& o, const Place& p);

rp::Image& image(rp::World& w, rp::SceneObject& parent, const std::string& name, const Place& p,
                 glm::vec4 color);
// A full-screen picture (a dimmer, a curtain).
rp::Image& backdrop(rp::World& w, rp::SceneObject& parent, const std::string& name, glm::vec4 color);
rp::TextLabel& label(rp::World& w, rp::SceneObject& parent, const std::string& name, const std::string& text,
                     const Place& p, float fontSize, glm::vec4 color = glm::vec4(1.0f),
                     rp::TextLabel::Align align = rp::TextLabel::Align::Center);
// The size the front end draws a button's own caption at.
inline constexpr float kCaptionSize = 48.0f;

// A button with a caption (its own, or a label of another size).
rp::Button& button(rp::World& w, rp::SceneObject& parent, const std::string& name, const std::string& caption,
                   const Place& p, glm::vec4 color, float fontSize = kCaptionSize);
void bind(rp::Button& b, rp::Behaviour& target, const std::string& method);

}  // namespace content::ui

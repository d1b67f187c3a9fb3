#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>

#include "platform/media/MeshRenderer.h"

namespace game {
class Animation;
}  // namespace game

namespace rp {
class BoxCollider;
class SceneObject;
class SphereCollider;
class World;
}  // namespace rp

// Small helpers every prefab builder uses to lay objects out.
namespace content::kit {

// A turn about the vertical axis: +90 turns the way ahead (+z) to the right (+x).
glm::quat yaw(float degrees);
// The heading of a way running along `forward`, in degrees.
float yawOf(glm::vec3 forward);

rp::SceneObject& node(rp::World& w, const std::string& name, rp::SceneObject* parent,
                      glm::vec3 at = glm::vec3(0.0f), float yawDegrees = 0.0f);

rp::BoxCollider& box(rp::SceneObject& o, glm::vec3 size, glm::vec3 center, bool trigger);
rp::SphereCollider& sphere(rp::SceneObject& o, float radius, glm::vec3 center, bool trigger);

rp::MeshRenderer& mesh(rp::SceneObject& o, rp::MeshRenderer::Shape shape, glm::vec3 size, glm::vec3 offset,
                       glm::vec4 color);
// A shape on an object of its own under `parent`, for models made of several parts.
rp::MeshRenderer& part(rp::World& w, rp::SceneObject& parent, const std::string& name,
                       rp::MeshRenderer::Shape shape, glm::vec3 size, glm::vec3 at, glm::vec4 color);
// A jointed figure of `look` (FigureLooks.h), its feet on `o`'s origin.
rp::MeshRenderer& figure(rp::SceneObject& o, const std::shared_ptr<const rp::FigureLook>& look,
                         glm::vec3 size, glm::vec4 color);

// Makes `o` bob: its local height goes from 0 up to `height` and back on an ease-in-out
// curve, `seconds` each way. It sets the height, so `o` is a node of its own whose rest is
// the bottom of the bob, with the model under it.
game::Animation& bob(rp::SceneObject& o, float height, float seconds);

}  // namespace content::kit

/*
 * Gives prefab builders one-call ways to make scene objects and put colliders, meshes and a
 * bobbing animation on them. The helpers build on one another: part() makes a child with node()
 * and passes it to mesh(), and figure() is a mesh() with a look set on it. They return references
 * to what they added, so a caller can go on adjusting it. Angles are in degrees here and turned
 * into radians only inside yaw().
 */
#include "content/prefabs/Kit.h"

#include <cmath>

#include "decoration/Animation.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"

namespace content::kit {

glm::quat yaw(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0));
}

// Taking x before z measures the angle from +z, which makes this the inverse of yaw() for level
// directions: (0,0,1) gives 0, (1,0,0) gives 90 and (-1,0,0) gives -90. The y part is ignored.
float yawOf(glm::vec3 forward) {
    return glm::degrees(std::atan2(forward.x, forward.z));
}

rp::SceneObject& node(rp::World& w, const std::string& name, rp::SceneObject* parent, glm::vec3 at,
                      float yawDegrees) {
    auto& o = w.create(name, parent);
    o.transform.setLocalPosition(at);
    // The turn is local, so it adds to whatever heading the parent has.
    o.transform.setLocalRotation(yaw(yawDegrees));
    return o;
}

rp::BoxCollider& box(rp::SceneObject& o, glm::vec3 size, glm::vec3 center, bool trigger) {
    auto& c = o.add<rp::BoxCollider>();
    c.size = size;
    c.center = center;
    c.isTrigger = trigger;
    return c;
}

rp::SphereCollider& sphere(rp::SceneObject& o, float radius, glm::vec3 center, bool trigger) {
    auto& c = o.add<rp::SphereCollider>();
    c.radius = radius;
    c.center = center;
    c.isTrigger = trigger;
    return c;
}

rp::MeshRenderer& mesh(rp::SceneObject& o, rp::MeshRenderer::Shape shape, glm::vec3 size, glm::vec3 offset,
                       glm::vec4 color) {
    auto& m = o.add<rp::MeshRenderer>();
    m.setShape(shape);
    m.setSize(size);
    m.setOffset(offset);
    m.color = color;
    return m;
}

rp::MeshRenderer& part(rp::World& w, rp::SceneObject& parent, const std::string& name,
                       rp::MeshRenderer::Shape shape, glm::vec3 size, glm::vec3 at, glm::vec4 color) {
    return mesh(node(w, name, &parent, at), shape, size, glm::vec3(0.0f), color);
}

rp::MeshRenderer& figure(rp::SceneObject& o, const std::shared_ptr<const rp::FigureLook>& look,
                         glm::vec3 size, glm::vec4 color) {
    auto& m = mesh(o, rp::MeshRenderer::Shape::Figure, size, glm::vec3(0.0f), color);
    m.figure = look;
    return m;
}

game::Animation& bob(rp::SceneObject& o, float height, float seconds) {
    auto& a = o.add<game::Animation>();
    a.animationType = game::Animation::AnimationType::Linear;
    a.axis = game::Animation::Axis::Y_Axis;
    a.curve = rp::AnimationCurve::EaseInOut(0, 0, 1, 1);
    a.timeForAnimation = seconds;
    a.height = height;
    return a;
}

}  // namespace content::kit

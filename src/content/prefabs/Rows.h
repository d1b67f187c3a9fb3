#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <string>

namespace rp {
class SceneObject;
class World;
}  // namespace rp

namespace content {

// A row of `count` items laid out by the scenery's own arranger (an Arrangments) at
// build time, item i `across` * i along x and `along` * i along z from the first (both
// set: a diagonal row). The arranger counts from the world's
// origin, so the row is built there, on an object of its own, and then put under
// `parent` with its first item at `at`. `make` builds item i's parts on its node; the
// arranger stays on the row for whoever lays the scene out again.
rp::SceneObject& buildRow(rp::World& w, rp::SceneObject& parent, const std::string& name, glm::vec3 at,
                          float across, float along, int count,
                          const std::function<void(rp::SceneObject&, int)>& make);

}  // namespace content

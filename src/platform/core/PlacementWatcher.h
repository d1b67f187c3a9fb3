#pragma once

namespace rp {

class SceneObject;

// Told when an object's place in the world may have changed: a local value of its
// transform written anew, or a new parent. Everything under the object may have moved
// with it. For a cache of where things lie that would rather be told than look again.
class PlacementWatcher {
public:
    virtual ~PlacementWatcher() = default;
    virtual void placementChanged(SceneObject& top) = 0;
};

}  // namespace rp

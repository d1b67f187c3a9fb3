#pragma once
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace game {

// The behaviour T on an object, where the game expects one: a missing one is a missing
// reference, reported like any other.
template <class T>
T& need(const rp::SceneObject& o) {
    return rp::Ref<T>(o.get<T>()).deref();
}

}  // namespace game

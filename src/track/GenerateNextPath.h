#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace game {

// A placement trigger on the track: the husband passing it brings a random patch out of
// its pool to the place set for that patch, reshaped.
class GenerateNextPath : public rp::Behaviour {
public:
    // The pool; each entry carries a Patch.
    std::vector<rp::Ref<rp::SceneObject>> nextPath;
    // The place for each pool entry, same index.
    std::vector<rp::Ref<rp::SceneObject>> pathPos;

    // The entry placed last.
    int r = 0;

    void OnTriggerEnter(rp::Collider& other) override;

private:
    // A random inactive entry, or -1 when every entry is out.
    int GetRandomInactivePath();
};

}  // namespace game

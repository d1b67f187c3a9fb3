#include "track/GenerateNextPath.h"

#include <algorithm>
#include <string>

#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "track/Patch.h"

namespace game {

int GenerateNextPath::GetRandomInactivePath() {
    // Drawn again and again until the entry is free, so every inactive entry is equally
    // likely; with none free there is nothing to wait for. A missing entry that comes up
    // fails the placement like any missing reference.
    bool anyFree = std::any_of(nextPath.begin(), nextPath.end(), [](const rp::Ref<rp::SceneObject>& p) {
        return p && !p->activeInHierarchy();
    });
    if (!anyFree) return -1;
    int n = static_cast<int>(nextPath.size());
    do {
        r = world().random().range(0, n);
    } while (rp::at(nextPath, r)->activeInHierarchy());
    return r;
}

void GenerateNextPath::OnTriggerEnter(rp::Collider& other) {
    if (other.object().tag != "Husband") return;
    const std::string from = object().root().name;
    if (GetRandomInactivePath() < 0) {
        world().log().write("No patch left to place from " + from);
        return;
    }
    rp::SceneObject& patch = *rp::at(nextPath, r);
    patch.setActive(true);
    const rp::Transform& place = rp::at(pathPos, r)->transform;
    patch.transform.setPositionAndRotation(place.position(), place.rotation());
    rp::Ref<Patch>(patch.get<Patch>())->ReshapeThePatch();
    world().log().write("Functions called correctly " + std::to_string(r) + " from " + from);
}

}  // namespace game

/*
 * Hashes a world in two ways: stateHash samples a running one cheaply enough to repeat during
 * play, and contentFingerprint builds each registered scene in turn and hashes its objects. Both
 * feed raw bytes to Fnv1a, so the order of the calls and the width of each type are part of the
 * result: changing either makes existing records fail to match.
 */
#include "content/replay/StateHash.h"

#include <cstdio>

#include "content/scenes/Scenes.h"
#include "husband/AICube.h"
#include "husband/NavAIController.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/scene/SceneManager.h"
#include "runner/NavPlayerController.h"
#include "runner/PlayerCube.h"

namespace content {

void Fnv1a::bytes(const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
        h_ ^= p[i];
        h_ *= 1099511628211ull;
    }
}

std::string hex(uint64_t value) {
    // Sixteen digits and the closing zero; 255 gives fourteen zeros and ff, the fixed width
    // fromHex asks for.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

namespace {

template <class T>
void positionsOf(rp::World& world, Fnv1a& h) {
    // Positions go in as findAll lists them, so the same objects in another order give another
    // hash.
    for (T* b : world.findAll<T>()) {
        const glm::vec3 p = b->object().transform.position();
        h.value(p.x);
        h.value(p.y);
        h.value(p.z);
    }
}

}  // namespace

uint64_t stateHash(rp::World& world) {
    Fnv1a h;
    h.value(world.time().frameCount);
    h.value(world.random().draws());
    h.value(world.system<rp::SceneManager>().activeScene());
    positionsOf<game::PlayerCube>(world, h);
    positionsOf<game::NavPlayerController>(world, h);
    positionsOf<game::AICube>(world, h);
    positionsOf<game::NavAIController>(world, h);
    return h.digest();
}

std::string contentFingerprint() {
    rp::World world(0);
    world.log().keepInMemory(false);
    auto& scenes = world.system<rp::SceneManager>();
    registerScenes(scenes);
    Fnv1a h;
    for (int i = 0; i < scenes.sceneCount(); ++i) {
        scenes.loadNow(i);
        for (const auto& o : world.objects()) {
            const rp::Transform& t = o->transform;
            // text() hashes the length first, so the name "ab" with tag "c" differs from "a" with
            // "bc".
            h.text(o->name);
            h.text(o->tag);
            h.value(o->activeSelf());
            for (float f : {t.localPosition().x, t.localPosition().y, t.localPosition().z,
                            t.localRotation().w, t.localRotation().x, t.localRotation().y,
                            t.localRotation().z, t.localScale().x, t.localScale().y, t.localScale().z})
                h.value(f);
            for (const auto& b : o->behaviours()) h.text(b->typeName());
        }
    }
    return hex(h.digest());
}

}  // namespace content

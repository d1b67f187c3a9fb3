/*
 * Gives tests a world and one shared journal: recorders attached to scene objects append
 * "id:moment" lines as the world steps, and the test compares those lines with the list it
 * expects.
 */
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/core/World.h"

namespace rp::testing {

// Records every moment it receives, with its own id, into a shared journal.
struct Recorder : Behaviour {
    // note() dereferences this, so it must be set before the first moment arrives; recorder() does
    // that straight after add.
    std::vector<std::string>* journal = nullptr;
    std::string id;
    void note(const char* what) { journal->push_back(id + ":" + what); }
    void OnLoad() override { note("load"); }
    void OnActivate() override { note("activate"); }
    void OnFirstFrame() override { note("first"); }
    void Update() override { note("update"); }
    void LateUpdate() override { note("late"); }
    void OnDeactivate() override { note("deactivate"); }
    void OnApplicationQuit() override { note("quit"); }
};

using Lines = std::vector<std::string>;

struct WorldFixture {
    static constexpr float kFrame = 1.0f / 60.0f;
    World world{1};
    Lines journal;

    Recorder& recorder(SceneObject& o, const std::string& id) {
        auto& r = o.add<Recorder>();
        r.journal = &journal;
        r.id = id;
        return r;
    }
    SceneObject& withRecorder(const std::string& id, SceneObject* parent = nullptr) {
        auto& o = world.create(id, parent);
        recorder(o, id);
        return o;
    }
    // Leaves the journal empty, so the next comparison sees only what happens after this call.
    Lines take() { return std::exchange(journal, {}); }
};

}  // namespace rp::testing

#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace rp {
class FollowRig;
class SceneObject;
class TextLabel;
}  // namespace rp

namespace game {

// Which runner the prototypes scene drives. Each mode is a runner kept switched off as
// a template; selecting it puts a fresh copy on the track at `start` (the copy of the
// previous mode is removed), points the camera at it and names it on the label. Tab
// selects the next mode, round the list; the first is selected on the first frame.
// The hint label shows the keys of the mode.
class PrototypeModes : public rp::Behaviour {
public:
    struct Mode {
        std::string name;
        std::string hint;  // its keys, for the hint label
        rp::Ref<rp::SceneObject> runner;
    };
    std::vector<Mode> modes;
    rp::Ref<rp::FollowRig> camera;
    rp::Ref<rp::TextLabel> label;
    rp::Ref<rp::TextLabel> hint;
    // The runners' debug line, cleared for each new runner.
    rp::Ref<rp::TextLabel> laneText;
    glm::vec3 start{0.0f};
    glm::vec3 lookAhead{0.0f, 1.2f, 8.0f};

    void OnFirstFrame() override { Select(0); }
    void Update() override;

    void Select(int mode);
    int current() const { return current_; }
    rp::SceneObject* driven() const { return driven_.get(); }

private:
    int current_ = -1;
    rp::Ref<rp::SceneObject> driven_;
};

}  // namespace game

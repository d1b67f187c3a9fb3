#pragma once
#include <glm/glm.hpp>

namespace rp {
class SceneObject;
class TextLabel;
class World;
}  // namespace rp

namespace content {

// The values the prototypes scene gives its runners. Lanes are 2.5 m apart, as on the
// level's track.
struct PrototypeRunnerTunables {
    float laneWidth = 2.5f;
    glm::vec3 figureSize{0.6f, 1.7f, 0.4f};
    glm::vec4 color{0.86f, 0.32f, 0.48f, 1.0f};
    float capsuleHeight = 1.7f;
    float capsuleRadius = 0.35f;

    // Player: a lateral decay of endValue x (1 - t / 3 s) at 5 m/s covers 7.5 x endValue
    // metres, so a third of a lane factor carries her one lane.
    float laneFactor = 2.5f / 7.5f;
    int numOfHurts = 3;
    float shakeTime = 0.35f;
    float shakeIntensity = 1.6f;

    // PlayerController: 0.1 m a frame is 6 m/s at 60 Hz; a dodge clip carries it a lane.
    float forwardPerFrame = 0.1f;
    float dodgeSeconds = 0.3f;
    float jumpSize = 1.0f;
    float jumpRise = 2.0f;  // root-motion metres per second of the jump clip

    // PlayerTranslateController.
    float translateForward = 6.0f;
    float translateSide = 8.0f;
};

// Each runner is a template, switched off, standing at the origin, its debug line on
// `laneText`: a fresh copy of it is what the scene drives.
rp::SceneObject& buildLaneRunner(rp::World& w, rp::TextLabel& laneText,
                                 const PrototypeRunnerTunables& t = {});
rp::SceneObject& buildRootMotionRunner(rp::World& w, rp::TextLabel& laneText,
                                       const PrototypeRunnerTunables& t = {});
rp::SceneObject& buildKeyboardMover(rp::World& w, const PrototypeRunnerTunables& t = {});
rp::SceneObject& buildFreeMover(rp::World& w, const PrototypeRunnerTunables& t = {});

}  // namespace content

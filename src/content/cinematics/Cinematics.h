#pragma once
#include <vector>

#include "content/cinematics/Cinematic.h"
#include "content/prefabs/Runners.h"
#include "platform/media/VideoPlayer.h"

namespace rp {
class Camera;
class SceneObject;
class TextLabel;
class World;
}  // namespace rp

namespace content {

// The intro of a start slot ("intro_<slot>"): 7.8 s on even slots, 7.2 s on odd ones.
// A negative slot gets slot 0's.
rp::VideoClip introClip(int slot);
// The ending of an environment ("ending_street" ... "ending_airport"), 10 s; any index
// outside the five gets the street's.
rp::VideoClip endingClip(int envIndex);

// What each clip shows: the path and caption of an intro and of an ending (out-of-range
// indices as for the clips), and all of them for slots [0, introSlots) and the five
// environments.
CinematicShot introShot(int slot);
CinematicShot endingShot(int envIndex);
std::vector<CinematicShot> allShots(int introSlots);

// The film's own figures, by object name: what a frame shows of the cast.
inline constexpr const char* kCastWife = "Cinematic Wife";
inline constexpr const char* kCastHusband = "Cinematic Husband";
// Where her raised hand holds the prop in the PropRaised pose, in figure heights.
inline constexpr glm::vec3 kRaisedHand{0.21f, 1.0f, 0.08f};

struct CinematicRig {
    rp::SceneObject* cameraObject = nullptr;
    rp::Camera* camera = nullptr;
    rp::TextLabel* caption = nullptr;
    Cinematic* cinematic = nullptr;
    rp::SceneObject* wife = nullptr;  // the cast
    rp::SceneObject* husband = nullptr;
};

// A cinematic camera, its caption and its cast under the video canvas, so all exist only
// while the canvas is shown. `anchor` is the object the paths are laid around: the wife's
// root, on her start pose before the intro and where she caught him at the ending. The
// cast wears the runners' looks (`wife`, `husband`); the wife carries a rolling pin.
CinematicRig buildCinematic(rp::World& world, rp::SceneObject& videoCanvas, rp::VideoPlayer& player,
                            rp::SceneObject* anchor, int introSlots, const WifeTunables& wife = {},
                            const HusbandTunables& husband = {});

}  // namespace content

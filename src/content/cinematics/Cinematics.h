#pragma once
#include <vector>

#include "content/cinematics/Cinematic.h"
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

struct CinematicRig {
    rp::SceneObject* cameraObject = nullptr;
    rp::Camera* camera = nullptr;
    rp::TextLabel* caption = nullptr;
    Cinematic* cinematic = nullptr;
};

// A cinematic camera and its caption under the video canvas, so both exist only while the
// canvas is shown. `anchor` is the object the paths are laid around: the wife's model
// (it carries her lane), on her start pose before the intro and where she caught him at
// the ending.
CinematicRig buildCinematic(rp::World& world, rp::SceneObject& videoCanvas, rp::VideoPlayer& player,
                            rp::SceneObject* anchor, int introSlots);

}  // namespace content

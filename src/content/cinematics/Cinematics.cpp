#include "content/cinematics/Cinematics.h"

#include <string>

#include "platform/core/World.h"
#include "platform/media/Camera.h"
#include "platform/ui/RectPlacement.h"
#include "platform/ui/TextLabel.h"

namespace content {

namespace {

const char* const kEnvironmentIds[] = {"street", "railway", "park", "desert", "airport"};
constexpr int kEnvironments = 5;

int environment(int envIndex) { return envIndex >= 0 && envIndex < kEnvironments ? envIndex : 0; }

const char* const kIntroCaptions[] = {"She's off! Catch him!", "He's legging it! After him!",
                                      "Rolling pin at the ready!", "Don't let him get away!"};

const char* const kEndingCaptions[] = {"Caught on the street!", "Caught by the tracks!",
                                       "Caught in the park!", "Caught in the desert!",
                                       "Caught at the airport!"};

// The wife stands at the origin facing +z, the husband some ten metres ahead; every intro
// comes to rest behind her at about the follow camera's pose, so the hand-over is calm.
const CameraKey kFollowPose{1.0f, {0.0f, 3.4f, -6.0f}, {0.0f, 1.0f, 4.0f}};

std::vector<CameraKey> introPath(int slot) {
    switch (slot % 3) {
        case 0:  // from his face back along the lane to her
            return {{0.0f, {2.2f, 1.4f, 14.0f}, {0.0f, 1.3f, 10.0f}},
                    {0.35f, {3.5f, 2.0f, 6.0f}, {0.0f, 1.3f, 5.0f}},
                    {0.7f, {-2.8f, 2.6f, -2.5f}, {0.0f, 1.2f, 2.0f}},
                    kFollowPose};
        case 1:  // a crane down from high above the start
            return {{0.0f, {0.0f, 16.0f, -14.0f}, {0.0f, 0.0f, 10.0f}},
                    {0.5f, {6.0f, 7.0f, -5.0f}, {0.0f, 1.0f, 5.0f}},
                    kFollowPose};
        default:  // a sweep along her side
            return {{0.0f, {-8.0f, 1.5f, 6.0f}, {0.0f, 1.2f, 5.0f}},
                    {0.45f, {-5.0f, 2.0f, -1.0f}, {0.0f, 1.2f, 1.0f}},
                    {0.75f, {-2.0f, 3.0f, -5.0f}, {0.0f, 1.1f, 3.0f}},
                    kFollowPose};
    }
}

// Round the pair at the spot of the catch, then up and away.
std::vector<CameraKey> endingPath(int envIndex) {
    const float side = envIndex % 2 == 0 ? 1.0f : -1.0f;
    return {{0.0f, {0.0f, 2.2f, -5.0f}, {0.0f, 1.2f, 1.5f}},
            {0.3f, {4.5f * side, 1.8f, -1.0f}, {0.0f, 1.2f, 1.0f}},
            {0.6f, {3.5f * side, 1.6f, 5.0f}, {0.0f, 1.1f, 1.0f}},
            {1.0f, {-2.0f * side, 7.0f, 9.0f}, {0.0f, 1.0f, 0.0f}}};
}

}  // namespace

rp::VideoClip introClip(int slot) {
    if (slot < 0) slot = 0;
    return {"intro_" + std::to_string(slot), slot % 2 == 0 ? 7.8 : 7.2};
}

rp::VideoClip endingClip(int envIndex) {
    return {std::string("ending_") + kEnvironmentIds[environment(envIndex)], 10.0};
}

CinematicShot introShot(int slot) {
    if (slot < 0) slot = 0;
    CinematicShot shot;
    shot.clipName = introClip(slot).name;
    shot.caption = kIntroCaptions[slot % 4];
    shot.keys = introPath(slot);
    return shot;
}

CinematicShot endingShot(int envIndex) {
    const int e = environment(envIndex);
    CinematicShot shot;
    shot.clipName = endingClip(e).name;
    shot.caption = kEndingCaptions[e];
    shot.keys = endingPath(e);
    // The completion screen covers the last three seconds: the caption is gone by then.
    shot.captionTo = 0.65f;
    return shot;
}

std::vector<CinematicShot> allShots(int introSlots) {
    std::vector<CinematicShot> shots;
    for (int s = 0; s < introSlots; ++s) shots.push_back(introShot(s));
    for (int e = 0; e < kEnvironments; ++e) shots.push_back(endingShot(e));
    return shots;
}

CinematicRig buildCinematic(rp::World& world, rp::SceneObject& videoCanvas, rp::VideoPlayer& player,
                            rp::SceneObject* anchor, int introSlots) {
    CinematicRig rig;
    rp::SceneObject& cameraObject = world.create("Cinematic Camera", &videoCanvas);
    rig.cameraObject = &cameraObject;
    rig.camera = &cameraObject.add<rp::Camera>();
    rig.camera->fieldOfView = 55;

    rp::SceneObject& captionObject = world.create("Cinematic Caption", &videoCanvas);
    auto& rect = captionObject.add<rp::RectPlacement>();
    rect.anchorMin = rect.anchorMax = {0.5f, 0.0f};
    rect.pivot = {0.5f, 0.0f};
    rect.offset = {0.0f, 240.0f};
    rect.size = {1000.0f, 160.0f};
    rig.caption = &captionObject.add<rp::TextLabel>();
    rig.caption->fontSize = 72;
    rig.caption->color = {1.0f, 0.96f, 0.85f, 0.0f};

    rig.cinematic = &cameraObject.add<Cinematic>();
    rig.cinematic->videoPlayer = &player;
    rig.cinematic->camera = rig.camera;
    rig.cinematic->caption = rig.caption;
    rig.cinematic->anchor = anchor;
    rig.cinematic->shots = allShots(introSlots);
    return rig;
}

}  // namespace content

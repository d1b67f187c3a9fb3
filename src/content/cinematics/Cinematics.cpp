#include "content/cinematics/Cinematics.h"

#include <algorithm>
#include <string>

#include "content/prefabs/FigureLooks.h"
#include "content/prefabs/Kit.h"
#include "content/prefabs/Props.h"
#include "content/prefabs/RunnerAnimation.h"
#include "data/GameData.h"
#include "platform/anim/Animator.h"
#include "platform/core/World.h"
#include "platform/media/Camera.h"
#include "platform/ui/RectPlacement.h"
#include "platform/ui/TextLabel.h"

namespace content {

namespace {

const char* const kEnvironmentIds[] = {"street", "railway", "park", "desert", "airport"};
constexpr int kEnvironments = 5;

int environment(int envIndex) {
    return envIndex >= 0 && envIndex < kEnvironments ? envIndex : 0;
}

const char* const kIntroCaptions[] = {"She's off! Catch him!", "He's legging it! After him!",
                                      "Rolling pin at the ready!", "Don't let him get away!"};

const char* const kEndingCaptions[] = {"Caught on the street!", "Caught by the tracks!",
                                       "Caught in the park!", "Caught in the desert!",
                                       "Caught at the airport!"};

// The wife's start pose is the origin, facing +z; the husband starts fourteen metres
// ahead. Every intro comes to rest behind her at about the follow camera's pose, so the
// hand-over is calm.
const CameraKey kFollowPose{1.0f, {0.0f, 3.4f, -6.0f}, {0.0f, 1.0f, 4.0f}};

// The intro's cast: he stands facing her a few metres up the road and is found out by
// her raised prop, turns and bolts for his start; she sets off after him and runs
// through hers as the film hands over to play.
// The road of a start reaches some sixteen metres behind her start: the film stays on it.
constexpr float kHisSpot = -8.0f, kHerSpot = -11.0f, kHisStart = 14.0f;

std::vector<CastPart> introCast() {
    CastPart her{"wife",
                 {{0.0f, {0, 0, kHerSpot}, 0},
                  {0.45f, {0, 0, kHerSpot}, 0},
                  {0.6f, {0, 0, kHerSpot + 2.0f}, 0},  // a few strides to get going
                  {1.0f, {0, 0, 0}, 0}},
                 {{0.0f, cast::kPropRaised, PropHold::Raised}, {0.45f, cast::kRun, PropHold::InHand}}};
    CastPart him{"husband",
                 {{0.0f, {0.9f, 0, kHisSpot}, 180},
                  {0.22f, {0.9f, 0, kHisSpot}, 180},
                  {0.32f, {0.9f, 0, kHisSpot + 0.4f}, 0},
                  {1.0f, {0, 0, kHisStart}, 0}},
                 {{0.0f, cast::kIdle}, {0.12f, cast::kStartled}, {0.3f, cast::kRun}}};
    return {her, him};
}

// A phone held upright sees little to the sides: every path keeps the pair within a
// narrow cone, looking along the road.
std::vector<CameraKey> introPath(int slot) {
    switch (slot % 3) {
        case 0:  // over her shoulder onto his face, then with her as she sets off
            return {{0.0f, {-0.8f, 1.7f, kHerSpot - 2.6f}, {0.9f, 1.3f, kHisSpot}},
                    {0.3f, {2.0f, 1.8f, kHerSpot - 3.5f}, {0.4f, 1.2f, kHisSpot}},
                    {0.7f, {-1.5f, 2.6f, kHerSpot - 1.0f}, {0.0f, 1.2f, -4.0f}},
                    kFollowPose};
        case 1:  // a crane down from high above the pair
            return {{0.0f, {0.0f, 13.0f, kHerSpot - 7.0f}, {0.4f, 0.0f, kHisSpot + 2.0f}},
                    {0.5f, {4.0f, 6.0f, kHerSpot - 5.0f}, {0.0f, 1.0f, -6.0f}},
                    kFollowPose};
        default:  // low from behind her left, rising as they run
            return {{0.0f, {-3.5f, 1.2f, kHerSpot - 4.5f}, {0.5f, 1.3f, kHisSpot - 1.0f}},
                    {0.45f, {-3.0f, 1.5f, kHerSpot - 4.0f}, {0.0f, 1.2f, -6.0f}},
                    {0.75f, {-2.0f, 2.8f, kHerSpot}, {0.0f, 1.1f, -2.0f}},
                    kFollowPose};
    }
}

// The ending's cast, from where she reached him: a last stride each, her hand on his
// collar, he turns round startled and sinks to one knee with his hands up while she
// stands over him with her prop held high.
constexpr float kHerStop = 2.2f, kHisStop = 3.4f;

std::vector<CastPart> endingCast() {
    CastPart her{"wife",
                 {{0.0f, {0, 0, 0}, 0}, {0.06f, {0, 0, kHerStop}, 0}},
                 {{0.0f, cast::kRun, PropHold::InHand}, {0.06f, cast::kPropRaised, PropHold::Raised}}};
    CastPart him{"husband",
                 {{0.0f, {0, 0, kHerStop}, 0},
                  {0.06f, {0, 0, kHisStop}, 0},
                  {0.14f, {0, 0, kHisStop}, 180},
                  {0.22f, {0, 0, kHisStop - 0.1f}, 180}},
                 {{0.0f, cast::kRun}, {0.06f, cast::kCaught}, {0.2f, cast::kGiveUp}}};
    return {her, him};
}

// Round the pair at the spot of the catch, then up and away.
std::vector<CameraKey> endingPath(int envIndex) {
    const float side = envIndex % 2 == 0 ? 1.0f : -1.0f;
    const float mid = (kHerStop + kHisStop) / 2;
    return {{0.0f, {0.0f, 2.2f, -4.0f}, {0.0f, 1.2f, mid}},
            {0.3f, {4.5f * side, 1.8f, mid - 1.0f}, {0.0f, 1.1f, mid}},
            {0.6f, {3.5f * side, 1.6f, mid + 3.5f}, {0.0f, 1.0f, mid}},
            {1.0f, {-2.0f * side, 7.0f, mid + 8.0f}, {0.0f, 1.0f, mid}}};
}

// A figure of the film, with the runner's look; the wife's holds her prop in hand or
// high over her head.
CastFigure castFigure(rp::World& w, rp::SceneObject& parent, const std::string& name, const std::string& role,
                      const std::shared_ptr<const rp::FigureLook>& look, glm::vec3 size, glm::vec4 color,
                      const RunnerAnimationTunables& animation) {
    CastFigure f;
    f.role = role;
    rp::SceneObject& o = w.create(name, &parent);
    f.object = &o;
    auto& animator = o.add<rp::Animator>();
    authorCastAnimator(animator, animation);
    f.animator = &animator;
    kit::figure(o, look, size, color);
    o.setActive(false);
    return f;
}

rp::SceneObject& castProp(rp::World& w, rp::SceneObject& figure, const std::string& name, glm::vec3 at) {
    rp::SceneObject& held = kit::node(w, name, &figure, at);
    buildPropModel(w, held, game::Prop::LOAFROLLER, {0.9f, 0.75f, 0.4f, 1.0f}, 0.6f);
    held.setActive(false);
    return held;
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
    shot.cast = introCast();
    return shot;
}

CinematicShot endingShot(int envIndex) {
    const int e = environment(envIndex);
    CinematicShot shot;
    shot.clipName = endingClip(e).name;
    shot.caption = kEndingCaptions[e];
    shot.keys = endingPath(e);
    shot.cast = endingCast();
    // The completion screen covers the last three seconds: the caption is gone by then.
    shot.captionTo = 0.65f;
    return shot;
}

std::vector<CinematicShot> allShots(int introSlots) {
    std::vector<CinematicShot> shots;
    shots.reserve(size_t(std::max(introSlots, 0)) + size_t(kEnvironments));
    for (int s = 0; s < introSlots; ++s) shots.push_back(introShot(s));
    for (int e = 0; e < kEnvironments; ++e) shots.push_back(endingShot(e));
    return shots;
}

CinematicRig buildCinematic(rp::World& world, rp::SceneObject& videoCanvas, rp::VideoPlayer& player,
                            rp::SceneObject* anchor, int introSlots, const WifeTunables& wife,
                            const HusbandTunables& husband) {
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

    CastFigure her = castFigure(world, videoCanvas, kCastWife, "wife", wifeLook(), wife.figureSize,
                                wife.color, wife.animation);
    her.propInHand = &castProp(world, *her.object, "Cinematic Prop In Hand", wife.hand);
    her.propRaised = &castProp(world, *her.object, "Cinematic Prop Raised", wife.figureSize.y * kRaisedHand);
    CastFigure him = castFigure(world, videoCanvas, kCastHusband, "husband", husbandLook(),
                                husband.figureSize, husband.color, husband.animation);
    rig.wife = her.object.get();
    rig.husband = him.object.get();
    rig.cinematic->cast = {her, him};
    return rig;
}

}  // namespace content

/*
 * Builds the prototypes scene in one pass: a ring of road tiles with hurdle rows, a walker, the
 * on-screen labels and four runner templates. TrackLoop and PrototypeModes share one camera rig,
 * which is how they meet: the modes choose whom it follows and the loop lays the track around that
 * object. The tile helpers only create and link objects; where a tile stands and which of its
 * hurdles are up is settled later, when TrackLoop lays it.
 */
#include "content/prototypes/PrototypesScene.h"

#include <string>

#include "content/prefabs/CameraRig.h"
#include "content/prefabs/FigureLooks.h"
#include "content/prefabs/Hurdles.h"
#include "content/prefabs/Kit.h"
#include "content/prefabs/RunnerAnimation.h"
#include "content/prefabs/RunnerPace.h"
#include "content/prefabs/UiKit.h"
#include "content/prototypes/PrototypeRunners.h"
#include "content/prototypes/TrackLoop.h"
#include "content/themes/EnvironmentTheme.h"
#include "platform/anim/Animator.h"
#include "platform/core/World.h"
#include "platform/media/FollowRig.h"
#include "platform/nav/NavAgent.h"
#include "platform/ui/Button.h"
#include "prototypes/Cube.h"
#include "prototypes/EndlessController.h"
#include "prototypes/EnemyMoving.h"
#include "prototypes/MyTouchControl.h"
#include "prototypes/PrototypeModes.h"
#include "track/HurdleLane.h"
#include "track/Hurdles.h"

namespace content {

namespace {

using rp::MeshRenderer;
using Shape = MeshRenderer::Shape;
using Kind = game::Hurdle::HurdleType;

// The lane width is also held in PrototypeRunnerTunables as a separate 2.5; change both together,
// or the runners will no longer line up with the lanes.
struct PrototypesTunables {
    float laneWidth = 2.5f;
    float tileLength = 40.0f;
    int tiles = 6;  // 240 m: past the fog at the far clip
    float roadHalfWidth = 4.2f;
    float groundHalfWidth = 40.0f;
    int laneIntensity = 45;  // percent a lane raises a hurdle when its row is laid
};

// One lane of a row with its candidates, switched off until the row is laid.
void laneOf(rp::World& w, rp::SceneObject& rowObject, game::Hurdles& row, game::HurdleLane::Lane which,
            float x, std::initializer_list<Kind> kinds, int intensity, const EnvironmentTheme& look) {
    // The lane is a child of the row, so x is measured from the middle of the road and the lane
    // travels with its tile.
    auto& laneObject =
        kit::node(w, rowObject.name + " Lane " + std::to_string(int(which)), &rowObject, {x, 0, 0});
    auto& lane = laneObject.add<game::HurdleLane>();
    lane.lane = which;
    lane.hurdleIntensity = intensity;
    // TrackLoop reaches hurdles through the row's list of lanes and each lane's list of hurdles,
    // so one left out of them would not be made solid again when its tile is laid.
    row.hurdleLanes.push_back(&lane);
    int i = 0;
    for (Kind k : kinds) {
        auto& h =
            buildHurdleBody(w, laneObject, laneObject.name + " " + std::to_string(i++), k, row, lane, look);
        lane.hurdles.push_back(h.get<game::Hurdle>());
    }
}

TrackLoop::Tile tile(rp::World& w, rp::SceneObject& parent, int index, const EnvironmentTheme& look,
                     const PrototypesTunables& t) {
    // Ground and road run from 0 to L along the tile's own z, so a tile set down at k x L ends
    // where tile k + 1 begins.
    const float L = t.tileLength;
    auto& o = kit::node(w, "Tile " + std::to_string(index), &parent);
    // The ground the character controllers stand on; its top is the road.
    kit::box(o, {t.roadHalfWidth * 2 + 2.0f, 1.0f, L}, {0, -0.5f, L / 2}, false);
    const glm::vec4 asphalt = glm::mix(look.groundColor, glm::vec4(0.18f, 0.18f, 0.2f, 1), 0.55f);
    // Ground, road and lane lines lie at -0.03, 0 and 0.02, because surfaces at the same height
    // would flicker through each other.
    kit::mesh(o, Shape::Plane, {t.groundHalfWidth * 2, 1, L}, {0, -0.03f, L / 2}, look.groundColor);
    kit::mesh(o, Shape::Plane, {t.roadHalfWidth * 2, 1, L}, {0, 0, L / 2}, asphalt);
    for (float x : {-t.laneWidth / 2, t.laneWidth / 2})
        kit::part(w, o, "Lane Line", Shape::Plane, {0.12f, 1, L}, {x, 0.02f, L / 2}, look.laneLineColor);
    for (float x : {-t.roadHalfWidth, t.roadHalfWidth})
        kit::part(w, o, "Kerb", Shape::Box, {0.3f, 0.15f, L}, {x, 0.07f, L / 2}, look.scenery(2));
    // Houses either side, their heights varied by tile so the run does not look tiled.
    for (int side : {-1, 1})
        for (int b = 0; b < 2; ++b) {
            // Heights run from 5 to 12.5 in steps of 1.5. The 7 keeps the sum positive when side
            // is -1, where % could otherwise give a negative remainder. For tile 0 and b 0, the
            // left house gets 6 % 6 = 0, so 5 m, and the right one 8 % 6 = 2, so 8 m.
            const float height = 5.0f + float((index * 3 + b * 5 + side + 7) % 6) * 1.5f;
            kit::part(w, o, "House", Shape::Box, {8.0f, height, 14.0f},
                      {side * (t.roadHalfWidth + 9.0f), height / 2, L * (0.25f + 0.5f * float(b))},
                      look.scenery(index + b + side + 2));
        }

    auto& rowObject = kit::node(w, "Row " + std::to_string(index), &o, {0, 0, L / 2});
    auto& row = rowObject.add<game::Hurdles>();
    // The order the occupancy test reads: left, right, centre.
    using Lane = game::HurdleLane::Lane;
    laneOf(w, rowObject, row, Lane::LEFT, -t.laneWidth, {Kind::JUMP, Kind::DRAG}, t.laneIntensity, look);
    laneOf(w, rowObject, row, Lane::RIGHT, t.laneWidth, {Kind::SOLID, Kind::JUMP_DRAG}, t.laneIntensity,
           look);
    laneOf(w, rowObject, row, Lane::CENTER, 0.0f, {Kind::DRAG, Kind::JUMP, Kind::SOLID}, t.laneIntensity,
           look);
    return {&o, &row};
}

// Someone at the roadside who walks once to a spot further on.
void walker(rp::World& w, const EnvironmentTheme& look) {
    auto& goal = kit::node(w, "Walker Goal", nullptr, {-6.0f, 0, 30.0f});
    auto& o = kit::node(w, "Walker", nullptr, {-6.0f, 0, 4.0f});
    auto& agent = o.add<rp::NavAgent>();
    // The 26 m from z 4 to z 30 take about 13 seconds at this speed.
    agent.speed = 2.0f;
    auto& animator = o.add<rp::Animator>();
    authorRunnerAnimator(animator, "HusbandHit");
    kit::figure(o, husbandLook(), {0.6f, 1.8f, 0.4f}, look.scenery(3));
    auto& pace = o.add<RunnerPace>();
    pace.agent = &agent;
    pace.animator = &animator;
    auto& moving = o.add<game::EnemyMoving>();
    moving.target = &goal;
}

}  // namespace

void buildPrototypesScene(rp::World& w) {
    const PrototypesTunables t;
    const EnvironmentTheme& look = theme(0);
    // The bracket spans all creation and wiring; loop.camera, for one, is set only after TrackLoop
    // has been added.
    w.beginBuild();
    auto& root = w.create("Prototypes");
    root.add<game::EndlessController>();

    // The level's follow camera; the runner it follows is the one the modes put on the track.
    const CameraRig camera = buildFollowCamera(w, look.skyColor);
    auto& track = w.create("Track");
    auto& loop = track.add<TrackLoop>();
    loop.camera = camera.rig;
    // The loop spaces the tiles by this length, so it must equal the one they are built with, or
    // gaps or overlaps appear.
    loop.tileLength = t.tileLength;
    for (int i = 0; i < t.tiles; ++i) loop.tiles.push_back(tile(w, track, i, look, t));
    walker(w, look);

    auto& hud = ui::canvas(w, "Prototypes Canvas", 10);
    // Used as both anchor and pivot, so offsets are measured from that edge: with y up, {0, -70}
    // puts the top of the name label 70 below the top of the canvas.
    const glm::vec2 top{0.5f, 1.0f}, bottom{0.5f, 0.0f};
    auto& name = ui::label(w, hud, "Driven", "", {top, top, {0, -70}, {1040, 110}}, 64);
    auto& laneText =
        ui::label(w, hud, "Lane Text", "", {top, top, {0, -175}, {900, 80}}, 52, {1, 0.95f, 0.6f, 1});
    ui::image(w, hud, "Hint Strip", {bottom, bottom, {0, 80}, {1080, 150}}, {0.05f, 0.05f, 0.1f, 0.55f});
    ui::label(w, hud, "Tab Hint", "Tab: next runner", {bottom, bottom, {0, 185}, {1040, 56}}, 38);
    auto& hint = ui::label(w, hud, "Hint", "", {bottom, bottom, {0, 110}, {1060, 56}}, 32);
    auto& touches = ui::label(w, hud, "Touches", "", {{0, 1}, {0, 1}, {30, -260}, {420, 60}}, 36,
                              glm::vec4(1.0f), rp::TextLabel::Align::Left);
    hud.add<game::MyTouchControl>().text = touches;
    auto& join = ui::button(w, hud, "Join Button", "Join us", {{1, 1}, {1, 1}, {-30, -250}, {260, 100}},
                            {0.25f, 0.45f, 0.85f, 0.9f}, 40);
    // The handler sits on the button's own object. Its method is given as a string, so a rename
    // there has to be repeated here.
    ui::bind(join, join.object().add<game::Cube>(), "JoinUS");

    auto& modes = root.add<game::PrototypeModes>();
    modes.camera = camera.rig;
    modes.label = name;
    modes.laneText = laneText;
    modes.hint = hint;
    const PrototypeRunnerTunables r;
    // Each entry holds a name, a key hint and a template. The first two runners write to the same
    // laneText, which suits one runner being driven at a time.
    modes.modes = {{"Player", "swipe/arrows: lanes  down: slide  Space: throw  Q/E: turn",
                    &buildLaneRunner(w, laneText, r)},
                   {"PlayerController", "swipe/arrows: lanes, jump, slide  Space: throw  Q/E: turn",
                    &buildRootMotionRunner(w, laneText, r)},
                   {"PlayerTranslateController", "Left arrow: a lane left (Right arrow only flags)",
                    &buildKeyboardMover(w, r)},
                   {"CameraMovement", "arrows/WASD: move a metre a frame", &buildFreeMover(w, r)}};
    w.endBuild();
}

}  // namespace content

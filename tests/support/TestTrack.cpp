#include "support/TestTrack.h"

#include <array>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "content/prefabs/FigureLooks.h"
#include "content/prefabs/Kit.h"
#include "content/prefabs/Props.h"
#include "content/prefabs/Stretch.h"
#include "data/PropBehave.h"
#include "husband/AICube.h"
#include "platform/core/World.h"
#include "platform/media/MeshRenderer.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/Collider.h"
#include "runner/PlayerCube.h"
#include "track/DeactiveSecond.h"
#include "track/Dead.h"
#include "track/DestinationPoint.h"
#include "track/GenerateColleectable.h"
#include "track/Hurdle.h"
#include "track/HurdleLane.h"
#include "track/Hurdles.h"
#include "track/HurdlesOnPath.h"
#include "track/LevelPatch.h"
#include "track/Target.h"
#include "track/Turn.h"

namespace content {

using game::DestinationPoint;
using game::GenerateColleectable;
using game::Hurdle;
using game::HurdleLane;
using Type = Hurdle::HurdleType;
using Envr = GenerateColleectable::Envr;

namespace {

// The layout of one patch in its own frame: it runs in along +z from its first waypoint,
// forks at the junction, and its branches leave along -x (left) and +x (right).
constexpr float kLane = 2.5f;
constexpr float kMid = 50.0f;
constexpr float kJunction = 100.0f;
constexpr float kBend = 8.0f;          // the first waypoint into a branch
constexpr float kBranchEnd = 40.0f;    // second-last waypoint
constexpr float kLast = 50.0f;         // last waypoint
constexpr float kNextPatch = 60.0f;    // where the next patch's first waypoint comes
constexpr float kDeadEnd = 22.0f;      // the waypoint of a dead branch
constexpr float kWindowBefore = 8.0f;  // the junction's inner trigger, before it
constexpr float kWindowAfter = 3.0f;   // its outer trigger, after it
constexpr float kTriggerAhead = 1.5f;  // the triggers of an ordinary waypoint, before it

const glm::vec4 kRoad{0.32f, 0.33f, 0.36f, 1.0f};
const glm::vec4 kBuilding{0.55f, 0.42f, 0.36f, 1.0f};
const glm::vec4 kCoin{1.0f, 0.82f, 0.15f, 1.0f};

glm::vec4 colourOf(Type t) {
    switch (t) {
        case Type::DRAG:
            return {0.85f, 0.25f, 0.2f, 1.0f};
        case Type::JUMP:
            return {0.95f, 0.6f, 0.1f, 1.0f};
        case Type::JUMP_DRAG:
            return {0.9f, 0.9f, 0.25f, 1.0f};
        case Type::SOLID:
        default:
            return {0.35f, 0.35f, 0.4f, 1.0f};
    }
}

// Size and centre height of each kind: a bar to slide under, a low block to jump, a
// middle bar for either, a wall to go round.
struct Shape {
    glm::vec3 size;
    float y;
};
Shape shapeOf(Type t) {
    switch (t) {
        case Type::DRAG:
            return {{2.2f, 0.8f, 0.4f}, 1.6f};
        case Type::JUMP:
            return {{2.2f, 0.7f, 0.6f}, 0.35f};
        case Type::JUMP_DRAG:
            return {{2.2f, 0.5f, 0.4f}, 0.95f};
        case Type::SOLID:
        default:
            return {{2.2f, 3.0f, 1.0f}, 1.5f};
    }
}

// Lanes of a row, listed left, right, centre as the occupancy test reads them.
struct LaneSpec {
    std::vector<Type> candidates;
    int intensity;
};
using RowSpec = std::array<LaneSpec, 3>;

// Every kind of hurdle turns up, and no row can close all three lanes with walls.
const RowSpec kRows[] = {
    {{{{Type::JUMP, Type::DRAG}, 50}, {{Type::JUMP_DRAG, Type::JUMP}, 50}, {{Type::SOLID, Type::DRAG}, 60}}},
    {{{{Type::SOLID, Type::JUMP}, 40},
      {{Type::DRAG, Type::JUMP_DRAG}, 50},
      {{Type::JUMP, Type::JUMP_DRAG}, 50}}},
    {{{{Type::DRAG}, 30}, {{Type::SOLID}, 30}, {{Type::JUMP_DRAG, Type::JUMP}, 70}}},
};

// The height of a collider's or a shape's centre above its object's origin.
glm::vec3 up(float y) {
    return {0, y, 0};
}

class PatchBuilder {
public:
    PatchBuilder(rp::World& w, const Runners& runners, TestTrack& track)
        : w_(w), runners_(runners), track_(track) {}

    // Which sides lead on; the other side of an outer patch is a dead end.
    TestPatch build(const std::string& name, int number, float heading, glm::vec3 at, Envr envr,
                    bool leftLive, bool rightLive) {
        envr_ = envr;
        heading_ = heading;
        TestPatch out;
        out.heading = heading;
        root_ = &kit::node(w_, name, track_.root, at, heading);
        out.root = root_;
        out.patch = &root_->add<game::LevelPatch>();
        out.patch->levelPatch = number;
        out.patch->playerCube = runners_.wife;

        kit::mesh(kit::node(w_, "Road", root_, {0, 0, 58}), rp::MeshRenderer::Shape::Plane, {8, 1, 124},
                  up(0), kRoad);

        Waypoint first = waypoint("First", {0, 0, 0}, true, stretch("Run-in", 0, {}));
        Waypoint mid = waypoint("Mid", {0, 0, kMid}, true, stretch("Straight 1", 0, {0, 1}));
        Waypoint junction =
            waypoint("Junction", {0, 0, kJunction}, true, stretch("Straight 2", kMid, {2, 0}));
        Waypoint straight = plainTarget("Straight End", {0, 0, kJunction + 18});
        building("Building", {0, 0, kJunction + 15}, 0);
        out.first = first.object;
        out.junction = junction.object;
        out.patch->firstDestiantion = first.object;

        first.point->nextPossiblePoints = {mid.object};
        mid.point->nextPossiblePoints = {junction.object};
        first.target->forwardTarget = mid.object;
        mid.target->forwardTarget = junction.object;
        // Passing the waypoint before the junction hands her the junction's branches.
        mid.target->assignLeftRightWithForward = true;
        junction.target->forwardTarget = straight.object;
        everyWaypointTriggers(first, {0, 0, 1});
        everyWaypointTriggers(mid, {0, 0, 1});
        junctionTriggers(junction, {0, 0, 1});

        deadMarker_ = &kit::node(w_, "Dead End Marker", root_, {0, 0, kJunction});
        deadMarker_->add<game::Dead>();

        Branch left = leftLive ? liveBranch("Left", -1.0f) : deadBranch("Left", -1.0f);
        Branch right = rightLive ? liveBranch("Right", 1.0f) : deadBranch("Right", 1.0f);
        junction.target->leftTarget = left.entry;
        junction.target->rightTarget = right.entry;
        for (Branch* b : {&left, &right}) {
            if (!b->live) continue;
            junction.point->nextPossiblePoints.push_back(b->bend);
            out.secondLast.push_back(b->end.object);
            out.last.push_back(b->last);
        }
        // A revival from the straight way's dead end goes down the first way out; the
        // last waypoints before this patch lead there through it (both their branches
        // are marked dead).
        first.target->leftTarget = left.live ? left.entry : right.entry;
        // A revival in a dead branch goes on down the live one.
        if (!left.live) left.deadEnd->rightTarget = right.entry;
        if (!right.live) right.deadEnd->rightTarget = left.entry;
        for (auto* end : out.secondLast) out.patch->secoondLastPoints.push_back(end);

        // Each branch end's alternative: the other live end, or the dead branch.
        auto* leftEnd = left.live ? left.end.object : left.entry;
        auto* rightEnd = right.live ? right.end.object : right.entry;
        if (left.live) left.end.object->add<game::DeactiveSecond>().second = rightEnd;
        if (right.live) right.end.object->add<game::DeactiveSecond>().second = leftEnd;
        return out;
    }

private:
    struct Branch {
        bool live = false;
        rp::SceneObject* entry = nullptr;  // the wife's branch target
        rp::SceneObject* bend = nullptr;   // the husband's first waypoint in it
        Waypoint end;                      // second-last
        rp::SceneObject* last = nullptr;
        game::Target* deadEnd = nullptr;
    };

    Stretch stretch(const std::string& name, float start, std::vector<int> rows) {
        Stretch s;
        s.object = &kit::node(w_, name, root_, {0, 0, 0});
        s.hurdles = &s.object->add<game::HurdlesOnPath>();
        s.pickups = &s.object->add<GenerateColleectable>();
        s.pickups->envr = envr_;
        s.pickups->propPer = rows.empty() ? 0 : 4;
        float spacing = kMid / float(rows.size() + 1);
        for (size_t i = 0; i < rows.size(); ++i) {
            glm::vec3 at{0, 0, start + spacing * float(i + 1)};
            row(s, name + " Row " + std::to_string(i), at, {0, 0, 1}, kRows[rows[i]]);
        }
        if (!rows.empty()) {
            for (int side = 0; side < 2; ++side) {
                float x = side ? kLane : -kLane;
                prop(s, {x, 0, start + spacing * 0.5f}, (track_.waypoints.size() + side) % 7);
            }
        }
        return s;
    }

    // A row across the way at `at`, the way running along `forward` (in patch space).
    void row(Stretch& s, const std::string& name, glm::vec3 at, glm::vec3 forward, const RowSpec& lanes) {
        auto& rowObject = kit::node(w_, name, s.object, at, kit::yawOf(forward));
        auto& hurdles = rowObject.add<game::Hurdles>();
        const HurdleLane::Lane kinds[3] = {HurdleLane::Lane::LEFT, HurdleLane::Lane::RIGHT,
                                           HurdleLane::Lane::CENTER};
        const float offsets[3] = {-kLane, kLane, 0.0f};
        for (int l = 0; l < 3; ++l) {
            auto& laneObject =
                kit::node(w_, name + " Lane " + std::to_string(l), &rowObject, {offsets[l], 0, 0});
            auto& lane = laneObject.add<HurdleLane>();
            lane.lane = kinds[l];
            lane.hurdleIntensity = lanes[l].intensity;
            hurdles.hurdleLanes.push_back(&lane);
            for (size_t c = 0; c < lanes[l].candidates.size(); ++c) {
                Type type = lanes[l].candidates[c];
                auto& h = kit::node(w_, name + " Hurdle " + std::to_string(l) + std::to_string(c),
                                    &laneObject, {0, 0, 0});
                h.tag = "Hurdle";
                Shape shape = shapeOf(type);
                kit::box(h, shape.size, up(shape.y), false);
                kit::mesh(h, rp::MeshRenderer::Shape::Box, shape.size, up(shape.y), colourOf(type));
                auto& hurdle = h.add<Hurdle>();
                hurdle.hurdles = &hurdles;
                hurdle.hurdleLane = &lane;
                hurdle.hurdleType = type;
                hurdle.coinsWaves.push_back(&coinWave(s, laneObject, h.name + " Coins"));
                h.setActive(false);
                lane.hurdles.push_back(&hurdle);
            }
        }
        s.hurdles->hurdles.push_back(&hurdles);
    }

    // Five coins running up to the hurdle in its lane.
    rp::SceneObject& coinWave(Stretch& s, rp::SceneObject& lane, const std::string& name) {
        auto& wave = kit::node(w_, name, &lane, {0, 0, 0});
        auto& coins = wave.add<game::CoinWave>();
        for (int i = 0; i < 5; ++i) {
            auto& coin =
                kit::node(w_, name + " " + std::to_string(i), &wave, {0, 0, -4.0f - 2.0f * float(i)});
            coin.tag = "Coin";
            kit::sphere(coin, 0.4f, up(1.0f), true);
            kit::mesh(coin, rp::MeshRenderer::Shape::Sphere, glm::vec3(0.5f), up(1.0f), kCoin).emissive =
                true;
            coins.coins.push_back(&coin);
            s.pickups->coins.push_back(&coin);
        }
        wave.setActive(false);
        return wave;
    }

    void prop(Stretch& s, glm::vec3 at, size_t kind) {
        auto& p = kit::node(w_, propLabel(int(kind)), s.object, at);
        p.tag = "Prop";
        // What the wife's collecting reads to know which prop goes into her hand.
        p.add<game::PropBehave>().prop.propName = static_cast<game::Prop::PropName>(kind);
        kit::sphere(p, 0.5f, up(1.0f), true);
        kit::mesh(p, rp::MeshRenderer::Shape::Cylinder, {0.3f, 0.9f, 0.3f}, up(1.0f),
                  {0.8f, 0.55f, 0.25f, 1});
        p.setActive(false);
        s.pickups->props.push_back(&p);
    }

    // The axis that holds a runner on a stretch running along patch-space z or x.
    DestinationPoint::AlignAxis axis(bool alongPatchZ) const {
        bool alongWorldZ = (heading_ == 0.0f) == alongPatchZ;
        return alongWorldZ ? DestinationPoint::AlignAxis::X_Axis : DestinationPoint::AlignAxis::Z_Axis;
    }

    Waypoint waypoint(const std::string& name, glm::vec3 at, bool alongPatchZ, const Stretch& approach) {
        Waypoint wp;
        wp.object = &kit::node(w_, name, root_, at);
        kit::box(*wp.object, glm::vec3(2.0f), up(1.0f), true);
        wp.point = &wp.object->add<DestinationPoint>();
        wp.point->alignPoint = wp.object;
        wp.point->alignAxis = axis(alongPatchZ);
        wp.point->navAgent = runners_.husbandAgent;
        wp.point->playerCube = runners_.wife;
        wp.point->hurdlesOnPath = approach.hurdles;
        wp.point->generateColleectable = approach.pickups;
        wp.target = &wp.object->add<game::Target>();
        wp.target->playerCube = runners_.wife;
        track_.waypoints.push_back(wp.point);
        return wp;
    }

    // A point the wife may be sent to that the husband never reaches.
    Waypoint plainTarget(const std::string& name, glm::vec3 at) {
        Waypoint wp;
        wp.object = &kit::node(w_, name, root_, at);
        wp.target = &wp.object->add<game::Target>();
        wp.target->playerCube = runners_.wife;
        return wp;
    }

    void building(const std::string& name, glm::vec3 at, float yaw) {
        auto& b = kit::node(w_, name, root_, at, yaw);
        b.tag = "Building";
        kit::box(b, {9, 6, 2}, up(3), false);
        kit::mesh(b, rp::MeshRenderer::Shape::Box, {9, 6, 2}, up(3), kBuilding);
    }

    game::Turn& turn(const std::string& name, glm::vec3 at, glm::vec3 forward, game::Target& target,
                     game::Turn::TurnType type) {
        auto& o = kit::node(w_, name, root_, at, kit::yawOf(forward));
        kit::box(o, {9, 4, 2}, up(2), true);
        auto& t = o.add<game::Turn>();
        t.target = &target;
        t.turnType = type;
        return t;
    }

    // An ordinary waypoint's inner and outer triggers share one volume just before it:
    // she meets both in the same step, so no sideways swipe is ever taken as a turn
    // there, and she is sent on towards the waypoint ahead.
    void everyWaypointTriggers(const Waypoint& wp, glm::vec3 forward) {
        glm::vec3 at = wp.object->transform.localPosition() - forward * kTriggerAhead;
        turn(wp.object->name + " Inner", at, forward, *wp.target, game::Turn::TurnType::INNER);
        turn(wp.object->name + " Outer", at, forward, *wp.target, game::Turn::TurnType::OUTER);
    }

    void junctionTriggers(const Waypoint& wp, glm::vec3 forward) {
        glm::vec3 p = wp.object->transform.localPosition();
        turn(wp.object->name + " Inner", p - forward * kWindowBefore, forward, *wp.target,
             game::Turn::TurnType::INNER);
        turn(wp.object->name + " Outer", p + forward * kWindowAfter, forward, *wp.target,
             game::Turn::TurnType::OUTER);
    }

    // side -1 runs off along -x, +1 along +x (patch space).
    Branch liveBranch(const std::string& side, float dir) {
        Branch b;
        b.live = true;
        glm::vec3 forward{dir, 0, 0};
        glm::vec3 j{0, 0, kJunction};
        kit::mesh(kit::node(w_, side + " Road", root_, j + forward * (kNextPatch * 0.5f)),
                  rp::MeshRenderer::Shape::Plane, {kNextPatch, 1, 8}, up(0), kRoad);
        Waypoint bend = waypoint(side + " Bend", j + forward * kBend, false, stretch(side + " Turn", 0, {}));
        bend.point->avoidJiggle = true;  // the bend itself: nothing is laid for it
        Stretch laid = stretch(side + " Branch", 0, {});
        for (int i = 0; i < 2; ++i) {
            glm::vec3 at = j + forward * (kBend + 11.0f * float(i + 1));
            row(laid, side + " Branch Row " + std::to_string(i), at, forward, kRows[(i + (dir > 0)) % 3]);
        }
        b.end = waypoint(side + " End", j + forward * kBranchEnd, false, laid);
        Waypoint last =
            waypoint(side + " Last", j + forward * kLast, false, stretch(side + " Run-out", 0, {}));
        bend.point->nextPossiblePoints = {b.end.object};
        b.end.point->secondLastPoint = true;
        b.end.point->nextPossiblePoints = {last.object};
        b.end.point->lastDestinationPoint = last.point;
        b.end.point->navLink = &kit::node(w_, side + " Nav Link", root_, j + forward * kLast);
        last.point->lastPoint = true;
        // No branches past the last waypoint: both count as dead, so a revival from the
        // next patch's straight way goes by that patch's first waypoint.
        last.target->leftTarget = deadMarker_;
        last.target->rightTarget = deadMarker_;
        everyWaypointTriggers(last, forward);
        b.entry = last.object;
        b.bend = bend.object;
        b.last = last.object;
        exits_.push_back({b.end.point, j + forward * kNextPatch, heading_ + 90.0f * dir});
        return b;
    }

    Branch deadBranch(const std::string& side, float dir) {
        Branch b;
        glm::vec3 forward{dir, 0, 0};
        glm::vec3 j{0, 0, kJunction};
        kit::mesh(kit::node(w_, side + " Road", root_, j + forward * (kDeadEnd * 0.5f)),
                  rp::MeshRenderer::Shape::Plane, {kDeadEnd + 4, 1, 8}, up(0), kRoad);
        Waypoint end =
            waypoint(side + " Dead End", j + forward * kDeadEnd, false, stretch(side + " Stub", 0, {}));
        end.object->add<game::Dead>();
        building(side + " Dead End Building", j + forward * (kDeadEnd - 5), 90);
        b.entry = end.object;
        b.deadEnd = end.target;
        return b;
    }

public:
    struct Exit {
        DestinationPoint* end;
        glm::vec3 place;  // patch space
        float heading;    // of the patches that may follow
    };
    std::vector<Exit> exits_;

private:
    rp::World& w_;
    const Runners& runners_;
    TestTrack& track_;
    rp::SceneObject* root_ = nullptr;
    rp::SceneObject* deadMarker_ = nullptr;
    Envr envr_ = Envr::Street;
    float heading_ = 0.0f;
};

float normalised(float degrees) {
    return std::remainder(degrees, 360.0f);
}

}  // namespace

TestRunners buildTestRunners(rp::World& w, const TestRunnerOptions& options) {
    TestRunners r;
    w.beginBuild();
    Husband& him = r.husband;
    him.root = &w.create("Husband");
    him.root->tag = "Husband";
    him.agent = &him.root->add<rp::NavAgent>();
    him.agent->speed = options.husbandSpeed;
    him.agent->acceleration = 20.0f;
    him.agent->angularSpeed = 720.0f;
    him.path = &him.root->add<game::AICube>();
    kit::box(*him.root, {0.8f, 1.8f, 0.6f}, up(0.9f), false);
    const HusbandTunables hisLook;
    kit::figure(*him.root, husbandLook(), hisLook.figureSize, hisLook.color);

    Wife& her = r.wife;
    her.root = &w.create("Wife");
    her.agent = &her.root->add<rp::NavAgent>();
    her.agent->speed = options.wifeSpeed;
    her.agent->acceleration = 20.0f;
    her.agent->angularSpeed = 720.0f;
    her.path = &her.root->add<game::PlayerCube>();
    her.path->husband = him.root;
    her.path->maxDistanceFromHusband = options.maxDistanceFromHusband;
    her.path->lerpingSpeed = 1.5f;
    const WifeTunables herLook;
    kit::figure(*her.root, wifeLook(), herLook.figureSize, herLook.color);
    her.body = &kit::node(w, "Body", her.root, {0, 0, 0});
    her.body->tag = "Player";
    her.bodyCollider = &kit::box(*her.body, {0.8f, 1.8f, 0.6f}, up(0.9f), true);
    w.endBuild();
    return r;
}

TestTrack buildTestTrack(rp::World& w, const Runners& runners) {
    TestTrack track;
    w.beginBuild();
    track.root = &w.create("Test Track");
    PatchBuilder builder(w, runners, track);

    struct PatchPlan {
        const char* name;
        float heading;
        Envr envr;
        bool leftLive, rightLive;
    };
    // The track only ever turns north again: from the north-running patches both ways
    // lead on, from the east- and west-running ones only the way back north does. So
    // it never comes back over a patch that lies where it was left.
    const PatchPlan plans[] = {
        {"North Street", 0, Envr::Street, true, true},     {"North Park", 0, Envr::Park, true, true},
        {"East Railway", 90, Envr::Railway, true, false},  {"East Desert", 90, Envr::Desert, true, false},
        {"West Airport", -90, Envr::Airport, false, true}, {"West Street", -90, Envr::Street, false, true},
    };
    int number = 0;
    for (const PatchPlan& s : plans) {
        // The first patch is where the level starts; the others wait far off the track.
        glm::vec3 at = number == 0 ? glm::vec3(0) : glm::vec3(-1000.0f + 400.0f * float(number), 0, -3000.0f);
        track.patches.push_back(
            builder.build(s.name, number, s.heading, at, s.envr, s.leftLive, s.rightLive));
        ++number;
    }
    // Each live branch end offers every patch that runs on the way it leaves.
    for (auto& exit : builder.exits_) {
        rp::SceneObject& from = exit.end->object();
        for (auto& candidate : track.patches) {
            if (normalised(candidate.heading - exit.heading) != 0.0f) continue;
            exit.end->nextPatches.push_back(candidate.root);
            exit.end->nextPatchesPositions.push_back(
                &kit::node(w, "Place for " + candidate.root->name, from.parent(), exit.place));
        }
    }
    const TestPatch& start = track.patches.front();
    track.firstWaypoint = start.first;
    track.wifeStart = &kit::node(w, "Wife Start", track.root, {0, 0, -14});
    track.husbandStart = &kit::node(w, "Husband Start", track.root, {0, 0, -4});
    w.endBuild();
    return track;
}

void placeAtStart(const TestTrack& track, const TestRunners& runners) {
    runners.wife.root->transform.setPositionAndRotation(track.wifeStart->transform.position(),
                                                        track.wifeStart->transform.rotation());
    runners.husband.root->transform.setPositionAndRotation(track.husbandStart->transform.position(),
                                                           track.husbandStart->transform.rotation());
    runners.wife.path->alignTarget = track.firstWaypoint->get<DestinationPoint>();
    runners.wife.path->target = track.firstWaypoint->get<game::Target>();
    runners.husband.path->target = track.firstWaypoint;
}

}  // namespace content

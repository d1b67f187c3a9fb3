/*
 * Lays out one level patch: its roads, scenery, hurdle rows, waypoints and the places where later
 * patches attach. buildLevelPatch makes a PatchBuilder for a single call; build() sets the shared
 * state, sends the kind to straight() or junction(), then fills in the game::LevelPatch component
 * from what they gathered in out_. Positions are in the patch's own frame, +z ahead, and the
 * root's yaw turns the lot. A stretch is built before the waypoint at its end, which needs its
 * hurdles and pickups. Routes are kept twice: in a point's nextPossiblePoints and in a Target's
 * left, right and forward targets.
 */
#include "content/prefabs/LevelPatch.h"

#include <cmath>

#include "content/prefabs/Kit.h"
#include "content/themes/EnvironmentTheme.h"
#include "husband/PropEnabler.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "runner/PlayerCube.h"
#include "track/DeactiveSecond.h"
#include "track/Dead.h"
#include "track/DestinationPoint.h"
#include "track/LevelPatch.h"
#include "track/Target.h"

namespace content {

using Shape = rp::MeshRenderer::Shape;
using K = HurdleKind;

// Environment 1 gets the railway rows and any other index the ordinary ones, so an unknown index
// still has a book. The tables are built once and stay put, which lets a RowPlacement hold a bare
// pointer to a layout.
const std::vector<RowLayout>& rowBook(int envIndex) {
    // Lanes listed left, right, centre. No row can close every lane to a lane change, a
    // jump and a slide at once: at least one lane never holds a SOLID block.
    static const std::vector<RowLayout> ordinary = {
        {{{{{K::Jump, K::Drag}, 45}, {{K::JumpDrag, K::Jump}, 45}, {{K::Solid, K::Drag}, 50}}}},
        {{{{{K::Solid, K::Jump}, 40}, {{K::Drag, K::JumpDrag}, 45}, {{K::Jump, K::JumpDrag}, 50}}}},
        {{{{{K::Drag}, 35}, {{K::Solid}, 35}, {{K::JumpDrag, K::Jump}, 60}}}},
        {{{{{K::JumpDrag}, 50}, {{K::Jump, K::Drag}, 50}, {{K::Solid}, 35}}}},
        {{{{{K::Solid}, 55}, {{K::Solid}, 55}, {{K::Jump, K::Drag}, 45}}}},
    };
    // Trains stand in the outer lanes.
    static const std::vector<RowLayout> railway = {
        {{{{{K::Train}, 50}, {{K::Jump}, 40}, {{K::Drag, K::JumpDrag}, 45}}}},
        {{{{{K::JumpDrag}, 40}, {{K::Train}, 50}, {{K::Jump}, 45}}}},
        {{{{{K::Train}, 40}, {{K::Train}, 40}, {{K::Jump, K::Drag}, 50}}}},
        {{{{{K::Jump, K::Drag}, 45}, {{K::JumpDrag, K::Jump}, 45}, {{K::Solid, K::Drag}, 50}}}},
    };
    return envIndex == 1 ? railway : ordinary;
}

namespace {

// Gives `a` at t = 0 and `b` at t = 1, alpha included. t is not clamped.
glm::vec4 mix(glm::vec4 a, glm::vec4 b, float t) {
    return a + (b - a) * t;
}

// Keeps references to its arguments, so it must not outlive them. The helpers read root_, look_,
// env_, number_ and out_.heading, which build() sets before it calls any of them.
class PatchBuilder {
public:
    PatchBuilder(rp::World& w, const Runners& runners, game::NavAIController& husband,
                 const std::vector<rp::SceneObject*>& pool, const LevelPatchTunables& t)
        : w_(w), runners_(runners), husband_(husband), pool_(pool), t_(t) {}

    BuiltPatch build(rp::SceneObject& parent, const std::string& name, PatchKind kind, int number, int env,
                     float heading, glm::vec3 at) {
        // Clears the exits, waypoints and dead ends of an earlier build, since the helpers only
        // append to them.
        out_ = {};
        out_.kind = kind;
        out_.envIndex = env;
        out_.heading = heading;
        env_ = env;
        number_ = number;
        look_ = &theme(env);
        // The heading goes on the root alone; what is built under it stays in patch coordinates.
        root_ = &kit::node(w_, name, &parent, at, heading);
        out_.root = root_;
        out_.patch = &root_->add<game::LevelPatch>();
        out_.patch->levelPatch = number;
        out_.patch->playerCube = runners_.wife;
        // An inactive object for secondLast() to hand to DeactiveSecond when a way out has no
        // rival.
        spare_ = &kit::node(w_, "Spare End", root_);
        spare_->setActive(false);

        if (kind == PatchKind::Start || kind == PatchKind::Straight)
            straight(kind == PatchKind::Start);
        else
            junction(kind);

        // Has to follow the layout above: straight() or junction() sets out_.first and fills
        // out_.exits.
        out_.patch->firstDestiantion = out_.first.object;
        for (auto& exit : out_.exits) out_.patch->secoondLastPoints.push_back(&exit.secondLast->object());
        // The spot's lane goes round with the patch number: at the default width, patch 3 has it
        // at x = -2.5, patch 4 at 0 and patch 5 at 2.5.
        out_.propSpot = &buildPropSpot(w_, *root_, "Prop Spot", {laneX(number % 3), 0, t_.propSpotAt}, *look_,
                                       nullptr, t_.spot);
        return out_;
    }

private:
    using Envr = game::GenerateColleectable::Envr;

    // Lanes count left, centre, right here (0, 1, 2), not in the left, right, centre order of
    // rowBook().
    float laneX(int i) const { return t_.laneWidth * float(i - 1); }
    // Turns a patch direction by the patch's own heading only, so it is a world direction as long
    // as the parent is not turned.
    glm::vec3 world(glm::vec3 local) const { return kit::yaw(out_.heading) * local; }
    // A plain cast: environment indices must keep the order of the Envr values.
    Envr envr() const { return static_cast<Envr>(env_); }

    // Picks layouts by arithmetic, not at random, so the same patch number gives the same rows.
    // Patch 2 with salt 3 starts at 2 * 7 + 3 * 3 = 23; from the five ordinary layouts its three
    // rows take 23 % 5 = 3, then 4, then 0. Neighbouring rows therefore differ.
    std::vector<RowPlacement> rows(const std::vector<float>& distances, int salt) const {
        const auto& book = rowBook(env_);
        std::vector<RowPlacement> placed;
        for (size_t i = 0; i < distances.size(); ++i)
            placed.push_back({distances[i], &book[size_t(number_ * 7 + salt * 3 + int(i)) % book.size()]});
        return placed;
    }

    // `rowsAt` counts metres from `start`, not from the patch's origin; an empty list makes a
    // stretch without rows. The salt tells the stretches of a patch apart, both in the choice of
    // rows and in the number given to buildStretch.
    Stretch stretch(const std::string& name, glm::vec3 start, glm::vec3 forward,
                    const std::vector<float>& rowsAt, int salt) {
        return buildStretch(w_, *root_, name, start, forward, envr(), rows(rowsAt, salt), husband_,
                            number_ + salt, t_.stretch);
    }

    // `s` is the stretch that leads up to this waypoint. The direction is passed on in world terms
    // but the yaw in patch terms, because the waypoint's object hangs under the turned root.
    Waypoint waypoint(const std::string& name, glm::vec3 at, glm::vec3 forward, const Stretch& s,
                      bool wifeTriggers) {
        Waypoint wp = buildWaypoint(w_, *root_, name, at, world(forward), kit::yawOf(forward), *s.hurdles,
                                    *s.pickups, runners_, t_.waypoint);
        if (wifeTriggers) buildWaypointTriggers(w_, *root_, wp, forward, t_.triggers);
        // This is a copy, but it points to the same objects, so links made later through the
        // returned Waypoint show up here too.
        out_.waypoints.push_back(wp);
        return wp;
    }

    // Adds to the list of next points but overwrites the forward target: a second link from the
    // same waypoint gives two choices in the one and only the newest in the other.
    static void link(Waypoint& from, Waypoint& to) {
        from.point->nextPossiblePoints.push_back(to.object);
        from.target->forwardTarget = to.object;
    }

    // Marks the pair that ends a way out and records it as an exit. The two need not be
    // neighbours: on a Straight the middle waypoint lies between them. `alternative` is the
    // second-last object of the rival way at a Fork, null elsewhere.
    void secondLast(Waypoint& sl, Waypoint& last, rp::SceneObject* alternative, float exitHeading) {
        sl.point->secondLastPoint = true;
        sl.point->lastDestinationPoint = last.point;
        sl.point->navLink =
            &kit::node(w_, sl.object->name + " Nav Link", root_, last.object->transform.localPosition());
        sl.object->add<game::DeactiveSecond>().second = alternative ? alternative : spare_;
        last.point->lastPoint = true;
        // Until a patch is placed after it, the way on ends here.
        last.target->forwardTarget = last.object;
        // The node has no turn of its own and so keeps this patch's heading; the heading for the
        // next patch travels separately as `exitHeading`.
        auto& place =
            kit::node(w_, sl.object->name + " Next Patch", root_, last.object->transform.localPosition());
        out_.exits.push_back({sl.point, &place, exitHeading});
    }

    // A road (with its lane lines and the ground beside it) from `from` for `length` metres
    // along `forward`.
    void road(const std::string& name, glm::vec3 from, glm::vec3 forward, float length) {
        // The meshes are centred on their object, so the object goes halfway along: a road from z
        // = 0 of 120 m has its node at z = 60.
        const glm::vec3 middle = from + forward * (length / 2);
        auto& o = kit::node(w_, name, root_, middle, kit::yawOf(forward));
        // A little over halfway from the ground colour to dark grey, so the road keeps a tint of
        // its environment.
        const glm::vec4 asphalt = mix(look_->groundColor, {0.18f, 0.18f, 0.2f, 1}, 0.55f);
        // The ground lies beside the road, not under it: a software rasteriser pays for
        // every hidden pixel it is given.
        const float beside = t_.groundHalfWidth - t_.roadHalfWidth;
        // With the default widths each strip is 30 - 4.5 = 25.5 m wide and centred 4.5 + 12.75 =
        // 17.25 m out, so it reaches from the road's edge to 30 m.
        for (float side : {-1.0f, 1.0f})
            kit::mesh(o, Shape::Plane, {beside, 1, length},
                      {side * (t_.roadHalfWidth + beside / 2), -0.03f, 0}, look_->groundColor);
        kit::mesh(o, Shape::Plane, {t_.roadHalfWidth * 2, 1, length}, {0, 0, 0}, asphalt);
        // Half a lane either side of the middle is where three lanes meet: x = -1.25 and 1.25 for
        // lanes at -2.5, 0 and 2.5. The small lift keeps the lines from flickering against the
        // road surface.
        for (float x : {-t_.laneWidth / 2, t_.laneWidth / 2})
            kit::part(w_, o, "Lane Line", Shape::Plane, {0.12f, 1, length}, {x, 0.02f, 0},
                      look_->laneLineColor);
        for (float x : {-t_.roadHalfWidth, t_.roadHalfWidth})
            kit::part(w_, o, "Kerb", Shape::Box, {0.3f, 0.15f, length}, {x, 0.07f, 0}, look_->scenery(2));
    }

    // Building slots of its own on both sides of a stretch of way.
    void staticScenery(const std::string& name, glm::vec3 from, glm::vec3 forward, float length,
                       bool atTurn) {
        // The row's own +z runs along the way, so slots need only a distance and a side, whichever
        // way the road turns.
        auto& row = kit::node(w_, name, root_, from, kit::yawOf(forward));
        int i = 0;
        // Starts half a spacing in: 40 m at 13 m spacing gives slots at 6.5, 19.5 and 32.5 on both
        // sides.
        for (float along = t_.staticSlotSpacing / 2; along < length; along += t_.staticSlotSpacing, ++i)
            for (int side : {-1, 1})
                buildBuildingSlot(w_, row, name + " Slot " + std::to_string(i) + (side < 0 ? "L" : "R"),
                                  along, side, env_, number_ + i + side, atTurn, t_.scenery);
        if (hasLampPosts(env_)) buildLampPosts(w_, row, name + " Lamps", 0.0f, length, t_.scenery);
    }

    // Pieces of side scenery from the pool, brought in by triggers at the patch's mouth.
    void pooledScenery(float from, float to) {
        int k = 0;
        // Only whole pieces are placed; the centimetre of slack stops rounding from dropping the
        // last one. On a Straight, 40 to 120 m holds pieces at 40 and 80; before a junction, 40 to
        // 80 m holds one.
        for (float z = from; z + t_.pieceLength <= to + 0.01f; z += t_.pieceLength, ++k) {
            auto& place = kit::node(w_, "Scenery Place " + std::to_string(k), root_, {0, 0, z});
            buildPlacementTrigger(w_, *root_, "Scenery Trigger " + std::to_string(k), {0, 0, t_.placementAt},
                                  pool_, place);
        }
    }

    // Four stretches end at four waypoints, at 10, 25, 70 and 120 m by default. A Start adds a
    // run-in behind the origin, at negative z, so the part ahead is the same for both kinds.
    void straight(bool start) {
        const glm::vec3 ahead{0, 0, 1};
        const float L = t_.straightLength;
        if (start) {
            road("Run-in", {0, 0, -t_.runIn}, ahead, t_.runIn);
            staticScenery("Run-in Scenery", {0, 0, -t_.runIn}, ahead, t_.runIn, false);
            out_.wifeStart = &kit::node(w_, "Wife Start", root_, {0, 0, t_.wifeStartAt});
            out_.husbandStart = &kit::node(w_, "Husband Start", root_, {0, 0, t_.husbandStartAt});
            out_.firstProps =
                &buildPropSpot(w_, *root_, "First Props", {0, 0, t_.firstPropAt}, *look_, nullptr, t_.spot);
        }
        road("Road", {0, 0, 0}, ahead, L);
        staticScenery("Scenery", {0, 0, 0}, ahead, t_.staticScenery, false);
        pooledScenery(t_.staticScenery, L);

        Stretch runIn = stretch("Run-in Stretch", {0, 0, 0}, ahead, {}, 0);
        Stretch toSecond = stretch("Second Stretch", {0, 0, t_.firstAt}, ahead, {}, 1);
        // Starts at the second-last waypoint, so its rows at 12 and 27 m stand at z = 37 and 52.
        Stretch toMid = stretch("Middle Stretch", {0, 0, t_.straightSecondLastAt}, ahead, t_.midRows, 2);
        Stretch toLast = stretch("Last Stretch", {0, 0, t_.straightMidAt}, ahead, t_.lastRows, 3);
        Waypoint first = waypoint("First", {0, 0, t_.firstAt}, ahead, runIn, true);
        Waypoint second = waypoint("Second Last", {0, 0, t_.straightSecondLastAt}, ahead, toSecond, true);
        Waypoint mid = waypoint("Middle", {0, 0, t_.straightMidAt}, ahead, toMid, true);
        Waypoint last = waypoint("Last", {0, 0, L}, ahead, toLast, true);
        link(first, second);
        link(second, mid);
        link(mid, last);
        // The way out is straight on, so the next patch takes this one's heading.
        secondLast(second, last, nullptr, out_.heading);
        out_.first = first;
    }

    // The two waypoints that secondLast() needs to turn a finished way into an exit.
    struct Way {
        Waypoint secondLast;
        Waypoint last;
    };

    // A way out of the junction at `j` along `dir`, with its rows and its own scenery.
    Way liveWay(const std::string& side, glm::vec3 j, glm::vec3 dir, int salt) {
        // Starts at the edge of the crossing, which the main road already covers: 4.5 m from its
        // centre, and 45.5 m long to end at 50.
        road(side + " Road", j + dir * t_.roadHalfWidth, dir, t_.branchLength - t_.roadHalfWidth);
        staticScenery(side + " Scenery", j + dir * (t_.roadHalfWidth + 3.0f), dir,
                      t_.branchLength - t_.roadHalfWidth - 3.0f, true);
        Stretch turn = stretch(side + " Turn", j, dir, {}, salt);
        const glm::vec3 sl = j + dir * t_.branchSecondLastAt;
        // A way uses up two salts, `salt` and `salt + 1`, so two ways in one patch need salts at
        // least two apart.
        Stretch run = stretch(side + " Run", sl, dir, t_.branchRows, salt + 1);
        // Braces evaluate left to right, so the second-last waypoint enters out_.waypoints before
        // the last.
        Way way{waypoint(side + " Second Last", sl, dir, turn, true),
                waypoint(side + " Last", j + dir * t_.branchLength, dir, run, true)};
        link(way.secondLast, way.last);
        return way;
    }

    // A side road that ends at a building after a few metres; its waypoint, behind the
    // building, is marked Dead.
    Waypoint deadSide(const std::string& side, glm::vec3 j, glm::vec3 dir) {
        // Runs one metre past the building's face, so no gap shows between road and wall.
        road(side + " Stub", j + dir * t_.roadHalfWidth, dir, t_.deadEnd.faceAt - t_.roadHalfWidth + 1.0f);
        buildDeadEndBuilding(w_, *root_, side + " Dead End Building", j, dir, *look_, t_.deadEnd);
        Stretch stub = stretch(side + " Dead Stretch", j, dir, {}, 9);
        Waypoint dead = waypoint(side + " Dead End", j + dir * t_.deadPointAt, dir, stub, false);
        dead.object->add<game::Dead>();
        // The dead end is listed here as well as in out_.waypoints, and junction() leaves it out
        // of the fork's nextPossiblePoints: only Targets lead to it.
        out_.deadEnds.push_back(dead);
        return dead;
    }

    // Straight on past a junction whose ways out turn: a short closed road, a fence, and
    // the point where a wife who did not turn comes to a stop.
    Waypoint closedRoad(glm::vec3 j) {
        const glm::vec3 ahead{0, 0, 1};
        road("Closed Road", j + ahead * t_.roadHalfWidth, ahead, t_.closedRoadLength - t_.roadHalfWidth);
        // The fence stands a metre beyond the stopping point: 23 m and 22 m from the junction by
        // default.
        auto& fence = kit::node(w_, "Fence", root_, j + ahead * (t_.closedRoadLength + 1.0f));
        kit::mesh(fence, Shape::Box, {t_.roadHalfWidth * 2, 1.2f, 0.3f}, {0, 0.6f, 0},
                  look_->hurdleStripeColor);
        kit::part(w_, fence, "Stripe", Shape::Box, {t_.roadHalfWidth * 2 + 0.02f, 0.3f, 0.32f}, {0, 0.8f, 0},
                  look_->hurdleColor);
        staticScenery("Closed Scenery", j + ahead * (t_.closedRoadLength + 4.0f), ahead, 26.0f, true);
        // Not added to out_.waypoints, which holds the husband's waypoints only.
        return buildWifeOnlyPoint(w_, *root_, "Road Closed", j + ahead * t_.closedRoadLength, runners_);
    }

    // Builds the shared approach and fork first, then the ways out for the kind. Start and
    // Straight never get here, as build() sends them to straight().
    void junction(PatchKind kind) {
        const glm::vec3 ahead{0, 0, 1}, leftDir{-1, 0, 0}, rightDir{1, 0, 0};
        const float J = t_.junctionAt;
        const glm::vec3 j{0, 0, J};
        // Carries on half a road width past the centre to cover the whole crossing, where the side
        // roads begin.
        road("Road", {0, 0, 0}, ahead, J + t_.roadHalfWidth);
        staticScenery("Scenery", {0, 0, 0}, ahead, t_.staticScenery, false);
        pooledScenery(t_.staticScenery, J - 10.0f);

        Stretch runIn = stretch("Run-in Stretch", {0, 0, 0}, ahead, {}, 0);
        Stretch approach = stretch("Approach", {0, 0, t_.firstAt}, ahead, t_.approachRows, 1);
        Waypoint first = waypoint("First", {0, 0, t_.firstAt}, ahead, runIn, true);
        Waypoint fork = buildJunction(w_, *root_, j, world(ahead), *approach.hurdles, *approach.pickups,
                                      runners_, t_.junction);
        // waypoint() records what it makes, but the fork comes from buildJunction and has to be
        // added by hand.
        out_.waypoints.push_back(fork);
        link(first, fork);
        out_.first = first;

        // Opens a way to the husband and records its exit. The heading is not wrapped: a right
        // turn from 270 gives 360.
        auto turnTo = [&](Way& way, rp::SceneObject* alternative, float turn) {
            fork.point->nextPossiblePoints.push_back(way.secondLast.object);
            secondLast(way.secondLast, way.last, alternative, out_.heading + turn);
        };
        switch (kind) {
            case PatchKind::DeadSide: {
                // Even patch numbers have the dead end on the left, odd ones on the right.
                const bool deadLeft = number_ % 2 == 0;
                Way on = liveWay("Straight", j, ahead, 2);
                Waypoint dead = deadSide(deadLeft ? "Left" : "Right", j, deadLeft ? leftDir : rightDir);
                (deadLeft ? fork.target->leftTarget : fork.target->rightTarget) = dead.object;
                fork.target->forwardTarget = on.secondLast.object;
                dead.target->rightTarget = on.secondLast.object;
                turnTo(on, nullptr, 0.0f);
                break;
            }
            case PatchKind::Fork: {
                // Both ways must exist before either turnTo(), since each is given the other's
                // second-last object as its alternative. Salts 2 and 4 keep their stretches apart.
                Way left = liveWay("Left", j, leftDir, 2);
                Way right = liveWay("Right", j, rightDir, 4);
                fork.target->forwardTarget = closedRoad(j).object;
                fork.target->leftTarget = left.secondLast.object;
                fork.target->rightTarget = right.secondLast.object;
                turnTo(left, right.secondLast.object, -90.0f);
                turnTo(right, left.secondLast.object, 90.0f);
                break;
            }
            case PatchKind::TurnLeft:
            case PatchKind::TurnRight:
            default: {
                // Any kind without a case of its own is built as a right turn.
                const bool toLeft = kind == PatchKind::TurnLeft;
                Way on = liveWay(toLeft ? "Left" : "Right", j, toLeft ? leftDir : rightDir, 2);
                Waypoint dead = deadSide(toLeft ? "Right" : "Left", j, toLeft ? rightDir : leftDir);
                fork.target->forwardTarget = closedRoad(j).object;
                (toLeft ? fork.target->leftTarget : fork.target->rightTarget) = on.secondLast.object;
                (toLeft ? fork.target->rightTarget : fork.target->leftTarget) = dead.object;
                dead.target->rightTarget = on.secondLast.object;
                // The fork gets a single next point, so the husband has no other way to choose.
                turnTo(on, nullptr, toLeft ? -90.0f : 90.0f);
                break;
            }
        }
    }

    rp::World& w_;
    const Runners& runners_;
    game::NavAIController& husband_;
    const std::vector<rp::SceneObject*>& pool_;
    const LevelPatchTunables& t_;
    // Gathered by the helpers as they go; its heading is also read by world() during the build.
    BuiltPatch out_;
    rp::SceneObject* root_ = nullptr;
    rp::SceneObject* spare_ = nullptr;
    const EnvironmentTheme* look_ = nullptr;
    int env_ = 0;
    int number_ = 0;
};

}  // namespace

// The result holds plain pointers to objects and components made in `w`; it does not own them.
BuiltPatch buildLevelPatch(rp::World& w, rp::SceneObject& parent, const std::string& name, PatchKind kind,
                           int number, int envIndex, float heading, glm::vec3 at, const Runners& runners,
                           game::NavAIController& husband, const std::vector<rp::SceneObject*>& sceneryPool,
                           const LevelPatchTunables& t) {
    PatchBuilder builder(w, runners, husband, sceneryPool, t);
    return builder.build(parent, name, kind, number, envIndex, heading, at);
}

}  // namespace content

/*
 * Builds a level, runs two frames so it can wake, then checks its structure without any player
 * input. The fixture repeats that for each test, and its helpers give the tests a list of patches,
 * a patch's generation and headings in degrees. From there the tests follow references outward:
 * start slots, branch exits and the patches offered there, the waypoint graph, dead ends, hurdle
 * rows and scenery pools. Nothing is moved; where a patch would land is worked out with vectors
 * from where it waits now.
 */
#include <algorithm>
#include <cmath>
#include <set>

#include "content/prefabs/HurdleRow.h"
#include "content/themes/EnvironmentTheme.h"
#include "husband/AINavDecision.h"
#include "husband/PropEnabler.h"
#include "level/GameController.h"
#include "platform/media/MeshRenderer.h"
#include "platform/physics/Collider.h"
#include "support/LevelFixture.h"
#include "track/DeactiveSecond.h"
#include "track/Dead.h"
#include "track/DestinationPoint.h"
#include "track/DisableTrigger.h"
#include "track/GenerateColleectable.h"
#include "track/GenerateNextPath.h"
#include "track/Hurdle.h"
#include "track/HurdleLane.h"
#include "track/Hurdles.h"
#include "track/HurdlesOnPath.h"
#include "track/LevelPatch.h"
#include "track/Patch.h"
#include "track/Target.h"
#include "track/Turn.h"

namespace {

using game::DestinationPoint;
using testsupport::LevelWorld;

// Forward (+z) turned to a heading, as a patch faces.
glm::vec3 kitForward(float heading) {
    // The heading is in degrees from +z towards +x, so 0 gives (0, 0, 1) and 90 gives (1, 0, 0).
    // headingOf() below is the inverse and must keep the same convention.
    return {std::sin(glm::radians(heading)), 0.0f, std::cos(glm::radians(heading))};
}

// The level as it stands once it has woken, before play: every check here reads it.
struct LevelLayout : ::testing::Test {
    // GoogleTest constructs a new fixture for each test, so no test sees a world that another one
    // has changed.
    LevelWorld lw;
    const content::Track& track() { return lw.level.track; }

    // The build has to come first: track() and the tests read lw.level, which is only filled in by
    // build().
    void SetUp() override {
        lw.build();
        lw.frames(2);
    }

    // The pointers lead into the track's own containers, so they hold only while no patch is added
    // to or removed from them.
    std::vector<const content::BuiltPatch*> allPatches() {
        std::vector<const content::BuiltPatch*> all;
        for (auto& p : track().starts) all.push_back(&p);
        for (auto& p : track().patches) all.push_back(&p);
        return all;
    }
    // generation runs parallel to patches, so the index of the matching root is also the index of
    // its generation. Start patches are not in that list and fall through to -1.
    int generationOf(const rp::SceneObject* root) {
        for (size_t i = 0; i < track().patches.size(); ++i)
            if (track().patches[i].root == root) return track().generation[i];
        return -1;  // a start patch
    }
    // The result lies between -180 and 180, so a patch turned by 270 reads as -90. Compare it
    // through sameHeading() rather than directly.
    static float headingOf(const rp::SceneObject& root) {
        glm::vec3 f = root.transform.forward();
        return glm::degrees(std::atan2(f.x, f.z));
    }
    // The remainder brings the difference into -180 to 180 before the one-degree tolerance
    // applies. Headings of 359.5 and 0 differ by -0.5 here and match, where a plain subtraction
    // would give 359.5.
    static bool sameHeading(float a, float b) { return std::abs(std::remainder(a - b, 360.0f)) < 1.0f; }
};

// The controller's lists run in parallel, one entry per start slot, so index i must mean the same
// slot in all of them.
TEST_F(LevelLayout, WakesWithEveryReferenceInPlace) {
    EXPECT_EQ(lw.errors(), std::vector<std::string>{});
    const game::GameController& gc = *lw.level.controller;
    ASSERT_GE(gc.start_Player.size(), 3u) << "three or more start slots";
    EXPECT_EQ(gc.videoClips.size(), gc.start_Player.size());
    EXPECT_EQ(gc.start_Ai.size(), gc.start_Player.size());
    EXPECT_EQ(gc.targets.size(), gc.start_Player.size());
    EXPECT_EQ(gc.firstProps.size(), gc.start_Player.size());
    ASSERT_EQ(gc.videoClipsEnds.size(), 5u) << "an ending per environment";
    // Sets drop repeated names, so their sizes match the number of clips only if no two clips
    // share a name.
    std::set<std::string> intros, endings;
    for (size_t i = 0; i < gc.start_Player.size(); ++i) {
        intros.insert(gc.videoClips[i].name);
        EXPECT_GT(gc.videoClips[i].length, 0.0);
        ASSERT_TRUE(gc.targets[i]->get<DestinationPoint>() && gc.targets[i]->get<game::Target>());
        EXPECT_TRUE(gc.firstProps[i]->get<game::PropEnabler>());
        // She waits behind him, and both behind the slot's first waypoint.
        glm::vec3 ahead = gc.start_Player[i]->transform.forward();
        // Projecting the positions onto the slot's own forward direction turns them into distances
        // along the run, so the order can be compared whichever way the slot faces.
        float wife = glm::dot(gc.start_Player[i]->transform.position(), ahead);
        float husband = glm::dot(gc.start_Ai[i]->transform.position(), ahead);
        float first = glm::dot(gc.targets[i]->transform.position(), ahead);
        EXPECT_LT(wife, husband);
        EXPECT_LT(husband, first);
    }
    for (auto& e : gc.videoClipsEnds) endings.insert(e.name);
    EXPECT_EQ(intros.size(), gc.start_Player.size()) << "each slot its own intro";
    EXPECT_EQ(endings.size(), 5u);
}

TEST_F(LevelLayout, EveryBranchEndOffersPatchesFacingItsExitAndNoneARunnerCanStandOn) {
    // Generations count from 0, so the highest number plus one is how many there are.
    const int groups = 1 + *std::max_element(track().generation.begin(), track().generation.end());
    ASSERT_GE(groups, 3) << "the patch under the husband and the one behind him must be out of reach";
    for (const content::BuiltPatch* p : allPatches()) {
        SCOPED_TRACE(p->root->name);
        ASSERT_FALSE(p->exits.empty());
        const int own = generationOf(p->root);
        // A start patch leads into generation 0 and any other patch into the one after its own,
        // wrapping at the end. With three generations the order is 0, 1, 2, 0, so the patch being
        // run on and the one before it are never among the candidates.
        const int next = own < 0 ? 0 : (own + 1) % groups;
        for (const content::PatchExit& exit : p->exits) {
            const DestinationPoint& end = *exit.secondLast;
            ASSERT_FALSE(end.nextPatches.empty());
            ASSERT_EQ(end.nextPatches.size(), end.nextPatchesPositions.size());
            for (size_t i = 0; i < end.nextPatches.size(); ++i) {
                const rp::SceneObject& candidate = *end.nextPatches[i];
                SCOPED_TRACE(candidate.name);
                // A start patch offered as a candidate fails here too, since its generation is -1
                // and next is at least 0.
                EXPECT_EQ(generationOf(&candidate), next);
                EXPECT_TRUE(sameHeading(headingOf(candidate), exit.heading));
                // Placed there, its first waypoint lies straight on from the last one.
                const auto& level = *candidate.get<game::LevelPatch>();
                // The offset is measured where the candidate waits and added unrotated to the spot
                // it would be placed at. That works because a patch already faces the exit's
                // heading, as just checked, and so needs moving but not turning.
                glm::vec3 offset =
                    level.firstDestiantion->transform.position() - candidate.transform.position();
                glm::vec3 placed = end.nextPatchesPositions[i]->transform.position() + offset;
                glm::vec3 from = end.lastDestinationPoint->object().transform.position();
                glm::vec3 along = kitForward(exit.heading);
                glm::vec3 gap = placed - from;
                // Taking away the part of the gap that runs along the exit leaves the sideways and
                // vertical error. With along (0, 0, 1), a gap of (0.5, 0, 10) leaves 0.5 and
                // fails, while (0, 0, 10) leaves 0 and passes.
                EXPECT_NEAR(glm::length(gap - along * glm::dot(gap, along)), 0.0f, 0.01f);
                EXPECT_GT(glm::dot(gap, along), 1.0f);
            }
        }
        // The last waypoint must be a direct child of this patch's root, not of another patch or
        // of a nested object.
        for (const content::PatchExit& exit : p->exits)
            EXPECT_EQ(exit.secondLast->lastDestinationPoint->object().parent(), p->root);
    }
    // Every heading a branch can leave along has patches waiting in every generation.
    std::set<int> exitHeadings;
    // Headings are normalised before they are collected, so 270 and -90 count as one. An exit
    // facing south would come out as 180 or -180 and break the equality below.
    for (const content::BuiltPatch* p : allPatches())
        for (auto& exit : p->exits)
            exitHeadings.insert(int(std::lround(std::remainder(exit.heading, 360.0f))));
    EXPECT_EQ(exitHeadings, (std::set<int>{-90, 0, 90}))
        << "never south, so the track never runs back over itself";
}

// Points are sorted into kinds by early exits: a last point needs only its forward target, a dead
// end needs no onward points, and what remains must lead somewhere. The order of these checks
// matters, because the later ones would fail for the kinds already skipped.
TEST_F(LevelLayout, WaypointGraphHoldsTogether) {
    int lasts = 0, secondLasts = 0;
    for (DestinationPoint* dp : lw.world.findAll<DestinationPoint>(true)) {
        SCOPED_TRACE(dp->object().name + " in " + dp->object().parent()->name);
        EXPECT_TRUE(dp->hurdlesOnPath && dp->generateColleectable && dp->alignPoint && dp->navAgent);
        const auto* target = dp->object().get<game::Target>();
        ASSERT_TRUE(target && target->playerCube);
        EXPECT_TRUE(target->assignLeftRightWithForward);
        if (dp->lastPoint) {
            ++lasts;
            EXPECT_TRUE(target->forwardTarget);
            continue;
        }
        if (dp->object().get<game::Dead>()) continue;  // he never runs for a dead end
        ASSERT_FALSE(dp->nextPossiblePoints.empty());
        for (auto& next : dp->nextPossiblePoints) EXPECT_TRUE(next->get<DestinationPoint>());
        ASSERT_TRUE(target->forwardTarget);
        if (dp->secondLastPoint) {
            ++secondLasts;
            ASSERT_TRUE(dp->lastDestinationPoint);
            EXPECT_TRUE(dp->lastDestinationPoint->lastPoint);
            EXPECT_TRUE(dp->navLink);
            const auto* other = dp->object().get<game::DeactiveSecond>();
            ASSERT_TRUE(other && other->second);
            // The partner has to be a different point; a reference back to itself would satisfy
            // the check above but pair with nothing.
            EXPECT_NE(other->second.get(), &dp->object());
        }
    }
    EXPECT_GE(lasts, 1);
    // Each second-last point was shown above to lead to a last point. A last point with no
    // second-last point before it would tip the counts apart.
    EXPECT_EQ(lasts, secondLasts);
    for (game::Turn* turn : lw.world.findAll<game::Turn>(true)) EXPECT_TRUE(turn->target);
}

// Works backwards from a dead end to the junction whose left or right target it is, then compares
// the revival target with the ways the husband can take from that junction.
TEST_F(LevelLayout, DeadEndsEndAtABuildingAndSendARevivedWifeOnHisWay) {
    int deadEnds = 0;
    for (const content::BuiltPatch* p : allPatches()) {
        for (const content::Waypoint& dead : p->deadEnds) {
            SCOPED_TRACE(p->root->name + " / " + dead.object->name);
            ++deadEnds;
            EXPECT_TRUE(dead.object->get<game::Dead>());
            // The junction that leads there, and the way he takes from it.
            const game::Target* fork = nullptr;
            const DestinationPoint* junction = nullptr;
            // Only side targets are searched, so a dead end reachable just by running straight on
            // would leave fork and junction null and stop the test.
            for (auto& wp : p->waypoints)
                if (wp.target->leftTarget.get() == dead.object ||
                    wp.target->rightTarget.get() == dead.object) {
                    fork = wp.target;
                    junction = wp.point;
                }
            ASSERT_TRUE(fork && junction);
            rp::Ref<rp::SceneObject> resume = dead.target->TargetOnRevive();
            ASSERT_TRUE(resume);
            bool hisWay = false;
            // The comparison is by object identity: the revival target must be one of the
            // junction's own onward points, not merely a point nearby.
            for (auto& next : junction->nextPossiblePoints) hisWay |= next.get() == resume.get();
            EXPECT_TRUE(hisWay) << "revived, she goes where he went";
            // A building stands across the way between the junction and the dead end.
            glm::vec3 from = junction->object().transform.position(), to = dead.object->transform.position();
            // Three points on the straight line are tested against the boxes in x and z only,
            // ignoring height. For a junction at z 0 and a dead end at z 20 they lie at 6, 10 and
            // 14, so a building spanning 9 to 11 is found by the middle one. Trigger boxes are
            // passed over because they stop nobody.
            bool blocked = false;
            for (auto* box : lw.world.findAll<rp::BoxCollider>()) {
                if (!box->object().compareTag("Building") || box->isTrigger) continue;
                rp::Bounds b = box->worldBounds();
                for (float t : {0.3f, 0.5f, 0.7f}) {
                    glm::vec3 at = from + (to - from) * t;
                    blocked |= at.x >= b.min.x && at.x <= b.max.x && at.z >= b.min.z && at.z <= b.max.z;
                }
            }
            EXPECT_TRUE(blocked);
        }
    }
    EXPECT_GT(deadEnds, 0);
}

TEST_F(LevelLayout, HurdleRowsAlwaysLeaveAWayThroughAndCarryWhatTheRunnersNeed) {
    using Type = game::Hurdle::HurdleType;
    std::set<Type> kinds;
    int trains = 0;
    for (game::Hurdles* row : lw.world.findAll<game::Hurdles>(true)) {
        SCOPED_TRACE(row->object().name + " in " + row->object().root().name);
        ASSERT_EQ(row->hurdleLanes.size(), 3u);
        // The order is left, right, centre, not left to right across the track, so index 2 is the
        // middle lane.
        EXPECT_EQ(row->hurdleLanes[0]->lane, game::HurdleLane::Lane::LEFT);
        EXPECT_EQ(row->hurdleLanes[1]->lane, game::HurdleLane::Lane::RIGHT);
        EXPECT_EQ(row->hurdleLanes[2]->lane, game::HurdleLane::Lane::CENTER);
        bool openLane = false;
        for (auto& lane : row->hurdleLanes) {
            // A single solid hurdle marks the lane as walled, even if the lane also holds others.
            // The row passes only if some lane has no solid hurdle at all, so a way through
            // remains whichever hurdles are raised.
            bool walled = false;
            for (auto& h : lane->hurdles) {
                kinds.insert(h->hurdleType);
                walled |= h->hurdleType == Type::SOLID;
                // The flag adds 0 or 1, so the sum is the number of train hurdles.
                trains += h->train;
                rp::SceneObject& o = h->object();
                EXPECT_EQ(o.tag, "Hurdle");
                EXPECT_FALSE(o.activeSelf()) << "raised only when the husband lays the row";
                EXPECT_TRUE(o.get<rp::Collider>() && o.get<rp::MeshRenderer>());
                // Hurdle, lane and row refer to one another, and the references must close on the
                // same objects. One left pointing into another row fails here.
                EXPECT_EQ(h->hurdles.get(), row);
                EXPECT_EQ(h->hurdleLane.get(), lane.get());
                EXPECT_FALSE(h->coinsWaves.empty());
                auto* volume = o.findChild("Decision");
                ASSERT_TRUE(volume);
                const auto* decide = volume->get<game::AINavDecision>();
                ASSERT_TRUE(decide);
                EXPECT_EQ(decide->hurdle.get(), h.get());
                if (h->train) {
                    EXPECT_NE(h->_lan, game::Hurdle::Hurdle_Lan::CENTER);
                    // Climbs until the parent is the topmost object, which leaves the object
                    // directly beneath it. For root / patch / row / lane / hurdle it stops at the
                    // patch, whose name is then checked.
                    const rp::SceneObject* patch = &o;
                    while (patch->parent() && patch->parent()->parent()) patch = patch->parent();
                    EXPECT_NE(patch->name.find("Railway"), std::string::npos)
                        << "trains stand on railway patches";
                }
            }
            openLane |= !walled;
        }
        EXPECT_TRUE(openLane) << "one lane can always be jumped or slid through";
    }
    // The sets must be equal, so a kind that no row uses fails just as an unexpected one does.
    EXPECT_EQ(kinds, (std::set<Type>{Type::DRAG, Type::JUMP, Type::JUMP_DRAG, Type::SOLID}));
    EXPECT_GT(trains, 0);

    std::set<int> environments;
    for (auto* pickups : lw.world.findAll<game::GenerateColleectable>(true))
        environments.insert(static_cast<int>(pickups->envr));
    EXPECT_EQ(environments.size(), size_t(content::kEnvironmentCount));
}

TEST_F(LevelLayout, SceneryPoolsAlwaysHoldAPieceToPlace) {
    // Pieces of one environment out at once: those of the patch she is on and of the one
    // he is on, at most.
    int mostPerPatch = 0;
    // Finds the largest number of placers under any one patch, the most pieces that a patch can
    // ask for at once.
    for (const content::BuiltPatch* p : allPatches()) {
        std::vector<game::GenerateNextPath*> placers;
        p->root->getAllInChildren(placers, true);
        mostPerPatch = std::max(mostPerPatch, int(placers.size()));
    }
    ASSERT_GT(mostPerPatch, 0);
    bool trainPieces = false;
    for (game::GenerateNextPath* placer : lw.world.findAll<game::GenerateNextPath>(true)) {
        SCOPED_TRACE(placer->object().name + " in " + placer->object().parent()->name);
        ASSERT_EQ(placer->nextPath.size(), placer->pathPos.size());
        // The comparison is strict so that a spare remains when two patches are at their fullest.
        // With 3 placers on the busiest patch, 6 pieces may be out, and a pool needs at least 7.
        EXPECT_GT(int(placer->nextPath.size()), 2 * mostPerPatch);
        for (auto& piece : placer->nextPath) {
            const auto* patch = piece->get<game::Patch>();
            ASSERT_TRUE(patch);
            EXPECT_FALSE(piece->activeSelf()) << "pieces wait in their pool";
            trainPieces |= patch->trainPatch && !patch->buildings.empty();
            std::vector<game::DisableTrigger*> gates;
            piece->getAllInChildren(gates, true);
            // There must be exactly one gate per piece, and it must refer to that piece; a gate
            // aimed at a different one fails the next check.
            ASSERT_EQ(gates.size(), 1u);
            EXPECT_EQ(gates[0]->patchToDisable.get(), piece.get());
        }
    }
    EXPECT_TRUE(trainPieces) << "railway pieces hold trains";
}

}  // namespace

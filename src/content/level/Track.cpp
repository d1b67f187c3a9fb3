/*
 * Builds the pieces of the endless road and links them into a ring. buildTrack first makes the
 * scenery pools, which the patches draw on, then a start patch for each slot, then the placeable
 * patches in numbered generations. Once all of them exist, offerNext gives the exits of each patch
 * the next generation's patches that face the right way.
 */
#include "content/level/Track.h"

#include <cmath>
#include <string>

#include "content/prefabs/Kit.h"
#include "content/themes/EnvironmentTheme.h"
#include "platform/core/World.h"
#include "track/DestinationPoint.h"

namespace content {

namespace {

const char* kindName(PatchKind k) {
    switch (k) {
        case PatchKind::Start:
            return "Start";
        case PatchKind::Straight:
            return "Straight";
        case PatchKind::DeadSide:
            return "Dead Side";
        case PatchKind::Fork:
            return "Fork";
        case PatchKind::TurnLeft:
            return "Turn Left";
        case PatchKind::TurnRight:
        default:
            return "Turn Right";
    }
}

// The remainder folds the difference into -180 to 180, so headings a full turn apart agree: -90
// and 270 differ by -360, which becomes 0. 90 and -90 give 180 and do not match.
bool sameHeading(float a, float b) {
    return std::abs(std::remainder(a - b, 360.0f)) < 1.0f;
}

void offerNext(const BuiltPatch& from, const Track& track, int generation) {
    for (const PatchExit& exit : from.exits)
        for (size_t i = 0; i < track.patches.size(); ++i) {
            if (track.generation[i] != generation || !sameHeading(track.patches[i].heading, exit.heading))
                continue;
            // The two lists grow together, so a candidate and the place it would take share an
            // index. An exit's candidates all get the same place.
            exit.secondLast->nextPatches.push_back(track.patches[i].root);
            exit.secondLast->nextPatchesPositions.push_back(exit.place);
        }
}

}  // namespace

const std::vector<PatchPlan>& patchPlans() {
    // A plan's position in the list also picks its environment and storage column in buildTrack,
    // so inserting one in the middle moves those after it.
    static const std::vector<PatchPlan> plans = {
        {0, PatchKind::Straight},   {0, PatchKind::DeadSide},    {0, PatchKind::Fork},
        {0, PatchKind::TurnLeft},   {0, PatchKind::TurnRight},   {90, PatchKind::Straight},
        {90, PatchKind::DeadSide},  {90, PatchKind::TurnLeft},   {-90, PatchKind::Straight},
        {-90, PatchKind::DeadSide}, {-90, PatchKind::TurnRight},
    };
    return plans;
}

Track buildTrack(rp::World& w, const Runners& runners, game::NavAIController& husband,
                 const TrackTunables& t) {
    Track track;
    track.root = &w.create("Track");

    auto& pools = kit::node(w, "Scenery Pools", track.root, t.storage + glm::vec3(-4000, 0, 0));
    track.scenery.resize(kEnvironmentCount);
    for (int env = 0; env < kEnvironmentCount; ++env)
        for (int i = 0; i < t.piecesPerEnvironment; ++i)
            track.scenery[size_t(env)].push_back(
                &buildPathPatch(w, pools, std::string(theme(env).name) + " Scenery " + std::to_string(i), env,
                                i * 2 + env, t.piece));

    // One counter runs through starts and patches, so no two of them share a number.
    int number = 0;
    // With three slots the middle one is 1, and at a spacing of 3000 the starts stand at x -3000,
    // 0 and 3000.
    const size_t middleSlot = t.slotEnvironments.size() / 2;
    for (size_t slot = 0; slot < t.slotEnvironments.size(); ++slot) {
        const int env = t.slotEnvironments[slot];
        track.starts.push_back(buildLevelPatch(w, *track.root, "Start " + std::to_string(slot),
                                               PatchKind::Start, number++, env, 0.0f,
                                               {t.slotSpacing * (float(slot) - float(middleSlot)), 0, 0},
                                               runners, husband, track.scenery[size_t(env)], t.patch));
    }
    const auto& plans = patchPlans();
    for (int g = 0; g < t.groups; ++g)
        for (size_t i = 0; i < plans.size(); ++i) {
            // Neighbouring plans step two environments and generations step three: plan 1 of
            // generation 1 gives 2 + 3 = 5, wrapped by the environment count.
            const int env = int(i * 2 + size_t(g) * 3) % kEnvironmentCount;
            const glm::vec3 at =
                t.storage + glm::vec3(t.storageSpacing * float(i), 0, -t.storageSpacing * float(g));
            const std::string name = std::string(theme(env).name) + " " + kindName(plans[i].kind) + " " +
                                     std::to_string(int(plans[i].heading)) + " G" + std::to_string(g);
            track.patches.push_back(buildLevelPatch(w, *track.root, name, plans[i].kind, number++, env,
                                                    plans[i].heading, at, runners, husband,
                                                    track.scenery[size_t(env)], t.patch));
            track.generation.push_back(g);
        }

    // Linking waits until every patch is built, as candidates are searched for in the whole list.
    // Starts lead into generation 0.
    for (const BuiltPatch& start : track.starts) offerNext(start, track, 0);
    // The last generation wraps to the first: with three groups, 2 leads to (2 + 1) % 3 = 0.
    for (size_t i = 0; i < track.patches.size(); ++i)
        offerNext(track.patches[i], track, (track.generation[i] + 1) % t.groups);
    return track;
}

}  // namespace content

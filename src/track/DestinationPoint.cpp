/*
 * Steers the husband from waypoint to waypoint through trigger entries. An ordinary point picks a
 * random successor and prepares its stretch; a last point sends him to the first waypoint of the
 * patch stored in `levelPatch`. That patch is placed earlier, when he is steered onward from a
 * second-last point, so the link must be made before he reaches the last one.
 */
#include "track/DestinationPoint.h"

#include <cmath>

#include "husband/AICube.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/Collider.h"
#include "track/DeactiveSecond.h"
#include "track/GenerateColleectable.h"
#include "track/HurdlesOnPath.h"
#include "track/LevelPatch.h"
#include "track/Need.h"
#include "track/Target.h"

namespace game {

DestinationPoint::DestinationPoint() {
    expose("ReDone", &DestinationPoint::ReDone);
}

float DestinationPoint::offLine(const glm::vec3& at) const {
    const glm::vec3 line = alignPoint->transform.position();
    // Only the held coordinate counts: on Z_Axis with the line at z = 12, a runner at z = 12.5 is
    // 0.5 off, whatever his x.
    return alignAxis == AlignAxis::Z_Axis ? std::abs(line.z - at.z) : std::abs(line.x - at.x);
}

glm::vec3 DestinationPoint::ontoLine(glm::vec3 at) const {
    const glm::vec3 line = alignPoint->transform.position();
    if (alignAxis == AlignAxis::Z_Axis)
        at.z = line.z;
    else
        at.x = line.x;
    return at;
}

void DestinationPoint::OnTriggerEnter(rp::Collider& other) {
    if (!other.object().compareTag("Husband") || done) return;
    if (lastPoint) {
        SetNewPatchDestination(*levelPatch->firstDestiantion);
    } else {
        int i = world().random().range(0, static_cast<int>(nextPossiblePoints.size()));
        SetNewDestination(*rp::at(nextPossiblePoints, i));
    }
    // A step that failed above leaves the guard down, so his next entry tries again.
    done = true;
    Invoke("ReDone", 3.0f);
}

void DestinationPoint::steerHusband(rp::SceneObject& target) {
    navAgent->setDestination(target.transform.position());
    need<AICube>(navAgent->object()).destinationPoint = target.get<DestinationPoint>();
}

void DestinationPoint::SetNewDestination(rp::SceneObject& target) {
    nextDestinationPoint = target.get<DestinationPoint>();
    steerHusband(target);
    DestinationPoint& next = *nextDestinationPoint;
    // A target marked `avoidJiggle` is only steered to: the return also skips the branch switching
    // and the next patch below.
    if (next.avoidJiggle) return;
    next.GenerateHurdlesOnPath();
    if (next.secondLastPoint) {
        // The target may have been switched off earlier by the other branch's DeactiveOther, and
        // he could not trigger it while inactive.
        if (!next.object().activeInHierarchy()) next.object().setActive(true);
        need<DeactiveSecond>(next.object()).DeactiveOther();
    }
    if (secondLastPoint) {
        world().log().write("Generate from here " + object().name);
        need<DeactiveSecond>(object()).DeactiveOther();
        GenerateNextPatch();
    }
}

void DestinationPoint::SetNewPatchDestination(rp::SceneObject& target) {
    world().log().write("Should be first point");
    steerHusband(target);
    nextDestinationPoint = target.get<DestinationPoint>();
    nextDestinationPoint->GenerateHurdlesOnPath();
}

void DestinationPoint::GenerateNextPatch() {
    r = world().random().range(0, static_cast<int>(nextPatches.size()));
    // The same index picks the patch and its place, so both lists must line up entry for entry.
    rp::SceneObject& patch = *rp::at(nextPatches, r);
    // Only the position: a patch keeps the heading it was authored with.
    patch.transform.setPosition(rp::at(nextPatchesPositions, r)->transform.position());
    LevelPatch& placed = need<LevelPatch>(patch);
    // OnTriggerEnter of the last waypoint reads this to find the new patch's first waypoint.
    lastDestinationPoint->levelPatch = placed;
    // Off and on again makes the link activate afresh, which has to come after the patch has
    // moved.
    navLink->setActive(false);
    navLink->setActive(true);
    need<Target>(lastDestinationPoint->object()).forwardTarget = placed.firstDestiantion;
    placed.ActiveSecondLastPoints();
}

void DestinationPoint::GenerateHurdlesOnPath() {
    hurdlesOnPath->HurdlesOn();
    generateColleectable->SetPatch();
}

}  // namespace game

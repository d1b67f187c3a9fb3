/*
 * Starts the runner, keeps him on his line and ends his run. The first frame sends the nav agent
 * to the target and has that waypoint generate hurdles; each update pulls him back when he drifts
 * too far from the current waypoint's line, which CurrentPoint switches.
 */
#include "husband/AICube.h"

#include "husband/NavAIController.h"
#include "level/GameController.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/nav/NavAgent.h"
#include "track/DestinationPoint.h"
#include "track/GenerateColleectable.h"

namespace game {

namespace {

// How far a runner may drift across the track before he is put back on the line.
constexpr float kDrift = 0.2f;

}  // namespace

void AICube::OnFirstFrame() {
    navMeshAgent = object().get<rp::NavAgent>();
    navMeshAgent->setDestination(target->transform.position());
    destinationPoint = target->get<DestinationPoint>();
    destinationPoint->GenerateHurdlesOnPath();
}

void AICube::Update() {
    if (!IsPositionSet()) SetPosition();
}

bool AICube::IsPositionSet() const {
    return destinationPoint->offLine(transform().position()) <= kDrift;
}

void AICube::SetPosition() {
    transform().setPosition(destinationPoint->ontoLine(transform().position()));
}

void AICube::CurrentPoint(DestinationPoint& point) {
    destinationPoint = point;
}

void AICube::Catched() {
    world().log().write("Catch");
    int index = static_cast<int>(destinationPoint->generateColleectable->envr);
    // An environment number outside the enum plays video 0.
    if (index < 0 || index > static_cast<int>(GenerateColleectable::Envr::Airport)) index = 0;
    rp::Ref<GameController>(GameController::Instance())->PlayVideoOnComplete(index);
    // Stopping comes last: if a step above throws, he runs on and the catcher can try again.
    navMeshAgent->setEnabled(false);
}

void AICube::CenterPosition() {
    aIController->CenterPosition();
}

}  // namespace game

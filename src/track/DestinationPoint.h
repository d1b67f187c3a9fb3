#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace rp {
class NavAgent;
class SceneObject;
}  // namespace rp

namespace game {

class GenerateColleectable;
class HurdlesOnPath;
class LevelPatch;
class PlayerCube;

// A waypoint, husband side. Each one he enters picks where he runs next, lays the
// hurdles and pick-ups of the stretch ahead of him and, at the end of a level patch,
// moves the next patch into place for both runners.
class DestinationPoint : public rp::Behaviour {
public:
    // Which world coordinate a runner heading here is held on: X_Axis holds x (the
    // stretch runs along z), Z_Axis holds z (the stretch runs along x).
    enum class AlignAxis { X_Axis = 0, Z_Axis = 1 };
    enum class Direction { Center = 0, Right = 1, Left = 2 };

    bool lastPoint = false;
    bool secondLastPoint = false;
    bool avoidJiggle = false;
    rp::Ref<DestinationPoint> lastDestinationPoint;
    rp::Ref<DestinationPoint> nextDestinationPoint;
    std::vector<rp::Ref<rp::SceneObject>> nextPossiblePoints;
    std::vector<rp::Ref<rp::SceneObject>> nextPatches;
    std::vector<rp::Ref<rp::SceneObject>> nextPatchesPositions;
    rp::Ref<LevelPatch> levelPatch;
    rp::Ref<HurdlesOnPath> hurdlesOnPath;
    rp::Ref<rp::SceneObject> alignPoint;
    AlignAxis alignAxis = AlignAxis::X_Axis;
    rp::Ref<rp::NavAgent> navAgent;
    rp::Ref<rp::SceneObject> navLink;
    rp::Ref<GenerateColleectable> generateColleectable;
    rp::Ref<PlayerCube> playerCube;

    DestinationPoint();

    void OnTriggerEnter(rp::Collider& other) override;
    void SetNewDestination(rp::SceneObject& target);
    void SetNewPatchDestination(rp::SceneObject& target);
    void GenerateNextPatch();
    void GenerateHurdlesOnPath();

    // How far `at` (world) lies off the line a runner heading here is held on, and `at`
    // brought onto that line.
    float offLine(const glm::vec3& at) const;
    glm::vec3 ontoLine(glm::vec3 at) const;

    // The arrival guard: set from a handled arrival until "ReDone" runs.
    bool isDone() const { return done; }

private:
    void ReDone() { done = false; }
    void steerHusband(rp::SceneObject& target);

    bool done = false;
    int r = 0;
};

}  // namespace game

#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace game {

class Building;

// One row of building slots of a track patch.
class Lane : public rp::Behaviour {
public:
    std::vector<rp::Ref<Building>> buildings;

    void ReshapeTheLane();
};

}  // namespace game

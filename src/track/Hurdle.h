#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace rp {
class SceneObject;
}

namespace game {

class Hurdles;
class HurdleLane;

// One obstacle in one lane of a row. Raised by its lane; once up it may show one of its
// coin waves and, a moment later, notes which neighbouring lanes of its row hold
// hurdles too, which the husband's dodging reads.
class Hurdle : public rp::Behaviour {
public:
    enum class HurdleType { DRAG = 0, JUMP = 1, JUMP_DRAG = 2, SOLID = 3 };
    enum class Hurdle_Lan { CENTER = 0, LEFT = 1, RIGHT = 2 };
    enum class HurdlesOccupied {
        FREE = 0,
        LEFT_Occupied = 1,
        RIGHT_Occupied = 2,
        CENTER_Occupied = 3,
        BOTH_Occupied = 4
    };

    rp::Ref<Hurdles> hurdles;
    HurdleType hurdleType = HurdleType::SOLID;
    Hurdle_Lan _lan = Hurdle_Lan::CENTER;
    rp::Ref<HurdleLane> hurdleLane;
    HurdlesOccupied hurdlesOccupied = HurdlesOccupied::FREE;
    std::vector<rp::Ref<rp::SceneObject>> coinsWaves;

private:
    int wr = 0;

public:
    bool train = false;

    Hurdle();
    void OnActivate() override;

private:
    void CheckOtherHurdles();
};

}  // namespace game

#include "husband/AINavDecision.h"

#include <string>

#include "husband/NavAIController.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "track/Hurdle.h"

namespace game {

namespace {

constexpr int kTypes = 4, kLanes = 3, kOccupancies = 5;

// The dodges open to the husband, one letter per choice in draw order: L move left, R
// move right, J jump, S slide. A single letter is taken without a draw; none means he
// runs on.

// [HurdleType][Hurdle_Lan][HurdlesOccupied]; occupancies FREE, LEFT_, RIGHT_, CENTER_,
// BOTH_Occupied. The empty cells are occupancies naming the hurdle's own lane, which the
// row never reports. Every move heads for a free lane; a solid hurdle is always passed
// by a lane change.
constexpr const char* kChoices[kTypes][kLanes][kOccupancies] = {
    // DRAG
    {{"LRS", "RS", "LS", "", "S"}, {"RS", "", "RS", "S", "S"}, {"LS", "LS", "", "S", "S"}},
    // JUMP
    {{"LRJ", "RJ", "LJ", "", "J"}, {"RJ", "", "RJ", "J", "J"}, {"LJ", "LJ", "", "J", "J"}},
    // JUMP_DRAG
    {{"LRJS", "SRJ", "SLJ", "", "SJ"}, {"SRJ", "", "SRJ", "SJ", "SJ"}, {"SLJ", "SLJ", "", "SJ", "SJ"}},
    // SOLID
    {{"LR", "LR", "LR", "LR", "LR"}, {"R", "R", "R", "R", "R"}, {"L", "L", "L", "L", "L"}},
};

const char* Choices(int hurdleType, int lane, int occupancy) {
    if (hurdleType < 0 || hurdleType >= kTypes || lane < 0 || lane >= kLanes || occupancy < 0 ||
        occupancy >= kOccupancies)
        return "";
    return kChoices[hurdleType][lane][occupancy];
}

}  // namespace

void AINavDecision::OnTriggerEnter(rp::Collider& other) {
    if (other.object().tag != "AI") return;
    if (navAIController.empty()) navAIController = other.object().get<NavAIController>();
    if (navAIController.empty()) {
        world().log().write("Nav controller not get");
        return;
    }
    const Hurdle& h = *hurdle;
    std::string choices = Choices(static_cast<int>(h.hurdleType), static_cast<int>(h._lan),
                                  static_cast<int>(h.hurdlesOccupied));
    if (choices.empty()) return;
    char pick = choices[0];
    if (choices.size() > 1) {
        r = world().random().range(0, static_cast<int>(choices.size()));
        pick = choices[static_cast<size_t>(r)];
    }
    NavAIController& husband = *navAIController;
    switch (pick) {
        case 'L':
            husband.MoveLeft();
            break;
        case 'R':
            husband.MoveRight();
            break;
        case 'J':
            husband.Jump();
            break;
        case 'S':
            husband.Slip();
            break;
        default:
            break;
    }
}

}  // namespace game

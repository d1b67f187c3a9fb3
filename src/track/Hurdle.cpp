/*
 * Sets up a hurdle each time it is activated and later works out which of the other two lanes of
 * its row are occupied. OnActivate takes the lane from the HurdleLane, may show one coin wave, and
 * schedules CheckOtherHurdles by name. That check reads the lanes' flags through the row and
 * stores the answer in hurdlesOccupied. With train set, both the lane lookup and the check are
 * skipped.
 */
#include "track/Hurdle.h"

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "track/HurdleLane.h"
#include "track/Hurdles.h"

namespace game {

namespace {

Hurdle::Hurdle_Lan laneOf(HurdleLane::Lane lane) {
    switch (lane) {
        case HurdleLane::Lane::LEFT:
            return Hurdle::Hurdle_Lan::LEFT;
        case HurdleLane::Lane::RIGHT:
            return Hurdle::Hurdle_Lan::RIGHT;
        case HurdleLane::Lane::CENTER:
        default:
            return Hurdle::Hurdle_Lan::CENTER;
    }
}

// `first` and `second` are the two neighbours in the order the occupancy names them.
Hurdle::HurdlesOccupied occupancy(bool first, bool second, Hurdle::HurdlesOccupied firstOnly,
                                  Hurdle::HurdlesOccupied secondOnly) {
    if (first && second) return Hurdle::HurdlesOccupied::BOTH_Occupied;
    if (first) return firstOnly;
    if (second) return secondOnly;
    return Hurdle::HurdlesOccupied::FREE;
}

}  // namespace

Hurdle::Hurdle() {
    // Invoke in OnActivate uses this same name, so the two strings have to change together.
    expose("CheckOtherHurdles", &Hurdle::CheckOtherHurdles);
}

void Hurdle::OnActivate() {
    if (!train) _lan = laneOf(hurdleLane->lane);
    wr = world().random().range(0, 10);
    // Draws 0, 1 and 2 out of 0 to 9 show a wave, three chances in ten. On any other draw the
    // waves keep the state they had.
    if (wr <= 2 && !coinsWaves.empty()) {
        int b = world().random().range(0, static_cast<int>(coinsWaves.size()));
        rp::at(coinsWaves, b)->setActive(true);
        for (int i = 0; i < static_cast<int>(coinsWaves.size()); ++i)
            if (i != b) rp::at(coinsWaves, i)->setActive(false);
    }
    // The row raises its lanes one after another, so a check made right now could read lanes that
    // have not drawn yet.
    Invoke("CheckOtherHurdles", 1.5f);
}

void Hurdle::CheckOtherHurdles() {
    if (train) return;
    // The row lists its lanes as left, right, centre.
    auto& lanes = hurdles->hurdleLanes;
    bool left = rp::at(lanes, 0)->hurdle;
    bool right = rp::at(lanes, 1)->hurdle;
    bool centre = rp::at(lanes, 2)->hurdle;
    using O = HurdlesOccupied;
    // Example: for a LEFT hurdle with the centre free and the right lane occupied,
    // occupancy(false, true, ...) gives RIGHT_Occupied.
    switch (_lan) {
        case Hurdle_Lan::CENTER:
            hurdlesOccupied = occupancy(left, right, O::LEFT_Occupied, O::RIGHT_Occupied);
            break;
        case Hurdle_Lan::LEFT:
            hurdlesOccupied = occupancy(centre, right, O::CENTER_Occupied, O::RIGHT_Occupied);
            break;
        case Hurdle_Lan::RIGHT:
            hurdlesOccupied = occupancy(left, centre, O::LEFT_Occupied, O::CENTER_Occupied);
            break;
        default:
            break;
    }
}

}  // namespace game

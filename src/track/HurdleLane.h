#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace game {

class Hurdle;

// One lane of a row: a few candidate hurdles of which, by chance, one is raised.
class HurdleLane : public rp::Behaviour {
public:
    enum class Lane { CENTER = 0, LEFT = 1, RIGHT = 2 };

    Lane lane = Lane::CENTER;
    std::vector<rp::Ref<Hurdle>> hurdles;
    int hurdleIntensity = 0;  // percent chance that a laying raises a hurdle here
    // Once a hurdle has been raised here the lane counts as occupied for good: hiding
    // its hurdles does not clear it.
    bool hurdle = false;

    void RiseHurdle();
    void HideHurdle();
    // Hides the candidates and their coin waves; the lane's flag stays as it is.
    void PutAway();
    void OnDeactivate() override { HideHurdle(); }

private:
    int i = 0;
    int r = 0;
};

}  // namespace game

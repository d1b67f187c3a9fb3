/*
 * Places the items in a row at growing offsets, and exposes its methods by name so that they can
 * be called through a binding.
 */
#include "decoration/Arrangments.h"

#include "platform/core/World.h"

namespace game {

Arrangments::Arrangments() {
    expose("Arrange", &Arrangments::Arrange);
    expose("Replace", &Arrangments::Replace);
    expose("SamePlace", &Arrangments::SamePlace);
}

void Arrangments::Arrange() {
    if (!arrangeHorizontal && !arrangeVertical && !arrangeDiagonal) {
        world().log().write("Please select arrangement type");
        return;
    }
    const glm::vec3 own = transform().position();
    // Starting from zero makes a repeated Arrange() give the same layout instead of carrying on
    // from the last offsets.
    h_offset = 0;
    v_offset = 0;
    for (auto& item : items) {
        rp::Transform& t = item->transform;
        if (arrangeHorizontal) {
            t.setPosition({h_offset, own.y, own.z});
            h_offset += horizontal_distance;
        } else if (arrangeVertical) {
            t.setPosition({own.x, own.y, v_offset});
            v_offset += vertical_distance;
        } else {
            // With distances 2 and 3, the third item lands at x = 4, z = 6.
            t.setPosition({h_offset, own.y, v_offset});
            h_offset += horizontal_distance;
            v_offset += vertical_distance;
        }
    }
}

}  // namespace game

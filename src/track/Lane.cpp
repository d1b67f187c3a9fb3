/*
 * Has each building in the row reshape itself, in list order.
 */
#include "track/Lane.h"

#include "track/Building.h"

namespace game {

void Lane::ReshapeTheLane() {
    for (auto& b : buildings) b->Reshape();
}

}  // namespace game

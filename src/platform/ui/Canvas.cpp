/*
 * Enrols each canvas with its world's UiSystem on load.
 */
#include "platform/ui/Canvas.h"

#include "platform/core/World.h"
#include "platform/ui/UiSystem.h"

namespace rp {

void Canvas::OnLoad() {
    world().system<UiSystem>().enrol(*this);
}

}  // namespace rp

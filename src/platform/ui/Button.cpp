/*
 * Gates clicks on usability; an accepted click is counted before its bindings run, so they already
 * see the new count.
 */
#include "platform/ui/Button.h"

#include "platform/core/World.h"
#include "platform/ui/CanvasGroup.h"

namespace rp {

bool Button::usable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::interactableAt(object());
}

void Button::Click() {
    if (!usable()) return;
    ++clicks_;
    invokeBindings(onClick, world().log(), typeName() + " " + name() + ".onClick");
}

}  // namespace rp

#pragma once
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/ui/EventList.h"

namespace rp {

// A tappable rect (the object's RectPlacement) bound to operations. The look comes
// from an Image on the same object, if any, and the label text.
class Button : public Behaviour {
public:
    bool interactable = true;
    std::vector<Binding> onClick;
    std::string label;

    // Calls every bound operation, as a tap does; nothing happens while the button
    // cannot be used (inactive, disabled, not interactable, or under a canvas group
    // that is not interactable). A missing target logs one failure line and the other
    // operations still run.
    void Click();
    // Active, enabled, interactable, and every canvas group above allows it.
    bool usable() const;
    int clickCount() const { return clicks_; }

private:
    int clicks_ = 0;
};

}  // namespace rp

#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace rp {

class Button;

// The root of a piece of interface. Canvases are drawn and hit in sortingOrder (higher
// on top; equal orders by creation), and inside a canvas later siblings lie on top.
class Canvas : public Behaviour {
public:
    int sortingOrder = 0;
    // A menu or dialog walked with the arrows (or a d-pad) while it is shown: its
    // buttons take the focus, and the keys of play go to it, not to the game.
    bool navigable = false;
    // The button focused when the canvas first takes the focus; empty, the first usable
    // button in the canvas's order.
    Ref<Button> firstSelected;

    // Brings the interface's system into the frame, so the focus follows the screens
    // in every world that has one, with or without a front end, and enrols with it.
    void OnLoad() override;
};

}  // namespace rp

#pragma once
#include "platform/core/Behaviour.h"

namespace rp {

// The root of a piece of interface. Canvases are drawn and hit in sortingOrder (higher
// on top; equal orders by creation), and inside a canvas later siblings lie on top.
class Canvas : public Behaviour {
public:
    int sortingOrder = 0;
};

}  // namespace rp

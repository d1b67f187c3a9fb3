#pragma once
#include "platform/core/Behaviour.h"

namespace game {

// Marks a branch waypoint that leads into a dead end: a revival after a building crash
// never sends the wife there.
class Dead : public rp::Behaviour {};

}  // namespace game

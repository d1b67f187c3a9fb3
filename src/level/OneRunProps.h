#pragma once
#include "data/GameData.h"

namespace game {

// The end of a level takes back the props granted for it: every row still marked
// free-for-one-run is locked, and the mark goes with it, so the grant is spent and
// a later lasting unlock of the same prop is never taken back.
void LockOneRunProps(GameData& data);

}  // namespace game

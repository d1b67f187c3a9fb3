#pragma once
#include "data/StaticInstance.h"

namespace game {

// Everything placed under the Systems object lives for the whole run.
class Systems : public PersistentSingleton<Systems> {};

}  // namespace game

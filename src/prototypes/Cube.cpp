/*
 * Exposes one method for calling by name, which writes a fixed line to the world's log.
 */
#include "prototypes/Cube.h"

#include "platform/core/World.h"

namespace game {

Cube::Cube() {
    expose("JoinUS", &Cube::JoinUS);
}

void Cube::JoinUS() {
    world().log().write("Join us");
}

}  // namespace game

#pragma once

namespace rp {
class World;
}

namespace content {

// A test ground for the alternative runners: a straight three-lane track that keeps
// coming, rows of hurdles in it, a follow camera with the hit shake, and a label naming
// the runner driven. Tab cycles Player, PlayerController, PlayerTranslateController and
// CameraMovement, each starting fresh at the start line.
void buildPrototypesScene(rp::World& w);

}  // namespace content

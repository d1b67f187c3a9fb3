#pragma once
#include "frontend/SceneRenderer.h"

namespace rp {

class World;

// The view of the main camera. Until a scene has one, the view trails the wife's
// figure (or looks down the track from the origin), so a scene is never a blank sky.
ViewSetup cameraView(World& world, float aspect);

}  // namespace rp

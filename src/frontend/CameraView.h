#pragma once
#include "frontend/SceneRenderer.h"

namespace rp {

class World;

// The view of the main camera (Camera::mainCamera), its far clip and clear colour.
// Until a scene has one, the view trails its first figure (or looks down +z from the
// origin), so a scene without a camera is still seen.
ViewSetup cameraView(World& world, float aspect);

}  // namespace rp

#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace rp {
class SceneObject;
class World;
}  // namespace rp

namespace game {

class DataContainer;

// The start scene's loader: puts the saved record into the container, then shows the
// loading screen after `wait` scaled seconds.
class LoadingManager : public rp::Behaviour {
public:
    rp::Ref<DataContainer> dataContainer;
    // The loading screen, inactive until the wait is over.
    rp::Ref<rp::SceneObject> loadingManager;
    float wait = 0.0f;

    LoadingManager();
    void OnFirstFrame() override;
    void StartLoading();

    // The start's read of the saved record into the container, with its log lines.
    // Also for runs that skip the start scene, so their quit save cannot overwrite the
    // player's progress with the authored record.
    static void LoadSavedRecord(rp::World& world, DataContainer& container);
};

}  // namespace game

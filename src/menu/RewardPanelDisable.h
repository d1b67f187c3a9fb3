#pragma once
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace game {

class DataContainer;
class ManuManager;

// The panel that shows the daily reward just granted: one picture per day index, the
// one of the menu's last granted day lit while the panel is open.
class RewardPanelDisable : public rp::Behaviour {
public:
    rp::ClipRef btnClick;
    rp::ClipRef prizeSound;
    rp::Ref<DataContainer> dataContainer;
    std::vector<rp::Ref<rp::SceneObject>> rewards;
    rp::Ref<ManuManager> manuManager;

    void OnActivate() override;
    void OnDeactivate() override;
};

}  // namespace game

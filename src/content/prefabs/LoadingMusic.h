#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace game {
class DataContainer;
}

namespace content {

// On a loading screen: its tune comes up as the screen does (music on) when no other tune
// is playing, kept across the load, so the next scene's own tune takes over from it in a
// cross-fade.
class LoadingMusic : public rp::Behaviour {
public:
    rp::Ref<game::DataContainer> dataContainer;
    rp::ClipRef music;

    void OnActivate() override;
};

}  // namespace content

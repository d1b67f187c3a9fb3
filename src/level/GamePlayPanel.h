#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace rp {
class TextLabel;
}

namespace game {

class GameManager;

// The play overlay with its coin and diamond counters. Each time it is shown it writes
// both counters and, with music on, starts the level's music.
class GamePlayPanel : public rp::Behaviour {
public:
    rp::Ref<GameManager> gameManager;
    rp::Ref<rp::TextLabel> coin;
    rp::Ref<rp::TextLabel> diamond;
    // The level's music.
    rp::ClipRef gM;

    void OnActivate() override;
};

}  // namespace game

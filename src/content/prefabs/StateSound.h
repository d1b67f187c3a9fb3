#pragma once
#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Ref.h"

namespace game {
class GameManager;
}

namespace content {

// An animator state hook that plays a sound as its state is entered, if the player has
// sound on: the wife's "Hit" state sounds her hurdle hit.
class StateSound : public rp::StateHook {
public:
    StateSound(game::GameManager& gameManager, rp::ClipRef clip);
    void OnStateEnter(rp::Animator& animator, const std::string& state) override;

private:
    rp::Ref<game::GameManager> gameManager_;
    rp::ClipRef clip_;
};

}  // namespace content

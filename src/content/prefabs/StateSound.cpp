/*
 * Plays one clip through the game manager on state entry, whatever the state; the manager must
 * exist.
 */
#include "content/prefabs/StateSound.h"

#include "level/GameManager.h"

namespace content {

StateSound::StateSound(game::GameManager& gameManager, rp::ClipRef clip)
    : gameManager_(gameManager), clip_(std::move(clip)) {}

void StateSound::OnStateEnter(rp::Animator&, const std::string&) {
    gameManager_->PlaySound(clip_);
}

}  // namespace content

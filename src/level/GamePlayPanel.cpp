#include "level/GamePlayPanel.h"

#include <string>

#include "data/DataContainer.h"
#include "level/GameManager.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/World.h"
#include "platform/ui/TextLabel.h"

namespace game {

void GamePlayPanel::OnActivate() {
    const GameData& data = gameManager->gameData();
    diamond->text = std::to_string(data.diamonds);
    // The coin counter is the level's count throughout, the same number the pick-ups
    // write, so it never jumps from the stored total to this level's coins.
    coin->text = std::to_string(gameManager->collectedCoins);
    if (data.music) world().system<rp::SoundManager>().PlayMusic(gM, 1.0f, true, true, 1.0f, 1.0f);
}

}  // namespace game

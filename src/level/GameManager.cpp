/*
 * Pick-ups become counter text here, and sounds pass through the player's setting.
 */
#include "level/GameManager.h"

#include <string>

#include "data/DataContainer.h"
#include "level/GamePlayPanel.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/World.h"
#include "platform/ui/TextLabel.h"

namespace game {

// Call once per coin, because the count goes up here: the third call shows 3. Diamonds are only
// redrawn, so the record must hold the new total first.
void GameManager::UpdateGamePlayUI(Collectables collectables) {
    switch (collectables) {
        case DIAMONDS:
            gamePlay->diamond->text = std::to_string(gameData().diamonds);
            break;
        case COINS:
            ++collectedCoins;
            gamePlay->coin->text = std::to_string(collectedCoins);
            break;
    }
}

GameData& GameManager::gameData() const {
    return dataContainer->gameData;
}

// The setting is read on each call, so a change applies from the next clip.
void GameManager::PlaySound(const rp::ClipRef& clip) const {
    if (gameData().sound) world().system<rp::SoundManager>().PlayOneShot(clip);
}

}  // namespace game

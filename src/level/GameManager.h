#pragma once
#include <cstdint>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace game {

class DataContainer;
class GamePlayPanel;
struct GameData;

// Keeps the level's coin count and refreshes the play overlay after each pick-up. The
// wife's behaviours also reach the shared record through it.
class GameManager : public rp::Behaviour {
public:
    enum Collectables : int32_t { COINS = 0, DIAMONDS = 1 };

    rp::Ref<DataContainer> dataContainer;
    rp::Ref<GamePlayPanel> gamePlay;
    // Coins collected in this level; the completion screen pays out from it.
    int32_t collectedCoins = 0;

    void UpdateGamePlayUI(Collectables collectables);

    // The shared record, read through the container at each use.
    GameData& gameData() const;
    // A one-shot sound, played only while the player has sound switched on.
    void PlaySound(const rp::ClipRef& clip) const;
};

}  // namespace game

#include "content/prefabs/LoadingMusic.h"

#include "data/DataContainer.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/World.h"

namespace content {

void LoadingMusic::OnActivate() {
    if (!dataContainer->gameData.music) return;
    // Only into a silence: a load of a moment from the menu or a level would otherwise
    // blink a third tune into the cross-fade between theirs.
    auto& sound = world().system<rp::SoundManager>();
    for (const auto& track : sound.music())
        if (!track.fadingOut) return;
    sound.PlayMusic(music, 1.0f, true, true, 1.0f, 1.0f);
}

}  // namespace content

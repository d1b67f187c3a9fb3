#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace game {
class LoadingScreen;
}

namespace content {

// The Play button: the level is looked up by name when it is pressed, so the menu
// does not depend on where the level stands in the scene list.
class LevelStarter : public rp::Behaviour {
public:
    rp::Ref<game::LoadingScreen> loadingScreen;
    std::string sceneName = "level";

    LevelStarter();
    void Play();
};

}  // namespace content

/*
 * Answers a press on Play by finding the scene by name and handing it to the loading screen.
 */
#include "content/menu/LevelStarter.h"

#include "level/LoadingScreen.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/scene/SceneManager.h"

namespace content {

LevelStarter::LevelStarter() {
    expose("Play", &LevelStarter::Play);
}

void LevelStarter::Play() {
    const int index = world().system<rp::SceneManager>().indexOf(sceneName);
    if (index < 0) throw rp::MissingReference("no scene named " + sceneName);
    game::LoadingScreen& screen = loadingScreen.deref();
    // The index goes in before the screen is switched on, so it wakes knowing its scene.
    screen.sceneIndex = index;
    screen.object().setActive(true);
}

}  // namespace content

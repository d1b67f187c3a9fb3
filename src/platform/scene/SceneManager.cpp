#include "platform/scene/SceneManager.h"

#include <algorithm>
#include <utility>

#include "platform/audio/SoundManager.h"
#include "platform/core/World.h"

namespace rp {

int SceneManager::addScene(const std::string& name, Builder build) {
    scenes_.emplace_back(name, std::move(build));
    return static_cast<int>(scenes_.size()) - 1;
}

int SceneManager::indexOf(const std::string& name) const {
    for (size_t i = 0; i < scenes_.size(); ++i)
        if (scenes_[i].first == name) return static_cast<int>(i);
    return -1;
}

std::string SceneManager::activeSceneName() const {
    return active_ >= 0 ? scenes_[static_cast<size_t>(active_)].first : std::string();
}

void SceneManager::loadNow(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= sceneCount()) {
        world_.log().write(std::string(Log::errorPrefix) + "no scene with build index " +
                           std::to_string(buildIndex));
        return;
    }
    // Inside a frame the swap would free behaviours the dispatcher is walking (the
    // caller among them): it waits for the end of the frame.
    if (world_.inStep()) {
        deferred_ = buildIndex;
        return;
    }
    swapTo(buildIndex);
}

std::shared_ptr<SceneLoad> SceneManager::loadAsync(int buildIndex) {
    auto load = std::make_shared<SceneLoad>();
    load->buildIndex = buildIndex;
    if (buildIndex < 0 || buildIndex >= sceneCount()) {
        world_.log().write(std::string(Log::errorPrefix) + "no scene with build index " +
                           std::to_string(buildIndex));
        return load;  // never done: the caller's bar stays where it is
    }
    loading_ = load;
    loadStartedAt_ = world_.time().realTime;
    return load;
}

void SceneManager::onEndFrame(World& world) {
    if (deferred_ >= 0) swapTo(std::exchange(deferred_, -1));
    if (!loading_) return;
    double elapsed = world.time().realTime - loadStartedAt_;
    float share = loadSeconds > 0 ? static_cast<float>(elapsed / loadSeconds) : 1.0f;
    // Like any engine's loader, progress stops short of 1 until the scene is in.
    loading_->progress = std::min(0.9f, 0.9f * share);
    if (share < 1.0f) return;
    auto load = std::move(loading_);
    loading_.reset();
    swapTo(load->buildIndex);
    load->progress = 1.0f;
    load->isDone = true;
}

void SceneManager::swapTo(int buildIndex) {
    world_.clearScene();
    if (auto* sound = world_.findSystem<SoundManager>()) sound->onSceneUnloaded();
    active_ = buildIndex;
    world_.beginBuild();
    scenes_[static_cast<size_t>(buildIndex)].second(world_);
    world_.endBuild();
    ++loadsCompleted_;
}

}  // namespace rp

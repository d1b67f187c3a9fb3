#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/System.h"

namespace rp {

class World;

// Progress of an asynchronous scene load: 0..1, done once the new scene is in.
struct SceneLoad {
    int buildIndex = -1;
    float progress = 0.0f;
    bool isDone = false;
};

// The scene list by build index. A scene is a builder that lays out its objects
// through the platform API. Loads are asynchronous: progress climbs over
// `loadSeconds` of real time, and the swap happens at the end of a frame.
class SceneManager : public System {
public:
    SystemOrder order() const override { return SystemOrder::Scenes; }
    using Builder = std::function<void(World&)>;
    explicit SceneManager(World& world) : world_(world) {}

    int addScene(const std::string& name, Builder build);
    int sceneCount() const { return static_cast<int>(scenes_.size()); }
    int indexOf(const std::string& name) const;
    int activeScene() const { return active_; }
    std::string activeSceneName() const;

    // Loads at once outside a frame (application start, tests); called inside a frame,
    // the swap happens at its end.
    void loadNow(int buildIndex);
    // Loading the scene that is shown starts it afresh.
    std::shared_ptr<SceneLoad> loadAsync(int buildIndex);
    int loadsCompleted() const { return loadsCompleted_; }

    float loadSeconds = 0.3f;

    void onEndFrame(World& world) override;

private:
    void swapTo(int buildIndex);

    World& world_;
    std::vector<std::pair<std::string, Builder>> scenes_;
    std::shared_ptr<SceneLoad> loading_;
    double loadStartedAt_ = 0.0;
    int deferred_ = -1;
    int active_ = -1;
    int loadsCompleted_ = 0;
};

}  // namespace rp

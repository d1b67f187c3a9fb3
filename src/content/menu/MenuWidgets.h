#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/TextLabel.h"

namespace game {
class DataContainer;
class LoadingScreen;
}  // namespace game

namespace content {

// What a menu button binds to open or close a panel.
class PanelSwitch : public rp::Behaviour {
public:
    rp::Ref<rp::SceneObject> target;

    PanelSwitch();
    void Show();
    void Hide();
};

// The main menu's coins and diamonds, as the record has them now.
class WalletLabel : public rp::Behaviour {
public:
    rp::Ref<game::DataContainer> dataContainer;
    rp::Ref<rp::TextLabel> label;

    void OnActivate() override { Refresh(); }
    void Update() override { Refresh(); }

private:
    void Refresh();
};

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

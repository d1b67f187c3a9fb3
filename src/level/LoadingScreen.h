#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "platform/ui/Image.h"

namespace game {

// A loading screen: as soon as its object is switched on it loads the scene it is set
// up for and shows the progress in its bar. The new scene replaces the old one, this
// screen with it.
class LoadingScreen : public rp::Behaviour {
public:
    bool dummy = false;
    rp::Ref<rp::Image> fillBar;
    int sceneIndex = 0;

    void OnActivate() override;

private:
    rp::Sequence LoadYourAsyncScene(int index);
};

}  // namespace game

#pragma once
#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventList.h"
#include "platform/ui/TextLabel.h"

namespace game {

class AdsManagerScriptable;
class DataContainer;
class GameController;
class GameManager;

// The completion screen: ends the level, shows its time and coins, takes back the
// one-level props, saves, and offers to double the level's coins for a rewarded video.
class CompletePanel : public rp::Behaviour {
public:
    rp::Ref<DataContainer> dataContainer;
    rp::Ref<AdsManagerScriptable> adsManager;

private:
    // The screen's own group, looked up on each showing.
    rp::Ref<rp::CanvasGroup> canvasGroup;

public:
    rp::EventList eventOnEnable;
    rp::Ref<GameController> gameController;
    rp::Ref<rp::TextLabel> timetoComplete;
    rp::Ref<rp::TextLabel> coins;
    // Real seconds, so the events come while play is frozen too.
    float timeBeforeEvents = 0.0f;
    rp::Ref<GameManager> gameManager;
    rp::Ref<rp::SceneObject> videoBtn;

    CompletePanel();

    void OnActivate() override;
    // Bound to videoBtn: pays the level's coins once more, once per showing, only while
    // a rewarded ad is loaded.
    void DoubleReward();

    int32_t shownCoins() const { return _coins; }

private:
    rp::Sequence EventsOn();

    int32_t _coins = 0;
    bool doubleDone = false;
};

}  // namespace game

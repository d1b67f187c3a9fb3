#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

namespace game {

class AdsManagerScriptable;
class DataContainer;
class PlayerCube;
class PlayerTriggerHandler;

// The revival screen, opened by the wife's fatal hit: freezes play and counts four
// real seconds down while its bar runs. A rewarded video brings her back at once;
// otherwise the failure screen follows and the level is lost.
class RevivalPanel : public rp::Behaviour {
public:
    rp::Ref<rp::Image> revivalBar;
    rp::Ref<rp::TextLabel> timeText;
    // Only the first number shown; the count then goes 2, 1, 0 in whole real seconds.
    float timeForRevival = 3.0f;
    rp::Ref<rp::SceneObject> failPanel;

private:
    // The number shown on opening.
    float _time = 0.0f;

public:
    float lerpDuration = 3.0f;
    float startValue = 0.0f;
    float endValue = 10.0f;
    float valueToLerp = 0.0f;
    rp::Ref<PlayerTriggerHandler> playerTrigger;
    rp::Ref<PlayerCube> playerCube;
    rp::Ref<AdsManagerScriptable> adsManager;
    rp::Ref<DataContainer> dataContainer;

    RevivalPanel();

    void OnActivate() override;
    void OnDeactivate() override;
    // Bound to the revive button.
    void Revival();

private:
    rp::Sequence StartReviveCountDown();
    rp::Sequence Lerp();
};

}  // namespace game

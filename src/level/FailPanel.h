#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventList.h"
#include "platform/ui/TextLabel.h"

namespace game {

class DataContainer;
class GameController;

// The failure screen: ends the level, shows its time, takes back the one-level props
// and saves.
class FailPanel : public rp::Behaviour {
public:
    rp::Ref<DataContainer> dataContainer;
    rp::Ref<GameController> gameController;

private:
    // The screen's own group, looked up on each showing.
    rp::Ref<rp::CanvasGroup> canvasGroup;

public:
    rp::Ref<rp::TextLabel> score;
    rp::EventList eventOnEnable;
    float timeBeforeEvents = 0.0f;

    void OnActivate() override;

private:
    rp::Sequence EventsOn();
};

}  // namespace game

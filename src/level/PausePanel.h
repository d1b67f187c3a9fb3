#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventList.h"
#include "platform/ui/TextLabel.h"

namespace game {

class GameController;

// The pause screen: freezes play while it is shown and shows the level time.
class PausePanel : public rp::Behaviour {
public:
    rp::Ref<GameController> gameController;

private:
    // Kept for the screen's authoring; the pause screen does not fade.
    rp::Ref<rp::CanvasGroup> canvasGroup;

public:
    rp::Ref<rp::TextLabel> score;
    rp::EventList eventOnEnable;
    float timeBeforeEvents = 0.0f;

    void OnActivate() override;
    void OnDeactivate() override;

private:
    rp::Sequence EventsOn();
};

}  // namespace game

#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventList.h"

namespace content {

// The level fader's look: each time the fader is switched on, a black curtain closes,
// the fader's scene event fires behind it (the fader's StartGame, which swaps the intro
// for the play overlay), and the curtain opens again. Then the fader switches itself off,
// so the next switch-on (after a catch) runs the fader's steps afresh.
class FadeCurtain : public rp::Behaviour {
public:
    rp::Ref<rp::CanvasGroup> curtain;
    float closeSeconds = 0.25f;  // scaled
    float openSeconds = 0.45f;
    rp::EventList onClosed;

    void OnActivate() override;

private:
    rp::Sequence Fade();
};

}  // namespace content

#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace game {
class LevelFader;
}

namespace content {

// Stands in for the fader's animation: its closing event calls StartGame once the
// fade has run.
class FadeEvent : public rp::Behaviour {
public:
    rp::Ref<game::LevelFader> fader;
    float fadeSeconds = 1.0f;

    FadeEvent();
    void OnActivate() override;
    void FadeDone();
};

}  // namespace content

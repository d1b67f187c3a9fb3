#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace game {

class DataContainer;

// The prompt before the game is closed.
class ExitPanel : public rp::Behaviour {
public:
    rp::Ref<DataContainer> dataContainer;
    rp::ClipRef btnClick;

    ExitPanel();

    void NoBtn();
    // Quits through the application's quit path, so the record gets its last save.
    void YesBtn();

private:
    void Click();
};

}  // namespace game

#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

namespace game {

// A bar that only looks like loading: it fills in five quick steps with a percentage,
// once per object.
class LoadingBar : public rp::Behaviour {
public:
    rp::Ref<rp::Image> barFill;
    rp::Ref<rp::TextLabel> value;

    void OnFirstFrame() override;

private:
    rp::Sequence Fill();
    float f = 0.0f;
};

}  // namespace game

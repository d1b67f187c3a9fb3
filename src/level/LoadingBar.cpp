#include "level/LoadingBar.h"

#include <cmath>
#include <cstdio>

#include "platform/core/World.h"

namespace game {

void LoadingBar::OnFirstFrame() {
    StartSequence("Fill", Fill());
}

rp::Sequence LoadingBar::Fill() {
    world().log().write("Work");
    while (barFill->fillAmount() < 1.0f) {
        co_await rp::wait_scaled(0.015);
        // Five steps of 0.2 reach exactly 1 in float arithmetic, so the text ends on 100%.
        f += 0.2f;
        barFill->setFillAmount(f);
        char text[16];
        std::snprintf(text, sizeof text, "%02ld%%", std::lround(f * 100.0f));
        value->text = text;
    }
}

}  // namespace game

#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

namespace game {

// The screen of the reward calendar: one tile per day of the cycle, marked taken,
// today's or to come, and the claim button. A claim closes the screen and opens the
// reward panel, which shows what the day granted.
class DailyRewardScreen : public rp::Behaviour {
public:
    std::vector<rp::Ref<rp::Image>> dayTiles;
    rp::Ref<rp::Button> claimButton;
    rp::Ref<rp::TextLabel> status;
    rp::Ref<rp::SceneObject> rewardPanel;
    glm::vec4 takenColor{0.25f, 0.55f, 0.3f, 1.0f};
    glm::vec4 todayColor{0.95f, 0.7f, 0.15f, 1.0f};
    glm::vec4 laterColor{0.3f, 0.32f, 0.38f, 1.0f};

    DailyRewardScreen();

    void OnActivate() override { Refresh(); }
    void Update() override { Refresh(); }

    void Claim();

private:
    void Refresh();
};

}  // namespace game

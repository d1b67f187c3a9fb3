#include "platform/sdk/AdsSdk.h"
#include "platform/ui/Button.h"
#include "support/LevelFixture.h"

namespace {

using testsupport::LevelWorld;

void fillRate(rp::World& w, float rate) {
    rp::AdSettings s = w.system<rp::AdsSdk>().settings();
    s.fillRate = rate;
    s.loadLatency = 0.1f;
    w.system<rp::AdsSdk>().setSettings(s);
}

// The revival and the double reward without a video to pay them: nothing broken is
// shown, the button says why it cannot be pressed, and comes back once a video loads.
TEST(RewardedButtons, WithNoVideoTheySaySoDisabledUntilOneLoads) {
    struct Case {
        const char* what;
        rp::Button* (*button)(content::Level&);
        const char* readyText;
    };
    const Case cases[] = {
        {"revival", [](content::Level& l) { return l.revival.revive; }, "Revive (watch a video)"},
        {"double reward", [](content::Level& l) { return l.complete.doubleReward; }, "Double coins (video)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelWorld lw;
        fillRate(lw.world, 0.0f);
        lw.build();
        lw.frames(2);
        rp::Button& b = *c.button(lw.level);
        rp::SceneObject& screen = b.object().root();
        screen.setActive(true);
        // A result screen's buttons come up after a moment.
        for (int f = 0; f < 120 && !b.object().activeInHierarchy(); ++f) lw.frames(1);
        lw.frames(1);
        EXPECT_EQ(b.label, "No video right now");
        EXPECT_FALSE(b.usable());

        fillRate(lw.world, 1.0f);
        lw.seconds(3.5f);  // the button asks for one now and then
        EXPECT_EQ(b.label, c.readyText);
        EXPECT_TRUE(b.usable());
    }
}

}  // namespace

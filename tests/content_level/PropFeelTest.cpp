#include "content/prefabs/Props.h"
#include "content/shared/SharedAssets.h"
#include "data/DataContainer.h"
#include "husband/ThrowingProp.h"
#include "platform/anim/Animator.h"
#include "runner/NavPlayerController.h"
#include "support/LevelFixture.h"

namespace {

using testsupport::LevelWorld;

// Every prop, with its own flight, still strikes the husband as he runs, and he reels
// as long as that prop says.
TEST(PropFeel, EveryPropStrikesARunningHusbandAndStunsHimForItsOwnTime) {
    for (int prop = 0; prop < game::Prop::kPropCount; ++prop) {
        SCOPED_TRACE(content::propLabel(prop));
        LevelWorld lw(2);
        content::dataContainer(lw.world).gameData.freeTryPropIndex = prop;
        lw.build();
        lw.seconds(10.0f);  // the intro, then over the slot's prop spot with the free try
        ASSERT_EQ(lw.level.wife.controls->currentProp_num, prop);
        const content::PropFeel& feel = content::propFeel(prop);

        lw.input->press(rp::Key::Space);
        int frames = 0;
        float highest = 0.0f;
        for (; frames < 120 && lw.world.log().count("Hit called") == 0; ++frames) {
            lw.frames(1);
            for (auto* flying : lw.world.findAll<game::ThrowingProp>())
                if (flying->flying())
                    highest = std::max(highest, flying->transform().position().y -
                                                    lw.level.husband.throwingTarget->transform.position().y);
        }
        EXPECT_EQ(lw.world.log().count("Hit called"), 1);
        EXPECT_EQ(lw.world.log().count("Hit called empty"), 0);
        EXPECT_LE(float(frames) / 60.0f, feel.flightSeconds + 0.1f) << "struck by the end of its flight";
        EXPECT_GT(highest, feel.arcHeight * 0.5f) << "it flew its arc";
        lw.frames(2);
        EXPECT_EQ(lw.level.husband.animator->currentState(), "Hit");
        ASSERT_TRUE(lw.level.husband.animator->state("Hit"));
        EXPECT_FLOAT_EQ(lw.level.husband.animator->state("Hit")->length, feel.hitReaction);
        EXPECT_EQ(lw.errors(), std::vector<std::string>{});
    }
}

// Dearer props fly slower and stun longer: the store's order is the order of their feel.
TEST(PropFeel, FromTheCheapBroomToTheDearShoeEachStunsLongerThanTheOneBefore) {
    const game::GameData record = content::authoredGameData();
    for (int prop = 1; prop < game::Prop::kPropCount; ++prop) {
        SCOPED_TRACE(content::propLabel(prop));
        EXPECT_GT(record.unlockProps[size_t(prop)].coins_value,
                  record.unlockProps[size_t(prop - 1)].coins_value);
        EXPECT_GT(content::propFeel(prop).hitReaction, content::propFeel(prop - 1).hitReaction);
        EXPECT_GT(content::propFeel(prop).flightSeconds, content::propFeel(prop - 1).flightSeconds);
    }
}

}  // namespace

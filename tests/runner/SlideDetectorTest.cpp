#include <gtest/gtest.h>

#include "runner/HurdleDetector.h"
#include "track/Hurdle.h"
#include "track/TrackFixture.h"

using namespace game;
using tracktest::TrackWorld;
using Type = Hurdle::HurdleType;

namespace {

// The wife's model with her body trigger and, ahead of it, the detector volume; one
// hurdle across the track at z 10.
struct Slide : TrackWorld {
    rp::SceneObject& model = at("Model", glm::vec3(0, 0, 0));
    rp::SceneObject& body = at("Body", glm::vec3(0, 0, 0), &model);
    rp::BoxCollider& bodyCollider = box(body, glm::vec3(1, 2, 1), true);
    rp::SceneObject& detectorObject = at("Detector", glm::vec3(0, 0, 1.5f), &model);
    HurdleDetector& detector = detectorObject.add<HurdleDetector>();
    rp::SceneObject& hurdleObject = at("Hurdle", glm::vec3(0, 0, 10));
    rp::BoxCollider& hurdleCollider = box(hurdleObject, glm::vec3(2, 1, 0.5f), false);
    Hurdle& hurdle = hurdleObject.add<Hurdle>();

    explicit Slide(Type type) {
        detectorObject.tag = "HurdleDetector";
        box(detectorObject, glm::vec3(1, 2, 4), true);
        detector.playerCollider = bodyCollider;
        hurdleObject.tag = "Hurdle";
        hurdle.train = true;  // no lane of its own here
        hurdle.hurdleType = type;
        frames(1);
    }
    void modelAt(float z) {
        model.transform.setPosition({0, 0, z});
        frames(1);
    }
};

}  // namespace

TEST(SlideDetector, ASlideLetsHerThroughOnlyWhatCanBeSlidUnder) {
    struct Case {
        Type type;
        bool passes;
    };
    for (Case c : {Case{Type::DRAG, true}, Case{Type::JUMP_DRAG, true}, Case{Type::JUMP, false},
                   Case{Type::SOLID, false}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        Slide t(c.type);
        t.modelAt(7.0f);  // the detector reaches the hurdle, her body does not yet
        ASSERT_EQ(t.detector.hurdle.get(), &t.hurdle);
        t.detector.Slip();
        EXPECT_TRUE(t.detector.yes);
        EXPECT_EQ(t.hurdleCollider.isTrigger, c.passes);
        EXPECT_EQ(t.bodyCollider.enabled(), !c.passes);

        // Through and past: the hurdle leaves the detector behind her body.
        t.modelAt(10.0f);
        t.modelAt(13.5f);
        EXPECT_TRUE(t.detector.hurdle.empty());
        EXPECT_FALSE(t.detector.yes);
        EXPECT_FALSE(t.hurdleCollider.isTrigger);
        EXPECT_TRUE(t.bodyCollider.enabled());
    }
}

TEST(SlideDetector, ASlideWithNoHurdleInsideChangesNoCollider) {
    Slide t(Type::DRAG);
    auto& coin = t.at("Coin", glm::vec3(0, 0, 3));
    coin.tag = "Coin";
    t.box(coin, glm::vec3(0.5f), true);
    t.frames(1);  // a coin inside the detector is not a hurdle
    t.detector.Slip();
    EXPECT_TRUE(t.world.log().contains("No hurdle in hurdle detector Model"));
    EXPECT_TRUE(t.bodyCollider.enabled());
    EXPECT_FALSE(t.hurdleCollider.isTrigger);

    t.modelAt(7.0f);
    t.modelAt(13.5f);  // the hurdle has come and gone
    t.detector.Slip();
    EXPECT_EQ(t.world.log().count("No hurdle in hurdle detector Model"), 2);
    EXPECT_FALSE(t.hurdleCollider.isTrigger);
}

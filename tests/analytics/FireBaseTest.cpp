/*
 * Checks how the app handle travels from the SDK's dependency check through FireBaseInitializer to
 * FireBaseEventGetter, and that events are sent whatever became of it. The check finishes on a
 * worker, so the tests steer the order with world frames and waitForChecks. What was sent is read
 * back from the SDK's own event list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/sdk/AnalyticsSdk.h"
#include "services/FireBaseEventGetter.h"
#include "services/FireBaseInitializer.h"

using namespace rp;
using namespace game;

namespace {

constexpr float frame = 1.0f / 60;

// Each test gets a new fixture, so no events or errors carry over. The world has to be declared
// before sdk, which is taken from it.
struct GameAnalytics : ::testing::Test {
    World world{1};
    AnalyticsSdk& sdk = world.system<AnalyticsSdk>();

    FireBaseInitializer& initializer() { return world.create("Firebase").add<FireBaseInitializer>(); }
    FireBaseEventGetter& getter() { return world.create("Events").add<FireBaseEventGetter>(); }
    // Lets the worker finish, then one frame for the initializer to take its result.
    void settle() {
        world.step(frame);
        sdk.waitForChecks();
        world.step(frame);
    }
    std::vector<std::string> sent() const {
        std::vector<std::string> names;
        for (auto& e : sdk.events()) names.push_back(e.event);
        return names;
    }
};

}  // namespace

TEST_F(GameAnalytics, ASuccessfulCheckKeepsTheDefaultApp) {
    auto& init = initializer();
    settle();
    EXPECT_EQ(init.app, sdk.DefaultInstance());
    EXPECT_TRUE(init.object().keptAcrossLoads());
    EXPECT_TRUE(world.log().errors().empty());

    // Created after the check was taken in, so the copy made in its first frame already finds the
    // app.
    auto& late = getter();
    world.step(frame);
    EXPECT_EQ(late.copiedApp(), sdk.DefaultInstance());
}

TEST_F(GameAnalytics, AFailedCheckLeavesTheAppEmptyWritesOneLineAndEventsStillGo) {
    // Set before the initializer exists, so its check cannot see the default status.
    sdk.setDependencyStatus(DependencyStatus::UnavailableMissing);
    auto& init = initializer();
    auto& events = getter();
    settle();
    // The extra frames would expose an error written again on every frame, since the whole error
    // list is compared below.
    world.run(10, frame);
    EXPECT_EQ(init.app, nullptr);
    EXPECT_EQ(world.log().errors(),
              std::vector<std::string>{
                  "error: Could not resolve all analytics dependencies: UnavailableMissing (3)"});
    events.FireBaseButtonEvent("Fail");
    EXPECT_EQ(sent(), std::vector<std::string>{"Fail"});
}

TEST_F(GameAnalytics, AGetterThatStartsFirstCopiesAnEmptyHandleAndStillSends) {
    initializer();
    auto& early = getter();  // its first frame comes before the check is taken in
    world.step(frame);
    EXPECT_EQ(early.copiedApp(), nullptr);
    sdk.waitForChecks();
    // The initializer can take its result in these frames, yet the getter must keep the empty
    // handle it copied earlier.
    world.run(2, frame);
    EXPECT_EQ(early.copiedApp(), nullptr) << "the copy is made once";
    for (const char* name : {"GameOver", "Fail", "CatchEvent"}) early.FireBaseButtonEvent(name);
    EXPECT_EQ(sent(), (std::vector<std::string>{"GameOver", "Fail", "CatchEvent"}));
}

// With no initializer in the world the getter has nothing to copy, which must count neither as an
// error nor as a reason to hold events back.
TEST_F(GameAnalytics, AGetterWithoutAnInitializerSendsAllTheSame) {
    auto& alone = getter();
    world.step(frame);
    EXPECT_EQ(alone.copiedApp(), nullptr);
    EXPECT_TRUE(world.log().errors().empty());
    alone.FireBaseButtonEvent("CatchEvent");
    EXPECT_EQ(sent(), std::vector<std::string>{"CatchEvent"});
}

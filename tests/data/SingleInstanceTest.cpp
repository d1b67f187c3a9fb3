/*
 * Exercises the two ways of keeping one registered instance of a component: a StaticInstance gives
 * way to the latest comer, while a Singleton keeps the first and destroys the newcomer's object.
 * Systems is tested as one that also outlives scene loads. Registration happens as the world steps
 * or wakes its new objects, and destruction completes at the end of a frame, so the tests step the
 * world before reading either result.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/Helpers.h"
#include "data/StaticInstance.h"
#include "data/Systems.h"
#include "platform/core/World.h"
#include "platform/scene/SceneManager.h"

using namespace game;

namespace {

// Bare types with nothing of their own, so the tests see just what each base does.
struct Latest : StaticInstance<Latest> {};
struct OnlyOne : Singleton<OnlyOne> {};

// Every test ends with application quit, as the game does: the registrations are
// class-wide, and quit is what clears them.
struct SingleInstance : ::testing::Test {
    rp::World world{1};
    void TearDown() override { world.quit(); }
    // Objects of that name still in the world, those waiting for the end of the frame too.
    int count(const std::string& name) const {
        int n = 0;
        for (auto& o : world.objects())
            if (o->name == name) ++n;
        return n;
    }
};

}  // namespace

TEST_F(SingleInstance, ALaterStaticInstanceTakesOverAndTheEarlierLivesOn) {
    auto& first = world.create("first").add<Latest>();
    world.step(1.0f / 60);
    EXPECT_EQ(Latest::Instance(), &first);
    auto& second = world.create("second").add<Latest>();
    world.step(1.0f / 60);
    EXPECT_EQ(Latest::Instance(), &second);
    EXPECT_NE(world.find("first"), nullptr) << "the earlier instance stays alive, unregistered";
}

TEST_F(SingleInstance, ADestroyedInstanceReadsAsNone) {
    auto& o = world.create("o");
    o.add<Latest>();
    world.step(1.0f / 60);
    world.destroy(o);
    // destroy() only marks the object, and this step carries the removal out.
    world.step(1.0f / 60);
    EXPECT_EQ(Latest::Instance(), nullptr);
}

TEST_F(SingleInstance, ALaterSingletonRemovesItselfAtTheEndOfTheFrame) {
    auto& first = world.create("first").add<OnlyOne>();
    world.step(1.0f / 60);
    auto& late = world.create("late");
    late.add<OnlyOne>();
    // Wakes the newcomer without finishing the frame, which exposes the moment when it is marked
    // for removal but still in the world.
    world.wakePending();
    EXPECT_TRUE(late.pendingDestroy());
    EXPECT_EQ(count("late"), 1) << "removed at the end of the frame, not at once";
    world.step(1.0f / 60);
    EXPECT_EQ(count("late"), 0);
    EXPECT_EQ(OnlyOne::Instance(), &first);
}

TEST_F(SingleInstance, TheFirstSystemsSurvivesASceneThatBringsASecond) {
    auto& scenes = world.system<rp::SceneManager>();
    // Both scenes carry a Systems object under a root of their own.
    auto build = [](rp::World& w) {
        auto& root = w.create("scene root");
        w.create("Systems", &root).add<Systems>();
        w.create("level thing");
    };
    int a = scenes.addScene("a", build);
    int b = scenes.addScene("b", build);
    scenes.loadNow(a);
    world.step(1.0f / 60);
    Systems* first = Systems::Instance();
    ASSERT_NE(first, nullptr);

    scenes.loadNow(b);
    world.step(1.0f / 60);
    EXPECT_EQ(Systems::Instance(), first);
    EXPECT_EQ(count("Systems"), 1) << "the newcomer is gone";
    EXPECT_EQ(world.findAll<Systems>().size(), 1u);
    EXPECT_NE(world.find("level thing"), nullptr) << "the new scene itself is in";

    scenes.loadNow(a);
    world.step(1.0f / 60);
    EXPECT_EQ(Systems::Instance(), first) << "and it survives every later load";
    // One root belongs to the scene just loaded and the other was kept with the first Systems. A
    // root held back by each rejected newcomer would push the count above two.
    EXPECT_EQ(count("scene root"), 2) << "the newcomer's scene is not kept along with it";
}

TEST_F(SingleInstance, AfterQuitEveryInstanceIsNoneAndItsObjectGone) {
    world.create("latest").add<Latest>();
    world.create("only").add<OnlyOne>();
    world.create("systems").add<Systems>();
    world.step(1.0f / 60);
    // Makes sure all three were registered, or the checks after quit would pass without quit
    // clearing anything.
    ASSERT_TRUE(Latest::Instance() && OnlyOne::Instance() && Systems::Instance());
    // TearDown quits this world once more, so quit() has to bear being called twice.
    world.quit();
    EXPECT_EQ(Latest::Instance(), nullptr);
    EXPECT_EQ(OnlyOne::Instance(), nullptr);
    EXPECT_EQ(Systems::Instance(), nullptr);
    EXPECT_EQ(world.find("systems"), nullptr);
}

TEST(DestroyChildren, RemovesEveryDirectChildAtTheEndOfTheFrame) {
    rp::World world;
    auto& parent = world.create("parent");
    world.create("a", &parent);
    auto& b = world.create("b", &parent);
    world.create("grandchild", &b);
    world.step(1.0f / 60);
    Helpers::DestroyChildren(parent.transform);
    // The two are a and b; the grandchild is not a direct child and is not counted.
    EXPECT_EQ(parent.children().size(), 2u) << "nothing goes before the end of the frame";
    world.step(1.0f / 60);
    EXPECT_TRUE(parent.children().empty());
    // It was never destroyed by name: it goes because its parent b does.
    EXPECT_EQ(world.find("grandchild"), nullptr);
    EXPECT_NE(world.find("parent"), nullptr);
}

/*
 * Follows a thrown prop from its template to the husband's head and checks the hit event that ties
 * the two together. A copy of a switched-off template is placed and activated, subscribes to the
 * event and flies at the level's throwing target. When a prop touches the head trigger, the event
 * runs and clears the props in the air. The event is static and outlives any single world, so
 * tests that need a known start clear it first. The last tests cover the spots that offer props
 * and the button that shows the carried one.
 */
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <set>
#include <string>
#include <vector>

#include "ChaseFixture.h"
#include "content/shared/SharedAssets.h"
#include "data/DataContainer.h"
#include "husband/AttrackProps.h"
#include "husband/HeadHit.h"
#include "husband/PropEnabler.h"
#include "husband/ThrowingProp.h"
#include "husband/ThrownBtnEnable.h"
#include "level/GameController.h"
#include "platform/media/ParticleEffect.h"
#include "runner/NavPlayerController.h"
#include "support/TestLevel.h"

using namespace game;
using Strings = std::vector<std::string>;

namespace {

// Subscribes to the hit event while active and notes each call in a shared journal.
struct Listener : rp::Behaviour {
    // The journal belongs to the test and must be set before the event runs, as the callback uses
    // it unchecked. The extra action is optional.
    std::string id;
    Strings* journal = nullptr;
    std::function<void(Listener&)> onHit;
    void OnActivate() override {
        NavAIController::E_hitProp.add(*this, [this] {
            // Noted before the extra action runs, so a listener whose action throws still appears
            // in the journal.
            journal->push_back(id);
            if (onHit) onHit(*this);
        });
    }
    void OnDeactivate() override { NavAIController::E_hitProp.remove(*this); }
};

struct HitEvent : chase::ChaseWorld {
    Strings journal;
    // Weak references, since several cases destroy listeners: an entry turns empty once its object
    // is gone and must be tested before use.
    std::vector<rp::Ref<Listener>> listeners;
    Listener& listen(const std::string& id) {
        auto& l = world.create(id).add<Listener>();
        l.id = id;
        l.journal = &journal;
        listeners.push_back(&l);
        return l;
    }
    Listener& at(size_t i) { return *listeners[i]; }
    // Lists the ids in the order the listeners were created, which isn't necessarily the event's
    // own order. That order is checked through the journal.
    Strings subscribed() const {
        Strings out;
        for (auto& l : listeners)
            if (l && NavAIController::E_hitProp.contains(*l)) out.push_back(l->id);
        return out;
    }
};

void unsubscribe(Listener& l) {
    NavAIController::E_hitProp.remove(l);
}

}  // namespace

TEST_F(HitEvent, ChangesMadeByTheCallbacksOfARunNeitherBreakItNorSkipTheOthers) {
    struct Case {
        const char* name;
        std::function<void(HitEvent&)> arrange;  // A, B and C are subscribed, in that order
        Strings called;
        Strings after;  // subscribed once the frame is over
        Strings secondRun;
        // Counted over both runs: a callback that throws on each of them gives 2.
        size_t errors;
    };
    const Case cases[] = {
        {"A unsubscribes B",
         [](HitEvent& f) { f.at(0).onHit = [&f](Listener&) { unsubscribe(f.at(1)); }; },
         {"A", "C"},
         {"A", "C"},
         {"A", "C"},
         0},
        {"A switches B off",
         [](HitEvent& f) { f.at(0).onHit = [&f](Listener&) { f.at(1).object().setActive(false); }; },
         {"A", "C"},
         {"A", "C"},
         {"A", "C"},
         0},
        {"C unsubscribes A, already called",
         [](HitEvent& f) { f.at(2).onHit = [&f](Listener&) { unsubscribe(f.at(0)); }; },
         {"A", "B", "C"},
         {"B", "C"},
         {"B", "C"},
         0},
        {"B unsubscribes itself",
         [](HitEvent& f) { f.at(1).onHit = [](Listener& self) { unsubscribe(self); }; },
         {"A", "B", "C"},
         {"A", "C"},
         {"A", "C"},
         0},
        {"each removes itself at the end of the frame",
         [](HitEvent& f) {
             // Destruction waits for the end of the frame, so each listener is still subscribed
             // while the run goes on and none is skipped. The tick that follows empties the event.
             for (auto& l : f.listeners)
                 l->onHit = [](Listener& self) { self.world().destroy(self.object()); };
         },
         {"A", "B", "C"},
         {},
         {},
         0},
        {"B removes every prop at once",
         [](HitEvent& f) {
             // C is still called although B has already marked it for destruction. This differs
             // from switching an object off, which unsubscribes it at once and keeps it from being
             // called in the same run.
             f.at(1).onHit = [&f](Listener& self) {
                 for (auto& l : f.listeners) self.world().destroy(l->object());
             };
         },
         {"A", "B", "C"},
         {},
         {},
         0},
        {"A brings a prop in, which waits for the next run",
         [](HitEvent& f) {
             // N is ticked and then switched off, so it exists but isn't subscribed when the run
             // starts. A switches it on in the middle of the run, and it joins at the end of the
             // list.
             auto& n = f.listen("N");
             f.tick();
             n.object().setActive(false);
             f.at(0).onHit = [&n](Listener& self) {
                 self.onHit = nullptr;
                 n.object().setActive(true);
             };
         },
         {"A", "B", "C"},
         {"A", "B", "C", "N"},
         {"A", "B", "C", "N"},
         0},
        {"B fails",
         [](HitEvent& f) { f.at(1).onHit = [](Listener&) { throw rp::MissingReference("no broom"); }; },
         {"A", "B", "C"},
         {"A", "B", "C"},
         {"A", "B", "C"},
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The event and the fixture are shared by the cases, so the previous listeners must go
        // first. The tick carries out their destruction before new ones with the same ids are
        // made.
        NavAIController::E_hitProp.clear();
        for (auto& l : listeners)
            if (l) world.destroy(l->object());
        listeners.clear();
        tick();
        world.log().clear();
        listen("A");
        listen("B");
        listen("C");
        tick();
        c.arrange(*this);
        journal.clear();
        NavAIController::E_hitProp.invoke();
        EXPECT_EQ(journal, c.called);
        // Lets destructions requested by the callbacks take place, so the subscriptions are
        // compared after the frame has ended.
        tick();
        EXPECT_EQ(subscribed(), c.after);
        EXPECT_EQ(NavAIController::E_hitProp.size(), c.after.size());
        journal.clear();
        // A second run shows that the first one left the list usable and that the changes made
        // during it have lasted.
        NavAIController::E_hitProp.invoke();
        EXPECT_EQ(journal, c.secondRun);
        EXPECT_EQ(errors().size(), c.errors);
    }
}

TEST(HitEventAcrossWorlds, ASubscriberGoneWithoutUnsubscribingIsNeverCalled) {
    NavAIController::E_hitProp.clear();
    Strings journal;
    {
        // A world torn down without a quit: its objects go without their deactivation.
        rp::World old;
        auto& l = old.create("Old").add<Listener>();
        l.id = "old";
        l.journal = &journal;
        old.step(chase::kTick);
        // Makes sure there was a subscription to lose, as the checks after the block would pass
        // without one.
        ASSERT_EQ(NavAIController::E_hitProp.size(), 1u);
    }
    // Checked before the event is invoked: a subscriber whose world is gone no longer counts,
    // without needing a run to weed it out.
    EXPECT_TRUE(NavAIController::E_hitProp.empty());
    NavAIController::E_hitProp.invoke();
    EXPECT_TRUE(journal.empty());
}

namespace {

// The husband stands at the level's throwing target with his head trigger on it; props
// are thrown as the wife throws them, from a switched-off template at a start pose.
struct ThrownProps : chase::ChaseWorld {
    // Members are set up in the order they are declared, so the level exists before the husband,
    // and his root before the head attached to it.
    content::TestLevel level = content::buildTestLevel(world);
    chase::Husband h{world};
    rp::SceneObject& head = world.create("Head", &h.root);
    HeadHit& headHit = head.add<HeadHit>();
    rp::ParticleEffect& burst = head.add<rp::ParticleEffect>();
    glm::vec3 target{0.0f};

    // The root is put 1.6 below the throwing target and the head 1.6 above the root, so the centre
    // of the head trigger is right on the target. The final call discards what the set-up fired,
    // so that tests see just their own events.
    ThrownProps() {
        content::dataContainer(world).gameData.sound = false;
        head.tag = "Head";
        auto& sphere = head.add<rp::SphereCollider>();
        sphere.isTrigger = true;
        sphere.radius = 0.3f;
        headHit.husband = &h.ai;
        headHit.particleEffect = &burst;
        tick();
        target = level.controller->throwingTarget->transform.position();
        h.root.transform.setPosition(target - glm::vec3(0, 1.6f, 0));
        head.transform.setLocalPosition({0, 1.6f, 0});
        tick();
        h.fired();
    }

    // Despite its name, the speed field takes the flight time in seconds. Equal lower and upper
    // limits fix the spin at 90 degrees a second instead of leaving it to chance. The template is
    // switched off before it is returned, so it neither flies nor subscribes itself.
    rp::SceneObject& propTemplate(const std::string& tag, float flight,
                                  ThrowingProp::Axis axis = ThrowingProp::Axis::Y_Axis) {
        auto& t = world.create(tag);
        t.tag = tag;
        auto& fly = t.add<ThrowingProp>();
        fly.speed = flight;
        fly.min_Speed = fly.max_Speed = 90;
        fly.axis = axis;
        t.add<rp::SphereCollider>().radius = 0.2f;
        t.setActive(false);
        return t;
    }
    // The copy of an inactive template is inactive too, which allows it to be put at its start
    // pose before activation begins the flight.
    rp::SceneObject& throwFrom(const rp::SceneObject& tmpl, glm::vec3 at) {
        auto& copy = world.instantiate(tmpl);
        copy.transform.setPosition(at);
        copy.setActive(true);
        return copy;
    }
};

}  // namespace

TEST_F(ThrownProps, TheFirstPropToStrikeRemovesEveryPropInTheAir) {
    auto& broom = propTemplate("Broom", 0.5f);
    auto& pan = propTemplate("Pan", 0.5f);
    rp::Ref<rp::SceneObject> templates[] = {broom, pan};
    rp::Ref<rp::SceneObject> first = throwFrom(broom, target - glm::vec3(0, 0, 12));
    // Gives the first prop a lead of 8 frames, so the second is still on its way when the first
    // one strikes.
    tick(8);
    rp::Ref<rp::SceneObject> second = throwFrom(pan, target - glm::vec3(0, 0, 12));
    EXPECT_EQ(NavAIController::E_hitProp.size(), 2u);
    // The limit of 120 frames ends the loop if no hit comes, well beyond the half second of
    // flight.
    for (int i = 0; i < 120 && first; ++i) tick();
    EXPECT_FALSE(first);
    EXPECT_FALSE(second) << "the second prop goes with the first hit";
    // Long enough for the second prop to have arrived had it survived, which would show as another
    // hit in the counts below.
    tick(60);
    EXPECT_EQ(world.log().count("Hit called"), 1);
    EXPECT_EQ(world.log().count("Hit called empty"), 0);
    EXPECT_EQ(h.fired(), Strings{"HusbandHit"});
    EXPECT_EQ(oneShots(), (Strings{"propHit", "husbandHurt"})) << "played with the sound switched off";
    EXPECT_EQ(burst.playCount(), 1);
    EXPECT_TRUE(NavAIController::E_hitProp.empty());
    EXPECT_TRUE(templates[0] && templates[1]) << "the templates stay";
    EXPECT_TRUE(errors().empty()) << errors()[0];
}

TEST_F(ThrownProps, HeadRecognisesTheSevenPropTagsOnly) {
    const std::set<std::string> propTags = {"Broom", "Bottle", "Ballan", "Heel", "Pan", "Spoon", "Wipper"};
    const Strings tags = {"Broom",  "Bottle", "Ballan", "Heel",   "Pan",  "Spoon",
                          "Wipper", "Prop",   "Player", "Hurdle", "Head", "Untagged"};
    // The log and the burst are never reset between tags, so the expected numbers grow with each
    // prop tag that strikes.
    int hits = 0;
    for (const auto& tag : tags) {
        SCOPED_TRACE(tag);
        auto& thing = world.create("Thing");
        thing.tag = tag;
        thing.add<rp::SphereCollider>().radius = 0.2f;
        thing.transform.setPosition(target);
        rp::Ref<rp::SceneObject> ref = thing;
        tick();
        const bool prop = propTags.count(tag) > 0;
        if (prop) ++hits;
        EXPECT_EQ(world.log().count("Hit called"), hits);
        // These things carry no throwing component and so never subscribe. A strike that finds no
        // subscriber logs this line in addition to the plain one.
        EXPECT_EQ(world.log().count("Hit called empty"), hits) << "nothing was in the air";
        EXPECT_EQ(burst.playCount(), hits);
        EXPECT_EQ(static_cast<bool>(ref), !prop) << "a striking prop is removed";
        // Things that aren't props survive the contact and would stay inside the head trigger
        // during the next round.
        if (ref) world.destroy(*ref);
        tick();
    }
    // The burst and the removal come with every prop strike, but the husband's reaction and the
    // sounds need a subscribed prop.
    EXPECT_TRUE(h.fired().empty());
    EXPECT_TRUE(oneShots().empty());
}

TEST_F(ThrownProps, AFlightClosesOnTheTargetForItsTimeThenRestsThereSpinning) {
    // With the head off nothing strikes, so the prop can reach the target and stay there.
    head.setActive(false);
    rp::SceneObject& goal = *level.controller->throwingTarget;
    struct Case {
        float flight;
        ThrowingProp::Axis axis;
        glm::vec3 axisVector;
        // The first frame still has t = 0, so frame n is at (n - 1) / 64 s. Half a second is 32 /
        // 64, reached on frame 33. A flight time of zero or less lands on the first frame.
        int landsOnFrame;  // frames of 1/64 s
    };
    const Case cases[] = {
        {0.5f, ThrowingProp::Axis::Y_Axis, {0, 1, 0}, 33},
        {0.0f, ThrowingProp::Axis::X_Axis, {1, 0, 0}, 1},
        {-1.0f, ThrowingProp::Axis::Z_Axis, {0, 0, 1}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flight);
        // The previous case left the goal moved aside, so it is brought back before the next
        // throw.
        goal.transform.setLocalPosition({0, 1.6f, 0});
        const glm::vec3 start = target - glm::vec3(0, 0, 12);
        auto& tmpl = propTemplate("Spoon", c.flight, c.axis);
        rp::SceneObject& prop = throwFrom(tmpl, start);
        auto& fly = *prop.get<ThrowingProp>();
        EXPECT_EQ(fly.spinSpeed(), 90.0f);
        int frame = 0;
        // The limit turns a flight that never ends into a failed frame count instead of a hanging
        // test.
        while (fly.flying() && frame < 200) {
            tick();
            ++frame;
            if (frame == 1 && c.flight > 0) {
                EXPECT_EQ(prop.transform.position(), start) << "t is 0 at first";
            }
            // A target that moves during the flight is followed.
            if (frame == 10 && c.flight > 0) goal.transform.setLocalPosition({1, 1.6f, 0});
        }
        EXPECT_EQ(frame, c.landsOnFrame);
        const glm::vec3 landed = goal.transform.position();
        EXPECT_EQ(prop.transform.position(), landed);
        goal.transform.setLocalPosition({-3, 1.6f, 0});
        tick(20);
        EXPECT_EQ(prop.transform.position(), landed) << "at rest it no longer follows";
        // The spin covers flight and rest alike: after 33 + 20 frames it has turned 90 * 53 / 64,
        // about 74.5 degrees, and for the immediate landings 90 * 21 / 64, about 29.5.
        const float degrees = 90.0f * chase::kTick * static_cast<float>(frame + 20);
        const glm::quat expected = glm::angleAxis(glm::radians(degrees), c.axisVector);
        EXPECT_NEAR(std::abs(glm::dot(prop.transform.rotation(), expected)), 1.0f, 1e-5f);
        EXPECT_TRUE(NavAIController::E_hitProp.contains(fly)) << "it waits for a hit";
        world.destroy(prop);
        world.destroy(tmpl);
        tick();
        EXPECT_TRUE(NavAIController::E_hitProp.empty()) << "unsubscribed on its way out";
    }
    EXPECT_TRUE(errors().empty()) << errors()[0];
}

TEST_F(ThrownProps, AnAttractingVolumePullsItsOwnPropAtTheHeadAndRemovesOnlyThat) {
    struct Case {
        const char* name;
        // Metres a second: 6.4 / 64 gives 0.1 a frame. At 640 the step would be 10, more than the
        // 3 metres to go, and the prop must stop on the head rather than overshoot.
        float attackSpeed;
        bool realHead;
    };
    const Case cases[] = {{"pulled a tenth of a metre a frame into the head", 6.4f, true},
                          {"close enough to land on the head at once", 640.0f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Disabling just this component keeps the head's tag and collider, so the prop is still
        // pulled but no strike removes it on arrival. That makes the resting position observable.
        headHit.setEnabled(c.realHead);
        auto& tmpl = world.create("Bottle");
        tmpl.tag = "Bottle";
        tmpl.add<rp::SphereCollider>().radius = 0.2f;
        auto& magnet = world.create("Magnet", &tmpl);
        auto& volume = magnet.add<rp::SphereCollider>();
        volume.isTrigger = true;
        volume.radius = 3.0f;
        auto& pull = magnet.add<AttrackProps>();
        pull.parent = &tmpl;
        pull.attackSpeed = c.attackSpeed;
        tmpl.setActive(false);

        rp::Ref<rp::SceneObject> prop = throwFrom(tmpl, target - glm::vec3(0, 0, 3));
        EXPECT_EQ(prop->findChild("Magnet")->get<AttrackProps>()->parent.get(), prop.get())
            << "the copy pulls itself, not its template";
        tick();  // the head enters the volume
        // Gaps are recorded from the frame after the head has entered the volume, and only while
        // the prop exists. The loop ends on a removal, on a gap of exactly zero or after 60
        // frames.
        std::vector<float> gaps{glm::distance(prop->transform.position(), target)};
        for (int i = 0; i < 60 && prop && gaps.back() > 0.0f; ++i) {
            tick();
            if (prop) gaps.push_back(glm::distance(prop->transform.position(), target));
        }
        if (c.realHead) {
            EXPECT_FALSE(prop) << "the strike removed it";
            ASSERT_GE(gaps.size(), 3u);
            for (size_t i = 1; i < gaps.size(); ++i) {
                EXPECT_NEAR(gaps[i - 1] - gaps[i], 0.1f, 1e-4f) << i;
            }
            EXPECT_GT(world.log().count("Hit called"), 0);
        } else {
            ASSERT_TRUE(prop);
            EXPECT_EQ(prop->transform.position(), target);
            // The starting gap and the zero after one step: the prop arrived in a single frame.
            EXPECT_EQ(gaps.size(), 2u);
            // Called directly, as the disabled head component can't report a hit in this case.
            h.ai.Hit_Prop();
            tick();
            EXPECT_FALSE(prop) << "a hit removes it";
        }
        EXPECT_NE(tmpl.get<rp::SphereCollider>(), nullptr);
        EXPECT_FALSE(tmpl.pendingDestroy()) << "the template is kept for the next throw";
        world.destroy(tmpl);
        tick();
    }
    EXPECT_TRUE(errors().empty()) << errors()[0];
}

TEST_F(ThrownProps, APropSpotOffersOneUnlockedPropOnHalfItsActivations) {
    auto& spot = world.create("Spot");
    auto& enabler = spot.add<PropEnabler>();
    enabler.gameController = level.controller;
    std::vector<rp::SceneObject*> pickUps;
    for (int i = 0; i < Prop::kPropCount; ++i) {
        auto& p = world.create("PickUp" + std::to_string(i), &spot);
        p.setActive(false);
        enabler.props.push_back(&p);
        pickUps.push_back(&p);
    }
    auto& effect = world.create("Effect", &spot);
    effect.setActive(false);
    enabler.particleEffect = &effect;
    // Off before the first tick, so the activations in the loop below are the ones that roll.
    spot.setActive(false);
    tick();
    auto shown = [&] {
        std::vector<int> out;
        for (int i = 0; i < Prop::kPropCount; ++i)
            if (pickUps[static_cast<size_t>(i)]->activeSelf()) out.push_back(i);
        return out;
    };

    struct Case {
        std::vector<int> unlocked;
        int roll;  // the chance: above 4 offers nothing
        // Counts within the unlocked props, not the full list: with 1, 3 and 6 unlocked, position
        // 2 means prop 6. With nothing unlocked, prop 0 is offered without a second draw, whereas
        // a single unlocked prop still costs one.
        int draw;  // position among the unlocked props, if drawn
        std::vector<int> shows;
    };
    const Case cases[] = {
        {{}, 4, -1, {0}},    {{}, 5, -1, {}},     {{0}, 0, 0, {0}},    {{0}, 9, -1, {}},
        {{0, 2}, 4, 0, {0}}, {{0, 2}, 3, 1, {2}}, {{0, 2}, 7, -1, {}}, {{1, 3, 6}, 2, 2, {6}},
    };
    auto& table = content::dataContainer(world).gameData.unlockProps;
    for (const auto& c : cases) {
        SCOPED_TRACE("roll " + std::to_string(c.roll) + " draw " + std::to_string(c.draw));
        for (auto& row : table) row.unlock = false;
        for (int i : c.unlocked) rp::at(table, i).unlock = true;
        world.random().scriptInts({c.roll});
        if (c.draw >= 0) world.random().scriptInts({c.draw});
        // A spare number behind the expected draws. It is read back after the activation to show
        // that neither more nor fewer were made.
        world.random().scriptInts({8});
        spot.setActive(true);
        EXPECT_EQ(shown(), c.shows);
        EXPECT_EQ(effect.activeSelf(), !c.shows.empty());
        EXPECT_EQ(world.random().range(0, 10), 8) << "no draw beyond the roll and the pick";
        tick();
        spot.setActive(false);
        EXPECT_TRUE(shown().empty());
        EXPECT_FALSE(effect.activeSelf());
    }

    // The free try replaces whatever the spot offered.
    for (auto& row : table) row.unlock = true;
    // Roll 0 offers a prop, and with everything unlocked position 2 is prop 2 itself. That gives
    // the free try something to replace.
    world.random().scriptInts({0, 2});
    spot.setActive(true);
    ASSERT_EQ(shown(), std::vector<int>{2});
    enabler.ActiveFreeTryProp(4);
    EXPECT_EQ(shown(), std::vector<int>{4});
    EXPECT_TRUE(effect.activeSelf());
    EXPECT_TRUE(errors().empty()) << errors()[0];
}

TEST_F(ThrownProps, TheThrowButtonShowsTheCarriedPropAndEmptiesTheHandWhenItGoes) {
    auto& wifeModel = world.create("WifeModel");
    auto& wife = wifeModel.add<NavPlayerController>();
    // The button needs just the carried prop's number from this controller, so the model can stay
    // switched off.
    wifeModel.setActive(false);
    auto& button = world.create("ThrowButton");
    auto& btn = button.add<ThrownBtnEnable>();
    btn.playerController = &wife;
    std::vector<rp::SceneObject*> icons, inHand;
    for (int i = 0; i < Prop::kPropCount; ++i) {
        icons.push_back(&world.create("Icon" + std::to_string(i), &button));
        inHand.push_back(&world.create("InHand" + std::to_string(i)));
        btn.props.push_back(icons.back());
        btn.propsInHand.push_back(inHand.back());
    }
    button.setActive(false);
    tick();
    auto onIcons = [&] {
        std::vector<int> out;
        for (int i = 0; i < Prop::kPropCount; ++i)
            if (icons[static_cast<size_t>(i)]->activeSelf()) out.push_back(i);
        return out;
    };
    // Two props in turn show that the icon of the first doesn't linger when the button comes back
    // for the second.
    for (int carried : {3, 5}) {
        wife.currentProp_num = carried;
        inHand[static_cast<size_t>(carried)]->setActive(true);
        button.setActive(true);
        EXPECT_EQ(onIcons(), std::vector<int>{carried});
        // Hiding the button is what empties the hand. The loop checks every hand object, not just
        // the carried one.
        button.setActive(false);
        for (auto* o : inHand) {
            EXPECT_FALSE(o->activeSelf());
        }
    }
    EXPECT_TRUE(errors().empty()) << errors()[0];
}

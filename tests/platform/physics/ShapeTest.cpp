/*
 * Checks the physics world's geometry: which shapes overlap, where their bounds lie, which pairs a
 * step records as touching, and what rays and overlap queries find. Most shapes are described as
 * Placed values, which `place` turns into colliders. Two routes to an answer are compared:
 * `overlaps` tests two colliders directly, while `touching` reports what the last step found, so a
 * step has to come between a change and that question.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"

using namespace rp;

namespace {

// A positive angle turns +z towards +x, so 90 degrees lays a box's z side along world x.
glm::quat yaw(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0));
}

// The tables fill this with plain brace lists, so the order of the fields matters. A sphere makes
// no use of `size`, nor a box of `radius`.
struct Placed {
    bool sphere;
    glm::vec3 position;
    glm::quat rotation{1, 0, 0, 0};
    glm::vec3 scale{1};
    glm::vec3 size{1};  // box size
    float radius = 0.5f;
};

// Colliders start as triggers, because a pair of solids is not recorded as touching. Tests that
// need a solid clear the flag afterwards.
Collider& place(World& w, const Placed& p, const std::string& name) {
    auto& o = w.create(name);
    o.transform.setLocalPosition(p.position);
    o.transform.setLocalRotation(p.rotation);
    o.transform.setLocalScale(p.scale);
    if (p.sphere) {
        auto& s = o.add<SphereCollider>();
        s.radius = p.radius;
        s.isTrigger = true;
        return s;
    }
    auto& b = o.add<BoxCollider>();
    b.size = p.size;
    b.isTrigger = true;
    return b;
}

Placed box(glm::vec3 at, glm::quat r = {1, 0, 0, 0}, glm::vec3 size = glm::vec3(1)) {
    return {false, at, r, glm::vec3(1), size, 0.5f};
}
Placed sphere(glm::vec3 at, float radius = 0.5f) {
    return {true, at, {1, 0, 0, 0}, glm::vec3(1), glm::vec3(1), radius};
}

}  // namespace

TEST(Shapes, OverlapTable) {
    struct Case {
        const char* what;
        Placed a, b;
        bool overlap;
    };
    // How far a unit box turned by 45 degrees reaches along x: about 0.707. Added to the other
    // box's 0.5 it puts contact at 1.207, and the two table rows sit 0.05 to either side.
    const float diagonal = 0.5f * std::sqrt(2.0f);  // half diagonal of a unit square
    // Many rows are near misses that bounds alone would get wrong. A sphere at (0.9, 0.9) is 0.4
    // from the box corner on both axes, 0.566 away and outside its radius 0.5; at (0.8, 0.8) it is
    // 0.424 away and inside. Scale counts too: a sphere of radius 0.5 scaled by 2 reaches 1, so
    // with another of 0.5 it overlaps at a distance of 1.4.
    const std::vector<Case> cases = {
        {"spheres apart", sphere({0, 0, 0}), sphere({1.01f, 0, 0}), false},
        {"spheres touching are not inside", sphere({0, 0, 0}), sphere({1, 0, 0}), false},
        {"spheres overlapping", sphere({0, 0, 0}), sphere({0.9f, 0.1f, 0}), true},
        {"sphere near a box face", sphere({0.99f, 0, 0}), box({0, 0, 0}), true},
        {"sphere off a box corner", sphere({0.9f, 0.9f, 0}), box({0, 0, 0}), false},
        {"sphere in a box corner", sphere({0.8f, 0.8f, 0}), box({0, 0, 0}), true},
        {"sphere inside a box", sphere({0, 0, 0}, 0.1f), box({0, 0, 0}, {1, 0, 0, 0}, glm::vec3(5)), true},
        {"boxes side by side", box({0, 0, 0}), box({1.02f, 0, 0}), false},
        {"boxes overlapping", box({0, 0, 0}), box({0.9f, 0.5f, -0.5f}), true},
        {"turned box reaches with its corner", box({0, 0, 0}), box({0.5f + diagonal - 0.05f, 0, 0}, yaw(45)),
         true},
        {"turned box clear of the corner", box({0, 0, 0}), box({0.5f + diagonal + 0.05f, 0, 0}, yaw(45)),
         false},
        {"bounds overlap but the turned box misses", box({0, 0, 0}, yaw(45)), box({1.0f, 0, 1.0f}), false},
        {"sphere by a turned box's bounds corner", sphere({0.62f, 0, 0.62f}, 0.2f), box({0, 0, 0}, yaw(45)),
         false},
        {"long box turned across another", box({0, 0, 0}, yaw(90), {0.2f, 1, 6}), box({2.5f, 0, 0}), true},
        {"long box turned along another", box({0, 0, 0}, yaw(0), {0.2f, 1, 6}), box({2.5f, 0, 0}), false},
        {"scaled box",
         {false, {0, 0, 0}, {1, 0, 0, 0}, {4, 1, 1}, glm::vec3(1), 0.5f},
         box({2.2f, 0, 0}),
         true},
        {"scaled sphere",
         {true, {0, 0, 0}, {1, 0, 0, 0}, glm::vec3(2), glm::vec3(1), 0.5f},
         sphere({1.4f, 0, 0}),
         true},
    };
    for (const auto& c : cases) {
        World w(1);
        auto& a = place(w, c.a, "a");
        auto& b = place(w, c.b, "b");
        auto& physics = w.system<PhysicsWorld>();
        EXPECT_EQ(physics.overlaps(a, b), c.overlap) << c.what;
        // The two shapes may be of different kinds, so the answer must not depend on which comes
        // first.
        EXPECT_EQ(physics.overlaps(b, a), c.overlap) << c.what << " (swapped)";
        w.step(1.0f / 60);
        EXPECT_EQ(physics.touching(a, b), c.overlap) << c.what << " (through the step)";
    }
}

TEST(Shapes, ABoxUnderATurnedParentTurnsWithIt) {
    World w(1);
    auto& patch = w.create("patch");
    patch.transform.setLocalPosition({10, 0, 0});
    patch.transform.setLocalRotation(yaw(90));
    auto& lane = w.create("lane", &patch);
    lane.transform.setLocalPosition({0, 0, 3});  // three metres along the patch: +x in the world
    auto& strip = lane.add<BoxCollider>();
    strip.size = {0.5f, 1, 4};
    // The lane ends up at x 13. The strip's length of 4 now lies along x, giving 11 to 15, and its
    // width of 0.5 lies along z. Bounds made from the local axes alone would have these swapped.
    Bounds b = strip.worldBounds();
    EXPECT_NEAR(b.min.x, 11.0f, 1e-4f);
    EXPECT_NEAR(b.max.x, 15.0f, 1e-4f);
    EXPECT_NEAR(b.min.z, -0.25f, 1e-4f);
    EXPECT_NEAR(b.max.z, 0.25f, 1e-4f);
}

// The sweep must find exactly the pairs an all-pairs test would, as things move, come
// and go, and the spread changes axis.
TEST(Shapes, TheSweepAgreesWithTestingEveryPair) {
    World w(3);
    auto& physics = w.system<PhysicsWorld>();
    std::vector<Collider*> all;
    Random& r = w.random();
    for (int i = 0; i < 120; ++i) {
        // With whole numbers the upper end is left out, so this is an even choice between 0 and 1.
        Placed p = r.range(0, 2) ? sphere({r.range(-10.f, 10.f), r.range(-1.f, 1.f), r.range(-3.f, 3.f)},
                                          r.range(0.2f, 1.5f))
                                 : box({r.range(-10.f, 10.f), r.range(-1.f, 1.f), r.range(-3.f, 3.f)},
                                       yaw(r.range(0.f, 90.f)), {r.range(0.2f, 3.f), 1, r.range(0.2f, 3.f)});
        Collider& c = place(w, p, "c" + std::to_string(i));
        // About one in four is a trigger, so many overlapping pairs are solid on both sides and
        // must not be reported.
        c.isTrigger = r.range(0, 3) == 0;
        all.push_back(&c);
    }
    for (int frame = 0; frame < 40; ++frame) {
        for (int k = 0; k < 10; ++k) {
            // The same collider can be drawn more than once in a frame, and one that is switched
            // off can be moved as well.
            Collider* c = all[static_cast<size_t>(r.range(0, static_cast<int>(all.size())))];
            glm::vec3 p = c->transform().localPosition();
            // Later frames spread everything along z instead of x.
            if (frame < 20)
                p.x = r.range(-10.f, 10.f);
            else
                p = {p.x * 0.1f, p.y, r.range(-40.f, 40.f)};
            c->transform().setLocalPosition(p);
            // Switching about a quarter of the drawn colliders on or off makes pairs appear and
            // vanish without any movement.
            if (r.range(0, 4) == 0) c->setEnabled(!c->enabled());
        }
        // Stretches z tenfold for all of them in a single frame, so the widest spread passes from
        // x to z at once and not bit by bit.
        if (frame == 20)
            for (auto* c : all)
                c->transform().setLocalPosition(c->transform().localPosition() * glm::vec3(1, 1, 10));
        w.step(1.0f / 60);
        for (size_t i = 0; i < all.size(); ++i)
            for (size_t j = i + 1; j < all.size(); ++j) {
                Collider& a = *all[i];
                Collider& b = *all[j];
                // The reference answer: both switched on, at least one a trigger, and the shapes
                // overlapping. Going through 120 colliders gives 7140 pairs a frame, and the
                // ASSERT ends the test at the first mismatch, before later frames can bury it.
                bool expected =
                    a.enabled() && b.enabled() && (a.isTrigger || b.isTrigger) && physics.overlaps(a, b);
                ASSERT_EQ(physics.touching(a, b), expected)
                    << "frame " << frame << ": " << a.name() << " " << b.name();
            }
    }
}

// A whole patch put back at the front of the track jumps past everything in the sweep at
// once, more than the step's reordering allows for: the order is then made afresh, and
// what lay behind the jump in the list must count with its new place too.
TEST(Shapes, APatchMovedFromTheBackToTheFrontMeetsWhatIsThere) {
    World w(1);
    auto& physics = w.system<PhysicsWorld>();
    std::vector<Collider*> still, patch;
    auto& root = w.create("patch");
    root.transform.setLocalPosition({0, 0, 1000});
    for (int i = 0; i < 200; ++i) {
        still.push_back(&place(w, sphere({0, 0, static_cast<float>(i)}, 0.3f), "still"));
        auto& o = w.create("item", &root);
        o.transform.setLocalPosition({0, 0, static_cast<float>(i) + 0.5f});
        // Left solid, while the still spheres are triggers, so the pairs that can count are those
        // of a still sphere with an item or with another still one.
        auto& c = o.add<SphereCollider>();
        c.radius = 0.3f;
        patch.push_back(&c);
    }
    w.step(1.0f / 60);
    EXPECT_FALSE(physics.touching(*still[0], *patch[0]));
    // Clears only z: the items go from 1000.5 and up to 0.5 and up, in among the still spheres.
    root.transform.setLocalPosition(root.transform.localPosition() * glm::vec3(1, 1, 0));
    w.step(1.0f / 60);
    for (size_t i = 0; i < still.size(); ++i) {
        EXPECT_TRUE(physics.touching(*still[i], *patch[i])) << i;
        // An item lies 0.5 from the still sphere on either side, within the 0.6 of both radii. The
        // last item, at 199.5, has no sphere after it.
        if (i + 1 < still.size()) {
            EXPECT_TRUE(physics.touching(*still[i + 1], *patch[i])) << i;
        }
    }
    // 200 pairs with the sphere before and 199 with the one after make 399. Neighbours in the same
    // row are 1 apart and add none, so a stale or doubled pair would show up here.
    EXPECT_EQ(physics.pairCount(), 2 * still.size() - 1);
}

TEST(Shapes, OverlappingAndRaycastFindTheRightColliders) {
    World w(1);
    auto& physics = w.system<PhysicsWorld>();
    auto& wall = place(w, box({0, 0, 5}, {1, 0, 0, 0}, {4, 2, 0.5f}), "wall");
    wall.isTrigger = false;
    auto& coin = place(w, sphere({0, 0, 2}, 0.3f), "coin");
    auto& farWall = place(w, box({0, 0, 9}), "farWall");
    farWall.isTrigger = false;
    place(w, sphere({3, 0, 2}, 0.3f), "aside");
    w.step(1.0f / 60);

    // The wall's near face is at 5 - 0.25 = 4.75, and the normal points back towards the origin of
    // the ray. With triggers included, the coin's surface at 2 - 0.3 = 1.7 comes first.
    auto hit = physics.raycast({0, 0, 0}, {0, 0, 1}, 100.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, &wall) << "triggers are looked through unless asked";
    EXPECT_NEAR(hit->distance, 4.75f, 1e-4f);
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-4f);
    hit = physics.raycast({0, 0, 0}, {0, 0, 1}, 100.0f, true);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, &coin);
    EXPECT_NEAR(hit->distance, 1.7f, 1e-4f);
    EXPECT_FALSE(physics.raycast({0, 0, 0}, {0, 0, 1}, 4.0f)) << "the wall is beyond reach";
    EXPECT_FALSE(physics.raycast({0, 0, 0}, {0, 0, -1}, 100.0f));

    // Spans z 1.9 to 5.1, so it takes in the coin and the wall's near part but not farWall. No
    // step is run after placing it or switching the wall off: the query must see both at once. The
    // wall, made first, is listed before the coin although the coin is nearer the ray's start.
    auto& probe = place(w, box({0, 0, 3.5f}, {1, 0, 0, 0}, {1, 1, 3.2f}), "probe");
    EXPECT_EQ(physics.overlapping(probe), (std::vector<Collider*>{&wall, &coin}));
    wall.setEnabled(false);
    EXPECT_EQ(physics.overlapping(probe), (std::vector<Collider*>{&coin}));
}

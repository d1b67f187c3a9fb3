/*
 * Checks the list of mesh renderers to be drawn and the bounding spheres kept beside it. `all()`
 * must hold the renderers that are switched on, in creation order, and `bounds()` must give one
 * sphere for each at the same index. Both tests are tables: every case gets a fresh world, applies
 * one change and compares the result. The second compares with spheres each renderer computes
 * anew, so it catches a stored value that was not refreshed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/media/ActiveMeshes.h"
#include "platform/media/MeshRenderer.h"

using namespace rp;

namespace {

// Three renderers a, b, c made in that order, woken by a frame.
struct ThreeMeshes {
    World world{1};
    // Filled once by the constructor and not updated, so copies made by a case are absent and a
    // destroyed object's entry must not be used again.
    std::vector<SceneObject*> made;

    ThreeMeshes() {
        for (const char* name : {"a", "b", "c"}) {
            made.push_back(&world.create(name));
            made.back()->add<MeshRenderer>();
        }
        world.step(1.0f / 60);
    }
    MeshRenderer& mesh(int i) { return *made[i]->get<MeshRenderer>(); }
    // Joins the names in list order, so one string comparison checks both membership and order.
    std::string shown() {
        std::string names;
        for (MeshRenderer* r : world.system<ActiveMeshes>().all()) names += r->object().name;
        return names;
    }
};

}  // namespace

TEST(ActiveMeshes, HoldsTheRenderersSwitchedOnInTheOrderTheyWereMade) {
    struct Case {
        const char* what;
        std::function<void(ThreeMeshes&)> change;
        const char* shown;
    };
    // Names are read only when the list is printed, which is why a copy renamed after it was made
    // shows up as "d".
    const Case cases[] = {
        {"all three", [](ThreeMeshes&) {}, "abc"},
        {"an object switched off", [](ThreeMeshes& f) { f.made[0]->setActive(false); }, "bc"},
        {"switched off and on again, back in its place",
         [](ThreeMeshes& f) {
             // Leaving b off makes the result telling: a must return ahead of c, giving "ac",
             // where simply appending it would give "ca".
             f.made[0]->setActive(false);
             f.made[1]->setActive(false);
             f.made[0]->setActive(true);
         },
         "ac"},
        {"a renderer disabled", [](ThreeMeshes& f) { f.mesh(1).setEnabled(false); }, "ac"},
        {"under a parent switched off",
         [](ThreeMeshes& f) {
             // Only the parent is switched off, yet c has to leave the list with it.
             f.made[2]->setParent(f.made[0]);
             f.made[0]->setActive(false);
         },
         "b"},
        {"destroyed",
         [](ThreeMeshes& f) {
             f.world.destroy(*f.made[2]);
             f.world.step(1.0f / 60);
         },
         "ab"},
        {"a copy of a shown one joins, after the rest",
         [](ThreeMeshes& f) { f.world.instantiate(*f.made[0]).name = "d"; }, "abcd"},
        {"a copy switched off leaves its template in",
         [](ThreeMeshes& f) { f.world.instantiate(*f.made[1]).setActive(false); }, "abc"},
        {"a copy of a switched-off one stays out",
         [](ThreeMeshes& f) {
             // The copy inherits the switched-off state, so neither b nor its copy is listed.
             f.made[1]->setActive(false);
             f.world.instantiate(*f.made[1]);
         },
         "ac"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ThreeMeshes f;
        c.change(f);
        EXPECT_EQ(f.shown(), c.shown);
    }
}

// Once the drawing has asked where the shapes lie, every change that moves one, made any
// way, shows in the next answer: it matches what each renderer works out afresh.
TEST(ActiveMeshes, TheSphereOfEachShapeFollowsEveryWayOfMovingIt) {
    struct Case {
        const char* what;
        std::function<void(ThreeMeshes&)> change;
    };
    const Case cases[] = {
        {"its own position",
         [](ThreeMeshes& f) {
             f.made[2]->transform.setLocalPosition({0, 3, 0});
         }},
        {"its parent turned",
         [](ThreeMeshes& f) {
             // Turning a leaves its own position alone but swings its child b from (5, 0, 2) to
             // (7, 0, 0).
             f.made[0]->transform.rotate({0, 1, 0}, 90);
         }},
        {"its parent scaled", [](ThreeMeshes& f) { f.made[0]->transform.setLocalScale(glm::vec3(3)); }},
        {"placed in the world under a parent",
         [](ThreeMeshes& f) {
             // Sets a world position on a child, so the value stored relative to its parent at (5,
             // 0, 0) has to differ from the one passed in.
             f.made[1]->transform.setPosition({9, 9, 9});
         }},
        {"put under a parent elsewhere", [](ThreeMeshes& f) { f.made[2]->setParent(f.made[0]); }},
        {"put under a parent keeping its place",
         [](ThreeMeshes& f) {
             // The parent is turned first, so keeping c in place takes a real conversion. Moving
             // the parent afterwards checks that c now follows it.
             f.made[0]->transform.lookAt({5, 0, 0});
             f.made[2]->setParent(f.made[0], true);
             f.made[0]->transform.translate({0, 0, 4});
         }},
        {"its size, offset and shape",
         [](ThreeMeshes& f) {
             // Nothing moves here: these settings belong to the renderers, so watching transforms
             // alone would miss them.
             f.mesh(0).setSize({2, 4, 6});
             f.mesh(1).setOffset({0, 1, 0});
             f.mesh(2).setShape(MeshRenderer::Shape::Figure);
         }},
        {"moved while switched off",
         [](ThreeMeshes& f) {
             // While off, a is not in the list, so its sphere must be brought up to date when it
             // comes back.
             f.made[0]->setActive(false);
             f.made[0]->transform.setLocalPosition({0, 0, 40});
             f.made[0]->setActive(true);
         }},
        {"moved after others came and went",
         [](ThreeMeshes& f) {
             // Leaving and rejoining can shift the places in the list; moving a afterwards must
             // still refresh the right spheres, including that of its child b.
             f.made[2]->setActive(false);
             f.made[2]->setActive(true);
             f.mesh(1).setEnabled(false);
             f.mesh(1).setEnabled(true);
             f.made[0]->transform.setLocalPosition({0, -2, 0});
         }},
        {"moved after one was destroyed",
         [](ThreeMeshes& f) {
             f.world.destroy(*f.made[0]);
             f.world.step(1.0f / 60);
             // With a gone, c sits at an earlier index than before, and its move must reach the
             // sphere at the new one.
             f.made[2]->transform.setLocalPosition({7, 0, 0});
         }},
        {"a copy, then its template moved",
         [](ThreeMeshes& f) {
             // Only the template moves afterwards; the copy must keep its own sphere.
             f.world.instantiate(*f.made[0]);
             f.made[0]->transform.setLocalPosition({0, 0, -9});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ThreeMeshes f;
        f.made[0]->transform.setLocalPosition({5, 0, 0});
        // b hangs under a, so a change to a has to reach b's sphere as well, while c stands alone.
        f.made[1]->setParent(f.made[0]);
        f.made[1]->transform.setLocalPosition({0, 0, 2});
        auto& meshes = f.world.system<ActiveMeshes>();
        // The result is dropped on purpose. Without this first call the spheres would be computed
        // for the first time after the change, and a stale one could not show up.
        meshes.bounds();
        c.change(f);
        const auto& spheres = meshes.bounds();
        const auto& renderers = meshes.all();
        // Stops here on a mismatch, since the loop uses one index for both lists.
        ASSERT_EQ(spheres.size(), renderers.size());
        for (size_t i = 0; i < renderers.size(); ++i) {
            SCOPED_TRACE(renderers[i]->object().name);
            const glm::vec4 afresh = renderers[i]->bounds();
            for (int k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(spheres[i][k], afresh[k]);
        }
    }
}

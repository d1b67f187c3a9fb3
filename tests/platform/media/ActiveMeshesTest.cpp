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
    std::vector<SceneObject*> made;

    ThreeMeshes() {
        for (const char* name : {"a", "b", "c"}) {
            made.push_back(&world.create(name));
            made.back()->add<MeshRenderer>();
        }
        world.step(1.0f / 60);
    }
    MeshRenderer& mesh(int i) { return *made[i]->get<MeshRenderer>(); }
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
    const Case cases[] = {
        {"all three", [](ThreeMeshes&) {}, "abc"},
        {"an object switched off", [](ThreeMeshes& f) { f.made[0]->setActive(false); }, "bc"},
        {"switched off and on again, back in its place",
         [](ThreeMeshes& f) {
             f.made[0]->setActive(false);
             f.made[1]->setActive(false);
             f.made[0]->setActive(true);
         },
         "ac"},
        {"a renderer disabled", [](ThreeMeshes& f) { f.mesh(1).setEnabled(false); }, "ac"},
        {"under a parent switched off",
         [](ThreeMeshes& f) {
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

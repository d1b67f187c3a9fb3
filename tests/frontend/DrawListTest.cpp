/*
 * Checks which objects of a World collectDrawables turns into mesh instances, and with what
 * transform, colour and mesh kind. A test builds a small scene, steps the world, collects it
 * against one shared camera matrix and then reads the DrawList's per-mesh groups and its culled
 * count. Several tests collect into the same list more than once, so they also rely on a
 * collection replacing the previous contents and count rather than adding to them. Changes to the
 * scene have to come before the step that precedes the collection.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "content/prefabs/FigureLooks.h"
#include "frontend/DrawList.h"
#include "platform/anim/Animator.h"
#include "platform/core/World.h"
#include "platform/media/MeshRenderer.h"
#include "platform/media/ParticleEffect.h"

using namespace rp;

namespace {

// A camera at the origin looking down +z, 60 degrees, 100 m deep.
const glm::mat4 kViewProjection = glm::perspective(glm::radians(60.0f), 0.5625f, 0.3f, 100.0f) *
                                  glm::scale(glm::mat4(1.0f), glm::vec3(-1, 1, 1)) *
                                  glm::lookAt(glm::vec3(0), glm::vec3(0, 0, 1), glm::vec3(0, 1, 0));

// GoogleTest builds a new fixture for each test, so a test starts with an empty world and list and
// nothing carries over from the one before. The world gets a fixed seed, which keeps its random
// draws the same from run to run.
struct DrawListFixture : ::testing::Test {
    World world{1};
    DrawList list;

    // The position is local to the parent when one is given, so a box at the origin under a parent
    // sits exactly where the parent does.
    MeshRenderer& box(glm::vec3 at, SceneObject* parent = nullptr) {
        auto& o = world.create("box", parent);
        o.transform.setLocalPosition(at);
        return o.add<MeshRenderer>();
    }
    MeshRenderer& figure(glm::vec3 at) {
        auto& r = box(at);
        r.setShape(MeshRenderer::Shape::Figure);
        r.figure = content::wifeLook();
        r.setSize({0.5f, 1.8f, 0.4f});
        return r;
    }
    // The step comes first, so the list shows the scene after an update, not just as the test set
    // it up.
    void collect() {
        world.step(1.0f / 60);
        collectDrawables(world, kViewProjection, list);
    }
    // The highest point of any figure part, in world units.
    float tallest() const {
        // Column 3 of a model matrix is the translation, so this compares where the parts are
        // placed and not their upper edges. That is why a standing 1.8 m figure reads a little
        // under 1.8. An empty list gives -1e9.
        float top = -1e9f;
        for (const auto& group : list.byMesh)
            for (const auto& i : group) top = std::max(top, i.model[3].y);
        return top;
    }
};

}  // namespace

TEST_F(DrawListFixture, OnlyWhatIsShownAndInViewIsDrawn) {
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas in the table can't capture anything. It changes
        // the box after it was placed ten metres ahead and before the world steps.
        void (*hide)(MeshRenderer&);
        // The two counts tell the reasons apart: something switched off, or a figure without a
        // look, is skipped and counted in neither, while something shown but out of view adds one
        // to culled.
        size_t drawn, culled;
    };
    const Case cases[] = {
        {"a box ahead", [](MeshRenderer&) {}, 1, 0},
        {"not visible", [](MeshRenderer& r) { r.visible = false; }, 0, 0},
        {"disabled", [](MeshRenderer& r) { r.setEnabled(false); }, 0, 0},
        {"object inactive", [](MeshRenderer& r) { r.object().setActive(false); }, 0, 0},
        {"a figure with no look", [](MeshRenderer& r) { r.setShape(MeshRenderer::Shape::Figure); }, 0, 0},
        {"behind the camera",
         [](MeshRenderer& r) {
             r.transform().setLocalPosition({0, 0, -5});
         },
         0, 1},
        {"beyond the far plane",
         [](MeshRenderer& r) {
             r.transform().setLocalPosition({0, 0, 150});
         },
         0, 1},
        {"far off to the side",
         [](MeshRenderer& r) {
             // Ten metres ahead the view reaches about 10 * tan(30°) * 0.5625 = 3.25 m to either
             // side, so 80 is far outside while the depth is still within range.
             r.transform().setLocalPosition({80, 0, 10});
         },
         0, 1},
        {"big enough to reach into view",
         [](MeshRenderer& r) {
             // The centre is behind the camera, but half the size is 6, so the box reaches forward
             // to z = 1, past the near plane at 0.3. Culling by the centre alone would lose it.
             r.transform().setLocalPosition({0, 0, -5});
             r.setSize(glm::vec3(12));
         },
         1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new world for each case keeps a box hidden or moved by one case out of the counts of
        // the next. The list is the fixture's own and is reused.
        World fresh{1};
        auto& o = fresh.create("box");
        o.transform.setLocalPosition({0, 0, 10});
        auto& r = o.add<MeshRenderer>();
        c.hide(r);
        fresh.step(1.0f / 60);
        collectDrawables(fresh, kViewProjection, list);
        EXPECT_EQ(list.size(), c.drawn);
        EXPECT_EQ(list.culled, c.culled);
    }
}

TEST_F(DrawListFixture, AShapeTakesItsSizeOffsetAndParentPose) {
    auto& parent = world.create("track");
    parent.transform.setLocalPosition({0, 0, 10});
    // A quarter turn about y takes +z to +x, so the offset (0, 0, 1) becomes (1, 0, 0). Added to
    // the parent's position it gives the expected centre (1, 0, 10). An offset applied without the
    // parent's rotation would land at z = 11 instead.
    parent.transform.setLocalEulerAngles({0, 90, 0});
    auto& r = box({0, 0, 0}, &parent);
    r.setShape(MeshRenderer::Shape::Cylinder);
    r.setSize({2, 4, 6});
    r.setOffset({0, 0, 1});  // along the parent's forward, which now points down +x
    r.color = {1, 0, 0, 1};
    r.emissive = true;
    collect();
    ASSERT_EQ(list.of(MeshKind::Cylinder).size(), 1u);
    const MeshInstance& i = list.of(MeshKind::Cylinder)[0];
    EXPECT_NEAR(i.model[3].x, 1.0f, 1e-4f);
    EXPECT_NEAR(i.model[3].z, 10.0f, 1e-4f);
    // A rotation keeps the length of a column, so the lengths of columns 1 and 2 give back the y
    // and z sizes, 4 and 6, although the shape is turned.
    EXPECT_NEAR(glm::length(glm::vec3(i.model[1])), 4.0f, 1e-4f);
    EXPECT_NEAR(glm::length(glm::vec3(i.model[2])), 6.0f, 1e-4f);
    EXPECT_EQ(i.color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(i.emissive, 1.0f);
}

TEST_F(DrawListFixture, AFigureFollowsTheAnimatorOnItsObjectOrAParent) {
    auto& runner = world.create("runner");
    runner.transform.setLocalPosition({0, 0, 8});
    // The animator sits on the parent and the renderer on the child, so the pose can reach the
    // figure only if the search goes up the hierarchy. No Play call comes before the first
    // collection, so the upright check reads the state the animator starts in.
    auto& anim = runner.add<Animator>();
    anim.addState({"Run", 0.7f, true});
    anim.addState({"Fall", 1.0f, false});
    auto& model = world.create("model", &runner);
    auto& body = model.add<MeshRenderer>();
    body.setShape(MeshRenderer::Shape::Figure);
    body.figure = content::wifeLook();
    body.setSize({0.5f, 1.8f, 0.4f});
    collect();
    const float upright = tallest();
    EXPECT_GT(upright, 1.6f) << "a 1.8 m figure running";
    EXPECT_LT(upright, 1.8f);
    EXPECT_GT(list.size(), 15u) << "head, torso, limbs";

    anim.Play("Fall");
    // The fall needs time to play out before the figure is down. This runs many steps and then
    // collects directly, since collect() would add just one.
    world.run(90);
    collectDrawables(world, kViewProjection, list);
    EXPECT_LT(tallest(), 0.6f) << "fallen down, lying on the ground";
}

TEST_F(DrawListFixture, APlayingEffectDrawsItsParticlesUntilItEnds) {
    auto& effect = world.create("sparks").add<ParticleEffect>();
    effect.transform().setLocalPosition({0, 1, 10});
    effect.count = 20;
    effect.duration = 0.5f;
    // The effect has its count and duration by now, so an empty list here shows that being set up
    // isn't enough and Play is what starts the particles.
    collect();
    EXPECT_EQ(list.size(), 0u) << "nothing before it plays";
    effect.Play();
    collect();
    // One step after Play the full count of 20 is already there, so the particles come as one
    // burst and not spread over the duration.
    EXPECT_EQ(list.of(MeshKind::Box).size(), 20u);
    for (const auto& i : list.of(MeshKind::Box)) EXPECT_EQ(i.emissive, 1.0f) << "sparks glow";
    world.run(60);
    collectDrawables(world, kViewProjection, list);
    EXPECT_EQ(list.size(), 0u) << "all gone once the play is over";
}

// A round shape takes fewer faces the smaller it shows: near and large, the full sphere;
// a head across the street, the small one; a ball far down the view, the tiny one. A
// squashed sphere is judged by its widest reach, a cylinder by its width alone: a long
// thin pole far off is thin, a wide drum near by is not, however short.
TEST_F(DrawListFixture, ARoundShapeTakesFewerFacesTheSmallerItShows) {
    using S = MeshRenderer::Shape;
    struct Case {
        const char* what;
        S shape;
        glm::vec3 at, size;
        MeshKind drawnWith;
    };
    // Size over distance orders the cases: the near ball has 1/3, the head 0.4/10 = 0.04, the far
    // ball 0.5/60, about 0.008. The dune has 12/40 = 0.3 by its width but 1/40 by its height, and
    // the pole 0.2/40 = 0.005 by its width but 6/40 = 0.15 by its height, so these two fail if the
    // wrong side is measured.
    const Case cases[] = {
        {"a ball right ahead", S::Sphere, {0, 0, 3}, glm::vec3(1.0f), MeshKind::Sphere},
        {"a head ten metres off", S::Sphere, {0, 0, 10}, glm::vec3(0.4f), MeshKind::SmallSphere},
        {"a ball far down the view", S::Sphere, {0, 0, 60}, glm::vec3(0.5f), MeshKind::TinySphere},
        {"a wide flat dune", S::Sphere, {0, -2, 40}, {12.0f, 1.0f, 9.0f}, MeshKind::Sphere},
        {"a drum right ahead", S::Cylinder, {0, 0, 3}, {1.0f, 0.2f, 1.0f}, MeshKind::Cylinder},
        {"a tall thin pole far off", S::Cylinder, {0, 0, 40}, {0.2f, 6.0f, 0.2f}, MeshKind::ThinCylinder},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DrawList drawn;
        World w{1};
        auto& o = w.create("round");
        o.transform.setLocalPosition(c.at);
        auto& r = o.add<MeshRenderer>();
        r.setShape(c.shape);
        r.setSize(c.size);
        w.step(1.0f / 60);
        collectDrawables(w, kViewProjection, drawn);
        // With exactly one instance in the whole list, finding one under the expected kind also
        // proves that no second level of detail was drawn beside it.
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(drawn.of(c.drawnWith).size(), 1u);
    }
}

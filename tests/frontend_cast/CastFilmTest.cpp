#include <gtest/gtest.h>

#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "content/cinematics/Cinematics.h"
#include "frontend/DrawList.h"
#include "frontend/FigurePose.h"
#include "husband/HusbandCatcher.h"
#include "platform/core/World.h"
#include "platform/media/Camera.h"
#include "platform/media/MeshRenderer.h"
#include "platform/media/VideoPlayer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/TextLabel.h"
#include "support/LevelFixture.h"

using namespace content;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kPortrait = 540.0f / 960.0f;

// What each of the cast plays at a moment of the clip.
struct Moment {
    float at;
    const char* wife;
    const char* husband;
};

// The video canvas and its film, with the anchor (the wife's root) turned on a pose of
// its own, as at a start slot or the spot of a catch.
struct Film : ::testing::Test {
    rp::World world{1};
    rp::Camera& follow = world.create("Follow Camera").add<rp::Camera>();
    rp::SceneObject& anchor = world.create("PlayerCube");
    rp::SceneObject& canvas = world.create("Video Canvas");
    rp::VideoPlayer& player = canvas.add<rp::VideoPlayer>();
    CinematicRig rig;
    rp::DrawList drawn;

    Film() {
        follow.isMain = true;
        anchor.transform.setLocalPosition({30, 0, -12});
        anchor.transform.setLocalRotation(glm::angleAxis(glm::radians(-90.0f), glm::vec3(0, 1, 0)));
        canvas.add<rp::Canvas>();
        rig = buildCinematic(world, canvas, player, &anchor, 3);
        canvas.setActive(false);
    }
    void play(const rp::VideoClip& clip) {
        player.setClip(clip);
        canvas.setActive(true);
        world.step(kFrame);  // the player starts over on the frame after
    }
    // Steps on to a fraction of the clip and collects what the main camera shows.
    void at(float fraction) {
        while (player.time() < fraction * player.clipLength()) world.step(kFrame);
        rp::collectMainView(world, kPortrait, drawn);
    }
    std::string stateOf(const char* figure) const {
        const rp::DrawnFigure* f = drawn.figure(figure);
        return f ? f->state : "(not drawn)";
    }
    glm::vec3 forwardOf(rp::SceneObject& o) const { return o.transform.rotation() * glm::vec3(0, 0, 1); }
    template <size_t N>
    void posedAsMeant(const Moment (&moments)[N]) {
        for (const Moment& m : moments) {
            SCOPED_TRACE(m.at);
            at(m.at);
            EXPECT_EQ(stateOf(kCastWife), m.wife);
            EXPECT_EQ(stateOf(kCastHusband), m.husband);
        }
    }
    // Both figures in view at every twentieth of the clip, from its start.
    void bothInViewThroughout() {
        for (float f = 0.02f; f < 1.0f; f += 0.05f) {
            at(f);
            EXPECT_TRUE(drawn.figure(kCastWife)) << "at " << f;
            EXPECT_TRUE(drawn.figure(kCastHusband)) << "at " << f;
        }
    }
};

}  // namespace

// Each intro films the husband found out and bolting and the wife setting off after him,
// both in view throughout, whichever path the camera takes.
TEST_F(Film, EveryIntroShowsHimBoltingAndHerSettingOffAfterHim) {
    const Moment moments[] = {{0.05f, "PropRaised", "Idle"}, {0.2f, "PropRaised", "Startled"},
                              {0.35f, "PropRaised", "Run"},  {0.6f, "Run", "Run"},
                              {0.8f, "Run", "Run"},          {0.98f, "Run", "Run"}};
    for (int slot = 0; slot < 3; ++slot) {
        SCOPED_TRACE("slot " + std::to_string(slot));
        play(introClip(slot));
        posedAsMeant(moments);
        // He ends on his start, ahead of hers, running away from her as play takes over.
        const glm::vec3 him = anchor.transform.inverseTransformPoint(rig.husband->transform.position());
        EXPECT_NEAR(him.z, 14.0f, 1.0f);
        EXPECT_GT(glm::dot(forwardOf(*rig.husband), forwardOf(anchor)), 0.99f);
        play(introClip(slot));
        bothInViewThroughout();
        canvas.setActive(false);
        EXPECT_FALSE(rig.wife->activeSelf());
        EXPECT_FALSE(rig.husband->activeSelf());
    }
}

// Each ending films her catching him where it happened: he turns to face her and gives
// up on his knees while she holds her rolling pin high, until the completion screen.
TEST_F(Film, EveryEndingShowsHerCatchingHimAndHimGivingUp) {
    const Moment moments[] = {{0.02f, "Run", "Run"},
                              {0.1f, "PropRaised", "Caught"},
                              {0.3f, "PropRaised", "GiveUp"},
                              {0.5f, "PropRaised", "GiveUp"},
                              {0.68f, "PropRaised", "GiveUp"}};
    for (int env = 0; env < 5; ++env) {
        SCOPED_TRACE(endingClip(env).name);
        play(endingClip(env));
        posedAsMeant(moments);
        const glm::vec3 toHer = rig.wife->transform.position() - rig.husband->transform.position();
        EXPECT_GT(glm::dot(forwardOf(*rig.husband), glm::normalize(toHer)), 0.99f) << "he faces her";
        EXPECT_LT(glm::length(toHer), 1.6f);
        play(endingClip(env));
        bothInViewThroughout();
        canvas.setActive(false);
    }
}

// The rolling pin she raises sits in her raised hand, wherever the pose puts it.
TEST_F(Film, TheRaisedPropIsInHerRaisedHand) {
    play(endingClip(0));
    at(0.4f);
    rp::SceneObject* raised = nullptr;
    rp::SceneObject* inHand = nullptr;
    for (rp::SceneObject* c : rig.wife->children()) {
        if (c->name == "Cinematic Prop Raised") raised = c;
        if (c->name == "Cinematic Prop In Hand") inHand = c;
    }
    ASSERT_TRUE(raised && inHand);
    EXPECT_TRUE(raised->activeInHierarchy());
    EXPECT_FALSE(inHand->activeInHierarchy());

    const rp::MeshRenderer& figure = *rig.wife->get<rp::MeshRenderer>();
    const glm::mat4 toWorld = glm::scale(rig.wife->transform.worldMatrix(), glm::vec3(figure.size().y));
    glm::vec3 hand(0.0f);
    for (const auto& part : rp::poseFigure(*figure.figure, "PropRaised", 0.0f))
        if (std::strcmp(part.name, "rightHand") == 0) hand = glm::vec3(toWorld * part.transform[3]);
    float nearest = 1e9f;
    for (auto* r : world.findAll<rp::MeshRenderer>())
        if (r->object().parent() == raised || &r->object() == raised)
            nearest = std::min(nearest, glm::distance(r->transform().position(), hand));
    EXPECT_LT(nearest, 0.2f);
}

// In the level itself: the intro's frames draw the cast and not the runners, who are not
// yet in play; after a scripted catch the ending's frames draw the cast where she caught
// him, the runners being out of play.
TEST(CastInTheLevel, TheIntroAndTheEndingDrawTheCastNotTheRunners) {
    testsupport::LevelWorld lw(4);
    lw.build();
    rp::DrawList drawn;
    auto castOnly = [&](const char* when) {
        SCOPED_TRACE(when);
        rp::collectMainView(lw.world, kPortrait, drawn);
        EXPECT_TRUE(drawn.figure(kCastWife));
        EXPECT_TRUE(drawn.figure(kCastHusband));
        EXPECT_FALSE(drawn.figure(lw.level.wife.model->name));
        EXPECT_FALSE(drawn.figure(lw.level.husband.model->name));
    };
    for (float s : {0.5f, 3.0f, 6.5f}) {
        lw.seconds(s - lw.world.time().time);
        castOnly("intro");
    }
    lw.seconds(4.0f);  // into play
    ASSERT_TRUE(lw.level.wife.root->activeInHierarchy());
    rp::collectMainView(lw.world, kPortrait, drawn);
    EXPECT_FALSE(drawn.figure(kCastWife)) << "the film's cast leaves with the film";
    EXPECT_TRUE(drawn.figure(lw.level.wife.model->name));

    // He stumbles back to her, in her lane: the catch.
    rp::Transform& her = lw.level.wife.root->transform;
    lw.level.husband.root->transform.setPosition(her.position() + her.rotation() * glm::vec3(0, 0, 1.5f));
    lw.frames(2);
    ASSERT_TRUE(lw.level.wife.catcher->caught());
    for (float s : {0.3f, 2.0f, 5.0f}) {
        lw.seconds(s);
        castOnly("ending");
    }
    EXPECT_EQ(lw.errors(), std::vector<std::string>{});
}

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/World.h"

using namespace rp;

namespace {

// Records every moment it receives, with its own name, into a shared journal.
struct Recorder : Behaviour {
    std::vector<std::string>* journal = nullptr;
    std::string tagName;
    void note(const char* what) { journal->push_back(tagName + ":" + what); }
    void OnLoad() override { note("load"); }
    void OnActivate() override { note("activate"); }
    void OnFirstFrame() override { note("first"); }
    void Update() override { note("update"); }
    void LateUpdate() override { note("late"); }
    void OnDeactivate() override { note("deactivate"); }
};

struct Fixture : ::testing::Test {
    World world{1};
    std::vector<std::string> journal;
    Recorder& recorder(SceneObject& o, const std::string& name) {
        auto& r = o.add<Recorder>();
        r.journal = &journal;
        r.tagName = name;
        return r;
    }
};

}  // namespace

TEST_F(Fixture, OneFrameRunsTheMomentsInOrderAndCreationOrder) {
    auto& a = world.create("a");
    auto& b = world.create("b");
    recorder(a, "a");
    recorder(b, "b");
    world.step(1.0f / 60);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:load", "a:activate", "b:load", "b:activate", "a:first",
                                                 "b:first", "a:update", "b:update", "a:late", "b:late"}));
    journal.clear();
    world.step(1.0f / 60);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:update", "b:update", "a:late", "b:late"}));
}

TEST_F(Fixture, ActivationCascadesToTheSubtreeAndLoadsOnlyOnce) {
    auto& parent = world.create("p");
    auto& child = world.create("c", &parent);
    parent.setActive(false);
    recorder(parent, "p");
    recorder(child, "c");
    world.step(1.0f / 60);
    EXPECT_TRUE(journal.empty()) << "inactive objects neither load nor run";
    parent.setActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"p:load", "p:activate", "c:load", "c:activate"}));
    journal.clear();
    parent.setActive(false);
    parent.setActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"p:deactivate", "c:deactivate", "p:activate", "c:activate"}));
}

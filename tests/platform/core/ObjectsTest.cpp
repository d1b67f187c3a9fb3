/*
 * Checks what instantiate copies, and how references, look-ups and world poses treat objects that
 * are copied, destroyed, switched off or moved. Prop writes its object's name and price into the
 * journal, which tells a copy's moments from its template's. Where those moments matter, the world
 * is stepped first and the template's own lines are dropped, so what remains comes from the copy.
 * The other tests read the tree and the transforms directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/JournalFixture.h"

using namespace rp;
using rp::testing::Lines;

namespace {

struct Objects : ::testing::Test, rp::testing::WorldFixture {};

// A template's behaviour with editor-set fields, private state and a method by name.
struct Prop : Behaviour {
    int price = 0;
    std::vector<int> lanes;
    // Copied along with the other fields, so a copy writes into its template's journal without
    // being set up again.
    Lines* journal = nullptr;
    Prop() { expose("Spin", &Prop::Spin); }
    void Spin() { journal->push_back(name() + "@" + std::to_string(price) + ":spin"); }
    void OnLoad() override { journal->push_back(name() + "@" + std::to_string(price) + ":load"); }
    void OnActivate() override { journal->push_back(name() + "@" + std::to_string(price) + ":activate"); }
};

}  // namespace

TEST_F(Objects, InstantiateDeepCopiesATreeAndWakesTheCopiesAtOnce) {
    auto& tmpl = world.create("Broom");
    tmpl.tag = "Broom";
    tmpl.transform.setLocalPosition({1, 2, 3});
    tmpl.transform.setLocalScale({2, 2, 2});
    auto& handle = world.create("Handle", &tmpl);
    auto& head = world.create("Head", &tmpl);
    head.transform.setLocalPosition({0, 1, 0});
    auto& hidden = world.create("Hidden", &head);
    hidden.setActive(false);
    auto& p = tmpl.add<Prop>();
    p.price = 50;
    p.lanes = {0, 2};
    p.journal = &journal;
    hidden.add<Prop>().journal = &journal;
    tmpl.setActive(false);  // templates sit switched off
    world.step(kFrame);
    EXPECT_TRUE(journal.empty());

    auto& spawnParent = world.create("Thrown");
    (void)handle;
    auto& copy = world.instantiate(tmpl, &spawnParent);
    EXPECT_TRUE(journal.empty()) << "a copy of a switched-off template is switched off too";
    // Switching the copy on loads and activates it before the call returns, without a step.
    // Hidden's copy keeps its own switch off, so its Prop adds no line.
    copy.setActive(true);
    EXPECT_EQ(take(), (Lines{"Broom@50:load", "Broom@50:activate"}))
        << "the switched-off child's copy does not wake";

    ASSERT_EQ(copy.children().size(), 2u);
    EXPECT_EQ(copy.parent(), &spawnParent);
    EXPECT_EQ(copy.tag, "Broom");
    EXPECT_EQ(copy.transform.localPosition(), glm::vec3(1, 2, 3));
    EXPECT_EQ(copy.transform.localScale(), glm::vec3(2, 2, 2));
    EXPECT_EQ(copy.child(0)->name, "Handle");
    EXPECT_EQ(copy.child(1)->name, "Head");
    EXPECT_EQ(copy.child(1)->transform.localPosition(), glm::vec3(0, 1, 0));
    SceneObject* hiddenCopy = copy.child(1)->findChild("Hidden");
    ASSERT_NE(hiddenCopy, nullptr);
    EXPECT_NE(hiddenCopy, &hidden);
    EXPECT_FALSE(hiddenCopy->activeSelf());

    auto* pc = copy.get<Prop>();
    ASSERT_NE(pc, nullptr);
    EXPECT_NE(pc, &p);
    EXPECT_EQ(pc->price, 50);
    EXPECT_EQ(pc->lanes, (std::vector<int>{0, 2}));
    // Changes the copy's number and list; the template still holding 50 and 2 lanes shows that the
    // vector is not shared.
    pc->price = 80;
    pc->lanes.push_back(1);
    EXPECT_EQ(p.price, 50) << "the copy is a copy";
    EXPECT_EQ(p.lanes.size(), 2u);
}

TEST_F(Objects, ACopyOfALiveObjectLoadsAndActivatesBeforeInstantiateReturns) {
    auto& tmpl = world.create("Spoon");
    auto& p = tmpl.add<Prop>();
    p.price = 5;
    p.journal = &journal;
    world.step(kFrame);
    take();
    // The template is active here, so the copy wakes inside instantiate. The 5 in its lines shows
    // that the fields are filled in before OnLoad runs.
    auto& live = world.instantiate(tmpl);
    EXPECT_EQ(take(), (Lines{"Spoon@5:load", "Spoon@5:activate"})) << "each copy has its own on load";
    EXPECT_TRUE(live.activeInHierarchy());
}

TEST_F(Objects, ACopyCallsItsOwnMethodsByName) {
    auto& tmpl = world.create("Pan");
    auto& p = tmpl.add<Prop>();
    p.price = 1;
    p.journal = &journal;
    world.step(kFrame);
    auto& copy = world.instantiate(tmpl);
    copy.name = "PanCopy";
    copy.get<Prop>()->price = 2;
    take();
    // The name has to lead to the copy's own method: run on the template, it would write
    // Pan@1:spin. A single line after ten frames also shows that the call does not repeat.
    copy.get<Prop>()->Invoke("Spin", 0.1f);
    world.run(10);
    EXPECT_EQ(journal, (Lines{"PanCopy@2:spin"}));
}

TEST_F(Objects, ACopyIsANewTargetForReferences) {
    auto& tmpl = world.create("Shoe");
    tmpl.add<Prop>().journal = &journal;
    world.step(kFrame);
    auto& copy = world.instantiate(tmpl);
    Ref<SceneObject> toTemplate = &tmpl, toCopy = &copy;
    Ref<Prop> toCopyProp = copy.get<Prop>();
    // After the next step this empties the references to the copy and to its behaviour, while the
    // one to the template stays set.
    world.destroy(copy);
    world.step(kFrame);
    EXPECT_TRUE(toTemplate);
    EXPECT_FALSE(toCopy);
    EXPECT_FALSE(toCopyProp);
}

TEST_F(Objects, LookUpsSkipWhatIsInactiveOrOnItsWayOut) {
    auto& a = world.create("a");
    a.add<Prop>().journal = &journal;
    auto& b = world.create("b");
    auto& bp = b.add<Prop>();
    bp.journal = &journal;
    auto& inner = world.create("inner", &b);
    auto& ip = inner.add<Prop>();
    ip.journal = &journal;
    world.step(kFrame);
    // No step follows, so the object still exists but is already left out. That leaves bp and ip:
    // 2 found, then 1 once inner is off, then 2 when inactive ones are included, which does not
    // bring the doomed one back.
    world.destroy(a);
    EXPECT_EQ(world.findFirst<Prop>(), &bp);
    EXPECT_EQ(world.find("a"), nullptr);
    EXPECT_EQ(world.findAll<Prop>().size(), 2u);
    inner.setActive(false);
    EXPECT_EQ(world.findAll<Prop>().size(), 1u);
    EXPECT_EQ(world.findAll<Prop>(true).size(), 2u);
    EXPECT_EQ(b.getInChildren<Prop>(), &bp);
    std::vector<Prop*> all;
    b.getAllInChildren(all);
    EXPECT_EQ(all.size(), 1u);
    all.clear();
    b.getAllInChildren(all, true);
    EXPECT_EQ(all, (std::vector<Prop*>{&bp, &ip}));
}

TEST_F(Objects, WorldPoseComesThroughTheParents) {
    auto& parent = world.create("p");
    parent.transform.setLocalPosition({10, 0, 0});
    parent.transform.setLocalScale({2, 2, 2});
    auto& child = world.create("c", &parent);
    child.transform.setLocalPosition({1, 1, 0});
    // The parent's scale applies before its offset: 10 + 2 * 1 = 12 and 0 + 2 * 1 = 2.
    EXPECT_EQ(child.transform.position(), glm::vec3(12, 2, 0));
    // With no parent left to add anything, the child's local position has to become (12, 2, 0).
    child.setParent(nullptr, true);
    EXPECT_EQ(child.transform.position(), glm::vec3(12, 2, 0)) << "kept its world pose";
}

TEST_F(Objects, ACopyPlacedInsideItsOwnTemplateCopiesTheTemplateAsItWas) {
    auto& tmpl = world.create("Patch");
    auto& marker = world.create("Marker", &tmpl);
    world.create("Inner", &marker);
    // The new parent lies inside the tree being copied, so a walk over the live children could
    // meet the copy itself. The final count rules that out: Patch, Marker and Inner plus one copy
    // of each make 6.
    auto& copy = world.instantiate(tmpl, &marker);
    EXPECT_EQ(copy.parent(), &marker);
    ASSERT_EQ(copy.children().size(), 1u);
    EXPECT_EQ(copy.child(0)->name, "Marker");
    ASSERT_EQ(copy.child(0)->children().size(), 1u) << "the copy itself is not copied";
    EXPECT_EQ(copy.child(0)->child(0)->name, "Inner");
    EXPECT_EQ(world.objects().size(), 6u);
}

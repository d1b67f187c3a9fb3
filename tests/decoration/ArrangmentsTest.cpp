#include <gtest/gtest.h>

#include <vector>

#include "decoration/Arrangments.h"
#include "platform/core/World.h"

using namespace game;

namespace {

// An arranger standing away from the origin, and three items under a parent that is
// placed and turned, so a local placement would show.
struct Layout {
    rp::World world;
    Arrangments* arranger = nullptr;
    std::vector<rp::SceneObject*> items;

    explicit Layout(int count) {
        world.log().keepInMemory(true);
        auto& a = world.create("Arranger");
        a.transform.setLocalPosition({4, 2, 6});
        arranger = &a.add<Arrangments>();
        arranger->horizontal_distance = 3;
        arranger->vertical_distance = 5;
        auto& parent = world.create("Row");
        parent.transform.setLocalPosition({-10, 1, 20});
        parent.transform.setLocalRotation(glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0)));
        for (int i = 0; i < count; ++i) {
            auto& item = world.create("Item " + std::to_string(i), &parent);
            item.transform.setLocalPosition({float(i), 0.5f, -float(i)});
            items.push_back(&item);
            arranger->items.push_back(&item);
        }
        world.step(1.0f / 60.0f);
    }
    std::vector<glm::vec3> positions() const {
        std::vector<glm::vec3> out;
        for (auto* i : items) out.push_back(i->transform.position());
        return out;
    }
};

void expectPositions(const std::vector<glm::vec3>& got, const std::vector<glm::vec3>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i)
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(got[i][k], want[i][k], 1e-4f) << "item " << i << " axis " << k;
}

// The first flag set decides; rows count from the world's origin, the other coordinates
// are the arranger's own.
TEST(Arrange, TheFirstFlagSetDecidesAndRowsStartAtTheWorldsOrigin) {
    struct Case {
        const char* name;
        bool horizontal, vertical, diagonal;
        std::vector<glm::vec3> want;
    };
    const std::vector<glm::vec3> across{{0, 2, 6}, {3, 2, 6}, {6, 2, 6}};
    const std::vector<glm::vec3> along{{4, 2, 0}, {4, 2, 5}, {4, 2, 10}};
    const std::vector<glm::vec3> diagonal{{0, 2, 0}, {3, 2, 5}, {6, 2, 10}};
    const Case cases[] = {
        {"horizontal", true, false, false, across}, {"vertical", false, true, false, along},
        {"diagonal", false, false, true, diagonal}, {"horizontal and vertical", true, true, false, across},
        {"all three", true, true, true, across},    {"vertical and diagonal", false, true, true, along},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Layout l(3);
        l.arranger->arrangeHorizontal = c.horizontal;
        l.arranger->arrangeVertical = c.vertical;
        l.arranger->arrangeDiagonal = c.diagonal;
        l.arranger->Arrange();
        expectPositions(l.positions(), c.want);
        // Arranging again starts from the origin again, not where the last row ended.
        l.arranger->Arrange();
        expectPositions(l.positions(), c.want);
        EXPECT_TRUE(l.world.log().lines().empty());
    }
}

TEST(Arrange, NothingToArrangeOrNoWayChosenMovesNothing) {
    {
        Layout empty(0);
        empty.arranger->arrangeDiagonal = true;
        empty.arranger->Arrange();
        EXPECT_TRUE(empty.world.log().lines().empty());
    }
    Layout l(3);
    const auto before = l.positions();
    l.arranger->Arrange();
    EXPECT_EQ(l.world.log().lines(), std::vector<std::string>{"Please select arrangement type"});
    expectPositions(l.positions(), before);
    // The other two operations, bound by name, do nothing at all.
    l.arranger->arrangeHorizontal = true;
    EXPECT_TRUE(l.arranger->CallMethod("Replace"));
    EXPECT_TRUE(l.arranger->CallMethod("SamePlace"));
    expectPositions(l.positions(), before);
    EXPECT_TRUE(l.arranger->CallMethod("Arrange"));
    expectPositions(l.positions(), {{0, 2, 6}, {3, 2, 6}, {6, 2, 6}});
}

// An item that is gone is a missing reference like any other: behind the dispatcher's
// guard it is one error line, and the items before it are placed.
TEST(Arrange, AGoneItemIsOneErrorLine) {
    Layout l(3);
    l.arranger->arrangeHorizontal = true;
    l.world.destroy(*l.items[1]);
    l.world.step(1.0f / 60.0f);
    l.world.guard(*l.arranger, "Arrange", [&] { l.arranger->Arrange(); });
    EXPECT_EQ(l.world.log().errors(),
              std::vector<std::string>{"error: Arrangments.Arrange: missing reference to SceneObject"});
    EXPECT_NEAR(l.items[0]->transform.position().x, 0.0f, 1e-4f);
}

}  // namespace

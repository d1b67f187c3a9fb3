/*
 * Builds the menu scene on a scratch save folder, opens the store by its button and renders one
 * 540 by 960 frame off screen. It then samples the pixels inside each of the seven prop icons and
 * compares the sets of colours found there. The steps run in order: the save folders are set
 * before the scene is built, and the world runs two frames after each change before anything is
 * read.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "content/menu/MenuScene.h"
#include "frontend/Frontend.h"
#include "frontend/OffscreenView.h"
#include "platform/core/World.h"
#include "platform/sdk/RewardCalendar.h"
#include "platform/storage/SaveStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectPlacement.h"
#include "support/TempDir.h"

namespace {

// The store as a player opens it: each row shows its prop drawn, lit, on its tile.
TEST(StoreIcons, EachRowShowsItsOwnPropDrawnOnItsTile) {
    rp::World world{1};
    testsupport::TempDir folder{"rp-store-icons"};
    const std::filesystem::path& dir = folder.path();
    world.system<rp::SaveStore>().setDirectory(dir);
    world.system<rp::RewardCalendar>().setDirectory(dir);
    // A tiny view tries for a GL context first, so a machine without one skips before the menu is
    // built.
    try {
        rp::OffscreenView probe(world, {16, 16});
    } catch (const std::exception& e) {
        GTEST_SKIP() << "no OpenGL 3.3 context (" << e.what() << "); run under xvfb-run";
    }
    content::buildMenuScene(world);
    world.run(2, 1.0f / 60);
    for (const char* panel : {"Daily Reward Panel", "Reward Panel"})
        if (rp::SceneObject* o = world.find(panel)) o->setActive(false);
    world.find("Store Button")->get<rp::Button>()->Click();
    world.run(2, 1.0f / 60);

    const glm::ivec2 size{540, 960};
    rp::OffscreenView view(world, size);
    view.render();
    const std::vector<uint8_t> rgba = view.pixels();
    const std::string file = (dir / "store.png").string();
    ASSERT_EQ(rp::renderScreenshot(world, file, 1, size.x, size.y), 0);
    std::cout << "the store: " << file << "\n";

    std::set<std::set<int>> tiles;
    for (int row = 0; row < 7; ++row) {
        SCOPED_TRACE(row);
        const glm::vec4 r = world.find("Prop Icon " + std::to_string(row))
                                ->get<rp::RectPlacement>()
                                ->screenRect(glm::vec2(size));
        std::set<int> shades;
        for (int y = int(r.y) + 2; y < int(r.y + r.w) - 2; y += 2)
            for (int x = int(r.x) + 2; x < int(r.x + r.z) - 2; x += 2) {
                // The rect counts y upwards and the pixel rows run from the top, so y = 0 reads
                // row 959.
                const uint8_t* p = &rgba[(size_t(size.y - 1 - y) * size.x + x) * 4];
                shades.insert(p[0] << 16 | p[1] << 8 | p[2]);
            }
        EXPECT_GE(shades.size(), 4u) << "a drawn prop, not a flat square";
        // Rows with identical colour sets collapse into one entry, leaving fewer than seven.
        tiles.insert(shades);
    }
    EXPECT_EQ(tiles.size(), 7u) << "every row its own prop";
    world.quit();
    if (::testing::Test::HasFailure()) folder.keep();
}

}  // namespace

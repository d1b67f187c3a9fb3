#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/Framebuffer.h"
#include "frontend/OffscreenView.h"
#include "frontend/TextCache.h"
#include "frontend/UiPainter.h"
#include "platform/core/World.h"

using namespace rp;

namespace {

constexpr int kPixels = 40;

// Texts drawn white on black at whole pixels, as a label draws them: each pixel shows the
// glyphs' coverage, which SDL_ttf's own alpha for the text says it should be.
struct TextDrawn : ::testing::Test {
    World world{1};
    OffscreenView view{world, {64, 64}};  // for its GL context
    TextCache cache{world.log()};
    TTF_Font* font = nullptr;

    void SetUp() override {
        if (!cache.available()) GTEST_SKIP() << "no DejaVu Sans on this machine";
        font = TTF_OpenFont(TextCache::findFont(true).c_str(), kPixels);
        ASSERT_NE(font, nullptr) << TTF_GetError();
    }
    void TearDown() override {
        if (font) TTF_CloseFont(font);
    }

    // The coverage SDL_ttf gives each pixel, rows from the top.
    std::vector<uint8_t> expected(const std::string& text, glm::ivec2& size) const {
        SDL_Surface* blended = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), {255, 255, 255, 255}, 0);
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(blended, SDL_PIXELFORMAT_ABGR8888, 0);
        SDL_FreeSurface(blended);
        size = {rgba->w, rgba->h};
        std::vector<uint8_t> alpha;
        for (int y = 0; y < rgba->h; ++y)
            for (int x = 0; x < rgba->w; ++x)
                alpha.push_back(static_cast<const uint8_t*>(rgba->pixels)[y * rgba->pitch + x * 4 + 3]);
        SDL_FreeSurface(rgba);
        return alpha;
    }
    // How many pixels of the drawn text differ from SDL_ttf's coverage by more than one
    // step, in any of red, green and blue.
    int wrongPixels(const TextCache::Texture& tex, const std::string& text) {
        glm::ivec2 size;
        const std::vector<uint8_t> coverage = expected(text, size);
        EXPECT_EQ(tex.size, size);
        if (tex.size != size) return -1;
        Framebuffer target(size);
        target.bind();
        glViewport(0, 0, size.x, size.y);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        UiPainter painter;
        painter.begin(size);
        painter.image(tex.id, {0, 0}, glm::vec2(size), {1, 1, 1, 1});
        painter.end();
        const std::vector<uint8_t> drawn = readPixels(size);
        int wrong = 0;
        for (size_t i = 0; i < coverage.size(); ++i)
            for (int c = 0; c < 3; ++c) wrong += std::abs(int(drawn[i * 4 + c]) - int(coverage[i])) > 1;
        return wrong;
    }
};

}  // namespace

// One line and two lines, and texts that come after others were dropped and take their
// textures' names: a name's old size, its old pixels or a piece of an upload left out
// would show.
TEST_F(TextDrawn, EachTextShowsItsOwnGlyphsAlsoInTheNameOfADroppedOne) {
    const TextCache::Texture* first = cache.get("00:14:99", kPixels, true);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(wrongPixels(*first, "00:14:99"), 0);
    const GLuint firstName = first->id;

    const TextCache::Texture* twoLines = cache.get("Daily Reward\nDay 2 of 7", kPixels, true);
    ASSERT_NE(twoLines, nullptr);
    EXPECT_EQ(wrongPixels(*twoLines, "Daily Reward\nDay 2 of 7"), 0);

    // Unused for a few seconds of frames: both are dropped, their names kept.
    for (int frame = 0; frame < 600; ++frame) cache.endFrame();
    std::vector<GLuint> names;
    for (const std::string text : {"A much longer line than the clock was", "7", "12:34:56"}) {
        SCOPED_TRACE(text);
        const TextCache::Texture* later = cache.get(text, kPixels, true);
        ASSERT_NE(later, nullptr);
        EXPECT_EQ(wrongPixels(*later, text), 0);
        names.push_back(later->id);
    }
    EXPECT_NE(std::find(names.begin(), names.end(), firstName), names.end())
        << "a dropped texture's name is given to a later text";
}

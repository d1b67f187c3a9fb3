/*
 * Checks the arithmetic that finds which pixels differ between two frames, without drawing
 * anything. It builds up in steps: lists of named rects, then the screen footprint of a
 * transformed box, then two draw lists whose expected result is put together from such footprints.
 * The answer is one rect, so two changes far apart also take in the space between them.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <ostream>
#include <vector>

#include "frontend/ScreenDamage.h"

using namespace rp;

namespace rp {
// Has to be in the namespace of ScreenRect for GoogleTest to find it; failures then show corners
// instead of raw bytes.
void PrintTo(const ScreenRect& r, std::ostream* out) {
    *out << "(" << r.min.x << ", " << r.min.y << ")-(" << r.max.x << ", " << r.max.y << ")";
}
}  // namespace rp

namespace {

// The projection below repeats this 90 to 160 shape, so the two must be changed together.
const glm::ivec2 kViewport{90, 160};
// A camera at the origin looking down -z, 60 degrees.
const glm::mat4 kViewProjection = glm::perspective(glm::radians(60.0f), 90.0f / 160.0f, 0.3f, 100.0f);

// Scales first and moves after, so the size does not stretch the distance. The unscaled box
// reaches from -0.5 to 0.5 on each axis.
glm::mat4 boxAt(glm::vec3 at, glm::vec3 size = glm::vec3(1.0f)) {
    return glm::scale(glm::translate(glm::mat4(1.0f), at), size);
}

// An item that covers the rect it holds, and tells itself apart by its name.
struct Drawn {
    char name;
    ScreenRect rect;
    // Name and rect both count, so an item that has moved is no longer equal to its old self.
    bool operator==(const Drawn&) const = default;
};

ScreenRect rect(int x0, int y0, int x1, int y1) {
    return {{x0, y0}, {x1, y1}};
}

}  // namespace

TEST(ScreenDamage, OnlyTheItemsThatDifferAreRedrawnWhereverTheListsShift) {
    const Drawn a{'a', rect(0, 0, 10, 10)}, b{'b', rect(20, 0, 30, 10)}, c{'c', rect(40, 0, 50, 10)},
        d{'d', rect(60, 0, 70, 10)}, bMoved{'b', rect(20, 30, 30, 40)};
    struct Case {
        const char* what;
        std::vector<Drawn> before, now;
        ScreenRect changed;
    };
    // A moved item damages its old place and its new one: b going from (20, 0)-(30, 10) to (20,
    // 30)-(30, 40) gives (20, 0)-(30, 40). An item put in front shifts the others along the list,
    // but they are still matched and add nothing.
    const Case cases[] = {
        {"the same", {a, b, c}, {a, b, c}, {}},
        {"one moved", {a, b, c}, {a, bMoved, c}, rect(20, 0, 30, 40)},
        {"one came in front of the rest", {a, b, c}, {d, a, b, c}, d.rect},
        {"one came in between", {a, b, c}, {a, d, b, c}, d.rect},
        {"the last went", {a, b, c}, {a, b}, c.rect},
        {"two apart changed",
         {a, b, c, d},
         {a, bMoved, c, Drawn{'e', rect(60, 50, 70, 60)}},
         rect(20, 0, 70, 60)},
        {"all went", {a, b}, {}, rect(0, 0, 30, 10)},
        {"from nothing", {}, {c}, c.rect},
        {"the same item twice, one of them moved", {b, b}, {b, bMoved}, rect(20, 0, 30, 40)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(changedBetween(c.before, c.now, [](const Drawn& d) { return d.rect; }), c.changed);
    }
}

TEST(ScreenDamage, AShapesFootprintHoldsItOnScreenAndIsTheWholeViewWhenItReachesBehindTheEye) {
    const ScreenRect whole = ScreenRect::whole(kViewport);
    // Ahead of the eye, off to the right: a part of the view, on the right.
    const ScreenRect ahead = footprint(kViewProjection * boxAt({1.0f, 0, -6}), kViewport);
    EXPECT_FALSE(ahead.empty());
    EXPECT_FALSE(ahead.covers(kViewport));
    // The box's left side lands at about pixel 55 at its far end, clear of the middle at 45.
    EXPECT_GT(ahead.min.x, kViewport.x / 2);
    // Every corner's pixel lies inside it.
    for (int corner = 0; corner < 8; ++corner) {
        // The low three bits of the number choose a side on each axis: corner 5, binary 101, is
        // (0.5, -0.5, 0.5).
        const glm::vec4 at =
            kViewProjection * boxAt({1.0f, 0, -6}) *
            glm::vec4((corner & 1) - 0.5f, ((corner >> 1) & 1) - 0.5f, ((corner >> 2) & 1) - 0.5f, 1);
        // Dividing by w gives -1 to 1, which is then brought to 0 to 1 and to pixels, with y
        // counted from the bottom.
        const glm::vec2 pixel = (glm::vec2(at) / at.w * 0.5f + 0.5f) * glm::vec2(kViewport);
        EXPECT_GE(pixel.x, static_cast<float>(ahead.min.x));
        EXPECT_LE(pixel.x, static_cast<float>(ahead.max.x));
        EXPECT_GE(pixel.y, static_cast<float>(ahead.min.y));
        EXPECT_LE(pixel.y, static_cast<float>(ahead.max.y));
    }
    // At that depth the view reaches only about 2 units to either side, far short of 40.
    EXPECT_TRUE(footprint(kViewProjection * boxAt({40, 0, -6}), kViewport).empty()) << "far off to the side";
    // Centred at z -3 and 8 long, the box runs from -7 to 1, past the eye at 0. Corners with a w
    // of zero or less have no usable pixel, hence the whole view.
    EXPECT_EQ(footprint(kViewProjection * boxAt({1, 0, -3}, {1, 1, 8}), kViewport), whole)
        << "a long box from ahead to behind the eye";
    // Comparisons with NaN are false, so without care such a box could pass for an empty one and
    // its change would be lost.
    EXPECT_EQ(footprint(kViewProjection * boxAt({0, 0, 0}, glm::vec3(NAN)), kViewport), whole)
        << "a matrix gone wrong";
}

TEST(ScreenDamage, TwoFramesOfTheSceneDifferWhereTheirDifferingInstancesLie) {
    DrawList before, now;
    // One loop fills both lists, so they are equal until the sphere is edited below.
    for (DrawList* list : {&before, &now}) {
        list->add(MeshKind::Box, boxAt({-1, 0, -6}), {1, 0, 0, 1});
        list->add(MeshKind::Sphere, boxAt({0, 0, -6}), {0, 1, 0, 1});
    }
    EXPECT_TRUE(changedBetween(before, now, kViewProjection, kViewport).empty());
    now.byMesh[static_cast<size_t>(MeshKind::Sphere)][0].color.b = 1.0f;
    const ScreenRect recoloured = changedBetween(before, now, kViewProjection, kViewport);
    EXPECT_EQ(recoloured, footprint(kViewProjection * boxAt({0, 0, -6}), kViewport)) << "the sphere's alone";
    now.add(MeshKind::Box, boxAt({1, 0, -6}), {0, 0, 1, 1});
    // The sphere's new colour is still in the second list, so the added box widens that damage
    // instead of replacing it.
    ScreenRect both = recoloured;
    both.unite(footprint(kViewProjection * boxAt({1, 0, -6}), kViewport));
    EXPECT_EQ(changedBetween(before, now, kViewProjection, kViewport), both) << "and a box that came";
}

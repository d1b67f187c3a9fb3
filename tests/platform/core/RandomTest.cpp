#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/core/Random.h"

using rp::Random;

TEST(Random, IntegersFallInTheHalfOpenRangeAndReachBothEnds) {
    struct Case {
        int a, b;
    };
    for (Case c : {Case{0, 2}, Case{0, 10}, Case{-3, 3}, Case{5, 6}, Case{0, 100}}) {
        SCOPED_TRACE(::testing::Message() << "[" << c.a << "," << c.b << ")");
        Random r(7);
        std::set<int> seen;
        for (int i = 0; i < 5000; ++i) {
            int v = r.range(c.a, c.b);
            ASSERT_GE(v, c.a);
            ASSERT_LT(v, c.b);
            seen.insert(v);
        }
        EXPECT_EQ(static_cast<int>(seen.size()), c.b - c.a) << "every value drawn";
    }
}

TEST(Random, AnEmptyIntegerRangeGivesItsLowerBound) {
    Random r(3);
    EXPECT_EQ(r.range(4, 4), 4);
    EXPECT_EQ(r.range(4, 1), 4);
}

TEST(Random, FloatsFallInTheClosedRange) {
    struct Case {
        float a, b;
    };
    for (Case c : {Case{0.0f, 1.0f}, Case{-2.5f, 2.5f}, Case{1.0f, 1.0000001f}, Case{3.0f, 3.0f}}) {
        Random r(11);
        float lo = c.b, hi = c.a;
        for (int i = 0; i < 20000; ++i) {
            float v = r.range(c.a, c.b);
            ASSERT_GE(v, c.a);
            ASSERT_LE(v, c.b);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        EXPECT_LE(lo - c.a, (c.b - c.a) * 0.01f);
        EXPECT_LE(c.b - hi, (c.b - c.a) * 0.01f);
    }
}

TEST(Random, TheSameSeedGivesTheSameDraws) {
    Random a(42), b(42), other(43);
    std::vector<int> da, db, dother;
    for (int i = 0; i < 50; ++i) {
        da.push_back(a.range(0, 1000));
        db.push_back(b.range(0, 1000));
        dother.push_back(other.range(0, 1000));
    }
    EXPECT_EQ(da, db);
    EXPECT_NE(da, dother);
}

TEST(Random, ScriptedDrawsComeFirstInOrderClampedIntoTheAskedRange) {
    Random r(1);
    Random fresh(1);
    r.scriptInts({3, 9, -5});
    r.scriptFloats({0.25f, 7.0f});
    EXPECT_EQ(r.range(0, 10), 3);
    EXPECT_EQ(r.range(0, 5), 4) << "clamped below the excluded upper bound";
    EXPECT_FLOAT_EQ(r.range(0.0f, 1.0f), 0.25f);
    EXPECT_EQ(r.range(0, 5), 0);
    EXPECT_FLOAT_EQ(r.range(0.0f, 2.0f), 2.0f);
    EXPECT_TRUE(r.scriptEmpty());
    EXPECT_EQ(r.range(0, 1000), fresh.range(0, 1000)) << "scripted draws do not use the generator";
}
